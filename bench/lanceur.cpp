// Records the clock, then becomes the measured program: its start-up time
// counts from this exec, the loading of its libraries included.
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fputs("usage: lanceur PROGRAM [ARGUMENTS...]\n", stderr);
        return 2;
    }
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    const long long ns = static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    setenv("VERLUME_T0_NS", std::to_string(ns).c_str(), 1);
    execv(argv[1], argv + 1);
    std::perror(argv[1]);
    return 127;
}
