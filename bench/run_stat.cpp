// Runs a command and prints its wall time in milliseconds and its peak resident memory in KiB
// (from wait4), separated by a blank: for timing whole programs in scripts/bench.sh.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

int main(int Argc, char **Argv) {
    if (Argc < 2) {
        std::fprintf(stderr, "usage: run_stat COMMAND [ARG...]\n");
        return 1;
    }
    const auto Start = std::chrono::steady_clock::now();
    const pid_t Child = fork();
    if (Child == 0) {
        execvp(Argv[1], Argv + 1);
        _exit(127);
    }
    int Status = 0;
    rusage Usage{};
    if (Child < 0 || wait4(Child, &Status, 0, &Usage) != Child)
        return 1;
    const std::chrono::duration<double, std::milli> Elapsed =
        std::chrono::steady_clock::now() - Start;
    std::fprintf(stderr, "%.2f %ld\n", Elapsed.count(), Usage.ru_maxrss);
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : 1;
}
