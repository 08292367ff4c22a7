// The main window driven as a player drives it, with the largest values it takes: a megabyte
// pasted into a box (cut to what the box holds), then the next key, the next click and a
// repaint (what every cursor blink costs); every box full, then a key and a repaint; and
// 生成代码 + 复制代码 with every box full. Each figure includes painting the whole window, so
// it is how long the window takes to answer.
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
#include "shell/qt/single_line_box.hpp"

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

// What the event loop does after an event: the event's work, then painting only what it
// changed (a key, a cursor blink: the one box).
void answer()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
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

// Every field and argument box at its limit, the script they make in the code box.
std::unique_ptr<qt::QtRuntime> everyBoxFull(Value value, const char* focusedBox)
{
    const std::string text = valueOf(value, qt::kSingleLineLimit).toStdString();
    auto program = windowFocusedOn(focusedBox);
    for (const Attribute& attribute : kAttributes)
        program->writeText({forms::WindowId::Main, attribute.unit}, text);
    for (const Behaviour& behaviour : kBehaviours)
        if (!behaviour.argumentBox.empty())
            program->writeText({forms::WindowId::Main, behaviour.argumentBox}, text);
    QTest::mouseClick(&unitNamed(*program, "单选框10"), Qt::LeftButton, {}, QPoint(6, 10));
    QTest::mouseClick(&unitNamed(*program, "按钮2"), Qt::LeftButton);
    unitNamed(*program, focusedBox).setFocus(Qt::MouseFocusReason);
    answerAndPaint(*program);
    return program;
}

void BM_GenerateAndCopyEveryBoxFull(benchmark::State& state)
{
    auto program = everyBoxFull(static_cast<Value>(state.range(0)), "编辑框36");
    generateAndCopyEachRound(*program, state);
}

// With every box full: a key into a field (refused, the field being full) or into the code
// box, answered as the event loop answers it (painting what changed) or with the whole window
// repainted; or the whole window repainted alone (as when it is uncovered).
enum class Paint { WhatChanged, WholeWindow };

void BM_EveryBoxFull(benchmark::State& state)
{
    const auto next = static_cast<Next>(state.range(1));
    const auto paint = static_cast<Paint>(state.range(3));
    const char* box = state.range(2) == 0 ? "编辑框36" : "代码寄存";
    auto program = everyBoxFull(static_cast<Value>(state.range(0)), box);
    for (auto _ : state) {
        if (next == Next::Key)
            QTest::keyClick(&focused(), Qt::Key_X);
        if (paint == Paint::WholeWindow)
            answerAndPaint(*program);
        else
            answer();
    }
}

// With every box full: one box repainted whole, alone (AI姓名 or the code box), to tell what
// of a whole-window repaint each kind of box costs.
void BM_OneBoxRepaintedEveryBoxFull(benchmark::State& state)
{
    const char* box = state.range(1) == 0 ? "编辑框36" : "代码寄存";
    auto program = everyBoxFull(static_cast<Value>(state.range(0)), box);
    QWidget& unit = unitNamed(*program, box);
    for (auto _ : state)
        unit.repaint();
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
BENCHMARK(BM_GenerateAndCopyEveryBoxFull)->ArgName("value")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EveryBoxFull)
    ->ArgNames({"value", "next", "box", "paint"})
    ->ArgsProduct({{0, 1, 2}, {0, 2}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_OneBoxRepaintedEveryBoxFull)
    ->ArgNames({"value", "box"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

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
