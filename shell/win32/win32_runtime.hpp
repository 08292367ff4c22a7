#pragma once
// The runtime interface over Win32 windows built from forms/. It owns the program's windows
// and state: the main window from construction on, each reference window from its opening.
#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "shell/program.hpp"
#include "shell/win32/form_window.hpp"

namespace quorvane::win32 {

// Hands an address to the system's browser; false when none took it.
using AddressOpener = std::function<bool(std::string_view address)>;
bool openInBrowser(std::string_view address);

class Win32Runtime final : public Runtime, private WindowEvents {
public:
    // Builds the main window and runs its creation event; closing it (once the program has
    // asked about unsaved changes) ends the message loop. Reference windows close at once.
    explicit Win32Runtime(AddressOpener openAddress = openInBrowser);
    ~Win32Runtime();
    Win32Runtime(const Win32Runtime&) = delete;
    Win32Runtime& operator=(const Win32Runtime&) = delete;

    void showMainWindow();
    HWND mainWindow() const;
    ProgramState& state() { return state_; }

    // What the program keeps across runs follows the window through these.
    void watch(ProgramWatchers watchers) { watchers_ = std::move(watchers); }

    // A .pst named on the command line or dropped onto the main window.
    void openFile(std::string_view path);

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
    void onClick(forms::WindowId window, std::string_view unit) override;
    bool mayClose(forms::WindowId window) override;
    void onClosed(forms::WindowId window) override;
    bool onSessionEnding(forms::WindowId window, bool ends) override;
    void changed() const;

    WindowEvents& events() { return *this; }
    std::unique_ptr<FormWindow>& slot(forms::WindowId window);
    HWND find(UnitRef unit);
    void bindFileCommands();
    ProgramState state_;
    ProgramWatchers watchers_;
    AddressOpener openAddress_;
    bool ending_ = false;
    std::array<std::unique_ptr<FormWindow>, 3> windows_;  // by forms::WindowId
};

}  // namespace quorvane::win32
