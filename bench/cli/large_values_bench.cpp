// quorvane-cli against the floor program with every field holding a large value: arguments
// too long for one hyperfine command line (128 KiB), so this program starts both itself,
// alternating them run by run, and times each from posix_spawn to the end of waitpid.
//
//   cli_large_values_bench CLI FLOOR FOLDER BYTES_PER_FIELD RUNS
//
// Prints one JSON object: the median and the quartiles of each, in microseconds.
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kOptions[] = {"--name", "--model", "--weapon", "--weapon2", "--team", "--view", "--think",
                                    "--attack1", "--attack2", "--attack3", "--guard", "--dodge", "--jump", "--look",
                                    "--burst", "--aim", "--get-item", "--spawn", "--hp"};

// Chinese and ASCII mixed, as a pasted name or note would be: both halves of the converter work.
std::string valueOf(std::size_t bytes)
{
    const std::string unit = "剑客甲1000";
    std::string value;
    while (value.size() + unit.size() <= bytes)
        value += unit;
    value.append(bytes - value.size(), '7');
    return value;
}

double runOnce(const std::vector<std::string>& words)
{
    std::vector<char*> argv;
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const auto started = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::perror(argv[0]);
        std::exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const auto ended = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", argv[0]);
        std::exit(1);
    }
    return std::chrono::duration<double, std::micro>(ended - started).count();
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Spread {
    double lower, median, upper;
};

Spread spreadOf(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const auto at = [&](double q) { return times[static_cast<std::size_t>(q * static_cast<double>(times.size() - 1))]; };
    return {at(0.25), at(0.5), at(0.75)};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fputs("usage: cli_large_values_bench CLI FLOOR FOLDER BYTES_PER_FIELD RUNS\n", stderr);
        return 2;
    }
    const std::string folder = argv[3];
    const std::string value = valueOf(std::strtoul(argv[4], nullptr, 10));
    const int runs = std::atoi(argv[5]);

    std::vector<std::string> arguments;
    for (const char* option : kOptions)
        arguments.insert(arguments.end(), {option, value});
    arguments.insert(arguments.end(), {"--behaviour", "kill:敌人"});
    const auto commandOf = [&](const char* program, const std::string& file) {
        std::vector<std::string> words{program};
        words.insert(words.end(), arguments.begin(), arguments.end());
        words.insert(words.end(), {"-o", folder + "/" + file});
        return words;
    };
    const auto cli = commandOf(argv[1], "cli.txt");
    const auto floor = commandOf(argv[2], "floor.txt");

    runOnce(cli);
    runOnce(floor);
    if (readFile(folder + "/cli.txt") != readFile(folder + "/floor.txt")) {
        std::fputs("quorvane-cli and the floor wrote different bytes; the comparison would mean nothing\n", stderr);
        return 1;
    }

    std::vector<double> cliTimes, floorTimes;
    for (int run = 0; run < runs; ++run) {
        // Alternating which goes first, so a machine that gets busier favours neither.
        if (run % 2 == 0) {
            cliTimes.push_back(runOnce(cli));
            floorTimes.push_back(runOnce(floor));
        } else {
            floorTimes.push_back(runOnce(floor));
            cliTimes.push_back(runOnce(cli));
        }
    }
    std::vector<double> ratios;
    for (std::size_t i = 0; i < cliTimes.size(); ++i)
        ratios.push_back(cliTimes[i] / floorTimes[i]);
    const Spread c = spreadOf(cliTimes), f = spreadOf(floorTimes), r = spreadOf(ratios);
    std::printf("{\"bytes_per_field\": %zu, \"runs\": %d, "
                "\"cli_us\": [%.0f, %.0f, %.0f], \"floor_us\": [%.0f, %.0f, %.0f], "
                "\"ratio\": %.3f, \"pair_ratio_quartiles\": [%.3f, %.3f, %.3f]}\n",
                value.size(), runs, c.lower, c.median, c.upper, f.lower, f.median, f.upper, c.median / f.median,
                r.lower, r.median, r.upper);
    return 0;
}
