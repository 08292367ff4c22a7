// The main window with a megabyte value in a box, driven as a player drives it: the paste
// itself, then the next key, the next click and a repaint (what every cursor blink costs);
// and 生成代码 + 复制代码 with every box at 64 KB. Each figure includes painting the whole
// window, so it is how long the window takes to answer.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>

#include "generator/attributes.hpp"
#include "generator/behaviour.hpp"
#include "shell/qt/application.hpp"
#include "shell/qt/qt_runtime.hpp"

namespace {

using namespace quorvane;

enum class Value { Ascii, Chinese, Mixed };

// `characters` characters: 'a', '孟', or the two alternating (every one a change of script).
QString valueOf(Value value, int characters)
{
    QString text;
    text.reserve(characters);
    for (int i = 0; i < characters; ++i)
        text += value == Value::Ascii || (value == Value::Mixed && i % 2 == 0) ? QChar(u'a') : QChar(u'孟');
    return text;
}

constexpr int kMegabyte = 1 << 20;

QWidget& unitNamed(qt::QtRuntime& program, const char* name)
{
    auto* unit = program.mainWindow().findChild<QWidget*>(QString::fromUtf8(name));
    if (!unit)
        throw std::runtime_error(std::string("no unit ") + name);
    return *unit;
}

// The window on screen with the focus in `box`, as after a click into it.
std::unique_ptr<qt::QtRuntime> windowFocusedOn(const char* box)
{
    auto program = std::make_unique<qt::QtRuntime>();
    program->showMainWindow();
    if (!QTest::qWaitForWindowExposed(&program->mainWindow()))
        throw std::runtime_error("the window was not shown");
    unitNamed(*program, box).setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    return program;
}

QWidget& focused()
{
    QWidget* widget = QApplication::focusWidget();
    if (!widget)
        throw std::runtime_error("nothing has the focus");
    return *widget;
}

void answerAndPaint(qt::QtRuntime& program)
{
    QCoreApplication::processEvents();
    program.mainWindow().repaint();
}

void paste(qt::QtRuntime& program)
{
    QTest::keyClick(&focused(), Qt::Key_V, Qt::ControlModifier);
    answerAndPaint(program);
}

const char* const kBoxes[] = {"编辑框36", "编辑框4", "代码寄存"};

void BM_Paste(benchmark::State& state)
{
    const char* box = kBoxes[state.range(0)];
    QGuiApplication::clipboard()->setText(valueOf(static_cast<Value>(state.range(1)), kMegabyte));
    for (auto _ : state) {
        state.PauseTiming();
        auto program = windowFocusedOn(box);
        state.ResumeTiming();
        paste(*program);
        state.PauseTiming();
        program.reset();
        state.ResumeTiming();
    }
}

// After the paste: one of the things a player does next.
enum class Next { Key, Click, Repaint };

void BM_AfterPaste(benchmark::State& state)
{
    const char* box = kBoxes[state.range(0)];
    QGuiApplication::clipboard()->setText(valueOf(static_cast<Value>(state.range(1)), kMegabyte));
    auto program = windowFocusedOn(box);
    paste(*program);
    const auto next = static_cast<Next>(state.range(2));
    for (auto _ : state) {
        switch (next) {
        case Next::Key: QTest::keyClick(&focused(), Qt::Key_X); break;
        case Next::Click: QTest::mouseClick(&focused(), Qt::LeftButton, {}, QPoint(20, focused().height() / 2)); break;
        case Next::Repaint: break;
        }
        answerAndPaint(*program);
    }
}

// Closes the copy's confirmation as soon as it shows.
struct MessageCloser {
    QTimer timer;
    MessageCloser()
    {
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
        timer.start();
    }
};

// 生成代码 then 复制代码, each answered and painted, once a round; the clipboard's size shows
// that the whole script was copied.
void generateAndCopyEachRound(qt::QtRuntime& program, benchmark::State& state)
{
    MessageCloser closer;
    for (auto _ : state) {
        QTest::mouseClick(&unitNamed(program, "按钮2"), Qt::LeftButton);
        answerAndPaint(program);
        QTest::mouseClick(&unitNamed(program, "按钮4"), Qt::LeftButton);
        answerAndPaint(program);
    }
    state.counters["clipboard_bytes"] = static_cast<double>(QGuiApplication::clipboard()->text().toUtf8().size());
}

void BM_GenerateAndCopyEveryBoxAt64K(benchmark::State& state)
{
    const auto value = static_cast<Value>(state.range(0));
    const std::string text = valueOf(value, 64 * 1024 / (value == Value::Ascii ? 1 : value == Value::Chinese ? 3 : 2))
                                 .toStdString();
    auto program = windowFocusedOn("编辑框36");
    for (const Attribute& attribute : kAttributes)
        program->writeText({forms::WindowId::Main, attribute.unit}, text);
    for (const Behaviour& behaviour : kBehaviours)
        if (!behaviour.argumentBox.empty())
            program->writeText({forms::WindowId::Main, behaviour.argumentBox}, text);
    QTest::mouseClick(&unitNamed(*program, "单选框10"), Qt::LeftButton, {}, QPoint(6, 10));
    answerAndPaint(*program);
    generateAndCopyEachRound(*program, state);
}

// The first case: a megabyte name, then 生成代码 + 复制代码, the code box showing a
// line of a million characters.
void BM_GenerateAndCopyMegabyteName(benchmark::State& state)
{
    auto program = windowFocusedOn("编辑框36");
    program->writeText({forms::WindowId::Main, "编辑框36"}, valueOf(static_cast<Value>(state.range(0)), kMegabyte).toStdString());
    answerAndPaint(*program);
    generateAndCopyEachRound(*program, state);
}

void boxesAndValues(benchmark::internal::Benchmark* b, bool withNext)
{
    b->ArgNames(withNext ? std::vector<std::string>{"box", "value", "next"} : std::vector<std::string>{"box", "value"});
    for (int box = 0; box < 3; ++box)
        for (int value = 0; value < 3; ++value) {
            if (!withNext) {
                b->Args({box, value});
                continue;
            }
            for (int next = 0; next < 3; ++next)
                b->Args({box, value, next});
        }
}

BENCHMARK(BM_Paste)->Apply([](auto* b) { boxesAndValues(b, false); })->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_AfterPaste)->Apply([](auto* b) { boxesAndValues(b, true); })->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GenerateAndCopyMegabyteName)->ArgName("value")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GenerateAndCopyEveryBoxAt64K)->ArgName("value")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    qt::configureApplication(application);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
