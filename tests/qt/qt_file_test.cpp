// Saving and opening .pst files through the Qt windows as a player does it: Ctrl+S, Ctrl+O,
// the system's file dialog answered from here, a file dropped onto a field, the code box's
// right-click menu; and what reaches the disk when the system refuses a write.
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <signal.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QRegularExpression>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <ostream>

#include "forms/unit_names.hpp"
#include "generator/attributes.hpp"
#include "generator/gbk.hpp"
#include "generator/script.hpp"
#include "shell/qt/script_box.hpp"
#include "shell/qt/file_dialogs.hpp"
#include "shell/qt/labelled_edit_box.hpp"
#include "shell/qt/qt_runtime.hpp"
#include "shell/qt/text.hpp"
#include "tests/qt/widget_lookup.hpp"

// Readable failures: gtest finds this beside QString.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace quorvane;
using qt::testing::shownText;
namespace units = forms::units;

// An unreadable file yields a text naming the path instead of ending the test, so the comparison
// that follows fails and shows which file was missing.
std::string bytesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(cannot read " + path.toStdString() + ")";
    return file.readAll().toStdString();
}

// The ASSERT macros return from this helper only: a failed write marks the test as failed, but the
// caller carries on. An empty `bytes` leaves an empty file.
void writeBytes(const QString& path, std::string_view bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

struct Shown {
    std::string text;
    std::string title;
};

// Answers every modal box and dialog the program opens, the way a player would, and keeps
// what each showed: a file dialog gets the next path (empty: Cancel), the program's
// question the next answer, a message its OK button.
class Player {
public:
    Player()
    {
        // The timer fires in whatever event loop is running, the nested one of a modal dialog
        // included. A dialog can so be answered while the key press that opened it is still being
        // handled.
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start();
    }

    std::deque<QString> files;             // for the file dialogs, in order
    std::deque<QString> answers;           // button captions for the program's questions (是(&Y) …)
    std::vector<QString> proposedNames;    // what each file dialog's name box held
    std::vector<QString> dialogFolders;
    std::vector<Shown> messages;
    std::vector<Shown> questions;

private:
    // With no modal window open, both casts get a null pointer and give null, so the tick does
    // nothing. Modal windows of other kinds are left open.
    void answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal))
            answerFileDialog(*dialog);
        else if (auto* box = qobject_cast<QMessageBox*>(modal))
            answerBox(*box);
    }

    void answerFileDialog(QFileDialog& dialog)
    {
        // The object name that Qt's own file dialog gives its name box. A dialog drawn by the
        // desktop would have no such child, which is reported further down as a failure.
        auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // Read before the path is put in, so this is the name the program proposed and not the
        // test's own.
        proposedNames.push_back(nameBox ? nameBox->text() : QString());
        dialogFolders.push_back(dialog.directory().absolutePath());
        if (files.empty()) {
            ADD_FAILURE() << "a file dialog nobody expected";
            // Closing the dialog lets the code waiting for it go on; left open, it would hold up
            // the test run.
            dialog.reject();
            return;
        }
        const QString path = files.front();
        files.pop_front();
        if (path.isEmpty()) {
            dialog.reject();
            return;
        }
        if (!nameBox) {
            ADD_FAILURE() << "the file dialog has no name box";
            dialog.reject();
            return;
        }
        // Put in as typing or a paste does it, so that the dialog follows the name.
        later([nameBox, path] {
            // The insertion replaces the selected text, so the proposed name does not stay in
            // front of the path.
            nameBox->selectAll();
            nameBox->insert(path);
            QTest::keyClick(nameBox, Qt::Key_Return);
        });
    }

    void answerBox(QMessageBox& box)
    {
        QString text = qt::testing::messageText(box);
        const Shown shown{text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString(),
                          box.windowTitle().toStdString()};
        // The file dialog's own question before it replaces a file: 是 and 否, no 取消.
        if (QAbstractButton* yes = box.button(QMessageBox::Yes); yes && !box.button(QMessageBox::Cancel)) {
            later([yes] { QTest::mouseClick(yes, Qt::LeftButton); });
            return;
        }
        if (box.buttons().size() == 1) {
            messages.push_back(shown);
            later([ok = box.buttons().constFirst()] { QTest::mouseClick(ok, Qt::LeftButton); });
            return;
        }
        questions.push_back(shown);
        const QString answer = answers.empty() ? QString() : answers.front();
        if (!answers.empty())
            answers.pop_front();
        for (QAbstractButton* button : box.buttons())
            if (button->text() == answer) {
                later([button] { QTest::mouseClick(button, Qt::LeftButton); });
                return;
            }
        ADD_FAILURE() << "a question nobody expected: " << shown.text;
        box.reject();
    }

    // Out of the timer's own call: a box that the answer opens in turn (the dialog asking
    // before it replaces a file) is then answered by the timer's next round, which Qt would
    // not start while this one is still running.
    void later(std::function<void()> action)
    {
        // The timer is also the context object: if the Player is destroyed first, the waiting
        // action is dropped. The actions hold plain pointers to widgets of the open box, which
        // must still exist when the action runs.
        QMetaObject::invokeMethod(&timer_, std::move(action), Qt::QueuedConnection);
    }

    QTimer timer_;
};

