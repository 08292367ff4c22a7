#pragma once
#include <array>
#include <string>
#include <string_view>

namespace quorvane {

// One row of the "AI 动作" group: the radio button and the words of its ChangeBehavior call.
// A row has one word, two fixed words, or a second word typed into its argument box.
struct Behaviour {
    std::string_view radioButton;
    std::string_view firstWord;
    std::string_view secondWord;   // fixed second word; empty when there is none or it is typed
    std::string_view argumentBox;  // the edit box that supplies the second word, if any

    constexpr bool takesSecondWord() const { return !secondWord.empty() || !argumentBox.empty(); }
};

// In the order the generate handler tests them, top to bottom on screen.
inline constexpr std::array<Behaviour, 10> kBehaviours{{
    {"单选框1", "wait", "", ""},
    {"单选框2", "idle", "", ""},
    {"单选框3", "run", "", ""},
    {"单选框4", "patrol", "", "编辑框6"},
    {"单选框5", "follow", "player", ""},
    {"单选框6", "follow", "vip", ""},
    {"单选框7", "follow", "enemyvip", ""},
    {"单选框8", "follow", "flag", ""},
    {"单选框9", "follow", "", "编辑框5"},
    {"单选框10", "kill", "", "编辑框4"},
}};

// ChangeBehavior(g_self, "word");
std::string behaviourLine(std::string_view quote, std::string_view word);

// ChangeBehavior(g_self, "first", "second");  the second word may be empty
std::string behaviourLine(std::string_view quote, std::string_view firstWord, std::string_view secondWord);

// A row's line: with the text of its argument box when it has one (`argument`, ignored
// otherwise), else with its fixed second word when it has one, else with its one word.
std::string behaviourLine(std::string_view quote, const Behaviour& row, std::string_view argument);

}  // namespace quorvane
