// Saving and opening .pst files through the Win32 windows as a player does it: Ctrl+S and
// Ctrl+O through the program's own message loop, the system's file dialog answered from a
// timer, a file dropped onto the window, the code box's right-click menu; and the file on
// disk when the system refuses the write.
#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "files/windows_text.hpp"
#include "forms/unit_names.hpp"
#include "generator/attributes.hpp"
#include "generator/gbk.hpp"
#include "generator/script.hpp"
#include "shell/win32/clipboard.hpp"
#include "shell/win32/fonts.hpp"
#include "shell/win32/handles.hpp"
#include "shell/win32/message_loop.hpp"
#include "shell/win32/popup_menu.hpp"
#include "shell/win32/wide_text.hpp"
#include "shell/win32/win32_runtime.hpp"
#include "tests/win32/message_answerer.hpp"
#include "tests/win32/window_lookup.hpp"

namespace {

using namespace quorvane;
using win32::testing::classOf;
using win32::testing::kFileNameBox;
using win32::testing::clickCentre;
using win32::testing::shownText;
using win32::toUtf8;
using win32::toWide;
namespace fs = std::filesystem;
namespace units = forms::units;

// An unreadable file comes back as a text with its path, so a comparison with the expected bytes
// fails and shows the reason.
std::string bytesOf(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return "(cannot read " + path.string() + ")";
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Binary mode keeps the bytes as given; text mode on Windows would put a CR before each LF, and
// the scripts here already end their lines with CR LF.
void writeBytes(const fs::path& path, std::string_view bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// What one box said: the texts of its static controls joined in child order, and its caption.
struct Shown {
    std::string text;
    std::string title;
};

// Answers the dialogs and boxes the program opens, from a timer that their modal loops run:
// a file dialog gets the next path (empty: Cancel), a question the next answer, a message
// its OK. Every answer is posted, so that the dialog closes in its own loop.
class Player {
public:
    // With no window, SetTimer picks the timer's id itself, and KillTimer needs the returned one.
    // The ticks come through whichever message loop the thread is running, a dialog's or a menu's
    // included. They find the object through the static pointer, so one Player may live at a time.
    Player()
    {
        current = this;
        timer_ = SetTimer(nullptr, 0, 20, onTimer);
    }
    ~Player()
    {
        KillTimer(nullptr, timer_);
        // A tick that is already queued when the timer is killed finds null here and does nothing.
        current = nullptr;
    }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    std::deque<std::wstring> files;
    std::deque<int> answers;  // IDYES, IDNO, IDCANCEL
    // The content of the name box as each file dialog opened, one entry for each dialog whether it
    // saves or opens, so the size also counts the dialogs.
    std::vector<std::string> proposedNames;
    std::vector<Shown> messages;
    std::vector<Shown> questions;
    std::vector<std::string> menuItems;  // of the last popup menu, which is then closed
    struct MenuItemSeen {
        bool separator;
        bool ownerDrawn;
        bool greyed;
        int width;
    };
    std::vector<MenuItemSeen> menuLooks;  // of the last popup menu, separators included
    wchar_t menuKey = 0;                  // typed into the next popup menu instead of closing it

private:
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        if (current)
            current->answer();
    }

    static BOOL CALLBACK collect(HWND window, LPARAM found)
    {
        // #32770 is the system's window class for dialogs and message boxes, #32768 the one for
        // popup menus.
        if (IsWindowVisible(window) && (classOf(window) == L"#32770" || classOf(window) == L"#32768"))
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
        return TRUE;
    }

    // Deals with one window a tick. The window is remembered before it is answered, because the
    // answer is only posted and the window is still visible on the next tick; without that a
    // single question would use up several answers.
    void answer()
    {
        std::vector<HWND> shown;
        EnumThreadWindows(GetCurrentThreadId(), collect, reinterpret_cast<LPARAM>(&shown));
        for (HWND window : shown) {
            if (answered_ == window)
                continue;
            answered_ = window;
            if (classOf(window) == L"#32768")
                readMenu(window);
            else if (GetDlgItem(window, kFileNameBox))
                answerFileDialog(window);
            else
                answerBox(window);
            return;
        }
    }

    // Reads the menu while its own modal loop runs. Separators have no text and are left out of
    // `menuItems` but kept in `menuLooks`, so the two lists have different indexes: the code box's
    // menu gives 9 captions and 11 looks.
    void readMenu(HWND window)
    {
        menuItems.clear();
        menuLooks.clear();
        auto menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
        for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
            wchar_t text[128]{};
            if (GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION) > 0)
                menuItems.push_back(toUtf8(text));
            MENUITEMINFOW info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_STATE;
            GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
            RECT rect{};
            // Given no window, the call finds the popup's own. The result is in screen
            // coordinates, of which the width alone is used.
            GetMenuItemRect(nullptr, menu, static_cast<UINT>(i), &rect);
            menuLooks.push_back({(info.fType & MFT_SEPARATOR) != 0, (info.fType & MFT_OWNERDRAW) != 0,
                                 (info.fState & MFS_GRAYED) != 0, static_cast<int>(rect.right - rect.left)});
        }
        // The key is cleared as it is posted, so the menu after this one is closed as usual.
        // Either the key's choice or EndMenu has to end the menu's loop, since the test waits
        // inside it.
        if (menuKey)
            PostMessageW(window, WM_CHAR, std::exchange(menuKey, 0), 1);
        else
            EndMenu();
    }

