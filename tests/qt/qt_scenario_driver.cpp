// Runs the scenario table against the Qt windows: each scenario on a freshly built main
// window, through real clicks and typing, with message boxes answered from here.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <ostream>

#include "generator/gbk.hpp"
#include "shell/qt/labelled_edit_box.hpp"
#include "shell/qt/qt_runtime.hpp"
#include "tests/scenarios/scenarios.hpp"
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
using qt::testing::linesOf;
using qt::testing::openWindow;
using qt::testing::openWindowCount;
using qt::testing::shownText;
using qt::testing::unitIn;

std::string nameOf(WindowId window)
{
    return std::string(forms::window(window).caption);
}

// Answers every message box as the player would, with its one OK button, and keeps what it
// said. A box with other buttons or unselectable text is a fault of its own.
class MessageAnswerer {
public:
    MessageAnswerer()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start();
    }

    std::vector<Message> seen;

private:
    void answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.push_back({box->text().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString(),
                        box->windowTitle().toStdString()});
        EXPECT_EQ(box->buttons().size(), 1) << "message box with more than an OK button";
        EXPECT_TRUE(box->textInteractionFlags() & Qt::TextSelectableByMouse) << "message text cannot be selected";
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    }

    QTimer timer_;
};

// Text differences in a megabyte are unreadable in full: say where they start.
void expectSameText(const std::string& actual, const std::string& expected, const std::string& what)
{
    if (actual == expected)
        return;
    const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    const auto at = static_cast<std::size_t>(a - actual.begin());
    ADD_FAILURE() << what << " differs from byte " << at << " on (" << actual.size() << " bytes, expected "
                  << expected.size() << "):\n  actual:   \"" << actual.substr(at, 60) << "\"\n  expected: \""
                  << expected.substr(static_cast<std::size_t>(e - expected.begin()), 60) << "\"";
}

void expectLines(const std::string& text, const std::vector<Line>& expected, const std::string& what)
{
    const std::vector<std::string> lines = linesOf(text);
    for (const Line& line : expected) {
        ASSERT_LE(line.number, lines.size()) << what << " has no line " << line.number;
        EXPECT_EQ(lines[line.number - 1], line.text) << what << " line " << line.number;
    }
}

QWidget& requireUnit(WindowId window, const std::string& unit)
{
    QWidget* widget = unitIn(window, unit);
    if (!widget)
        throw std::runtime_error("no unit " + unit + " in an open window " + nameOf(window));
    return *widget;
}

void typeInto(QWidget& unit, const std::string& text)
{
    const QString typed = QString::fromStdString(text);
    if (auto* box = qobject_cast<qt::TextBox*>(&unit))
        box->setText(typed);
    else if (qt::TextBox* field = qt::labelledEditBoxField(unit))
        field->setText(typed);
    else
        throw std::runtime_error("cannot type into " + unit.objectName().toStdString());
}

void pressKeys(QWidget& unit, const std::string& text)
{
    qt::TextBox* field = qt::labelledEditBoxField(unit);
    QTest::keyClicks(field ? static_cast<QWidget*>(field) : &unit, QString::fromStdString(text));
}

void uncheckAll()
{
    for (QRadioButton* radio : openWindow(WindowId::Main)->findChildren<QRadioButton*>())
        radio->setChecked(false);
}

void run(const Step& step)
{
    switch (step.action) {
    case Action::Type: typeInto(requireUnit(step.window, step.unit), step.text); break;
    case Action::Keys: pressKeys(requireUnit(step.window, step.unit), step.text); break;
    case Action::Check: {
        // On the indicator: the caption of some rows lies under their argument box.
        QWidget& radio = requireUnit(step.window, step.unit);
        QTest::mouseClick(&radio, Qt::LeftButton, {}, QPoint(6, radio.height() / 2));
        break;
    }
    case Action::UncheckAll: uncheckAll(); break;
    case Action::Click: QTest::mouseClick(&requireUnit(step.window, step.unit), Qt::LeftButton); break;
    case Action::CloseWindow: {
        QWidget* window = openWindow(step.window);
        if (!window)
            throw std::runtime_error("window " + nameOf(step.window) + " is not open");
        window->close();
        break;
    }
    case Action::SetClipboard: QGuiApplication::clipboard()->setText(QString::fromStdString(step.text)); break;
    }
    QCoreApplication::processEvents();
}

void checkWindows(const Expectation& expect)
{
    for (const WindowId window : {WindowId::Main, WindowId::CodeTable, WindowId::Instructions}) {
        const bool wanted = std::find(expect.openWindows.begin(), expect.openWindows.end(), window) !=
                            expect.openWindows.end();
        EXPECT_EQ(openWindowCount(window), wanted ? 1 : 0) << "windows open with caption " << nameOf(window);
    }
}

void checkRadios(const std::vector<std::string>& expected)
{
    std::vector<std::string> checked;
    for (QRadioButton* radio : openWindow(WindowId::Main)->findChildren<QRadioButton*>())
        if (radio->isChecked())
            checked.push_back(radio->objectName().toStdString());
    std::vector<std::string> wanted = expected;
    std::sort(checked.begin(), checked.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(checked, wanted) << "checked radio buttons";
}

void check(const Expectation& expect, const MessageAnswerer& messages, const AddressCatcher& addresses)
{
    checkWindows(expect);
    EXPECT_EQ(messages.seen.size(), expect.messages.size()) << "messages shown";
    for (std::size_t i = 0; i < std::min(messages.seen.size(), expect.messages.size()); ++i) {
        EXPECT_EQ(messages.seen[i].text, expect.messages[i].text) << "message " << i;
        EXPECT_EQ(messages.seen[i].title, expect.messages[i].title) << "message " << i << " title";
    }
    EXPECT_EQ(addresses.opened, expect.openedAddresses) << "addresses opened";

    const std::string codeBox = shownText(requireUnit(WindowId::Main, "代码寄存"));
    if (expect.codeBox)
        expectSameText(codeBox, *expect.codeBox, "code box");
    if (expect.codeBoxLineCount) {
        EXPECT_EQ(linesOf(codeBox).size(), *expect.codeBoxLineCount) << "code box lines";
    }
    expectLines(codeBox, expect.codeBoxLines, "code box");

    const std::string clipboard = QGuiApplication::clipboard()->text().toStdString();
    if (expect.clipboard)
        expectSameText(clipboard, *expect.clipboard, "clipboard");
    expectLines(clipboard, expect.clipboardLines, "clipboard");

    if (expect.checkedRadios)
        checkRadios(*expect.checkedRadios);
    for (const UnitText& unit : expect.unitTexts) {
        const std::string shown = shownText(requireUnit(unit.window, unit.unit));
        expectSameText(shown, unit.text, nameOf(unit.window) + " " + unit.unit);
        if (unit.gbkBytes) {
            EXPECT_EQ(toGbk(shown, unit.unit).size(), *unit.gbkBytes) << unit.unit << " in GBK";
        }
    }
}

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
    MessageAnswerer messages;

    auto program = std::make_unique<qt::QtRuntime>();
    program->showMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program->mainWindow()));

    for (const Step& step : scenario.steps)
        ASSERT_NO_THROW(run(step));
    check(scenario.expect, messages, addresses);

    program.reset();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

INSTANTIATE_TEST_SUITE_P(Table, QtScenario,
                         ::testing::ValuesIn(allScenarios(QUORVANE_SCENARIO_GOLDEN_DIRECTORY)),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

}  // namespace

#include "qt_scenario_driver.moc"
