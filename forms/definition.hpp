#pragma once
// Window definitions as plain data. Every backend builds its windows from these; no backend
// holds a position, a size or a text of its own.
#include <span>
#include <string_view>

namespace quorvane::forms {

enum class WindowId { Main, CodeTable, Instructions };

enum class UnitKind {
    GroupBox,
    Label,
    Button,
    RadioButton,
    EditBox,
    LabelledEditBox,  // a caption on the left and a single-line box, inside one rectangle
};

enum class ScrollBars { None, Horizontal, Vertical, Both };

enum class Event { None, Click, Created };

// Pixels; a unit's rectangle is relative to its parent's client area.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr int right() const { return left + width; }
    constexpr int bottom() const { return top + height; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(const Size&, const Size&) = default;
};

struct Unit {
    std::string_view name{};
    UnitKind kind{};
    std::string_view parent{};  // a group box's name, or empty for the window itself
    Rect rect;
    std::string_view text{};   // caption, label or initial content; UTF-8, lines end in CR LF
    bool takesFocus = false;   // a Tab stop that the user can also click into
    bool enabled = true;       // false: shown greyed, taking no click; its tooltip says why
    bool multiLine = false;
    ScrollBars scrollBars = ScrollBars::None;
    bool fieldFont = false;    // "宋体" at 12 px, the attribute fields' font
    std::string_view toolTip{};
    Event event = Event::None;
};

struct WindowDefinition {
    WindowId id{};
    std::string_view caption{};
    Size outerSize;  // title bar and frame included
    int left = 50;   // stored screen position of the outer frame
    int top = 50;
    std::span<const Unit> units{};  // parents before children; focusable units in Tab order
    Event event = Event::None;
};

// The frame a backend adds around the client area: a 3-pixel border on each side and a
// 19-pixel title bar, the classic fixed-frame metrics the outer sizes were laid out for. It
// leaves the main window's client area 448 × 507, 8 pixels of margin around its group boxes,
// and the instructions window's 421 × 88, which its label fills.
inline constexpr Size kFrameSize{6, 25};

constexpr Size clientSize(const WindowDefinition& window)
{
    return {window.outerSize.width - kFrameSize.width, window.outerSize.height - kFrameSize.height};
}

// The width the field font gives a caption: 12 pixels a Chinese character, 6 an ASCII one.
constexpr int captionWidth(std::string_view caption)
{
    int width = 0;
    for (std::size_t i = 0; i < caption.size();) {
        const auto lead = static_cast<unsigned char>(caption[i]);
        if (lead < 0x80) {
            width += 6;
            i += 1;
        } else {
            width += 12;
            i += lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        }
    }
    return width;
}

const WindowDefinition& mainWindow();
const WindowDefinition& codeTableWindow();
const WindowDefinition& instructionsWindow();
const WindowDefinition& window(WindowId id);

// The unit of that name in the window, or nullptr.
const Unit* findUnit(const WindowDefinition& window, std::string_view name);

}  // namespace quorvane::forms
