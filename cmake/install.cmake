# Installing: the program, its manual page, its copyright notice and its
# changelog, under the GNU directories of the chosen prefix.
include(GNUInstallDirs)

# On Windows: the program, its README for Windows players and its licence,
# side by side in one folder (the archive's, see windows-zip.cmake).
if(WIN32)
  install(TARGETS quorvane RUNTIME DESTINATION .)
  # Notepad and the console want CR LF line ends.
  foreach(text IN ITEMS packaging/windows/README.txt LICENSE)
    get_filename_component(name ${text} NAME_WE)
    file(READ ${text} content)
    string(REPLACE "\n" "\r\n" content "${content}")
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.txt "${content}")
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}.txt DESTINATION .)
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS packaging/windows/README.txt
                                                                 LICENSE)
  return()
endif()

# Debian keeps games apart from other programs (/usr/games, /usr/local/games,
# both in a player's PATH); a system without that convention can pass
# -DQUORVANE_INSTALL_GAMESDIR=bin.
set(QUORVANE_INSTALL_GAMESDIR games CACHE STRING
    "Directory for the program, relative to the install prefix")
install(TARGETS quorvane RUNTIME DESTINATION ${QUORVANE_INSTALL_GAMESDIR})

# The changelog's newest entry names the version being released; the two must
# not drift apart.
file(STRINGS packaging/debian/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^quorvane \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/debian/changelog starts with \"${changelog_head}\"; "
                      "give version ${PROJECT_VERSION} an entry at its top")
endif()

find_program(GZIP_PROGRAM gzip REQUIRED)
set(manual ${CMAKE_CURRENT_BINARY_DIR}/quorvane.6)
set(changelog ${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/changelog)
configure_file(doc/quorvane.6.in ${manual} @ONLY)

# Compressed as Debian wants it: best ratio, and no name or time stamp in the
# header, so the same sources give the same bytes.
foreach(source IN ITEMS ${manual} ${changelog})
  get_filename_component(name ${source} NAME)
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${source} > ${compressed}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND compressed_docs ${compressed})
endforeach()
add_custom_target(quorvane_docs ALL DEPENDS ${compressed_docs})

install(FILES ${CMAKE_CURRENT_BINARY_DIR}/quorvane.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/debian/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
