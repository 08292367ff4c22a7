// Assembling one script against the floor of making a string of the same size: one
// allocation and one copy. The ratio shows what the join costs beyond that.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "generator/script.hpp"

namespace {

quorvane::ScriptInput typicalInput()
{
    quorvane::ScriptInput input;
    input.values = {"剑客甲", "17", "6", "51", "2", "1000", "80", "30", "20", "10",
                    "40", "5", "15", "25", "35", "90", "50", "3", "3000"};
    input.behaviourLine = R"(ChangeBehavior(g_self, "kill", "孟星魂");)";
    return input;
}

void AssembleScript(benchmark::State& state)
{
    const quorvane::ScriptInput input = typicalInput();
    for (auto _ : state) {
        std::string script = quorvane::assembleScript(input);
        benchmark::DoNotOptimize(script.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(quorvane::assembleScript(input).size()));
}
BENCHMARK(AssembleScript);

void AllocateAndCopyFloor(benchmark::State& state)
{
    const std::string source = quorvane::assembleScript(typicalInput());
    for (auto _ : state) {
        // Only the result goes through DoNotOptimize: with a pointer variable passed to it by
        // reference, this benchmark crashed when run alone or interleaved (Google Benchmark
        // 1.7.1, GCC 12).
        std::string copy;
        copy.reserve(source.size());
        copy.append(source.data(), source.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(source.size()));
}
BENCHMARK(AllocateAndCopyFloor);

void ScriptBytesForGame(benchmark::State& state)
{
    const quorvane::ScriptInput input = typicalInput();
    for (auto _ : state) {
        std::string bytes = quorvane::scriptBytesForGame(input);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(ScriptBytesForGame);

}  // namespace

BENCHMARK_MAIN();
