#pragma once
// Owners for the GDI handles the windows create.
#include <windows.h>

#include <memory>
#include <type_traits>

namespace quorvane::win32 {

struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;

}  // namespace quorvane::win32
