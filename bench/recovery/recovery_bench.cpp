// What the recovery file costs: the part on the window's thread (reading the form into the
// file's bytes, each time the form has been still a moment) and the part on the writer's
// thread (the atomic replace, synced to disk), for a typical fighter and for a code box as full
// as it takes. Keys wait at most for the first; the second runs beside them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "files/replace_file.hpp"
#include "forms/unit_names.hpp"
#include "generator/attributes.hpp"
#include "generator/script_reader.hpp"
#include "shell/qt/application.hpp"
#include "shell/qt/qt_runtime.hpp"
#include "shell/recovery.hpp"

namespace {

using namespace quorvane;

constexpr const char* kTypical[] = {"夜行侠", "3", "47", "14", "1", "800", "60", "40", "25", "15",
                                    "30", "10", "20", "5", "35", "85", "45", "2", "2500"};

// The window as the player leaves it: a typical fighter typed, and for `large` a code box
// filled to what it takes.
std::unique_ptr<qt::QtRuntime> windowWithChanges(bool large)
{
    auto program = std::make_unique<qt::QtRuntime>();
    program->showMainWindow();
    for (std::size_t i = 0; i < kAttributeCount; ++i)
        program->writeText(mainUnit(kAttributes[i].unit), kTypical[i]);
    if (large)
        program->writeText(mainUnit(forms::units::kCodeBox),
                           "string Name = \"x\";\r\n" + std::string(kMaxScriptBytes - 20, 'a'));
    QCoreApplication::processEvents();
    return program;
}

void BM_RecoveryBytesOnTheWindowsThread(benchmark::State& state)
{
    const auto program = windowWithChanges(state.range(0) != 0);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string recovery = recoveryOf(*program, program->state());
        bytes = recovery.size();
        benchmark::DoNotOptimize(recovery.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RecoveryBytesOnTheWindowsThread)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// In the folder named by QUORVANE_BENCH_FOLDER (the disk the recovery files live on), else the
// system's temporary folder.
void BM_RecoveryWriteOnTheWritersThread(benchmark::State& state)
{
    const auto program = windowWithChanges(state.range(0) != 0);
    const std::string recovery = recoveryOf(*program, program->state());
    const char* folder = std::getenv("QUORVANE_BENCH_FOLDER");
    const std::filesystem::path path =
        std::filesystem::path(folder ? folder : std::filesystem::temp_directory_path().string()) /
        "quorvane-bench.recovery";
    for (auto _ : state)
        if (!files::replaceFile(path.string(), recovery).ok)
            state.SkipWithError("the recovery file was not written");
    std::filesystem::remove(path);
    state.counters["bytes"] = static_cast<double>(recovery.size());
}
BENCHMARK(BM_RecoveryWriteOnTheWritersThread)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    qt::configureApplication(application);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
