#pragma once
// How a file is read as one version of it, the same on every platform: read, look at the file
// again, and read once more while what it says changed, or changed too lately for its clock.
#include <string>
#include <utility>

#include "files/file_results.hpp"

namespace quorvane::files {

enum class Looked { Failed, Changed, Same };

// `File` is a platform's open file, with
// - `bool read(std::string& bytes)`: its bytes by the size last looked at; false on an error;
// - `Looked lookAgain()`: whether it is still the version last looked at, which it then is;
// - `bool changedLately() const`: whether a write now could share its last change's time stamp;
// - `void waitTick() const`: waits for the clock file times are stamped with to tick;
// - `FileRead failed() const`: the last call's failure.
template <typename File>
FileRead readOneVersion(File& file)
{
    constexpr int kAttempts = 5;
    std::string earlier;  // the bytes of a read that a change too recent for the clock may hide
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string bytes;
        if (!file.read(bytes))
            return file.failed();
        const Looked looked = file.lookAgain();
        if (looked == Looked::Failed)
            return file.failed();
        if (looked == Looked::Changed) {
            earlier.clear();
            continue;
        }
        if (!file.changedLately() || bytes == earlier)
            return {true, std::move(bytes), {}};
        // A write within the clock's last tick leaves the time as it was: read once more, a
        // tick later, and take the bytes when they come out the same.
        earlier = std::move(bytes);
        file.waitTick();
    }
    return {false, {}, kChangedWhileReadReason};
}

}  // namespace quorvane::files
