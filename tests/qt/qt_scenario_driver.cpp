// Runs the scenario table against the Qt windows: each scenario on a freshly built main
// window, through real clicks and typing, with message boxes answered from here.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>

#include "shell/qt/labelled_edit_box.hpp"
#include "shell/qt/qt_runtime.hpp"
#include "shell/qt/single_line_box.hpp"
#include "shell/qt/text.hpp"
#include "tests/scenarios/outcome.hpp"
#include "tests/qt/event_loop_steps.hpp"
#include "tests/qt/widget_lookup.hpp"

namespace quorvane::scenarios {
void PrintTo(const Scenario& scenario, std::ostream* out)
{
    *out << scenario.name;
}
}  // namespace quorvane::scenarios

// Takes the addresses the program hands to the system, in place of a browser.
class AddressCatcher : public QObject {
    Q_OBJECT
public:
    std::vector<std::string> opened;

public slots:
    void openAddress(const QUrl& address) { opened.push_back(address.toString().toStdString()); }
};

namespace {

using namespace quorvane;
using namespace quorvane::scenarios;
using qt::testing::openWindow;

std::string nameOf(WindowId window)
{
    return std::string(forms::window(window).caption);
}

// Answers every message box and dialog as the player would, and keeps what each box said: a
// message its one OK button, a question the scenario's next answer, a file dialog its next
// choice. A box with unselectable text, or a question or dialog beyond the answers, is a
// fault of its own.
class Player {
public:
    Player(const Scenario& scenario, QString folder)
        : answers_(scenario.answers.begin(), scenario.answers.end()),
          withKeys_(scenario.answersWithKeys),
          fileChoices_(scenario.fileChoices.begin(), scenario.fileChoices.end()),
          folder_(std::move(folder))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start();
    }

    std::vector<MessageSeen> seen;
    // What the scenario meant to answer and nothing asked for.
    std::size_t unusedAnswers() const { return answers_.size() + fileChoices_.size(); }

private:
    void answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == answered_)
            return;
        answered_ = modal;
        if (auto* dialog = qobject_cast<QFileDialog*>(modal))
            answerFileDialog(*dialog);
        else if (auto* box = qobject_cast<QMessageBox*>(modal))
            answerBox(*box);
    }

    void answerBox(QMessageBox& box)
    {
        seen.push_back({{qt::testing::messageText(box).replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString(),
                         box.windowTitle().toStdString()},
                        static_cast<int>(box.buttons().size())});
        EXPECT_TRUE(box.textInteractionFlags() & Qt::TextSelectableByMouse || box.buttons().size() > 1)
            << "message text cannot be selected";
        if (box.buttons().size() == 1) {
            press(box.buttons().constFirst());
            return;
        }
        Answer answer = Answer::Cancel;
        if (answers_.empty())
            ADD_FAILURE() << "a question nobody expected: " << seen.back().message.text;
        else
            answer = answers_.front();
        if (!answers_.empty())
            answers_.pop_front();
        if (withKeys_) {
            later([&box, key = keyOf(answer)] { QTest::keyClick(&box, key); });
            return;
        }
        // By the button's role: a question may name its yes and no other than 是 and 否.
        for (QAbstractButton* button : box.buttons())
            if (box.buttonRole(button) == roleOf(answer)) {
                press(button);
                return;
            }
        ADD_FAILURE() << "the question has no button for the answer " << static_cast<int>(answer);
        box.reject();
    }

    void answerFileDialog(QFileDialog& dialog)
    {
        if (fileChoices_.empty()) {
            ADD_FAILURE() << "a file dialog nobody expected";
            dialog.reject();
            return;
        }
        const QString name = QString::fromStdString(fileChoices_.front());
        fileChoices_.pop_front();
        auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name.isEmpty() || !nameBox) {
            EXPECT_TRUE(name.isEmpty()) << "the file dialog has no name box";
            dialog.reject();
            return;
        }
        // Put in as typing or a paste does it, so that the dialog follows the name.
        later([nameBox, path = QDir(folder_).filePath(name)] {
            nameBox->selectAll();
            nameBox->insert(path);
            QTest::keyClick(nameBox, Qt::Key_Return);
        });
    }

    // The access keys of 是(Y) and 否(N), and Esc for 取消.
    static Qt::Key keyOf(Answer answer)
    {
        switch (answer) {
        case Answer::Yes: return Qt::Key_Y;
        case Answer::No: return Qt::Key_N;
        case Answer::Cancel: return Qt::Key_Escape;
        }
        return Qt::Key_Escape;
    }

    static QMessageBox::ButtonRole roleOf(Answer answer)
    {
        switch (answer) {
        case Answer::Yes: return QMessageBox::YesRole;
        case Answer::No: return QMessageBox::NoRole;
        case Answer::Cancel: return QMessageBox::RejectRole;
        }
        return QMessageBox::RejectRole;
    }

    void press(QAbstractButton* button)
    {
        later([button] { QTest::mouseClick(button, Qt::LeftButton); });
    }

    // Out of the timer's own call, so that a box the answer opens in turn (the save dialog
    // after 是) is answered by the timer's next round, which Qt would not start while this
    // one is still running.
    void later(std::function<void()> action)
    {
        QMetaObject::invokeMethod(&timer_, std::move(action), Qt::QueuedConnection);
    }

    std::deque<Answer> answers_;
    bool withKeys_;
    std::deque<std::string> fileChoices_;
    QString folder_;
    QPointer<QWidget> answered_;
    QTimer timer_;
};

