# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE). CPack stamps the
# .deb's members, and every file inside them, with SOURCE_DATE_EPOCH, or with
# the current time when it is unset. Unset, it is set here to the date of the
# last commit of the sources or, in sources without their git history, to the
# date of the latest entry of packaging/changelog: the same sources always
# give the same package.
if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    message(STATUS "Package dated from SOURCE_DATE_EPOCH: $ENV{SOURCE_DATE_EPOCH}")
    return()
endif()

# The history counts only if it is the sources' own, not that of a folder
# holding them.
execute_process(COMMAND git -C "${CPACK_VERLUME_SOURCES}" rev-parse --show-toplevel
    RESULT_VARIABLE sans_depot OUTPUT_VARIABLE depot OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT sans_depot)
    file(REAL_PATH "${depot}" depot)
    file(REAL_PATH "${CPACK_VERLUME_SOURCES}" sources)
endif()
if(NOT sans_depot AND depot STREQUAL sources)
    execute_process(COMMAND git -C "${CPACK_VERLUME_SOURCES}" log -1 --format=%ct
        COMMAND_ERROR_IS_FATAL ANY OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(origine "the last commit")
else()
    # " -- Name <address>  Tue, 15 Dec 2026 23:14:13 +0000", as Debian writes it.
    file(STRINGS "${CPACK_VERLUME_SOURCES}/packaging/changelog" signatures
        ENCODING UTF-8 REGEX "^ -- ")
    list(GET signatures 0 signature)
    string(REGEX REPLACE "^ -- .*>  " "" jour "${signature}")
    execute_process(COMMAND date -d "${jour}" +%s
        COMMAND_ERROR_IS_FATAL ANY OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(origine "the latest changelog entry")
endif()
if(NOT date MATCHES "^[0-9]+$")
    message(FATAL_ERROR "No date for the package from ${origine}: '${date}'")
endif()
message(STATUS "Package dated from ${origine}: ${date}")
set(ENV{SOURCE_DATE_EPOCH} "${date}")
