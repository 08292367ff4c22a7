#include "files/temporary_name.hpp"

#include <atomic>
#include <random>

#ifdef __linux__
#include <sys/random.h>
#endif

namespace quorvane::files {

namespace {

constexpr char kDigits[] = "0123456789abcdef";

void appendHex(std::string& name, std::uint32_t number)
{
    for (int shift = 28; shift >= 0; shift -= 4)
        name += kDigits[(number >> shift) & 0xF];
}

std::optional<std::uint32_t> hexNumber(std::string_view digits)
{
    std::uint32_t number = 0;
    for (const char digit : digits) {
        const int value = digit >= '0' && digit <= '9' ? digit - '0' : digit >= 'a' && digit <= 'f' ? digit - 'a' + 10 : -1;
        if (value < 0)
            return std::nullopt;
        number = number << 4 | static_cast<std::uint32_t>(value);
    }
    return number;
}

// 64 bits from the system's random source, straight from the kernel where it can:
// std::random_device first asks the processor which seed instructions it has, and under a
// hypervisor each such question traps to it, far slower than the system call.
std::uint64_t systemSeed()
{
#ifdef __linux__
    std::uint64_t seed = 0;
    if (::getrandom(&seed, sizeof seed, 0) == static_cast<ssize_t>(sizeof seed))
        return seed;
#endif
    std::random_device device;
    return static_cast<std::uint64_t>(device()) << 32 | device();
}

// SplitMix64 over a counter: each call one atomic step, safe from any thread, and a name
// never repeats within the process.
std::uint64_t nextRandom()
{
    static std::atomic<std::uint64_t> state{systemSeed()};
    std::uint64_t z = state.fetch_add(0x9E3779B97F4A7C15u, std::memory_order_relaxed) + 0x9E3779B97F4A7C15u;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

}  // namespace

std::string temporaryName(std::uint32_t process)
{
    std::string name;
    name.reserve(kTemporaryNameLength);
    name.append(kTemporaryStart);
    appendHex(name, process);
    name += '-';
    appendHex(name, static_cast<std::uint32_t>(nextRandom()));
    return name;
}

std::optional<std::uint32_t> temporaryNameProcess(std::string_view name)
{
    if (name.size() != kTemporaryNameLength || !name.starts_with(kTemporaryStart) ||
        name[kTemporaryStart.size() + 8] != '-' || !hexNumber(name.substr(kTemporaryStart.size() + 9)))
        return std::nullopt;
    return hexNumber(name.substr(kTemporaryStart.size(), 8));
}

}  // namespace quorvane::files