// The program under test. The main window is its own (its caption names the open file); a
// reference window is found by its caption, as a player finds it.
class Driven {
public:
    explicit Driven(qt::QtRuntime& program) : program_(program) {}

    QWidget* window(WindowId window) const
    {
        if (window != WindowId::Main)
            return openWindow(window);
        QWidget& main = program_.mainWindow();
        return main.isVisible() ? &main : nullptr;
    }

    QWidget& requireWindow(WindowId window) const
    {
        if (QWidget* shown = this->window(window))
            return *shown;
        throw std::runtime_error("window " + nameOf(window) + " is not open");
    }

    QWidget& requireUnit(WindowId window, const std::string& unit) const
    {
        if (auto* widget = requireWindow(window).findChild<QWidget*>(QString::fromStdString(unit)))
            return *widget;
        throw std::runtime_error("no unit " + unit + " in the window " + nameOf(window));
    }

    qt::QtRuntime& program() const { return program_; }

private:
    qt::QtRuntime& program_;
};

void typeInto(QWidget& unit, const std::string& text)
{
    const QString typed = QString::fromStdString(text);
    if (!qt::testing::setBoxText(unit, typed))
        throw std::runtime_error("cannot type into " + unit.objectName().toStdString());
}

void pressKeys(QWidget& unit, const std::string& text)
{
    QWidget* field = qt::labelledEditBoxField(unit);
    QTest::keyClicks(field ? field : &unit, QString::fromStdString(text));
}

void run(const Driven& driven, const Step& step, const QString& folder)
{
    switch (step.action) {
    case Action::Type: typeInto(driven.requireUnit(step.window, step.unit), step.text); break;
    case Action::Keys: pressKeys(driven.requireUnit(step.window, step.unit), step.text); break;
    case Action::Check: {
        // On the indicator: the caption of some rows lies under their argument box.
        QWidget& radio = driven.requireUnit(step.window, step.unit);
        QTest::mouseClick(&radio, Qt::LeftButton, {}, QPoint(6, radio.height() / 2));
        break;
    }
    case Action::UncheckAll:
        for (QRadioButton* radio : driven.requireWindow(WindowId::Main).findChildren<QRadioButton*>())
            radio->setChecked(false);
        break;
    case Action::Click: QTest::mouseClick(&driven.requireUnit(step.window, step.unit), Qt::LeftButton); break;
    case Action::EnterOn: {
        QWidget& button = driven.requireUnit(step.window, step.unit);
        button.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&button, Qt::Key_Return);
        break;
    }
    // As the window manager asks for it: a close event the window may refuse.
    case Action::CloseWindow: driven.requireWindow(step.window).close(); break;
    case Action::SetClipboard: QGuiApplication::clipboard()->setText(QString::fromStdString(step.text)); break;
    case Action::OpenFile:
        driven.program().openFile(QFile::encodeName(QDir(folder).filePath(QString::fromStdString(step.text))).toStdString());
        break;
    case Action::Save: {
        // Shortcuts reach only the active window.
        QWidget& main = driven.requireWindow(WindowId::Main);
        main.activateWindow();
        if (!QTest::qWaitForWindowActive(&main))
            throw std::runtime_error("the main window does not become active");
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &main;
        QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
        break;
    }
    case Action::WriteFile: {
        QFile file(QDir(folder).filePath(QString::fromStdString(step.unit)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(step.text.data(), static_cast<qint64>(step.text.size())) != static_cast<qint64>(step.text.size()))
            throw std::runtime_error("cannot write " + step.unit);
        break;
    }
    }
    QCoreApplication::processEvents();
}

