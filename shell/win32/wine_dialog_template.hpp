#pragma once
// A dialog template built in memory for DialogBoxIndirectParamW: the frame's style and title,
// each child's system class, text, id and style. The dialog places its children itself when it
// opens, from its font's metrics, so the template holds no positions.
#include <windows.h>

#include <string_view>
#include <vector>

namespace quorvane::win32 {

// The system classes by the atoms a template names them with.
enum class DialogClass : WORD { Button = 0x0080, Static = 0x0082 };

class DialogTemplate {
public:
    DialogTemplate(DWORD style, std::wstring_view title);

    void add(DialogClass kind, std::wstring_view text, WORD id, DWORD style);

    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void putDword(DWORD value);
    void putText(std::wstring_view text);
    void alignToDword();

    std::vector<WORD> words_;
    std::size_t countAt_ = 0;
};

}  // namespace quorvane::win32
