// Reading scripts back: a typical file in the game's encoding, one that reads both as GBK and
// as UTF-8 and so is weighed both ways, and the largest file the reader takes, weighed both ways.
#include <benchmark/benchmark.h>

#include <string>

#include "generator/script.hpp"
#include "generator/script_reader.hpp"

namespace {

std::string typicalGameScript()
{
    quorvane::ScriptInput input;
    input.values = {"剑客甲", "17", "6", "51", "2", "1000", "80", "30", "20", "10",
                    "40", "5", "15", "25", "35", "90", "50", "3", "3000"};
    input.behaviourLine = R"(ChangeBehavior(g_self, "kill", "孟星魂");)";
    return quorvane::scriptBytesForGame(input);
}

void readEach(benchmark::State& state, const std::string& bytes)
{
    for (auto _ : state) {
        quorvane::FormFromScript form = quorvane::readScript(bytes);
        benchmark::DoNotOptimize(form.values.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void ReadGameScript(benchmark::State& state)
{
    readEach(state, typicalGameScript());
}
BENCHMARK(ReadGameScript);

// 桩溱 in UTF-8 is also GBK.
void ReadBothWaysScript(benchmark::State& state)
{
    quorvane::ScriptInput input;
    input.values[0] = "桩溱";
    readEach(state, quorvane::assembleScript(input));
}
BENCHMARK(ReadBothWaysScript);

void ReadLargestBothWaysScript(benchmark::State& state)
{
    quorvane::ScriptInput input;
    std::string name;
    while (name.size() + 6 < quorvane::kMaxScriptBytes - 1024)
        name += "桩溱";
    input.values[0] = name;
    readEach(state, quorvane::assembleScript(input));
}
BENCHMARK(ReadLargestBothWaysScript)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