    void answerFileDialog(HWND dialog)
    {
        // Read before the answer, which writes the chosen path into the same box.
        proposedNames.push_back(shownText(GetDlgItem(dialog, kFileNameBox)));
        win32::testing::chooseNextFile(dialog, files);
    }

    // A Yes button makes a box a question. One with no answer queued gets Cancel and does not fail
    // the test by itself, unlike an unexpected file dialog; it is kept in `questions`, where a
    // test can count it.
    void answerBox(HWND box)
    {
        Shown shown{{}, shownText(box)};
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (_wcsicmp(classOf(child).c_str(), L"Static") == 0)
                shown.text += shownText(child);
        if (GetDlgItem(box, IDYES)) {
            questions.push_back(shown);
            const int answer = answers.empty() ? IDCANCEL : answers.front();
            if (!answers.empty())
                answers.pop_front();
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, answer)));
            return;
        }
        messages.push_back(shown);
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
    }

    static inline Player* current = nullptr;
    UINT_PTR timer_ = 0;
    HWND answered_ = nullptr;
};

// In the order of `kAttributes`, from the name to the HP. No two values are equal, so a test that
// compares them notices two fields that changed places.
const std::array<std::string, kAttributeCount> kTypical{"夜行侠", "3",  "47", "14", "1",  "800", "60",
                                                        "40",     "25", "15", "30", "10", "20",  "5",
                                                        "35",     "85", "45", "2",  "2500"};

// The bytes a save is expected to write, made by the generator without a window. The behaviour
// line has to match what `fillTypicalFighter` chooses: 单选框10 with 孟星魂 in 编辑框4.
std::string typicalGameBytes()
{
    ScriptInput input{.behaviourLine = R"(ChangeBehavior(g_self, "kill", "孟星魂");)"};
    for (std::size_t i = 0; i < kAttributeCount; ++i)
        input.values[i] = kTypical[i];
    return scriptBytesForGame(input);
}

