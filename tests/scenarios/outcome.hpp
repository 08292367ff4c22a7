#pragma once
// Holds what a driver saw after a scenario's steps against what the scenario expects, so that
// every backend is judged by the same rules. A driver answers for its own windows through
// WindowsSeen; message boxes, questions and opened addresses it records as they happen, and
// it gives each scenario a folder of its own.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/scenarios/scenarios.hpp"

namespace quorvane::scenarios {

// A box of codes as the player and a screen reader find it.
struct CodeHintSeen {
    std::string drawn{};        // the name drawn in the box; empty when none is
    std::string toolTip{};      // the box's own tip
    // The box's accessible description; nothing where the system gives no way to read one.
    std::optional<std::string> description{};
    // In the box's client area, where the drawn name starts and where the typed text may
    // reach at most: the right edge of the area the box draws its text in.
    int hintLeft = 0;
    int textRight = 0;
};

class WindowsSeen {
public:
    virtual int openWindowCount(WindowId window) = 0;
    // The unit's text with its line breaks as CR LF; the unit must exist in an open window.
    virtual std::string shownText(WindowId window, const std::string& unit) = 0;
    // As another program would read it (in-process under Wine, whose X export drops the CRs).
    virtual std::string clipboardText() = 0;
    virtual std::vector<std::string> checkedRadioButtons() = 0;  // of the main window
    virtual std::string mainCaption() = 0;
    virtual CodeHintSeen codeHint(const std::string& unit) = 0;  // of the main window
    // The unit must exist in an open window.
    virtual bool isEnabled(WindowId window, const std::string& unit) = 0;
    virtual std::string toolTip(WindowId window, const std::string& unit) = 0;  // empty: none

protected:
    ~WindowsSeen() = default;
};

struct MessageSeen {
    Message message;
    int buttons = 1;
};

void expectOutcome(const Expectation& expect, WindowsSeen& windows, const std::vector<MessageSeen>& messages,
                   const std::vector<std::string>& openedAddresses, const std::filesystem::path& folder);

// Puts the scenario's files into its folder.
void writeFiles(const std::vector<FileHeld>& files, const std::filesystem::path& folder);

}  // namespace quorvane::scenarios
