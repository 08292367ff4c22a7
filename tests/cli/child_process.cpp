#include "child_process.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace quorvane::test {

void expectOneErrorLine(const Finished& run)
{
    EXPECT_EQ(run.out, "") << "stdout must stay empty after an error";
    EXPECT_TRUE(run.err.starts_with("quorvane-cli: ")) << run.err;
    EXPECT_TRUE(run.err.ends_with("\n")) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.err.find('\r'), std::string::npos) << run.err;
}

}  // namespace quorvane::test