// Each test gets its own window, player and empty folder. Members are destroyed in reverse order,
// so the program goes first and the player is still there for a box shown while it closes.
// TearDown runs before both, while the window still exists.
class Win32Files : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t temporary[MAX_PATH + 1]{};
        GetTempPathW(MAX_PATH, temporary);
        // The process id keeps test programs running side by side apart, the counter the tests
        // within one: the second test of process 1234 uses quorvane-files-1234-2.
        folder_ = fs::path(temporary) / ("quorvane-files-" + std::to_string(GetCurrentProcessId()) + "-" +
                                         std::to_string(++count_));
        fs::create_directories(folder_);
        program_.showMainWindow();
        win32::deliverPendingMessages();
    }
    void TearDown() override { fs::remove_all(folder_); }

    HWND window() { return program_.mainWindow(); }
    std::string caption() { return shownText(window()); }
    // Looks among the main window's direct children for the id that belongs to the name. A name
    // without a control throws, so the test ends there instead of sending messages to a null
    // window.
    HWND unit(std::string_view name)
    {
        HWND control = nullptr;
        for (HWND child = GetWindow(window(), GW_CHILD); child && !control; child = GetWindow(child, GW_HWNDNEXT))
            if (GetDlgCtrlID(child) == controlIdOf(name))
                control = child;
        if (!control)
            throw std::runtime_error("no unit " + std::string(name));
        return control;
    }
    static int controlIdOf(std::string_view name) { return win32::controlIdOf(forms::mainWindow(), name); }

    // As a paste puts it in: the box tells the window of the change.
    void type(std::string_view name, const std::string& text)
    {
        HWND box = unit(name);
        // From 0 to -1 selects the whole content, so the new text replaces it.
        SendMessageW(box, EM_SETSEL, 0, -1);
        // TRUE lets the box undo the change, which is why the menu test finds Undo available after
        // typing. The pending messages are delivered next, so that work the window posted to
        // itself is done before the test looks.
        SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(toWide(text).c_str()));
        win32::deliverPendingMessages();
    }
    // Keep in step with `typicalGameBytes`, which the tests compare with the result.
    void fillTypicalFighter()
    {
        for (std::size_t i = 0; i < kAttributeCount; ++i)
            type(kAttributes[i].unit, kTypical[i]);
        type("编辑框4", "孟星魂");
        clickCentre(unit("单选框10"));
    }

    // Saves the typical fighter to `file`, changes its HP and saves it again while the system
    // refuses to replace the file (from `refuse`, true once it does, until `allow`): the file
    // keeps the first save's bytes, no temporary file stays beside it, and one message says so.
    void saveRefused(const fs::path& file, const std::function<bool()>& refuse, const std::function<void()>& allow)
    {
        fillTypicalFighter();
        // One path for two saves: the second has to go to the file already chosen, and a dialog
        // there would find the queue empty and fail the test.
        player_.files = {file.wstring()};
        pressWithControl('S');
        ASSERT_EQ(bytesOf(file), typicalGameBytes());

        type("编辑框19", "5000");
        ASSERT_TRUE(refuse());
        pressWithControl('S');
        // Undone before the checks, because a failing ASSERT returns at once and would leave the
        // file held or read-only when TearDown removes the folder.
        allow();

        EXPECT_EQ(bytesOf(file), typicalGameBytes());
        // The saved file is the folder's one entry, so a second would be something the refused
        // save left behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1)
            << "a temporary file stayed";
        ASSERT_EQ(player_.messages.size(), 1u);
        EXPECT_EQ(player_.messages[0].title, "保存失败");
    }

    void pressWithControl(WPARAM key, bool shift = false) { win32::testing::pressWithControl(window(), key, shift); }

    fs::path folder_;
    Player player_;
    win32::Win32Runtime program_{[](std::string_view) { return true; }};
    static inline int count_ = 0;
};

// Three saves in a row: the first asks and proposes the fighter's name with .pst, the second goes
// to the same file without asking, and the one with Shift asks again and moves the window on to
// the copy.
TEST_F(Win32Files, CtrlSAsksOnceThenSavesWithoutADialog)
{
    fillTypicalFighter();
    const fs::path file = folder_ / L"夜行侠.pst";
    player_.files = {file.wstring()};
    pressWithControl('S');

    ASSERT_EQ(player_.proposedNames.size(), 1u);
    EXPECT_EQ(player_.proposedNames[0], "夜行侠.pst");
    EXPECT_EQ(bytesOf(file), typicalGameBytes());
    EXPECT_EQ(caption(), "Quorvane - 夜行侠.pst");

    type("编辑框19", "5000");
    // The star stands for changes not yet saved; it comes with the typing and goes with the save.
    EXPECT_EQ(caption(), "Quorvane - 夜行侠.pst*");
    pressWithControl('S');
    EXPECT_EQ(player_.proposedNames.size(), 1u) << "the second save asked for a file";
    EXPECT_NE(bytesOf(file).find("int HP = 5000;\r\n"), std::string::npos);
    EXPECT_EQ(caption(), "Quorvane - 夜行侠.pst");

    const fs::path copy = folder_ / L"副本.pst";
    player_.files = {copy.wstring()};
    pressWithControl('S', true);
    EXPECT_EQ(player_.proposedNames.size(), 2u);
    EXPECT_EQ(bytesOf(copy), bytesOf(file));
    EXPECT_EQ(caption(), "Quorvane - 副本.pst");
    EXPECT_TRUE(player_.messages.empty());
    // Two entries: 夜行侠.pst and 副本.pst.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2) << "a temporary file stayed";
}

