#include <gtest/gtest.h>

#include <string>

#include "generator/join.hpp"

namespace quorvane {
namespace {

// The copy takes a different path for each band of lengths; every length from empty to past
// the largest band must land whole and in place between its neighbours.
TEST(Join, EveryPieceLengthLandsWholeAndInPlace)
{
    for (std::size_t n = 0; n <= 70; ++n) {
        std::string piece;
        for (std::size_t i = 0; i < n; ++i)
            piece += static_cast<char>('a' + i % 26);
        const std::string_view view = piece;
        EXPECT_EQ(join("<", view, ">", view, "|"), "<" + piece + ">" + piece + "|") << n;
        EXPECT_EQ(join({"<", view, ">", view}), "<" + piece + ">" + piece) << n;
    }
}

TEST(Join, EmptyAndNullPieces)
{
    EXPECT_EQ(join(std::string_view{}, "", std::string_view{}), "");
    EXPECT_EQ(join({std::string_view{}, "x", std::string_view{}}), "x");
    EXPECT_EQ(join("a\0b", "c"), std::string("a\0bc", 4));  // a literal's length is its array's
}

}  // namespace
}  // namespace quorvane
