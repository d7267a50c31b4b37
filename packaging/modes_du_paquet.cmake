# Run by cpack once it has made the .deb (CPACK_POST_BUILD_SCRIPTS). CPack
# writes the .deb's own members (debian-binary, control.tar.gz, data.tar.gz)
# to files first and gives each, in the ar header, the mode of its file, which
# the umask of whoever runs cpack decides. Every member is set here to
# rw-r--r--, the mode dpkg-deb gives them, so the umask no longer shows.
set(mode_des_membres "100644  ")
set(champ "${CPACK_TOPLEVEL_DIRECTORY}/mode_des_membres")
file(WRITE "${champ}" "${mode_des_membres}")

foreach(paquet IN LISTS CPACK_PACKAGE_FILES)
    if(NOT paquet MATCHES "\\.deb$")
        continue()
    endif()
    file(READ "${paquet}" debut LIMIT 8)
    if(NOT debut STREQUAL "!<arch>\n")
        message(FATAL_ERROR "${paquet} is not an ar archive")
    endif()
    file(SIZE "${paquet}" taille)
    # Each member: a 60-character header (name 16, date 12, owner 6, group 6,
    # mode 8, size 10, "`\n"), then its bytes, padded to an even count.
    set(position 8)
    while(position LESS taille)
        file(READ "${paquet}" entete OFFSET ${position} LIMIT 60)
        string(SUBSTRING "${entete}" 58 2 fin)
        if(NOT fin STREQUAL "`\n")
            message(FATAL_ERROR "${paquet}: no ar member header at byte ${position}")
        endif()
        string(SUBSTRING "${entete}" 40 8 mode)
        if(NOT mode STREQUAL mode_des_membres)
            math(EXPR champ_du_mode "${position} + 40")
            execute_process(COMMAND dd "of=${paquet}" bs=1 seek=${champ_du_mode} conv=notrunc status=none
                INPUT_FILE "${champ}" COMMAND_ERROR_IS_FATAL ANY)
        endif()
        string(SUBSTRING "${entete}" 48 10 taille_du_membre)
        string(STRIP "${taille_du_membre}" taille_du_membre)
        math(EXPR position "${position} + 60 + ${taille_du_membre} + ${taille_du_membre} % 2")
    endwhile()
endforeach()
file(REMOVE "${champ}")
