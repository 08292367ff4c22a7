// The least a program can do for quorvane-cli --batch: read the table, split each row at its
// commas (the bench table has no quotes), put the values into the script's fixed text, convert
// it to GBK with iconv and write each file as an atomic replace must: a temporary file, write,
// fsync, rename. No checks, no option table, no header mapping.
//
//   quorvane_batch_floor TABLE.csv DIR
#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "floor_script.hpp"

namespace {

// The parts are views into the caller's text, not copies, so that text must outlive them. Empty
// fields are kept: "a,,b" gives three parts, and an empty line gives one empty part.
std::vector<std::string_view> split(std::string_view line, char separator)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = line.find(separator, start);
        parts.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: quorvane_batch_floor TABLE.csv DIR\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string folder = argv[2];

    const iconv_t converter = iconv_open("CP936", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        std::perror("iconv_open");
        return 1;
    }
    std::vector<std::string_view> lines = split(table, '\n');
    std::string utf8;
    std::string gbk;
    for (std::size_t n = 1; n < lines.size(); ++n) {
        std::string_view line = lines[n];
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.empty())
            continue;
        const std::vector<std::string_view> values = split(line, ',');
        if (values.size() != floors::kValueCount + 1) {
            std::fprintf(stderr, "row %zu: %zu fields\n", n + 1, values.size());
            return 1;
        }
        floors::fillScript(utf8, std::span(values).first<floors::kValueCount>(),
                           values.back().substr(5));  // after "kill:"
        if (!floors::convert(converter, utf8, gbk, utf8.size())) {
            std::perror("iconv");
            return 1;
        }

        const std::string path = folder + "/" + std::string(values[0]) + ".pst";
        const std::string temporary = path + ".tmp";
        const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (descriptor < 0 || write(descriptor, gbk.data(), gbk.size()) != static_cast<ssize_t>(gbk.size()) ||
            fsync(descriptor) != 0 || close(descriptor) != 0 || rename(temporary.c_str(), path.c_str()) != 0) {
            std::perror(path.c_str());
            return 1;
        }
    }
    iconv_close(converter);
    return 0;
}