// Value i belongs to kAttributes[i], so the order must follow that table. The first is the
// fighter's name, which also becomes the proposed file name.
const std::array<std::string, kAttributeCount> kTypical{"夜行侠", "3",  "47", "14", "1",  "800", "60",
                                                        "40",     "25", "15", "30", "10", "20",  "5",
                                                        "35",     "85", "45", "2",  "2500"};

class QtFiles : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running. The window has to be shown and active
    // first, because the tests work through key presses and shortcuts.
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        program_.showMainWindow();
        QWidget& window = program_.mainWindow();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QString path(const QString& name) const { return QDir(folder_.path()).filePath(name); }
    QWidget& window() { return program_.mainWindow(); }
    QString caption() { return window().windowTitle(); }

    QWidget& unit(std::string_view name)
    {
        auto* found = window().findChild<QWidget*>(qt::toQString(name));
        if (!found)
            throw std::runtime_error("no unit " + std::string(name));
        return *found;
    }
    QLineEdit& field(std::string_view name)
    {
        if (QLineEdit* box = qt::labelledEditBoxField(unit(name)))
            return *box;
        if (auto* box = qobject_cast<QLineEdit*>(&unit(name)))
            return *box;
        throw std::runtime_error(std::string(name) + " is no edit box");
    }
    qt::ScriptBox& codeBox()
    {
        if (auto* box = qobject_cast<qt::ScriptBox*>(&unit(units::kCodeBox)))
            return *box;
        throw std::runtime_error("the code box is no multi-line box");
    }

    // Numbers key by key, Chinese as an input method hands it over.
    void type(std::string_view name, const std::string& text)
    {
        QLineEdit& box = field(name);
        box.selectAll();
        // True only if every byte lies between 0x21 and 0x7E. "5000" is typed key by key; "left
        // over" has a space and is inserted whole. Empty text passes the test too, hence the extra
        // check: inserting it deletes the selection and so clears the field.
        const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7F; });
        if (ascii && !text.empty())
            QTest::keyClicks(&box, qt::toQString(text));
        else
            box.insert(qt::toQString(text));
    }
    void fill(const std::array<std::string, kAttributeCount>& values)
    {
        for (std::size_t i = 0; i < kAttributeCount; ++i)
            type(kAttributes[i].unit, values[i]);
    }
    void checkRow(std::string_view radio)
    {
        QWidget& button = unit(radio);
        // Clicks 6 pixels from the left edge at half height, near the button's round mark, instead
        // of in the middle of a possibly wide row.
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(6, button.height() / 2));
    }
    // The name in 编辑框4 and the choice of 单选框10 together give the "kill" behaviour line that
    // typicalGameBytes() expects. A change to one of the two functions needs the same change in
    // the other.
    void fillTypicalFighter()
    {
        fill(kTypical);
        type("编辑框4", "孟星魂");
        checkRow("单选框10");
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        // As a player clicks back into the window after a dialog; shortcuts reach only the
        // active window.
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
        // Without a focused widget the key goes to the window itself, where the shortcuts are
        // still found.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window();
        QTest::keyClick(target, key, modifiers);
        // Lets events that the key press queued run before the test looks at the result.
        QCoreApplication::processEvents();
    }

    // Members are destroyed in reverse order: the program goes first, while the Player can still
    // exist beside it, and the folder is deleted last, after everything that may use files in it.
    QTemporaryDir folder_;
    Player player_;
    qt::QtRuntime program_;
};

