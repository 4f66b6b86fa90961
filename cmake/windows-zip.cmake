# The archive a Windows player downloads, packed by CPack from the install
# rules: build/windows/quorvane-<version>-windows-x64.zip, one folder of that
# name holding quorvane.exe (stripped), README.txt and LICENSE.txt.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_FILE_NAME quorvane-${PROJECT_VERSION}-windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
