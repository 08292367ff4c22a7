#pragma once
// Replacing a file as a whole (atomic replace), as a careful editor saves; and a set of files,
// all or none.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/file_kinds.hpp"
#include "files/file_results.hpp"

namespace quorvane::files {

// Writes a temporary file beside `path`, flushes it to disk and puts it in place of `path`, so a
// reader sees the old content or the new, never a part. On any failure `path` is as it was
// and the temporary file is gone.
// - An existing file the user may not write (its permission bits or its read-only attribute
//   say so, whoever the user is) is refused with the system's "permission denied".
// - The new file keeps what the old one carries besides its bytes: on POSIX systems its
//   permissions, its owner and group where the user may give them, and its extended attributes
//   with the access control list (`notKept` names any that could not be copied); on Windows,
//   where ReplaceFileW does it, its attributes, access control list and alternate streams. A
//   new file takes what a new file gets.
// - A file with more than one name (hard links) is written in place on POSIX systems, so every
//   name keeps showing it: first a copy of the old bytes is put on disk beside it
//   (".quorvane-backup-…"), then the new bytes are written and flushed, then the copy goes.
//   A crash between leaves the copy; a failed write puts the old bytes back.
// - Through a symbolic link, even a dangling one, it writes the file the link points to and
//   keeps the link.
// - A folder, a device or a pipe is refused.
// - Temporary files a replace left in the folder because its process was killed are removed.
// A write past the file-size limit (ulimit -f) fails like any other: where SIGXFSZ is at its
// default action, which would end the program, the call makes the program ignore it.
// `path` is UTF-8 on Windows; on POSIX systems it is the name's own bytes.
FileReplaced replaceFile(std::string_view path, std::string_view bytes);

// What putting a set of files in place gives back; the files are counted in the order added.
struct FilesReplaced {
    bool ok = false;
    std::string failure;     // the reason, when not ok
    std::size_t failed = 0;  // which file failed, when not ok
    // How many hold their new content: all when ok. When not ok, 0 unless the failure came
    // while the written files took their names one after the other: then those before it.
    std::size_t placed = 0;
    std::vector<std::pair<std::size_t, std::string>> notKept;  // as FileReplaced's, by file
};

// Why FileSetReplace::add() refuses the set's source.
inline constexpr std::string_view kSourceFileReason = "it is the file the set is made from";

// Replaces a set of files all or none, each as replaceFile() does: add() writes and flushes
// each new content to its temporary file at once, so the caller need not keep it; only
// putInPlace() gives them their names. A failed add() makes the set void, and a set never put
// in place removes its temporary files at its end, leaving every target as it was. What
// remains possible is a failure while they take their names (a rename refused halfway, a
// crash): the ones before it then hold their new content, the rest their old. The termination
// signals wait while they take their names.
class FileSetReplace {
public:
    // `source`, when given, is the file the new contents are made from (a table of scripts):
    // add() refuses to replace it under any name that reaches it (its own, a link, a hard link),
    // by the same look at the target the replace takes anyway.
    explicit FileSetReplace(std::optional<FileIdentity> source = std::nullopt);
    FileSetReplace(const FileSetReplace&) = delete;
    FileSetReplace& operator=(const FileSetReplace&) = delete;
    ~FileSetReplace();

    // `notKept` as replaceFile() gives it.
    FileReplaced add(std::string_view path, std::string_view bytes);
    FilesReplaced putInPlace();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace quorvane::files
