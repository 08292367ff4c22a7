// The least a program can do for quorvane-cli's job: the script of the benchmark's fighter,
// already assembled, to GBK with iconv and into the file named by the one argument.
#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// What `quorvane-cli --encoding utf-8` prints for the arguments in run.sh.
constexpr char kScript[] =
    "string Name = \"孟星魂\";\r\n"
    "int Model = 0;\r\n"
    "int Weapon = 6;\r\n"
    "int Weapon2 = 15;\r\n"
    "int Team = 1;\r\n"
    "int View = 500;\r\n"
    "int Think = 50;\r\n"
    "int Attack1 = 30;\r\n"
    "int Attack2 = 20;\r\n"
    "int Attack3 = 10;\r\n"
    "int Guard = 40;\r\n"
    "int Dodge = 10;\r\n"
    "int Jump = 20;\r\n"
    "int Look = 30;\r\n"
    "int Burst = 10;\r\n"
    "int Aim = 80;\r\n"
    "int GetItem = 50;\r\n"
    "int Spawn = 2;\r\n"
    "int HP = 1000;\r\n"
    "\r\n"
    "int g_selfAddr;\r\n"
    "int g_self;\r\n"
    "OnInit(int this)\r\n"
    "{\r\n"
    "g_selfAddr = this;\r\n"
    "}\r\n"
    "\r\n"
    "OnStart()\r\n"
    "{\r\n"
    "g_self = GetSelf(g_selfAddr);\r\n"
    "ChangeBehavior(g_self, \"kill\", \"敌人\");\r\n"
    "}\r\n";

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: quorvane_cli_floor FILE\n", stderr);
        return 2;
    }
    const iconv_t converter = iconv_open("CP936", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        std::perror("iconv_open");
        return 1;
    }
    std::string utf8(kScript, sizeof kScript - 1);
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

    const int file = open(argv[1], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0 || write(file, gbk.data(), gbk.size()) != static_cast<ssize_t>(gbk.size()) || close(file) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
