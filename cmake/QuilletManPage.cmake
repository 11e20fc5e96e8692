# quillet_add_manpage(<name>): <name>.1.in in the calling folder becomes the installed manual
# page <name>.1.gz, with the project's identity filled in (@PROJECT_VERSION@,
# @QUILLET_RELEASE_DATE@, @PROJECT_HOMEPAGE_URL@, @QUILLET_COPYRIGHT_YEAR@ and the rest of
# QuilletIdentity.cmake's variables), compressed as Debian wants it.
function(quillet_add_manpage name)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/${name}.1)
    configure_file(${name}.1.in ${page} @ONLY)
    add_custom_command(OUTPUT ${page}.gz
        COMMAND gzip -9n -f -k ${page}
        DEPENDS ${page}
        COMMENT "Compressing the manual page of ${name}")
    add_custom_target(${name}_manpage ALL DEPENDS ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
