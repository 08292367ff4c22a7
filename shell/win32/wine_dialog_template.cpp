#include "shell/win32/wine_dialog_template.hpp"

namespace quorvane::win32 {

DialogTemplate::DialogTemplate(DWORD style, std::wstring_view title)
{
    putDword(style);
    putDword(0);  // extended style
    countAt_ = words_.size();
    words_.push_back(0);               // children
    words_.insert(words_.end(), 4, 0);  // x, y, cx, cy
    words_.push_back(0);               // no menu
    words_.push_back(0);               // the dialog class
    putText(title);
}

void DialogTemplate::add(DialogClass kind, std::wstring_view text, WORD id, DWORD style)
{
    alignToDword();
    putDword(style | WS_CHILD | WS_VISIBLE);
    putDword(0);
    words_.insert(words_.end(), 4, 0);
    words_.push_back(id);
    words_.push_back(0xFFFF);
    words_.push_back(static_cast<WORD>(kind));
    putText(text);
    words_.push_back(0);  // no creation data
    ++words_[countAt_];
}

void DialogTemplate::putDword(DWORD value)
{
    words_.push_back(LOWORD(value));
    words_.push_back(HIWORD(value));
}

void DialogTemplate::putText(std::wstring_view text)
{
    words_.insert(words_.end(), text.begin(), text.end());
    words_.push_back(0);
}

// Each child's part starts on a DWORD; the vector's storage itself is aligned for more.
void DialogTemplate::alignToDword()
{
    if (words_.size() % 2)
        words_.push_back(0);
}

}  // namespace quorvane::win32