#ifdef QUORVANE_CLI_PROGRAM
// quorvane-cli with these arguments, none of which holds a blank or a quote; its exit code.
DWORD runCli(const std::vector<std::wstring>& arguments)
{
    std::wstring program = toWide(QUORVANE_CLI_PROGRAM);
    for (wchar_t& c : program)
        if (c == L'/')
            c = L'\\';
    // CreateProcessW may write into the command line it is given, so this is a string of our own
    // and not a constant.
    std::wstring commandLine = L"\"" + program + L"\"";
    for (const std::wstring& argument : arguments)
        commandLine += L" \"" + argument + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // The program's path is given by itself as well, so the system does not have to split it off
    // the command line. 1000 stands for a program that did not start, and 1001 below for an exit
    // code that could not be read; neither passes a check for 0.
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return 1000;
    // After 60 seconds the wait ends but the program is not stopped; its exit code then reads as
    // STILL_ACTIVE, 259, which fails a check for 0 too.
    WaitForSingleObject(process.hProcess, 60000);
    DWORD exitCode = 1001;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode;
}

TEST_F(Win32Files, SavedBytesEqualWhatTheCommandLineWrites)
{
    fillTypicalFighter();
    const fs::path fromWindow = folder_ / L"window.pst";
    player_.files = {fromWindow.wstring()};
    pressWithControl('S');

    std::vector<std::wstring> arguments;
    // In the order of `kTypical`, since the loop pairs them by index: --model gets 3 and --hp gets
    // 2500. A new attribute needs its option at the same place.
    const char* const options[] = {"--name",    "--model", "--weapon", "--weapon2", "--team",   "--view",  "--think",
                                   "--attack1", "--attack2", "--attack3", "--guard", "--dodge", "--jump", "--look",
                                   "--burst",   "--aim",   "--get-item", "--spawn", "--hp"};
    for (std::size_t i = 0; i < kAttributeCount; ++i) {
        arguments.push_back(toWide(options[i]));
        arguments.push_back(toWide(kTypical[i]));
    }
    const fs::path fromCli = folder_ / L"cli.pst";
    // The command line's form of the behaviour that the window takes from 单选框10 and 编辑框4.
    arguments.insert(arguments.end(), {L"--behaviour", L"kill:孟星魂", L"-o", fromCli.wstring()});
    ASSERT_EQ(runCli(arguments), 0u);

    EXPECT_EQ(bytesOf(fromWindow), bytesOf(fromCli));
    // Compared with the generator's bytes as well, so that the window and the command line cannot
    // agree on the same wrong result.
    EXPECT_EQ(bytesOf(fromWindow), typicalGameBytes());
}
#endif

TEST_F(Win32Files, CharacterOutsideGbkIsRefusedWithoutWriting)
{
    fillTypicalFighter();
    type("编辑框36", "夜行侠😀");
    // A path is ready although no dialog should open: if one did, the save could go through, and
    // both the proposed names and the folder would show it.
    player_.files = {(folder_ / L"a.pst").wstring()};
    pressWithControl('S');

    EXPECT_TRUE(player_.proposedNames.empty()) << "asked for a file it would not write";
    EXPECT_TRUE(fs::is_empty(folder_));
    ASSERT_EQ(player_.messages.size(), 1u);
    EXPECT_EQ(player_.messages[0].title, "没有保存");
    // The message gives the code point, the character, the field and the line within it, so the
    // player can find what to replace.
    EXPECT_EQ(player_.messages[0].text,
              "没有保存：游戏用的 GBK 编码里没有下面这些字，请换掉它们再保存。\r\n\r\n　　U+1F600（😀）在“AI姓名”，第 1 行");
}

