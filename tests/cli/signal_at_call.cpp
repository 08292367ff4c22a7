// Preloaded (LD_PRELOAD) into quorvane-cli by the signal tests: sends the program a signal
// as it enters a chosen system call of a save, so that a test lands the signal at a known
// point instead of guessing the moment with a timer. QUORVANE_SIGNAL_AT="CALL:SIGNAL", CALL
// one of write (to a file, not standard output or error; pwrite too), fsync, linkat, rename
// (renameat too). QUORVANE_FAIL_RENAME=N makes the Nth rename fail with EIO instead, as a
// disk that fails halfway would.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

void signalIfAt(const char* call)
{
    static bool sent = false;
    const char* wanted = std::getenv("QUORVANE_SIGNAL_AT");
    if (sent || wanted == nullptr)
        return;
    const char* colon = std::strchr(wanted, ':');
    const std::size_t length = std::strlen(call);
    if (colon == nullptr || static_cast<std::size_t>(colon - wanted) != length ||
        std::strncmp(wanted, call, length) != 0)
        return;
    sent = true;
    ::kill(::getpid(), std::atoi(colon + 1));
}

template <typename Function>
Function* next(const char* name)
{
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

ssize_t write(int descriptor, const void* bytes, size_t count)
{
    if (descriptor > STDERR_FILENO)
        signalIfAt("write");
    static auto* const real = next<ssize_t(int, const void*, size_t)>("write");
    return real(descriptor, bytes, count);
}

ssize_t pwrite(int descriptor, const void* bytes, size_t count, off_t offset)
{
    signalIfAt("write");
    static auto* const real = next<ssize_t(int, const void*, size_t, off_t)>("pwrite");
    return real(descriptor, bytes, count, offset);
}

int fsync(int descriptor)
{
    signalIfAt("fsync");
    static auto* const real = next<int(int)>("fsync");
    return real(descriptor);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags)
{
    signalIfAt("linkat");
    static auto* const real = next<int(int, const char*, int, const char*, int)>("linkat");
    return real(fromFolder, from, toFolder, to, flags);
}

int rename(const char* from, const char* to)
{
    signalIfAt("rename");
    static auto* const real = next<int(const char*, const char*)>("rename");
    return real(from, to);
}

// Whether this rename is the one QUORVANE_FAIL_RENAME names.
bool failThisRename()
{
    static int renames = 0;
    const char* failing = std::getenv("QUORVANE_FAIL_RENAME");
    return failing != nullptr && ++renames == std::atoi(failing);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    signalIfAt("rename");
    if (failThisRename()) {
        errno = EIO;
        return -1;
    }
    static auto* const real = next<int(int, const char*, int, const char*)>("renameat");
    return real(fromFolder, from, toFolder, to);
}

}  // extern "C"
