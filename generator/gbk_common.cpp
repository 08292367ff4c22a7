#include "generator/gbk.hpp"

#include <cstdio>

#include "generator/join.hpp"
#include "generator/utf8.hpp"

namespace quorvane {

std::string codePointName(char32_t codePoint)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
    return name;
}

UnencodableCharacter::UnencodableCharacter(char32_t codePoint, std::string character, std::string field)
    : std::runtime_error(join({codePointName(codePoint), " (", character, ") in ", field,
                               " has no GBK (code page 936) encoding"})),
      codePoint_(codePoint),
      character_(std::move(character)),
      field_(std::move(field))
{
}

InvalidGbk::InvalidGbk(std::size_t offset)
    : std::runtime_error(join({"not GBK (code page 936) text at byte ", std::to_string(offset)})), offset_(offset)
{
}

bool isValidUtf8(std::string_view text)
{
    while (!text.empty()) {
        const auto decoded = utf8::decodeFirst(text);
        if (!decoded)
            return false;
        text.remove_prefix(decoded->length);
    }
    return true;
}

}  // namespace quorvane