TEST_F(Win32Files, CtrlOFillsTheFormAndASaveWritesTheSameBytes)
{
    const fs::path file = folder_ / L"fighter.pst";
    writeBytes(file, typicalGameBytes());
    // Traces that opening has to clear: a text in a box the script leaves empty and another
    // behaviour's button. They also make the form a changed one, which is what brings up the
    // question.
    type("编辑框6", "left over");
    clickCentre(unit("单选框4"));
    // No lets the changes go and carries on with the opening.
    player_.answers = {IDNO};
    player_.files = {file.wstring()};
    pressWithControl('O');

    ASSERT_EQ(player_.questions.size(), 1u) << "the typed form went without a question";
    EXPECT_EQ(player_.questions[0].title, "修改没有保存");
    for (std::size_t i = 0; i < kAttributeCount; ++i)
        EXPECT_EQ(shownText(unit(kAttributes[i].unit)), kTypical[i]) << kAttributes[i].unit;
    EXPECT_EQ(SendMessageW(unit("单选框10"), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(unit("单选框4"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(shownText(unit("编辑框4")), "孟星魂");
    EXPECT_EQ(shownText(unit("编辑框6")), "");
    // The code box holds Unicode text, so it is put into GBK before it is compared with the file's
    // bytes.
    EXPECT_EQ(toGbk(shownText(unit(units::kCodeBox)), "code box"), typicalGameBytes());
    EXPECT_EQ(caption(), "Quorvane - fighter.pst");

    // Gone from disk, so that the save shows what it writes (a file changed there would be asked about).
    fs::remove(file);
    pressWithControl('S');
    // The one dialog counted here is Ctrl+O's own; the save went back to the opened file without
    // asking.
    EXPECT_EQ(player_.proposedNames.size(), 1u);
    EXPECT_EQ(bytesOf(file), typicalGameBytes());
}

TEST_F(Win32Files, DroppedPstOpens)
{
    const fs::path file = folder_ / L"dropped.pst";
    // One line that the form has a field for and one that it has not.
    writeBytes(file, "string Name = \"dropped\";\r\n// by hand\r\n");
    // What the shell hands over: one DROPFILES block with a double-NUL-ended list of paths.
    const std::wstring path = file.wstring();
    // Room for the header, the path, the NUL that ends it and the one that ends the list. GHND
    // zeroes the block, so neither NUL has to be written.
    const std::size_t size = sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GHND, size);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), path.c_str(), path.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    // The block goes with the message; by the rules of WM_DROPFILES the receiver releases it, so
    // the test must not.
    PostMessageW(window(), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
    win32::deliverPendingMessages();

    EXPECT_EQ(shownText(unit("编辑框36")), "dropped");
    // Starred at once, where the typical script opened without a star: this file has a line that a
    // save would not write back.
    EXPECT_EQ(caption(), "Quorvane - dropped.pst*");
    ASSERT_EQ(player_.messages.size(), 1u);
    EXPECT_EQ(player_.messages[0].title, "打开 dropped.pst");
    EXPECT_NE(player_.messages[0].text.find("第 2 行不属于表单，保存时不会写回：// by hand"), std::string::npos)
        << player_.messages[0].text;
}

TEST_F(Win32Files, CodeBoxMenuOffersTheFileCommandsBesideTheUsualOnes)
{
    HWND box = unit(units::kCodeBox);
    RECT rect;
    GetWindowRect(box, &rect);
    // The position is in screen coordinates. The call returns once the menu has closed, and a tick
    // of the player inside the menu's loop is what reads and closes it, so `menuItems` is filled
    // by the next line.
    SendMessageW(box, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(box), MAKELPARAM(rect.left + 10, rect.top + 10));
    const std::vector<std::string> expected{"撤消(&U)\tCtrl+Z", "剪切(&T)\tCtrl+X", "复制(&C)\tCtrl+C",
                                            "粘贴(&P)\tCtrl+V", "删除(&D)\tDel",     "全选(&A)\tCtrl+A",
                                            "保存\tCtrl+S",     "另存为...\tCtrl+Shift+S", "打开...\tCtrl+O"};
    EXPECT_EQ(player_.menuItems, expected);
}

// The system draws the menu in its menu font, each item wide enough for its caption, and
// answers the items' access keys.
TEST_F(Win32Files, TheSystemDrawsTheMenuAndItsAccessKeysWork)
{
    type(units::kCodeBox, "abc");
    HWND box = unit(units::kCodeBox);
    // The caret goes after the last letter with nothing selected, so Cut, Copy and Delete are
    // greyed and a later selection can only come from the menu.
    SendMessageW(box, EM_SETSEL, 3, 3);
    // Paste is available only while the clipboard holds text.
    ASSERT_TRUE(win32::putOnClipboard(nullptr, L"to paste"));
    // The access key of 全选(&A).
    player_.menuKey = L'a';
    RECT rect;
    GetWindowRect(box, &rect);
    SendMessageW(box, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(box), MAKELPARAM(rect.left + 10, rect.top + 10));

    // Nine commands and two separators.
    ASSERT_EQ(player_.menuLooks.size(), 11u);
    const std::optional<NONCLIENTMETRICSW> metrics = win32::nonClientMetrics();
    ASSERT_TRUE(metrics);
    const win32::UniqueFont font(CreateFontIndirectW(&metrics->lfMenuFont));
    const win32::ScreenDc screen;
    // DrawTextW measures with the font selected into the DC, so the menu font has to be in it
    // before the captions are measured.
    const win32::Selected selected(screen.get(), font.get());
    // Undo, Cut, Copy, Paste, Delete; Select all; the file commands. Nothing is selected.
    const std::vector<bool> greyed{false, true, true, false, true, false, false, false, false};
    std::size_t item = 0;
    for (std::size_t i = 0; i < player_.menuLooks.size(); ++i) {
        const auto& look = player_.menuLooks[i];
        SCOPED_TRACE(i);
        // The separators fall at 5 and 7, around Select all at 6. `item` counts captions only, so
        // from the second separator on it is two behind: look 8 is item 6, 保存.
        EXPECT_EQ(look.separator, i == 5 || i == 7);
        if (look.separator)
            continue;
        ASSERT_LT(item, player_.menuItems.size());
        EXPECT_FALSE(look.ownerDrawn);
        EXPECT_EQ(look.greyed, greyed[item]);
        const std::wstring caption = toWide(player_.menuItems[item]);
        RECT text{};
        // DT_CALCRECT measures without drawing, and DT_EXPANDTABS counts the tab before the
        // shortcut at its full width.
        DrawTextW(screen.get(), caption.c_str(), -1, &text, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
        EXPECT_GE(look.width, text.right) << player_.menuItems[item];
        ++item;
    }
    // Both start at values the checks below refuse, so a message that goes unanswered fails the
    // test.
    DWORD start = 1;
    DWORD end = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u) << "A chose 全选";
    EXPECT_EQ(end, 3u);
}

TEST_F(Win32Files, FailedSaveKeepsTheExistingFileIntactAndSaysSo)
{
    const fs::path file = folder_ / L"a.pst";
    // Another program holds the file open and lets no one replace it, as an editor may.
    HANDLE held = INVALID_HANDLE_VALUE;
    // An ASSERT that fails inside `saveRefused` leaves only that function; this wrapper ends the
    // test as well, so `messages[0]` is read only when it exists.
    ASSERT_NO_FATAL_FAILURE(saveRefused(
        file,
        [&] {
            // Sharing for reading alone: others may still read the file, but while this handle is
            // open they can neither write, delete nor replace it.
            held = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
            return held != INVALID_HANDLE_VALUE;
        },
        [&] { CloseHandle(held); }));
    const std::string& text = player_.messages[0].text;
    // The start and the end of the message are checked; the reason between them is the system's
    // and is left open here.
    EXPECT_TRUE(text.starts_with("没有保存到 " + toUtf8(file.wstring()) + "：")) << text;
    EXPECT_TRUE(text.ends_with("\r\n磁盘上的文件没有改动。")) << text;
    EXPECT_EQ(caption(), "Quorvane - a.pst*");

    // With the handle closed the same keys succeed: the window still knows its file and still
    // holds the changed HP.
    pressWithControl('S');
    EXPECT_NE(bytesOf(file).find("int HP = 5000;\r\n"), std::string::npos) << "the save after the fault";
}

// The same policy as the command line's: a file its owner made read-only is refused, with the
// system's reason, and stays as it was.
TEST_F(Win32Files, ReadOnlyFileIsRefusedWithTheSystemsReason)
{
    const fs::path file = folder_ / L"a.pst";
    // The attribute is set only after the first save has made the file, and is cleared again so
    // that the folder can be removed.
    ASSERT_NO_FATAL_FAILURE(saveRefused(
        file, [&] { return SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY) != FALSE; },
        [&] { SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL); }));
    // Here the reason is known in advance, access denied, so the whole message is compared; the
    // system's own text is fetched because it depends on the language of Windows.
    EXPECT_EQ(player_.messages[0].text, "没有保存到 " + toUtf8(file.wstring()) + "：" +
                                            files::systemMessage(ERROR_ACCESS_DENIED) + "\r\n磁盘上的文件没有改动。");
}

}  // namespace
