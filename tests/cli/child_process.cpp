/*
 * Judges a finished run by its output. Warning lines are taken out of stderr first, so the checks
 * on the error line hold whether or not the program also warned.
 */
#include "child_process.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace quorvane::test {

std::string withoutWarnings(const std::string& err)
{
    std::string kept;
    for (std::size_t start = 0; start < err.size();) {
        // A last line without '\n' makes find return npos; the min brings that down to the end of
        // the text.
        const std::size_t end = std::min(err.find('\n', start), err.size() - 1) + 1;
        const std::string_view line = std::string_view(err).substr(start, end - start);
        if (!line.starts_with("quorvane-cli: warning: "))
            kept += line;
        start = end;
    }
    return kept;
}

void expectOneErrorLine(const Finished& finished)
{
    const Finished run{finished.exitCode, finished.out, withoutWarnings(finished.err)};
    EXPECT_EQ(run.out, "") << "stdout must stay empty after an error";
    EXPECT_TRUE(run.err.starts_with("quorvane-cli: ")) << run.err;
    EXPECT_TRUE(run.err.ends_with("\n")) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.err.find('\r'), std::string::npos) << run.err;
}

}  // namespace quorvane::test
