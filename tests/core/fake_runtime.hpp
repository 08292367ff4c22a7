#pragma once
// A runtime without a toolkit: units are entries in a map, seeded from the window definitions,
// and every effect the handlers have is recorded for the test to look at.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "forms/definition.hpp"
#include "shell/runtime.hpp"

namespace quorvane::testing_support {

struct Message {
    std::string text;
    std::string title;
    friend bool operator==(const Message&, const Message&) = default;
};

class FakeRuntime final : public Runtime {
public:
    FakeRuntime()
    {
        for (const forms::Unit& unit : forms::mainWindow().units)
            if (unit.kind == forms::UnitKind::EditBox || unit.kind == forms::UnitKind::LabelledEditBox)
                texts[key(unit.name)] = std::string(unit.kind == forms::UnitKind::EditBox ? unit.text : "");
    }

    std::string readText(UnitRef unit) override { return texts.at(key(unit)); }
    bool isChecked(UnitRef radio) override { return checked.contains(std::string(radio.unit)); }
    void writeText(UnitRef unit, std::string_view text) override
    {
        texts.at(key(unit)) = std::string(text);
        writes.push_back(std::string(unit.unit));
    }
    void openWindow(forms::WindowId window) override { opened.push_back(window); }
    void showMessage(std::string_view text, std::string_view title) override
    {
        messages.push_back({std::string(text), std::string(title)});
    }
    void setClipboardText(std::string_view text) override
    {
        if (clipboardWorks)
            clipboard = std::string(text);
    }
    std::string clipboardText() override { return clipboard; }
    bool openWebAddress(std::string_view address) override
    {
        addresses.emplace_back(address);
        return browserWorks;
    }

    std::string& text(std::string_view unit) { return texts.at(key(unit)); }

    std::set<std::string> checked;
    std::vector<std::string> writes;
    std::vector<forms::WindowId> opened;
    std::vector<Message> messages;
    std::vector<std::string> addresses;
    std::string clipboard = "(before)";
    bool clipboardWorks = true;
    bool browserWorks = true;

private:
    static std::string key(std::string_view unit) { return std::string(unit); }
    static std::string key(UnitRef unit)
    {
        if (unit.window != forms::WindowId::Main)
            throw std::logic_error("handlers only read the main window");
        return std::string(unit.unit);
    }
    std::map<std::string, std::string> texts;
};

}  // namespace quorvane::testing_support
