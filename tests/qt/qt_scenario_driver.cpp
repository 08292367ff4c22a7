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
#include <memory>
#include <ostream>

#include "shell/qt/labelled_edit_box.hpp"
#include "shell/qt/qt_runtime.hpp"
#include "tests/scenarios/outcome.hpp"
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

    std::vector<MessageSeen> seen;

private:
    void answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.push_back({{box->text().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString(),
                         box->windowTitle().toStdString()},
                        static_cast<int>(box->buttons().size())});
        EXPECT_TRUE(box->textInteractionFlags() & Qt::TextSelectableByMouse) << "message text cannot be selected";
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    }

    QTimer timer_;
};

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
    if (!qt::testing::setBoxText(unit, typed))
        throw std::runtime_error("cannot type into " + unit.objectName().toStdString());
}

void pressKeys(QWidget& unit, const std::string& text)
{
    QWidget* field = qt::labelledEditBoxField(unit);
    QTest::keyClicks(field ? field : &unit, QString::fromStdString(text));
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

// The Qt windows as the scenario table's checks see them.
class QtWindowsSeen final : public WindowsSeen {
public:
    int openWindowCount(WindowId window) override { return qt::testing::openWindowCount(window); }
    std::string shownText(WindowId window, const std::string& unit) override
    {
        return qt::testing::shownText(requireUnit(window, unit));
    }
    std::string clipboardText() override { return QGuiApplication::clipboard()->text().toStdString(); }
    std::vector<std::string> checkedRadioButtons() override
    {
        std::vector<std::string> checked;
        for (QRadioButton* radio : openWindow(WindowId::Main)->findChildren<QRadioButton*>())
            if (radio->isChecked())
                checked.push_back(radio->objectName().toStdString());
        return checked;
    }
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
    MessageAnswerer messages;

    auto program = std::make_unique<qt::QtRuntime>();
    program->showMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program->mainWindow()));

    for (const Step& step : scenario.steps)
        ASSERT_NO_THROW(run(step));
    QtWindowsSeen windows;
    expectOutcome(scenario.expect, windows, messages.seen, addresses.opened);

    program.reset();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

INSTANTIATE_TEST_SUITE_P(Table, QtScenario,
                         ::testing::ValuesIn(allScenarios(QUORVANE_SCENARIO_GOLDEN_DIRECTORY)),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

}  // namespace

#include "qt_scenario_driver.moc"
