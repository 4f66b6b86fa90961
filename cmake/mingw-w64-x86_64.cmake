# Cross-builds quorvane.exe for 64-bit Windows on Debian, with the mingw-w64
# compiler of the g++-mingw-w64-x86-64 package:
#   cmake --preset windows && cmake --build --preset windows
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The POSIX-threads variant: its C++ library has std::this_thread, which the
# pacing of tones and pauses sleeps with.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One .exe that runs on its own: libgcc, the C++ library and winpthreads are
# linked in, so no mingw DLL has to travel with it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Built programs run under Wine here: the tests through ctest, for one.
find_program(QUORVANE_WINE NAMES wine64 wine HINTS /usr/lib/wine)
if(QUORVANE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QUORVANE_WINE})
endif()
