// The least a program can do for quorvane-cli's job: take the same arguments, put the values
// into the script's fixed text in the order given, convert it to GBK with iconv once and write
// it to the file after -o. No checks, no option table, no temporary file, no flush.
#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "floor_script.hpp"

int main(int argc, char** argv)
{
    std::vector<std::string_view> values;
    std::string_view target;
    std::string_view file;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        if (option == "-o")
            file = argv[i + 1];
        else if (option == "--behaviour")
            target = std::string_view(argv[i + 1]).substr(5);  // after "kill:"
        else
            values.push_back(argv[i + 1]);
    }
    if (file.empty() || values.size() != floors::kValueCount) {
        std::fputs("usage: quorvane_cli_floor --name V ... --hp V --behaviour kill:T -o FILE\n", stderr);
        return 2;
    }

    std::string utf8;
    floors::fillScript(utf8, std::span<const std::string_view, floors::kValueCount>(values.data(), values.size()),
                       target);
    const iconv_t converter = iconv_open("CP936", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        std::perror("iconv_open");
        return 1;
    }
    std::string gbk;
    if (!floors::convert(converter, utf8, gbk, utf8.size())) {
        std::perror("iconv");
        return 1;
    }
    iconv_close(converter);

    const std::string path(file);
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0 || write(descriptor, gbk.data(), gbk.size()) != static_cast<ssize_t>(gbk.size()) ||
        close(descriptor) != 0) {
        std::perror(path.c_str());
        return 1;
    }
    return 0;
}
