#include <iconv.h>

#include <cerrno>
#include <memory>
#include <system_error>

#include "generator/gbk_converter.hpp"
#include "generator/join.hpp"

namespace quorvane::detail {

namespace {

struct IconvClose {
    void operator()(iconv_t cd) const { iconv_close(cd); }
};
using Converter = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvClose>;

Converter open(const char* to, const char* from)
{
    iconv_t handle = iconv_open(to, from);
    if (handle == reinterpret_cast<iconv_t>(-1))
        throw std::system_error(errno, std::generic_category(), join({"iconv_open(", to, ", ", from, ")"}));
    return Converter(handle);
}

// `out` must be large enough for the whole result; nothing when iconv stops early.
std::optional<std::string> convert(iconv_t cd, std::string_view text, std::size_t outSize)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    std::string out(outSize, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* to = out.data();
    std::size_t outLeft = out.size();
    if (iconv(cd, &in, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) {
        if (errno != EILSEQ && errno != EINVAL && errno != E2BIG)
            throw std::system_error(errno, std::generic_category(), "iconv");
        return std::nullopt;
    }
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace

// glibc's CP936 is Windows code page 936 outside the user-defined areas (it maps 0x80 to the
// euro sign, as Windows does), but it drops some characters silently (U+E0000–U+E007F).
std::optional<std::string> systemToGbk(std::string_view utf8)
{
    thread_local const Converter cd = open("CP936", "UTF-8");
    // GBK never takes more bytes than UTF-8 for the same text: 1 for ASCII, 2 for the rest.
    return convert(cd.get(), utf8, utf8.size());
}

std::optional<std::string> systemFromGbk(std::string_view gbk)
{
    thread_local const Converter cd = open("UTF-8", "CP936");
    // A GBK character takes one or two bytes and its UTF-8 at most three (the euro sign: 1 → 3).
    return convert(cd.get(), gbk, gbk.size() * 3);
}

}  // namespace quorvane::detail
