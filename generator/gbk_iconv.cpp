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

// glibc's CP936 is Windows code page 936 (it maps 0x80 to the euro sign, as Windows does).
iconv_t converter()
{
    thread_local const Converter cd = [] {
        iconv_t handle = iconv_open("CP936", "UTF-8");
        if (handle == reinterpret_cast<iconv_t>(-1))
            throw std::system_error(errno, std::generic_category(), "iconv_open(CP936, UTF-8)");
        return Converter(handle);
    }();
    iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    return cd.get();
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

}  // namespace quorvane
