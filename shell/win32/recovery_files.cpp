#include "shell/win32/recovery_files.hpp"

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "files/read_file.hpp"
#include "files/replace_file.hpp"
#include "generator/join.hpp"
#include "shell/win32/wide_text.hpp"

namespace quorvane::win32 {

namespace {

constexpr std::string_view kRecoverySuffix = ".recovery";
constexpr std::string_view kLockSuffix = ".lock";
// Far above any form: the code box holds at most what Open reads, 4 MiB.
constexpr std::size_t kLargestRecovery = 16u << 20;

std::string randomName()
{
    std::random_device device;
    char name[17];
    std::snprintf(name, sizeof name, "%08x%08x", static_cast<unsigned>(device()), static_cast<unsigned>(device()));
    return name;
}

// Open unshared, so that no other program opens it while this one runs.
HANDLE takeLock(const std::string& path)
{
    return CreateFileW(toWide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

}  // namespace

std::string stateFolder()
{
    wchar_t base[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", base, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return {};
    std::wstring folder = std::wstring(base, length) + L"\\Quorvane";
    CreateDirectoryW(folder.c_str(), nullptr);
    return toUtf8(folder);
}

RecoveryFiles::RecoveryFiles(std::string folder) : folder_(std::move(folder)), ownName_(randomName())
{
    ownLock_ = takeLock(join({folder_, "\\", ownName_, kLockSuffix}));
}

RecoveryFiles::~RecoveryFiles()
{
    writer_.finish();
    if (ownLock_ != INVALID_HANDLE_VALUE)
        CloseHandle(ownLock_);
    for (const auto& [name, lock] : heldLocks_)
        CloseHandle(lock);
}

std::vector<RecoveryStore::Left> RecoveryFiles::left()
{
    struct Found {
        std::string name;
        ULONGLONG written;
    };
    std::vector<Found> found;
    WIN32_FIND_DATAW data{};
    const std::wstring pattern = toWide(join({folder_, "\\*", kRecoverySuffix}));
    if (HANDLE search = FindFirstFileW(pattern.c_str(), &data); search != INVALID_HANDLE_VALUE) {
        do {
            const std::string file = toUtf8(data.cFileName);
            if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !std::string_view(file).ends_with(kRecoverySuffix))
                continue;
            std::string name = file.substr(0, file.size() - kRecoverySuffix.size());
            if (name == ownName_ || heldLocks_.contains(name))
                continue;
            found.push_back({std::move(name), (ULONGLONG(data.ftLastWriteTime.dwHighDateTime) << 32) |
                                                  data.ftLastWriteTime.dwLowDateTime});
        } while (FindNextFileW(search, &data));
        FindClose(search);
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.written > b.written; });
    std::vector<Left> left;
    for (Found& file : found) {
        const HANDLE lock = takeLock(join({folder_, "\\", file.name, kLockSuffix}));
        if (lock == INVALID_HANDLE_VALUE)
            continue;  // its program runs
        files::FileRead read = files::readFileStart(join({folder_, "\\", file.name, kRecoverySuffix}), kLargestRecovery);
        if (!read.ok) {
            CloseHandle(lock);
            continue;
        }
        heldLocks_[file.name] = lock;
        left.push_back({std::move(file.name), std::move(read.bytes)});
    }
    return left;
}

void RecoveryFiles::removeLeft(const std::string& name)
{
    const auto held = heldLocks_.find(name);
    if (held == heldLocks_.end())
        return;
    const HANDLE lock = held->second;
    heldLocks_.erase(held);
    writer_.hand({}, [path = join({folder_, "\\", name, kRecoverySuffix}), lock] {
        DeleteFileW(toWide(path).c_str());
        CloseHandle(lock);
    });
}

void RecoveryFiles::keep(std::string bytes)
{
    writer_.hand("own", [path = join({folder_, "\\", ownName_, kRecoverySuffix}), bytes = std::move(bytes)] {
        if (bytes.empty())
            DeleteFileW(toWide(path).c_str());
        else
            files::replaceFile(path, bytes);
    });
}

void RecoveryFiles::finish()
{
    writer_.finish();
}

}  // namespace quorvane::win32
