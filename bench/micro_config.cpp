// Loading and saving the typical configuration file (bench/fixtures/DOOR.CFG).
// The files live in TESHCFG_BENCH_DIR (default: the system's temporary folder); saving flushes
// the file to its disk, so run it once on a disk folder and once on a tmpfs such as /dev/shm to
// tell the program's own cost from the disk's.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "config/config.h"

namespace fs = std::filesystem;

namespace {

fs::path BenchDir() {
    const char *Dir = std::getenv("TESHCFG_BENCH_DIR");
    return Dir && *Dir ? fs::path(Dir) : fs::temp_directory_path();
}

// A copy of the fixture in its own folder, removed at the end of the benchmark.
class TFixtureCopy {
public:
    TFixtureCopy() {
        std::string Template = (BenchDir() / "micro_config.XXXXXX").string();
        if (!mkdtemp(Template.data()))
            throw std::runtime_error("mkdtemp failed");
        Dir = Template;
        fs::copy_file(TESHCFG_FIXTURE, File());
    }
    ~TFixtureCopy() { fs::remove_all(Dir); }
    TFixtureCopy(const TFixtureCopy &) = delete;
    TFixtureCopy &operator=(const TFixtureCopy &) = delete;
    std::string File() const { return (Dir / "DOOR.CFG").string(); }

private:
    fs::path Dir;
};

void BM_LoadDoorConfig(benchmark::State &State) {
    const TFixtureCopy Copy;
    const std::string Name = Copy.File();
    TDoorConfig Config;
    for (auto _ : State) {
        const TLoadResult Result = LoadDoorConfig(Name, Config);
        benchmark::DoNotOptimize(Result);
        benchmark::DoNotOptimize(Config);
    }
}
BENCHMARK(BM_LoadDoorConfig);

void BM_SaveDoorConfig(benchmark::State &State) {
    const TFixtureCopy Copy;
    const std::string Name = Copy.File();
    TDoorConfig Config;
    LoadDoorConfig(Name, Config);
    for (auto _ : State) {
        const TSaveResult Result = SaveDoorConfig(Name, Config);
        benchmark::DoNotOptimize(Result);
    }
}
BENCHMARK(BM_SaveDoorConfig);

// What the disk alone costs a save: a new file of the typical size written and flushed, as
// saving does once for the file and once for its folder.
void BM_FlushReference(benchmark::State &State) {
    const TFixtureCopy Copy;
    const std::string Name = Copy.File() + ".flush";
    const std::string Bytes(871, 'x');
    for (auto _ : State) {
        const int Fd = ::open(Name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        benchmark::DoNotOptimize(::write(Fd, Bytes.data(), Bytes.size()));
        benchmark::DoNotOptimize(::fsync(Fd));
        ::close(Fd);
    }
}
BENCHMARK(BM_FlushReference);

// The record to the file's bytes, without the file system.
void BM_FormatDoorConfig(benchmark::State &State) {
    const TFixtureCopy Copy;
    TDoorConfig Config;
    LoadDoorConfig(Copy.File(), Config);
    for (auto _ : State)
        benchmark::DoNotOptimize(FormatDoorConfig(Config));
}
BENCHMARK(BM_FormatDoorConfig);

} // namespace
