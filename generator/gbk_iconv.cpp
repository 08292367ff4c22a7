#include <iconv.h>

#include <cerrno>
#include <memory>
#include <system_error>

#include "generator/gbk.hpp"
#include "generator/join.hpp"
#include "generator/utf8.hpp"

namespace quorvane {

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

// glibc's CP936 is Windows code page 936 (it maps 0x80 to the euro sign, as Windows does).
iconv_t converter()
{
    thread_local const Converter cd = open("CP936", "UTF-8");
    iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    return cd.get();
}

iconv_t decoder()
{
    thread_local const Converter cd = open("UTF-8", "CP936");
    iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
    return cd.get();
}

// U+E000–U+F8FF: what GBK's user-defined areas decode to, which no encoder here writes.
bool isPrivateUse(char32_t codePoint)
{
    return codePoint >= 0xE000 && codePoint <= 0xF8FF;
}

}  // namespace

std::string toGbk(std::string_view utf8, std::string_view field)
{
    // GBK never takes more bytes than UTF-8 for the same text: 1 for ASCII, 2 for the rest.
    std::string out(utf8.size(), '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* to = out.data();
    std::size_t outLeft = out.size();

    if (iconv(converter(), &in, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1)) {
        const std::string_view rest(in, inLeft);
        const auto decoded = utf8::decodeFirst(rest);
        if (errno != EILSEQ && errno != EINVAL)
            throw std::system_error(errno, std::generic_category(), "iconv to CP936");
        if (!decoded)
            throw InvalidUtf8(join({std::string(field), " is not valid UTF-8 at byte ",
                                    std::to_string(utf8.size() - inLeft)}));
        throw UnencodableCharacter(decoded->codePoint, std::string(rest.substr(0, decoded->length)),
                                   std::string(field));
    }
    out.resize(out.size() - outLeft);
    return out;
}

std::string fromGbk(std::string_view gbk)
{
    // A GBK character takes one or two bytes and its UTF-8 at most three (the euro sign: 1 → 3).
    std::string out(gbk.size() * 3, '\0');
    char* in = const_cast<char*>(gbk.data());
    std::size_t inLeft = gbk.size();
    char* to = out.data();
    std::size_t outLeft = out.size();
    if (iconv(decoder(), &in, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1)) {
        if (errno != EILSEQ && errno != EINVAL)
            throw std::system_error(errno, std::generic_category(), "iconv from CP936");
        throw InvalidGbk(gbk.size() - inLeft);
    }
    out.resize(out.size() - outLeft);

    // Map the first private-use character back to the bytes it came from.
    std::size_t bytesIn = 0;
    for (std::string_view rest = out; !rest.empty();) {
        const auto decoded = utf8::decodeFirst(rest);
        if (isPrivateUse(decoded->codePoint))
            throw InvalidGbk(bytesIn);
        bytesIn += decoded->codePoint < 0x80 || decoded->codePoint == 0x20AC ? 1 : 2;
        rest.remove_prefix(decoded->length);
    }
    return out;
}

}  // namespace quorvane