// Builds the expected bytes straight from the generator, without the form. A saved file equal to
// them shows that the window passed every value on unchanged.
std::string typicalGameBytes()
{
    ScriptInput input{.behaviourLine = R"(ChangeBehavior(g_self, "kill", "孟星魂");)"};
    for (std::size_t i = 0; i < kAttributeCount; ++i)
        input.values[i] = kTypical[i];
    return scriptBytesForGame(input);
}

TEST_F(QtFiles, CtrlSAsksOnceThenSavesWithoutADialog)
{
    fillTypicalFighter();
    const QString file = path(QStringLiteral("夜行侠.pst"));
    player_.files = {file};
    press(Qt::Key_S);

    ASSERT_EQ(player_.proposedNames.size(), 1u);
    EXPECT_EQ(player_.proposedNames[0], QStringLiteral("夜行侠.pst"));
    EXPECT_EQ(bytesOf(file), typicalGameBytes());
    EXPECT_EQ(caption(), QStringLiteral("Quorvane - 夜行侠.pst"));
    EXPECT_TRUE(shownText(codeBox()).starts_with("string Name = \"夜行侠\";\r\n")) << "the code box was not generated";

    type("编辑框19", "5000");
    EXPECT_EQ(caption(), QStringLiteral("Quorvane - 夜行侠.pst*"));
    press(Qt::Key_S);
    // Still the one dialog from the first save: the second save went to the file already open.
    EXPECT_EQ(player_.proposedNames.size(), 1u) << "the second save asked for a file";
    EXPECT_NE(bytesOf(file).find("int HP = 5000;\r\n"), std::string::npos);
    EXPECT_EQ(caption(), QStringLiteral("Quorvane - 夜行侠.pst"));

    // Ctrl+Shift+S asks again, starting in the folder of the last save.
    const QString copy = path(QStringLiteral("副本.pst"));
    player_.files = {copy};
    press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(player_.dialogFolders.size(), 2u);
    EXPECT_EQ(player_.dialogFolders[1], QDir(folder_.path()).absolutePath());
    EXPECT_EQ(bytesOf(copy), bytesOf(file));
    EXPECT_EQ(caption(), QStringLiteral("Quorvane - 副本.pst"));
    EXPECT_TRUE(player_.messages.empty());
    // Hidden files are counted as well, so a leftover under a dotted name would be noticed beside
    // the two saved ones.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "a temporary file stayed";
}

