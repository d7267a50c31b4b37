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
function(verlume_options_des_sanitizers)
    if(NOT VERLUME_SANITIZERS)
        return()
    endif()
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION
            "ASAN_OPTIONS=set:detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1"
            "LSAN_OPTIONS=set:suppressions=${VERLUME_SUPPRESSIONS_LSAN}:print_suppressions=0"
            "UBSAN_OPTIONS=set:print_stacktrace=1:halt_on_error=1")
    endforeach()
endfunction()
