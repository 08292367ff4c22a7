#pragma once
// The runtime interface over Qt widgets built from forms/. It owns the program's windows and
// state: the main window from construction on, each reference window from its first opening.
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "shell/program.hpp"
#include "shell/qt/window_builder.hpp"

namespace quorvane::qt {

class QtRuntime final : public Runtime {
public:
    // Builds the main window and runs its creation event; closing it (once the program has
    // asked about unsaved changes) quits the event loop.
    QtRuntime();
    ~QtRuntime();
    QtRuntime(const QtRuntime&) = delete;
    QtRuntime& operator=(const QtRuntime&) = delete;

    void showMainWindow();
    QWidget& mainWindow() const;
    ProgramState& state() { return state_; }

    // What the program keeps across runs follows the window through these.
    void watch(ProgramWatchers watchers) { watchers_ = std::move(watchers); }

    // A .pst named on the command line or dropped onto the main window.
    void openFile(std::string_view path);  // the name's own bytes

    std::string readText(UnitRef unit) override;
    bool isChecked(UnitRef radioButton) override;
    void writeText(UnitRef unit, std::string_view text) override;
    bool unchangedSinceWritten(UnitRef unit) override;
    void openWindow(forms::WindowId window) override;
    void showMessage(std::string_view message, std::string_view title) override;
    void setClipboardText(std::string_view text) override;
    std::string clipboardText() override;
    bool openWebAddress(std::string_view address) override;
    void setChecked(UnitRef radioButton, bool checked) override;
    void setWindowCaption(forms::WindowId window, std::string_view caption) override;
    Answer askYesNoCancel(std::string_view question, std::string_view title) override;
    Answer askWithButtons(std::string_view question, std::string_view title, std::string_view yes,
                          std::string_view no) override;
    std::string askFileToSave(std::string_view folder, std::string_view proposedName) override;
    std::string askFileToOpen(std::string_view folder) override;
    FileWritten writeFileAtomically(std::string_view path, std::string_view bytes) override;
    FileRead readFile(std::string_view path, std::size_t maxBytes) override;

private:
    std::optional<BuiltWindow>& slot(forms::WindowId window);
    QWidget* find(UnitRef unit);
    void onClick(forms::WindowId window, std::string_view unit);
    void changed();
    ProgramState state_;
    ProgramWatchers watchers_;
    bool sessionKept_ = false;  // the session ends with the window's work kept
    std::array<std::optional<BuiltWindow>, 3> windows_;  // by forms::WindowId
    // The last text put on the clipboard, in both forms: while the clipboard hands back that
    // very QString, reading it back needs no conversion.
    struct ClipboardText {
        QString text;
        std::string utf8;
    };
    std::optional<ClipboardText> clipboardSet_;
};

}  // namespace quorvane::qt
