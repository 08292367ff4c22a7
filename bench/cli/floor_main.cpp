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

namespace {

// The script's variables in script order; run.sh and the bench give the values in this order.
constexpr const char* kVariables[] = {"Name", "Model", "Weapon", "Weapon2", "Team", "View", "Think",
                                      "Attack1", "Attack2", "Attack3", "Guard", "Dodge", "Jump", "Look",
                                      "Burst", "Aim", "GetItem", "Spawn", "HP"};

}  // namespace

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
    if (file.empty() || values.size() != std::size(kVariables)) {
        std::fputs("usage: quorvane_cli_floor --name V ... --hp V --behaviour kill:T -o FILE\n", stderr);
        return 2;
    }

    std::string utf8 = "string Name = \"";
    utf8 += values[0];
    utf8 += "\";\r\n";
    for (std::size_t i = 1; i < values.size(); ++i) {
        utf8 += "int ";
        utf8 += kVariables[i];
        utf8 += " = ";
        utf8 += values[i];
        utf8 += ";\r\n";
    }
    utf8 += "\r\nint g_selfAddr;\r\nint g_self;\r\nOnInit(int this)\r\n{\r\ng_selfAddr = this;\r\n}\r\n\r\n"
            "OnStart()\r\n{\r\ng_self = GetSelf(g_selfAddr);\r\nChangeBehavior(g_self, \"kill\", \"";
    utf8 += target;
    utf8 += "\");\r\n}\r\n";

    const iconv_t converter = iconv_open("CP936", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        std::perror("iconv_open");
        return 1;
    }
    std::string gbk(utf8.size(), '\0');
    char* in = utf8.data();
    std::size_t inLeft = utf8.size();
    char* out = gbk.data();
    std::size_t outLeft = gbk.size();
    if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
        std::perror("iconv");
        return 1;
    }
    gbk.resize(gbk.size() - outLeft);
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
