# -DVERLUME_SANITIZERS=ON builds every target with AddressSanitizer (and its
# LeakSanitizer) and UndefinedBehaviorSanitizer; any report ends the program.
option(VERLUME_SANITIZERS "Build with AddressSanitizer, LeakSanitizer and UBSan" OFF)

set(VERLUME_SUPPRESSIONS_LSAN ${CMAKE_CURRENT_LIST_DIR}/../tests/sanitizers/lsan.supp)
cmake_path(NORMAL_PATH VERLUME_SUPPRESSIONS_LSAN)

if(VERLUME_SANITIZERS)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# Gives every test of the calling directory the sanitizers' run-time options.
# Called deferred, so it sees the tests added after it was scheduled too.
# Tests labelled "wayland" look for memory errors but not for leaks: Qt 6.4's
# Wayland client leaves the compositor's globals bound at exit (wl_shm,
# wl_subcompositor, xdg-output...) and leaks in a library it has unloaded by
# then, where no suppression can name the leak.
function(verlume_options_des_sanitizers)
    if(NOT VERLUME_SANITIZERS)
        return()
    endif()
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        get_property(etiquettes TEST ${test} PROPERTY LABELS)
        set(fuites 1)
        if("wayland" IN_LIST etiquettes)
            set(fuites 0)
        endif()
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION
            "ASAN_OPTIONS=set:detect_leaks=${fuites}:halt_on_error=1:detect_stack_use_after_return=1"
            "LSAN_OPTIONS=set:suppressions=${VERLUME_SUPPRESSIONS_LSAN}:print_suppressions=0"
            "UBSAN_OPTIONS=set:print_stacktrace=1:halt_on_error=1")
    endforeach()
endfunction()
