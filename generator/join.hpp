#pragma once
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

namespace quorvane {

namespace detail {

// Most pieces are a few bytes long. Fixed-size moves, which the compiler turns into single
// loads and stores, copy them without a call into memcpy; the two moves overlap where the
// length lies between two sizes. For a literal piece the length is known and the branches fold.
inline char* copyPiece(char* out, std::string_view piece)
{
    const char* from = piece.data();
    const std::size_t n = piece.size();
    if (n < 4) {  // most typed values: a digit or three
        if (n > 0) {
            out[0] = from[0];
            out[n / 2] = from[n / 2];
            out[n - 1] = from[n - 1];
        }
    } else if (n < 8) {
        std::memcpy(out, from, 4);
        std::memcpy(out + n - 4, from + n - 4, 4);
    } else if (n < 16) {
        std::memcpy(out, from, 8);
        std::memcpy(out + n - 8, from + n - 8, 8);
    } else if (n <= 32) {
        std::memcpy(out, from, 16);
        std::memcpy(out + n - 16, from + n - 16, 16);
    } else {
        std::memcpy(out, from, n);
    }
    return out + n;
}

// A string literal's length is in its type, so the copy of a literal piece has a fixed size.
template <std::size_t N>
constexpr std::string_view pieceView(const char (&literal)[N])
{
    return {literal, N - 1};
}

constexpr std::string_view pieceView(std::string_view piece)
{
    return piece;
}

}  // namespace detail

// Every text the program makes is one join: measure all pieces, allocate once, copy them in
// order. An empty piece adds nothing.
template <typename... Pieces>
std::string join(const Pieces&... pieces)
{
    const std::size_t size = (detail::pieceView(pieces).size() + ... + 0);
    std::string text(size, '\0');  // the only allocation
    char* out = text.data();
    ((out = detail::copyPiece(out, detail::pieceView(pieces))), ...);
    return text;
}

// The same for a list of pieces made at run time: join({a, b, c}).
inline std::string join(std::initializer_list<std::string_view> pieces)
{
    std::size_t size = 0;
    for (std::string_view piece : pieces)
        size += piece.size();
    std::string text(size, '\0');
    char* out = text.data();
    for (std::string_view piece : pieces)
        out = detail::copyPiece(out, piece);
    return text;
}

}  // namespace quorvane
