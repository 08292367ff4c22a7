// Every command that reads scripts or tables (--from, --export-csv, --batch) reads them by one
// rule and tells a guess the same way: one line naming the file, the encoding used and the
// option that forces one; text that is broken is refused, never read in another encoding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.hpp"
#include "scratch_folder.hpp"

namespace quorvane::test {
namespace {

const std::string kMark = "\xEF\xBB\xBF";
const std::string kXiaoxiaoGbk = "\xD0\xA1\xD0\xA1";  // 小小, which is also the UTF-8 of СС
const std::string kZhangsanUtf8 = "张三";
const std::string kLisiGbk = "\xC0\xEE\xCB\xC4";  // 李四

std::string scriptOf(const std::vector<std::string>& arguments)
{
    const Finished run = runCli(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
}

struct File {
    std::string name;
    std::string bytes;
};

struct ReadingCase {
    const char* name;
    std::vector<File> files;
    std::vector<std::string> arguments;  // "{}" stands for the folder with a '/'
    int exitCode;
    std::string err;  // the whole of standard error, warnings aside; "{}" as above
};

std::string replacedOnce(std::string text, const std::string& what, const std::string& with)
{
    text.replace(text.find(what), what.size(), with);
    return text;
}

std::string withFolder(std::string text, const std::string& folder)
{
    for (std::size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}", at + folder.size()))
        text.replace(at, 2, folder);
    return text;
}

class CliReading : public testing::TestWithParam<ReadingCase> {};

TEST_P(CliReading, TellsTheGuessOnceOrRefuses)
{
    const ReadingCase& c = GetParam();
    const ScratchFolder folder;
    const std::string prefix = folder / "";
    for (const File& file : c.files)
        writeFile(folder / file.name, file.bytes);
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments)
        arguments.push_back(withFolder(argument, prefix));
    const Finished run = runCli(arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(withoutWarnings(run.err), withFolder(c.err, prefix));
}

const std::string kGbkTableNote =
    "quorvane-cli: read table {}t.csv as GBK; it is also valid UTF-8 text: if it was saved as UTF-8, give "
    "--batch-encoding utf-8\n";

INSTANTIATE_TEST_SUITE_P(
    Files, CliReading,
    testing::Values(
        ReadingCase{"GbkTableOfADoubledName",
                    {{"t.csv", "name,hp\r\n" + kXiaoxiaoGbk + ",1\r\n"}},
                    {"--batch", "{}t.csv", "--out-dir", "{}"},
                    0,
                    kGbkTableNote + "quorvane-cli: wrote 1 script from {}t.csv into {}\n"},
        ReadingCase{"GbkTableToldItsEncoding",
                    {{"t.csv", "name,hp\r\n" + kXiaoxiaoGbk + ",1\r\n"}},
                    {"--batch", "{}t.csv", "--out-dir", "{}", "--batch-encoding", "gbk"},
                    0,
                    "quorvane-cli: wrote 1 script from {}t.csv into {}\n"},
        ReadingCase{"Utf8TableWithARowInGbk",
                    {{"t.csv", "name,hp\r\n" + kZhangsanUtf8 + ",1\r\n9," + kLisiGbk + "\r\n"}},
                    {"--batch", "{}t.csv", "--out-dir", "{}"},
                    1,
                    "quorvane-cli: {}t.csv: the table cannot be read as text: row 3, column B is not UTF-8 text "
                    "(byte 0xC0 at offset 21), though the rest of the file is: it was saved in another encoding; "
                    "save it again as UTF-8\n"
                    "quorvane-cli: {}t.csv: 1 problem, so no script is written\n"},
        ReadingCase{"ExportEncodingNeedsExport", {}, {"--export-encoding", "gbk"}, 2,
                    "quorvane-cli: --export-encoding requires --export-csv\n"},
        ReadingCase{"BatchEncodingOfNoKnownName",
                    {{"t.csv", "name\r\nx\r\n"}},
                    {"--batch", "{}t.csv", "--out-dir", "{}", "--batch-encoding", "big5"},
                    2,
                    "quorvane-cli: --batch-encoding: 'big5' is not one of gbk, utf-8\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The export reads each script as --from does, and the table it prints brings the same
// scripts back: a doubled name stays the name it was.
TEST(CliReading, ExportThenBatchKeepsEveryName)
{
    const ScratchFolder folder;
    const ScratchFolder out;
    const std::vector<std::vector<std::string>> fighters{
        {"--name", "小小", "--hp", "1"}, {"--name", "毛毛", "--hp", "2"}, {"--name", "小锌", "--hp", "3"},
        {"--name", "José", "--hp", "4", "--encoding", "utf-8"}, {"--name", "СС", "--hp", "5", "--encoding", "utf-8"}};
    std::vector<std::string> exportArguments{"--export-csv"};
    std::vector<std::string> scripts;
    for (std::size_t i = 0; i < fighters.size(); ++i) {
        const std::string path = folder / (std::to_string(i) + ".pst");
        scripts.push_back(scriptOf(fighters[i]));
        writeFile(path, scripts.back());
        exportArguments.push_back(path);
    }
    const Finished exported = runCli(exportArguments);
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // 小小, 毛毛 and 小锌 read both ways, and each is told; the UTF-8 ones carry their mark.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NE(withoutWarnings(exported.err)
                      .find("read " + (folder / (std::to_string(i) + ".pst")) +
                            " as GBK; it is also valid UTF-8 text: if it was saved as UTF-8, give --export-encoding "
                            "utf-8\n"),
                  std::string::npos)
            << exported.err;
    EXPECT_EQ(withoutWarnings(exported.err).find("4.pst"), std::string::npos) << exported.err;
    EXPECT_TRUE(exported.out.starts_with(kMark));
    writeFile(folder / "t.csv", exported.out);

    const Finished batch = runCli({"--batch", folder / "t.csv", "--out-dir", out / ""});
    ASSERT_EQ(batch.exitCode, 0) << batch.err;
    // The table keeps each script's encoding, so the UTF-8 ones come back as UTF-8 too.
    for (std::size_t i = 0; i < fighters.size(); ++i)
        EXPECT_EQ(readFile(out / (std::to_string(i) + ".pst")), scripts[i]) << i;
}

// 錦偉 in Big5 reads as GBK, as 繟岸: read, and told that it may be in another encoding.
TEST(CliReading, SaysAFileMayBeInAnotherEncoding)
{
    const ScratchFolder folder;
    std::string script = scriptOf({"--name", "@"});
    script.replace(script.find('@'), 1, "\xC0\x41\xB0\xB6");
    writeFile(folder / "a.pst", script);
    const std::string note = "quorvane-cli: read " + (folder / "a.pst") +
                             " as GBK, but its text is unlike GBK text: it may be in another encoding, such as Big5, "
                             "Shift-JIS, EUC-KR or a Cyrillic code page, which this program does not read; save it "
                             "as GBK or UTF-8, or give --from-encoding gbk or utf-8\n";
    const Finished from = runCli({"--from", folder / "a.pst"});
    EXPECT_EQ(from.exitCode, 0) << from.err;
    EXPECT_EQ(withoutWarnings(from.err), note);
    EXPECT_NE(from.out.find("\xC0\x41\xB0\xB6"), std::string::npos);

    const Finished exported = runCli({"--export-csv", folder / "a.pst"});
    EXPECT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(withoutWarnings(exported.err), replacedOnce(note, "--from-encoding", "--export-encoding"));
}

// Told, --export-encoding reads every script that way, with no note.
TEST(CliReading, ExportEncodingReadsEveryScriptAsTold)
{
    const ScratchFolder folder;
    writeFile(folder / "a.pst", scriptOf({"--name", "小小"}));
    const Finished asUtf8 = runCli({"--export-csv", folder / "a.pst", "--export-encoding", "utf-8"});
    ASSERT_EQ(asUtf8.exitCode, 0) << asUtf8.err;
    EXPECT_EQ(withoutWarnings(asUtf8.err), "");
    EXPECT_NE(asUtf8.out.find("\r\nСС,"), std::string::npos) << asUtf8.out;
}

}  // namespace
}  // namespace quorvane::test
