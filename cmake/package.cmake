# The Debian package, packed by CPack from the install rules under /usr:
# `make package` builds it with Debian's hardening flags. On Windows, the
# archive a Windows player downloads (`make windows-zip`).
if(WIN32)
  include(cmake/windows-zip.cmake)
  return()
endif()

# The maintainer is the one who signs the newest changelog entry.
file(STRINGS packaging/debian/changelog changelog_signature REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- (.*>)  .*$" "\\1" maintainer "${changelog_signature}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_CONTACT "${maintainer}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# MIT (Expat); the package carries it in /usr/share/doc/quorvane/copyright.
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
# Debian's finishing touches on the staged files: stripped as dh_strip does,
# and the notes for lintian.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian-finish.cmake)
set(CPACK_QUORVANE_STRIP ${CMAKE_STRIP})
set(CPACK_QUORVANE_PROGRAM ${QUORVANE_INSTALL_GAMESDIR}/quorvane)
set(CPACK_QUORVANE_LINTIAN_OVERRIDES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/lintian-overrides)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "avatar creation for the console game Quorvane Annals: The Lower Vault")
# Laid out as the control file shows it: lines under 80 columns, "." between
# paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
The avatar-creation chapter of a console fantasy game. After a title
sequence with music, the player names an avatar, chooses its class,
species, gender, body structure, eyes, height and weapon from numbered
menus, spends twelve attribute points, and gets a plain-text character
sheet to keep and to edit by hand.
.
It runs in any terminal that shows ANSI colours. Its tone cues and title
melody play through a PulseAudio or PipeWire server where one runs, else
on the default ALSA sound device, or silently with the same pacing where
there is none.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libpipewire and libpulse are loaded at run time, so shlibdeps cannot see
# them: without them the sound goes through ALSA (and ALSA's PipeWire or
# pulse plugin, where that is set up). So is libdbus, through which the
# player's thread asks RTKit for real-time priority.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libpipewire-0.3-0, libpulse0, libdbus-1-3")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

# `make package_source` packs the tracked sources, not builds or checkouts.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/build/" "/\\\\.git" "/chara_name/")

include(CPack)
