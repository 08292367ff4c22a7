// The least a program can do for quorvane-cli --from FILE -o OUT on a GBK script: read the
// file, convert it to UTF-8 with iconv once and back to GBK once, and write the bytes. No
// checks, no parsing, no temporary file, no flush.
#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>

#include "floor_script.hpp"

namespace {

bool convert(const char* to, const char* from, std::string& text, std::size_t room)
{
    const iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return false;
    std::string out;
    const bool done = floors::convert(converter, text, out, room);
    iconv_close(converter);
    text = std::move(out);
    return done;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: quorvane_from_floor IN OUT\n", stderr);
        return 2;
    }
    std::string bytes;
    const int in = open(argv[1], O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        std::perror(argv[1]);
        return 1;
    }
    char chunk[65536];
    for (ssize_t count; (count = read(in, chunk, sizeof chunk)) > 0;)
        bytes.append(chunk, static_cast<std::size_t>(count));
    close(in);

    if (!convert("UTF-8", "CP936", bytes, bytes.size() * 3) || !convert("CP936", "UTF-8", bytes, bytes.size())) {
        std::perror("iconv");
        return 1;
    }

    const int out = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0 || write(out, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || close(out) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
