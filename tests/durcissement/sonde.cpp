// Formats into a buffer whose size the compiler sees: with the project's
// flags, glibc's checked snprintf must be the one called.
#include <cstdio>

int main(int argc, char*[])
{
    char tampon[16];
    std::snprintf(tampon, sizeof tampon, "%d", argc);
    std::puts(tampon);
    return 0;
}
