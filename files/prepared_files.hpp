#pragma once
// What replacing a set of files is on every platform, around the platform's own way of
// preparing a file and putting it in place: all or none, the files taking their names in the
// order added.
#include <cstddef>
#include <deque>
#include <string>
#include <utility>

#include "files/replace_file.hpp"

namespace quorvane::files {

// Why a replace stopped; thrown inside this layer only, caught where the replace began.
struct Failure {
    std::string reason;
};

inline constexpr const char* kEarlierFailure = "an earlier file of the set failed";

struct NothingHeld {};

// A set as FileSetReplace describes it, of `Prepared` files: each built with its new content
// written and flushed beside its target, and given its name by place(); both throw Failure.
// The first failure voids the set and ends the files prepared. `HeldWhilePlacing` is held
// while the files take their names.
template <typename Prepared, typename HeldWhilePlacing = NothingHeld>
class PreparedFiles {
public:
    // A file prepared from `arguments`, then handed to `then`; a Failure from either voids the set.
    template <typename Then, typename... Arguments>
    FileReplaced add(Then then, Arguments&&... arguments)
    {
        if (failed_)
            return {false, kEarlierFailure, {}};
        try {
            then(files_.emplace_back(std::forward<Arguments>(arguments)...));
        } catch (const Failure& failure) {
            void_();
            return {false, failure.reason, {}};
        }
        return {true, {}, {}};
    }

    FilesReplaced putInPlace()
    {
        FilesReplaced result;
        if (failed_) {
            result.failure = kEarlierFailure;
            return result;
        }
        try {
            [[maybe_unused]] const HeldWhilePlacing held{};
            for (Prepared& file : files_) {
                result.failed = result.placed;
                file.place();
                ++result.placed;
            }
        } catch (const Failure& failure) {
            result.failure = failure.reason;
            void_();
            return result;
        }
        result.ok = true;
        result.failed = 0;
        files_.clear();
        return result;
    }

    std::size_t size() const { return files_.size(); }

private:
    void void_()
    {
        failed_ = true;
        files_.clear();
    }

    bool failed_ = false;
    std::deque<Prepared> files_;
};

}  // namespace quorvane::files