#ifdef QUORVANE_CLI_PROGRAM
TEST_F(QtFiles, SavedBytesEqualWhatTheCommandLineWrites)
{
    fillTypicalFighter();
    const QString fromWindow = path(QStringLiteral("window.pst"));
    player_.files = {fromWindow};
    press(Qt::Key_S);

    QStringList arguments;
    for (std::size_t i = 0; i < kAttributeCount; ++i) {
        std::string option = "--";
        // Spells the option from the script variable: a hyphen goes in only where a capital
        // follows a small letter. Name becomes --name, and HP becomes --hp because its P follows a
        // capital; a FooBar would become --foo-bar.
        for (std::size_t c = 0; c < kAttributes[i].variable.size(); ++c) {
            const char letter = kAttributes[i].variable[c];
            if (c > 0 && std::isupper(static_cast<unsigned char>(letter)) &&
                std::islower(static_cast<unsigned char>(kAttributes[i].variable[c - 1])))
                option += '-';
            option += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        }
        arguments << qt::toQString(option) << qt::toQString(kTypical[i]);
    }
    const QString fromCli = path(QStringLiteral("cli.pst"));
    arguments << QStringLiteral("--behaviour") << QStringLiteral("kill:孟星魂") << QStringLiteral("-o") << fromCli;
    QProcess cli;
    cli.start(QStringLiteral(QUORVANE_CLI_PROGRAM), arguments);
    ASSERT_TRUE(cli.waitForFinished(10000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();

    EXPECT_EQ(bytesOf(fromWindow), bytesOf(fromCli));
    // Equal files alone would also pass if both programs made the same mistake, so one is checked
    // against the generator too.
    EXPECT_EQ(bytesOf(fromWindow), typicalGameBytes());
}
#endif

TEST_F(QtFiles, CharacterOutsideGbkIsRefusedWithoutWriting)
{
    fillTypicalFighter();
    type("编辑框36", "夜行侠😀");
    player_.files = {path(QStringLiteral("a.pst"))};
    press(Qt::Key_S);

    EXPECT_TRUE(player_.proposedNames.empty()) << "asked for a file it would not write";
    EXPECT_TRUE(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    ASSERT_EQ(player_.messages.size(), 1u);
    EXPECT_EQ(player_.messages[0].title, "没有保存");
    EXPECT_EQ(player_.messages[0].text,
              "没有保存：游戏用的 GBK 编码里没有下面这些字，请换掉它们再保存。\r\n\r\n　　U+1F600（😀）在“AI姓名”，第 1 行");
    EXPECT_EQ(caption(), QStringLiteral("Quorvane"));
}

TEST_F(QtFiles, CtrlOFillsTheFormAndASaveWritesTheSameBytes)
{
    const QString file = path(QStringLiteral("fighter.pst"));
    writeBytes(file, typicalGameBytes());
    type("编辑框6", "left over");
    checkRow("单选框4");
    player_.answers = {QStringLiteral("否(&N)")};
    player_.files = {file};
    press(Qt::Key_O);

    ASSERT_EQ(player_.questions.size(), 1u) << "the typed form went without a question";
    EXPECT_EQ(player_.questions[0].title, "修改没有保存");
    for (std::size_t i = 0; i < kAttributeCount; ++i)
        EXPECT_EQ(field(kAttributes[i].unit).text().toStdString(), kTypical[i]) << kAttributes[i].unit;
    EXPECT_TRUE(qobject_cast<QRadioButton*>(&unit("单选框10"))->isChecked());
    EXPECT_FALSE(qobject_cast<QRadioButton*>(&unit("单选框4"))->isChecked());
    EXPECT_EQ(field("编辑框4").text(), QStringLiteral("孟星魂"));
    EXPECT_EQ(field("编辑框6").text(), QString());
    EXPECT_EQ(toGbk(shownText(codeBox()), "code box"), typicalGameBytes());
    EXPECT_EQ(caption(), QStringLiteral("Quorvane - fighter.pst"));
    EXPECT_TRUE(player_.messages.empty());

    // Gone from disk, so that the save shows what it writes (a file changed there would be asked about).
    QFile::remove(file);
    press(Qt::Key_S);
    EXPECT_EQ(player_.proposedNames.size(), 1u);
    EXPECT_EQ(bytesOf(file), typicalGameBytes());
}

TEST_F(QtFiles, PstDroppedOntoAFieldOpensInsteadOfPastingItsAddress)
{
    const QString file = path(QStringLiteral("dropped.pst"));
    // UTF-8 with a byte order mark, unlike the GBK files of the other tests. The second line is a
    // comment that has no place in the form, which the message must report by number.
    writeBytes(file, "\xEF\xBB\xBFstring Name = \"拖进来的\";\r\n// 手写\r\n");
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(file)});
    // The address is offered as plain text as well, which is what a line edit would paste if it
    // handled the drop itself.
    mime.setText(QUrl::fromLocalFile(file).toString());
    QLineEdit& target = field("编辑框19");
    const QPoint at = target.rect().center();

    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    // Keeps events running until the caption changes, so the test does not depend on the file
    // being opened within the drop event. The star is there without any typing, unlike after
    // opening the complete file with Ctrl+O.
    QTRY_COMPARE(caption(), QStringLiteral("Quorvane - dropped.pst*"));

    EXPECT_EQ(field("编辑框36").text(), QStringLiteral("拖进来的"));
    EXPECT_EQ(target.text(), QString()) << "the drop went into the field";
    ASSERT_EQ(player_.messages.size(), 1u);
    EXPECT_EQ(player_.messages[0].title, "打开 dropped.pst");
    EXPECT_NE(player_.messages[0].text.find("第 2 行不属于表单，保存时不会写回：// 手写"), std::string::npos)
        << player_.messages[0].text;

    // Another kind of file is not taken.
    QMimeData text;
    // This file is never created, so the refusal cannot come from its contents.
    text.setUrls({QUrl::fromLocalFile(path(QStringLiteral("notes.txt")))});
    QDragEnterEvent other(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window(), &other);
    EXPECT_FALSE(other.isAccepted());
}

TEST_F(QtFiles, CodeBoxMenuOffersTheFileCommandsBesideTheUsualOnes)
{
    QStringList offered;
    // Set up before the event is sent, because an open menu runs its own event loop and
    // sendEvent() returns only after it closes. If no menu appears, the list stays empty and the
    // size check fails.
    QTimer::singleShot(50, [&offered] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* action : menu->actions())
                if (!action->isSeparator())
                    offered << action->text() + QLatin1Char('|') + action->shortcut().toString();
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), codeBox().viewport()->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(codeBox().viewport(), &event);

    // Qt's own editing commands, in Chinese, then the program's.
    ASSERT_GT(offered.size(), 3) << offered.join(QLatin1Char(' ')).toStdString();
    for (const char* command : {"撤消(&U)\tCtrl+Z|", "复制(&C)\tCtrl+C|", "粘贴(&P)\tCtrl+V|", "全选\tCtrl+A|"})
        EXPECT_TRUE(offered.contains(QString::fromUtf8(command))) << command << " in " << offered.join(QLatin1Char(' ')).toStdString();
    // The program's commands must come last and in this order; the size check above guarantees
    // that three entries exist.
    const QStringList last3 = offered.mid(offered.size() - 3);
    EXPECT_EQ(last3.join(QLatin1Char(' ')), QStringLiteral("保存|Ctrl+S 另存为...|Ctrl+Shift+S 打开...|Ctrl+O"));
    EXPECT_TRUE(unit("按钮4").toolTip().contains(QStringLiteral("Ctrl+S")));
}

