# The hardening Debian 12 gives its own packages (dpkg-buildflags with
# hardening=+all): position-independent executables, full RELRO with
# immediate binding, strong stack protector, checked libc calls.
include(CheckPIESupported)

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
check_pie_supported(LANGUAGES CXX)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
# glibc only checks its calls when the optimiser can see the buffer sizes,
# and warns at -O0: the definition follows the optimised configurations.
add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
add_link_options(LINKER:-z,relro LINKER:-z,now)
