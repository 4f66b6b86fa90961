# Run by CPack on the staged files of the Debian package, just before it packs
# them: the finishing touches that Debian's own tools would give.
set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})

# Stripped as dh_strip strips a program: symbols, the compiler's comment and
# the old-style notes go; the build ID stays.
execute_process(
  COMMAND ${CPACK_QUORVANE_STRIP} --remove-section=.comment --remove-section=.note
          ${staged}/${CPACK_QUORVANE_PROGRAM}
  COMMAND_ERROR_IS_FATAL ANY)

# What lintian should know about this package.
# (configure_file, not file(INSTALL), which would put DESTDIR in front again)
configure_file(${CPACK_QUORVANE_LINTIAN_OVERRIDES} ${staged}/share/lintian/overrides/quorvane
               COPYONLY)
