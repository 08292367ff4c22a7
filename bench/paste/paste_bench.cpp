// The main window driven as a player drives it, with the largest values it takes: a megabyte
// pasted into a box (cut to what the box holds), then the next key, the next click and a
// repaint (what every cursor blink costs); every box full, then a key and a repaint; and
// 生成代码 + 复制代码 with every box full. Each figure includes painting the whole window, so
// it is how long the window takes to answer.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QAbstractButton>
#include <QClipboard>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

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

// The bounds the window is held to with every box full of mixed text, each the median of a
// few runs: printed with what was measured, and the exit status says whether all were met.
struct Target {
    std::string what;
    double bound;
    double measured;
    const char* unit;
};

template <typename Run>
double medianMilliseconds(int runs, Run run)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Closes each message box as soon as it has shown, keeping its text: a copy's cost without
// the wait of a timer.
class ShownMessageCloser final : public QObject {
public:
    ShownMessageCloser() { qApp->installEventFilter(this); }
    ~ShownMessageCloser() override { qApp->removeEventFilter(this); }
    QString lastText;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                // As plain text: the program sets its messages as rich text, to space their lines.
                QTextDocument document;
                document.setHtml(box->text());
                lastText = document.toRawText();
                for (QChar& character : lastText)
                    if (character == QChar::ParagraphSeparator || character == QChar::LineSeparator)
                        character = u'\n';
                QMetaObject::invokeMethod(box, &QWidget::close, Qt::QueuedConnection);
            }
        return QObject::eventFilter(watched, event);
    }
};

void pressButton(qt::QtRuntime& program, const char* name)
{
    dynamic_cast<QAbstractButton&>(unitNamed(program, name)).click();
}

std::vector<Target> measureTargets()
{
    constexpr int kRuns = 5;
    std::vector<Target> targets;
    for (const char* box : {"编辑框36", "代码寄存"}) {
        auto program = everyBoxFull(Value::Mixed, box);
        const double key = medianMilliseconds(kRuns, [] {
            QTest::keyClick(&focused(), Qt::Key_X);
            answer();
        });
        targets.push_back({std::string("a key into ") + (box == kBoxes[0] ? "AI姓名" : "the code box"), 150, key, "ms"});
    }

    auto program = everyBoxFull(Value::Mixed, "代码寄存");
    auto& codeBox = dynamic_cast<QPlainTextEdit&>(unitNamed(*program, "代码寄存"));
    const QString largest = codeBox.toPlainText();
    QGuiApplication::clipboard()->setText(largest);
    const double paste = medianMilliseconds(kRuns, [&] {
        codeBox.selectAll();
        QTest::keyClick(&codeBox, Qt::Key_V, Qt::ControlModifier);
        answerAndPaint(*program);
    });
    targets.push_back({"a paste of the largest script (" + std::to_string(largest.size()) + " characters)", 2000, paste,
                       "ms"});

    ShownMessageCloser closer;
    const double both = medianMilliseconds(kRuns, [&] {
        QTest::mouseClick(&unitNamed(*program, "按钮2"), Qt::LeftButton);
        answerAndPaint(*program);
        QTest::mouseClick(&unitNamed(*program, "按钮4"), Qt::LeftButton);
        answerAndPaint(*program);
    });
    targets.push_back({"生成代码 + 复制代码", 2000, both, "ms"});

    // 复制代码 as the program filled the box, against the least a copy does: the box's text,
    // its lines broken by CR LF, on the clipboard, and the same message shown. Taken in turns,
    // so that each is measured in the same state of the program.
    pressButton(*program, "按钮2");
    pressButton(*program, "按钮4");
    const std::string message = closer.lastText.toStdString();
    constexpr int kCopyRuns = 21;
    std::vector<double> copies, clipboards, messages;
    for (int i = 0; i < kCopyRuns; ++i) {
        copies.push_back(medianMilliseconds(1, [&] { pressButton(*program, "按钮4"); }));
        clipboards.push_back(medianMilliseconds(1, [&] {
            QGuiApplication::clipboard()->setText(codeBox.toPlainText().replace(u'\n', QStringLiteral("\r\n")));
        }));
        messages.push_back(medianMilliseconds(1, [&] { program->showMessage(message, "复制成功"); }));
    }
    const auto median = [](std::vector<double> times) {
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    };
    const double copy = median(copies);
    const double clipboard = median(clipboards);
    const double shown = median(messages);
    const double floor = clipboard + shown;
    char figures[200];
    std::snprintf(figures, sizeof figures,
                  "复制代码 %.2f ms / floor %.2f ms (the clipboard %.2f ms, the message %.2f ms)", copy, floor,
                  clipboard, shown);
    targets.push_back({figures, 2, copy / floor, "x"});
    std::snprintf(figures, sizeof figures, "no bound: 复制代码 less its message, %.2f ms / the clipboard alone",
                  copy - shown);
    targets.push_back({figures, 0, (copy - shown) / clipboard, "x"});

    // For comparison, no bound: the copy once the player has edited the box, every check made
    // again over the whole script.
    QTest::keyClick(&codeBox, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&codeBox, Qt::Key_X);
    const double edited = medianMilliseconds(kCopyRuns, [&] { pressButton(*program, "按钮4"); });
    std::snprintf(figures, sizeof figures, "no bound: 复制代码 after an edit of the box, %.2f ms / floor", edited);
    targets.push_back({figures, 0, edited / floor, "x"});
    return targets;
}

bool targetsMet()
{
    bool met = true;
    const std::vector<Target> targets = measureTargets();
    std::printf("\nTargets, every box full of mixed text:\n");
    for (const Target& target : targets) {
        if (target.bound == 0) {
            std::printf("  %s: %.2f %s\n", target.what.c_str(), target.measured, target.unit);
            continue;
        }
        const bool ok = target.measured <= target.bound;
        met = met && ok;
        std::printf("  %s: %.2f %s, bound %.0f %s, %s\n", target.what.c_str(), target.measured, target.unit,
                    target.bound, target.unit, ok ? "met" : "MISSED");
    }
    return met;
}

}  // namespace

// --targets_only measures the bounds alone, without the benchmarks.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    qt::configureApplication(application);
    const bool targetsOnly = argc > 1 && std::strcmp(argv[argc - 1], "--targets_only") == 0;
    if (targetsOnly)
        --argc;
    benchmark::Initialize(&argc, argv);
    if (!targetsOnly)
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return targetsMet() ? 0 : 1;
}
