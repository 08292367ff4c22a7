#include "shell/recovery_files.hpp"

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "files/read_file.hpp"
#include "files/recovery_folder.hpp"
#include "files/replace_file.hpp"
#include "generator/join.hpp"

namespace quorvane {

namespace {

constexpr std::string_view kRecoverySuffix = ".recovery";
constexpr std::string_view kLockSuffix = ".lock";
// Far above any form: the code box holds at most what Open reads, 4 MiB.
constexpr std::size_t kLargestRecovery = 16u << 20;
// A name another running program holds is taken again under a new one; two random names of
// 64 bits that meet even once are beyond any count of windows.
constexpr int kNameTries = 4;

std::string randomName()
{
    std::random_device device;
    char name[17];
    std::snprintf(name, sizeof name, "%08x%08x", static_cast<unsigned>(device()), static_cast<unsigned>(device()));
    return name;
}

std::string_view withoutSuffix(std::string_view file, std::string_view suffix)
{
    return file.substr(0, file.size() - suffix.size());
}

}  // namespace

RecoveryFiles::RecoveryFiles(std::string folder) : folder_(std::move(folder))
{
    for (int tries = 0; tries < kNameTries && !(ownLock_ && ownLock_->held()); ++tries) {
        ownName_ = randomName();
        ownLock_ = std::make_unique<files::FileLock>(lockPath(ownName_));
    }
}

RecoveryFiles::~RecoveryFiles()
{
    writer_.finish();
    // The program ends as it should: its lock file goes, its recovery file only when removed.
    if (ownLock_->held() && !files::fileExists(recoveryPath(ownName_)))
        ownLock_->remove();
}

std::string RecoveryFiles::recoveryPath(std::string_view name) const
{
    return files::inFolder(folder_, join({name, kRecoverySuffix}));
}

std::string RecoveryFiles::lockPath(std::string_view name) const
{
    return files::inFolder(folder_, join({name, kLockSuffix}));
}

std::vector<RecoveryStore::Left> RecoveryFiles::left()
{
    const auto ours = [&](std::string_view name) {
        return name == ownName_ || heldLocks_.contains(std::string(name));
    };
    std::vector<files::FolderFile> found = files::filesEndingWith(folder_, kRecoverySuffix);
    std::erase_if(found, [&](const files::FolderFile& file) { return ours(withoutSuffix(file.name, kRecoverySuffix)); });

    // A window ended by a signal before it had anything to keep leaves its lock alone.
    for (const files::FolderFile& lock : files::filesEndingWith(folder_, kLockSuffix)) {
        const std::string_view name = withoutSuffix(lock.name, kLockSuffix);
        if (ours(name) || std::any_of(found.begin(), found.end(), [&](const files::FolderFile& file) {
                return withoutSuffix(file.name, kRecoverySuffix) == name;
            }))
            continue;
        if (files::FileLock free(files::inFolder(folder_, lock.name)); free.held())
            free.remove();
    }

    std::sort(found.begin(), found.end(),
              [](const files::FolderFile& a, const files::FolderFile& b) { return a.written > b.written; });
    std::vector<Left> left;
    for (const files::FolderFile& file : found) {
        std::string name(withoutSuffix(file.name, kRecoverySuffix));
        auto lock = std::make_shared<files::FileLock>(lockPath(name));
        if (!lock->held())
            continue;  // its program runs
        files::FileRead read = files::readFileStart(recoveryPath(name), kLargestRecovery);
        if (!read.ok)
            continue;
        heldLocks_[name] = std::move(lock);
        left.push_back({std::move(name), std::move(read.bytes)});
    }
    return left;
}

void RecoveryFiles::removeLeft(const std::string& name)
{
    const auto held = heldLocks_.find(name);
    if (held == heldLocks_.end())
        return;
    std::shared_ptr<files::FileLock> lock = std::move(held->second);
    heldLocks_.erase(held);
    writer_.hand({}, [path = recoveryPath(name), lock = std::move(lock)] {
        files::removeFile(path);
        lock->remove();
    });
}

void RecoveryFiles::keep(std::string bytes)
{
    writer_.hand("own", [path = recoveryPath(ownName_), bytes = std::move(bytes)] {
        if (bytes.empty())
            files::removeFile(path);
        else
            files::replaceFile(path, bytes);
    });
}

void RecoveryFiles::finish()
{
    writer_.finish();
}

}  // namespace quorvane
