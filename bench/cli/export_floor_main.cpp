// The least a program can do for quorvane-cli --export-csv: read each script whole, convert it
// from GBK with iconv, take the value of each of its nineteen value lines and the behaviour
// line's words, and write one table row per file. The bench's scripts are the batch's own, so
// no value needs quotes or a formula guard, and no line is checked.
//
//   quorvane_export_floor FILE... > TABLE.csv
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "floor_script.hpp"

namespace {

constexpr std::string_view kHeader =
    "\xEF\xBB\xBFname,model,weapon,weapon2,team,view,think,attack1,attack2,attack3,guard,dodge,jump,look,burst,aim,"
    "get-item,spawn,hp,behaviour,file,encoding\r\n";

bool readWhole(const char* path, std::string& bytes)
{
    const int descriptor = open(path, O_RDONLY | O_CLOEXEC);
    struct stat information {};
    if (descriptor < 0 || fstat(descriptor, &information) != 0)
        return false;
    bytes.resize(static_cast<std::size_t>(information.st_size));
    const ssize_t count = read(descriptor, bytes.data(), bytes.size());
    close(descriptor);
    return count == information.st_size;
}

}  // namespace

int main(int argc, char** argv)
{
    const iconv_t converter = iconv_open("UTF-8", "CP936");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        std::perror("iconv_open");
        return 1;
    }
    std::string table(kHeader);
    std::string gbk;
    std::string utf8;
    for (int i = 1; i < argc; ++i) {
        if (!readWhole(argv[i], gbk)) {
            std::perror(argv[i]);
            return 1;
        }
        if (!floors::convert(converter, gbk, utf8, gbk.size() * 2)) {
            std::perror("iconv");
            return 1;
        }

        // The nineteen value lines come first: `string Name = "V";` then `int X = V;`.
        const std::string_view text = utf8;
        std::size_t at = 0;
        for (int line = 0; line < 19; ++line) {
            const std::size_t end = text.find("\r\n", at);
            const std::size_t equals = text.find(" = ", at) + 3;
            if (line == 0)
                table.append(text.substr(equals + 1, end - equals - 3));
            else
                table.append(text.substr(equals, end - equals - 1));
            table += ',';
            at = end + 2;
        }
        // ChangeBehavior(g_self, "kill", "T"); as kill:T
        const std::size_t call = text.find("ChangeBehavior(g_self, \"", at) + 24;
        const std::size_t firstEnd = text.find('"', call);
        const std::size_t second = text.find('"', firstEnd + 1) + 1;
        table.append(text.substr(call, firstEnd - call));
        table += ':';
        table.append(text.substr(second, text.find('"', second) - second));
        table += ',';
        const std::string_view path = argv[i];
        table.append(path.substr(path.find_last_of('/') + 1));
        table += ",gbk\r\n";
    }
    iconv_close(converter);
    for (std::string_view rest = table; !rest.empty();) {
        const ssize_t written = write(STDOUT_FILENO, rest.data(), rest.size());
        if (written <= 0) {
            std::perror("write");
            return 1;
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}
