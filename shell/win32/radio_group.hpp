#pragma once
// Radio buttons that share a parent: checking one unchecks the others, and the arrow keys
// move the check among them, while each stays a Tab stop of its own (the boxes between
// the rows are Tab stops too, so the dialog manager's group walk would stop on them).
#include <windows.h>

#include <vector>

namespace quorvane::win32 {

class RadioGroup {
public:
    RadioGroup() = default;
    RadioGroup(const RadioGroup&) = delete;
    RadioGroup& operator=(const RadioGroup&) = delete;

    // In row order. The group must outlive the button.
    void add(HWND button);
    bool holds(HWND button) const;
    void check(HWND button);
    // Up and Left to the row before, Down and Right to the row after, round at the ends: the
    // focus and the check move together.
    void moveCheck(HWND from, int rows);

private:
    std::vector<HWND> buttons_;
};

}  // namespace quorvane::win32