// Qt's own dialog, as the program shows it where the desktop offers none of its own: sizes,
// types and dates in Chinese like its other words, each whole in its column.
TEST(QtFileDialog, SaysSizesTypesAndDatesInChineseAndWhole)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("子文件夹")));
    QFile script(QDir(folder.path()).filePath(QStringLiteral("a.pst")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QByteArray(484, 'a'));
    script.close();

    std::map<QString, QStringList> rows;  // name → size, type, date
    bool whole = true;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* details = dialog ? dialog->findChild<QTreeView*>() : nullptr;
        if (!details || details->model()->rowCount(details->rootIndex()) < 2)
            return;
        const QAbstractItemModel& model = *details->model();
        for (int row = 0; row < model.rowCount(details->rootIndex()); ++row) {
            const auto at = [&](int column) { return model.index(row, column, details->rootIndex()); };
            for (int column = 1; column <= 3; ++column) {
                const QString text = at(column).data().toString();
                rows[at(0).data().toString()] << text;
                whole = whole && details->fontMetrics().horizontalAdvance(text) < details->columnWidth(column);
            }
        }
        dialog->reject();
    });
    look.start(10);
    EXPECT_EQ(qt::askFileToSave(nullptr, folder.path(), QStringLiteral("b.pst")), QString());

    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[QStringLiteral("子文件夹")].value(1), QStringLiteral("文件夹"));
    const QStringList& file = rows[QStringLiteral("a.pst")];
    ASSERT_EQ(file.size(), 3);
    EXPECT_EQ(file[0], QStringLiteral("484 字节"));
    EXPECT_FALSE(file[1].isEmpty());
    EXPECT_FALSE(file[1].contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << file[1].toStdString();
    const QRegularExpression chineseDate(QStringLiteral("^\\d{4}/\\d{1,2}/\\d{1,2} \\d{2}:\\d{2}$"));
    EXPECT_TRUE(chineseDate.match(file[2]).hasMatch()) << file[2].toStdString();
    EXPECT_TRUE(whole) << "a column cuts what it says";
}

