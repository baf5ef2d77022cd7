// Loads one configuration file and prints its first value's length: the subject of the
// big-file benchmark in scripts/bench.sh, which times it beside `wc -l` on the same file.

#include <cstdio>

#include "config/config.h"

int main(int Argc, char **Argv) {
    if (Argc != 2) {
        std::fprintf(stderr, "usage: load_file FILE\n");
        return 1;
    }
    TDoorConfig Config;
    const TLoadResult Result = LoadDoorConfig(Argv[1], Config);
    if (!Result.Loaded()) {
        std::fprintf(stderr, "load_file: %s: %s\n", Argv[1], Result.Reason().c_str());
        return 1;
    }
    std::printf("%zu\n", Config.BbsName.size());
    return 0;
}
