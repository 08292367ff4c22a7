#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvane {

// A character that code page 936 has no bytes for. The message names the code point, the
// character and the field it stands in, e.g. "U+1F600 (😀) in Name has no GBK encoding".
class UnencodableCharacter : public std::runtime_error {
public:
    UnencodableCharacter(char32_t codePoint, std::string character, std::string field);

    char32_t codePoint() const { return codePoint_; }
    const std::string& character() const { return character_; }
    const std::string& field() const { return field_; }

private:
    char32_t codePoint_;
    std::string character_;
    std::string field_;
};

// Input that is not UTF-8 at all; the message gives the field and the byte offset.
class InvalidUtf8 : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bytes that are not code page 936 text: a byte no character starts with, a lead byte without
// its second byte, or a pair that names no character (or one of GBK's user-defined areas,
// which the encoder refuses too, so a text read always writes back).
class InvalidGbk : public std::runtime_error {
public:
    explicit InvalidGbk(std::size_t offset);
    std::size_t offset() const { return offset_; }  // of the first byte that does not decode

private:
    std::size_t offset_;
};

bool isValidUtf8(std::string_view text);

// U+E000–U+F8FF, the private use area. Windows maps it to GBK's user-defined areas, glibc has
// no bytes for it; both programs refuse it, so they write the same bytes for every text.
bool isPrivateUse(char32_t codePoint);

// UTF-8 to Windows code page 936 (GBK). Every character is checked to come back unchanged;
// the first one that does not (or that is private use) throws UnencodableCharacter naming it,
// and broken UTF-8 before any such character throws InvalidUtf8. `field` names the text.
std::string toGbk(std::string_view utf8, std::string_view field);

// Code page 936 (GBK) to UTF-8, the exact inverse of toGbk for every text toGbk accepts.
std::string fromGbk(std::string_view gbk);

// "U+4E2D" style name of a code point, at least four hex digits.
std::string codePointName(char32_t codePoint);

}  // namespace quorvane