// A folder the user may not write to, even when the tests run as root: the file-system user
// is then a user without rights for the time of the save.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : folder_(folder.toStdString())
    {
        ::chmod(folder_.c_str(), 0555);
        // Permission bits do not stop root, so file access goes over to an unprivileged user. This
        // comes after the chmod, which that user might not be allowed to do.
        if (::geteuid() == 0)
            ::setfsuid(65534);
    }
    ~ReadOnlyFolder()
    {
        // The reverse order of the constructor: root's file access has to be back before the
        // folder's mode can be changed.
        if (::geteuid() == 0)
            ::setfsuid(0);
        ::chmod(folder_.c_str(), 0755);
    }

private:
    std::string folder_;
};

// The saved file made read-only by its owner: refused even for root, as the command line does.
class ReadOnlyFile {
public:
    // The file must exist already and have the name the test saves under, since the mode is set on
    // that path.
    explicit ReadOnlyFile(const QString& folder) : file_(QDir(folder).filePath(QStringLiteral("a.pst")).toStdString())
    {
        ::chmod(file_.c_str(), 0444);
    }
    ~ReadOnlyFile() { ::chmod(file_.c_str(), 0644); }

private:
    std::string file_;
};

// A disk that takes no more than a few bytes: writes past them fail as on a full disk. SIGXFSZ
// at its default action, as a shell starts the program after "ulimit -f": the save must not
// end the program.
class FullDisk {
public:
    FullDisk()
    {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        previous_ = ::signal(SIGXFSZ, SIG_DFL);
        rlimit small = before_;
        // Only the soft limit is lowered, so even an ordinary user can raise it again in the
        // destructor. A script is longer than 64 bytes, so the write breaks off part way with
        // EFBIG. The limit holds for every file this process writes, which is why it must be
        // short-lived.
        small.rlim_cur = 64;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk()
    {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        ::signal(SIGXFSZ, previous_);
    }

private:
    rlimit before_{};
    void (*previous_)(int) = nullptr;
};

struct SaveFailure {
    const char* name;
    // Sets the fault up and returns the object that keeps it in place. Although the type is erased
    // to void, the shared pointer still runs the right destructor, which undoes the fault.
    std::function<std::shared_ptr<void>(const QString& folder)> arrange;
    int reason;  // the system's error, which the message gives in the system's words
};

void PrintTo(const SaveFailure& failure, std::ostream* out)
{
    *out << failure.name;
}

class QtFailedSave : public QtFiles, public ::testing::WithParamInterface<SaveFailure> {};

TEST_P(QtFailedSave, KeepsTheExistingFileIntactAndSaysSo)
{
    fillTypicalFighter();
    const QString file = path(QStringLiteral("a.pst"));
    player_.files = {file};
    press(Qt::Key_S);
    const std::string saved = bytesOf(file);
    ASSERT_EQ(saved, typicalGameBytes());

    type("编辑框19", "5000");
    {
        // Lives only for this block, so the fault covers one save and is gone before the checks
        // and the last save.
        const std::shared_ptr<void> failure = GetParam().arrange(folder_.path());
        press(Qt::Key_S);
    }
    EXPECT_EQ(bytesOf(file), saved);
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.pst")})
        << "a temporary file stayed";
    ASSERT_EQ(player_.messages.size(), 1u);
    EXPECT_EQ(player_.messages[0].title, "保存失败");
    const std::string& text = player_.messages[0].text;
    EXPECT_TRUE(text.starts_with("没有保存到 " + file.toStdString() + "：")) << text;
    // The system's reason, or Qt's Chinese words for it.
    const std::string tail = "\r\n磁盘上的文件没有改动。";
    // The reason may be worded by the C library or by Qt, so either is accepted, but it must stand
    // between the colon and the closing sentence.
    EXPECT_TRUE(text.ends_with("：" + std::string(std::strerror(GetParam().reason)) + tail) ||
                text.ends_with("：" + qt_error_string(GetParam().reason).toStdString() + tail))
        << text;
    // The star must remain: the 5000 typed before the failed save is still only in the form.
    EXPECT_EQ(caption(), QStringLiteral("Quorvane - a.pst*"));

    // The same window must be able to save once the fault is gone, to the same file and without a
    // dialog, as no path is left in the queue.
    press(Qt::Key_S);
    EXPECT_NE(bytesOf(file).find("int HP = 5000;\r\n"), std::string::npos) << "the save after the fault";
}

// The last argument turns each fault's name into the end of the test name, so names must be unique
// and hold only letters, digits and underscores. FullDisk ignores the folder because its limit
// belongs to the process.
INSTANTIATE_TEST_SUITE_P(
    Faults, QtFailedSave,
    ::testing::Values(SaveFailure{"ReadOnlyFolder",
                                  [](const QString& folder) { return std::make_shared<ReadOnlyFolder>(folder); },
                                  EACCES},
                      SaveFailure{"ReadOnlyFile",
                                  [](const QString& folder) { return std::make_shared<ReadOnlyFile>(folder); },
                                  EACCES},
                      SaveFailure{"FullDisk", [](const QString&) { return std::make_shared<FullDisk>(); },
                                  EFBIG}),
    [](const auto& info) { return std::string(info.param.name); });

// This thread without the capability that lets root set security.* attributes, as a player's
// own account is; root's other rights stay, so that only such an attribute fails to copy.
class WithoutSecurityAttributes {
public:
    WithoutSecurityAttributes()
    {
        if (::syscall(SYS_capget, &header_, before_) != 0)
            return;
        __user_cap_data_struct less[2] = {before_[0], before_[1]};
        less[CAP_TO_INDEX(CAP_SYS_ADMIN)].effective &= ~CAP_TO_MASK(CAP_SYS_ADMIN);
        dropped_ = ::syscall(SYS_capset, &header_, less) == 0;
    }
    WithoutSecurityAttributes(const WithoutSecurityAttributes&) = delete;
    WithoutSecurityAttributes& operator=(const WithoutSecurityAttributes&) = delete;
    ~WithoutSecurityAttributes()
    {
        if (dropped_)
            ::syscall(SYS_capset, &header_, before_);
    }
    bool dropped() const { return dropped_; }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct before_[2]{};
    bool dropped_ = false;
};

// A save over a file with an attribute the user may not set still writes it, and the message
// after the save names what the new file could not keep, with the system's reason.
TEST_F(QtFiles, SaveNamesTheAttributeTheNewFileCouldNotKeep)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to set a security attribute";
    fillTypicalFighter();
    const QString file = path(QStringLiteral("a.pst"));
    player_.files = {file};
    press(Qt::Key_S);
    ASSERT_TRUE(player_.messages.empty());
    if (::setxattr(file.toStdString().c_str(), "security.quorvane", "x", 1, 0) != 0)
        GTEST_SKIP() << "this file system keeps no security attributes: " << std::strerror(errno);

    type("编辑框19", "5000");
    {
        const WithoutSecurityAttributes asPlayer;
        ASSERT_TRUE(asPlayer.dropped());
        press(Qt::Key_S);
    }
    EXPECT_NE(bytesOf(file).find("int HP = 5000;\r\n"), std::string::npos);
    ASSERT_EQ(player_.messages.size(), 1u);
    EXPECT_EQ(player_.messages[0].title, "已经保存");
    EXPECT_EQ(player_.messages[0].text,
              "已经保存到 a.pst。\r\n\r\n新文件没能留住原来那个文件的这些：\r\n　　扩展属性 security.quorvane (" +
                  std::string(std::strerror(EPERM)) + ")");
    EXPECT_EQ(caption(), QStringLiteral("Quorvane - a.pst"));
}

}  // namespace