// The Qt windows as the scenario table's checks see them.
class QtWindowsSeen final : public WindowsSeen {
public:
    explicit QtWindowsSeen(const Driven& driven) : driven_(driven) {}

    int openWindowCount(WindowId window) override
    {
        if (window == WindowId::Main)
            return driven_.window(window) ? 1 : 0;
        return qt::testing::openWindowCount(window);
    }
    std::string shownText(WindowId window, const std::string& unit) override
    {
        return qt::testing::shownText(driven_.requireUnit(window, unit));
    }
    std::string clipboardText() override { return QGuiApplication::clipboard()->text().toStdString(); }
    std::vector<std::string> checkedRadioButtons() override
    {
        std::vector<std::string> checked;
        for (QRadioButton* radio : driven_.requireWindow(WindowId::Main).findChildren<QRadioButton*>())
            if (radio->isChecked())
                checked.push_back(radio->objectName().toStdString());
        return checked;
    }
    std::string mainCaption() override { return driven_.requireWindow(WindowId::Main).windowTitle().toStdString(); }
    CodeHintSeen codeHint(const std::string& unit) override
    {
        auto* box = dynamic_cast<qt::SingleLineBox*>(
            qt::labelledEditBoxField(driven_.requireUnit(WindowId::Main, unit)));
        if (!box)
            throw std::runtime_error(unit + " is no single-line box");
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        // The caret, where the typing stands, as well as the area the text is drawn in.
        const QRect caret = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        return {.drawn = qt::toUtf8(box->drawnCodeHint()),
                .toolTip = qt::toUtf8(box->toolTip()),
                .description = accessible ? qt::toUtf8(accessible->text(QAccessible::Description)) : "(no interface)",
                .hintLeft = box->codeHintRect().left(),
                .textRight = std::max(box->textArea().right(), caret.right())};
    }

    bool isEnabled(WindowId window, const std::string& unit) override
    {
        return driven_.requireUnit(window, unit).isEnabled();
    }
    std::string toolTip(WindowId window, const std::string& unit) override
    {
        return qt::toUtf8(driven_.requireUnit(window, unit).toolTip());
    }

private:
    const Driven& driven_;
};

class QtScenario : public ::testing::TestWithParam<Scenario> {};

TEST_P(QtScenario, Runs)
{
    const Scenario& scenario = GetParam();
    AddressCatcher addresses;
    if (scenario.browserAvailable)
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &addresses, "openAddress");
    else
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QGuiApplication::clipboard()->clear();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_NO_THROW(writeFiles(scenario.files, folder.path().toStdString()));
    Player player(scenario, folder.path());

    auto program = std::make_unique<qt::QtRuntime>();
    program->showMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program->mainWindow()));

    const Driven driven(*program);
    for (const Step& step : scenario.steps)
        ASSERT_NO_THROW(run(driven, step, folder.path()));
    QtWindowsSeen windows(driven);
    expectOutcome(scenario.expect, windows, player.seen, addresses.opened, folder.path().toStdString());
    EXPECT_EQ(player.unusedAnswers(), 0U) << "answers and file choices left over";

    program.reset();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

// In the program's own event loop: a close the player cancels keeps the loop turning, the one
// the player agrees to ends it with exit code 0.
TEST(QtClose, CancelledCloseKeepsTheProgramRunningAndAgreedCloseEndsIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Player player({.answers = {Answer::Cancel, Answer::No}}, folder.path());
    qt::QtRuntime program;
    program.showMainWindow();
    const Driven driven(program);

    bool runningAfterCancel = false;
    const qt::testing::EventLoopSteps steps({
        [&] { typeInto(driven.requireUnit(WindowId::Main, "编辑框36"), "叶翔"); },
        [&] { program.mainWindow().close(); },
        [&] {
            runningAfterCancel = driven.window(WindowId::Main) != nullptr;
            program.mainWindow().close();
        },
    });

    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(runningAfterCancel) << "the window closed although the player cancelled";
    EXPECT_EQ(player.seen.size(), 2U) << "questions asked";
    EXPECT_EQ(player.unusedAnswers(), 0U);
}

INSTANTIATE_TEST_SUITE_P(Table, QtScenario,
                         ::testing::ValuesIn(allScenarios(QUORVANE_SCENARIO_GOLDEN_DIRECTORY)),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

}  // namespace

#include "qt_scenario_driver.moc"
