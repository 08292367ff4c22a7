#pragma once
// A runtime without a toolkit: units are entries in a map, seeded from the window definitions,
// and every effect the handlers have is recorded for the test to look at.
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "forms/definition.hpp"
#include "shell/file_names.hpp"
#include "shell/runtime.hpp"

namespace quorvane::testing_support {

struct Message {
    std::string text;
    std::string title;
    friend bool operator==(const Message&, const Message&) = default;
};

// Where a file dialog started and what it proposed.
struct DialogShown {
    bool save = false;
    std::string folder;
    std::string proposedName;  // empty for the open dialog
    friend bool operator==(const DialogShown&, const DialogShown&) = default;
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
    void setChecked(UnitRef radio, bool on) override
    {
        if (on)
            checked = {std::string(radio.unit)};
        else
            checked.erase(std::string(radio.unit));
    }
    void writeText(UnitRef unit, std::string_view text) override
    {
        texts.at(key(unit)) = std::string(text);
        writes.push_back(std::string(unit.unit));
        edited.erase(key(unit));
    }
    bool unchangedSinceWritten(UnitRef unit) override { return !edited.contains(key(unit)); }
    void openWindow(forms::WindowId window) override { opened.push_back(window); }
    void showMessage(std::string_view text, std::string_view title) override
    {
        messages.push_back({std::string(text), std::string(title)});
        if (whileMessageShows)
            whileMessageShows();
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

    void setWindowCaption(forms::WindowId window, std::string_view text) override
    {
        if (window != forms::WindowId::Main)
            throw std::logic_error("only the main window's caption changes");
        caption = std::string(text);
    }
    Answer askYesNoCancel(std::string_view text, std::string_view title) override
    {
        questions.push_back({std::string(text), std::string(title)});
        return next(answers, "question");
    }
    Answer askWithButtons(std::string_view text, std::string_view title, std::string_view yes,
                          std::string_view no) override
    {
        questions.push_back({std::string(text), std::string(title)});
        buttonsAsked.push_back({std::string(yes), std::string(no)});
        return next(answers, "question");
    }
    std::string askFileToSave(std::string_view folder, std::string_view proposedName) override
    {
        dialogs.push_back({true, std::string(folder), std::string(proposedName)});
        return next(chosenFiles, "save dialog");
    }
    std::string askFileToOpen(std::string_view folder) override
    {
        dialogs.push_back({false, std::string(folder), ""});
        return next(chosenFiles, "open dialog");
    }
    // Writes as a whole or not at all, like the backends; a full disk or a folder the user
    // may not write to fails the write and leaves the files as they were.
    FileWritten writeFileAtomically(std::string_view path, std::string_view bytes) override
    {
        if (diskFull)
            return {false, "No space left on device"};
        if (readOnlyFolders.contains(folderOf(path)))
            return {false, "Permission denied"};
        const bool replaces = files.contains(std::string(path));
        files[std::string(path)] = std::string(bytes);
        return {true, "", replaces ? notKeptOnReplace : ""};
    }
    FileRead readFile(std::string_view path, std::size_t maxBytes) override
    {
        if (const auto failing = readFailures.find(std::string(path)); failing != readFailures.end())
            return {false, "", failing->second};
        const auto found = files.find(std::string(path));
        if (found == files.end())
            return {false, "", "No such file or directory"};
        return {true, found->second.substr(0, maxBytes + 1), ""};
    }

    // The box as the user edits it: it no longer holds what the program wrote.
    std::string& text(std::string_view unit)
    {
        edited.insert(key(unit));
        return texts.at(key(unit));
    }

    std::set<std::string> checked;
    std::set<std::string> edited;
    std::vector<std::string> writes;
    std::vector<forms::WindowId> opened;
    std::vector<Message> messages;
    // What the user does while a message box is open (the event loop keeps turning).
    std::function<void()> whileMessageShows;
    std::vector<std::string> addresses;
    std::string clipboard = "(before)";
    bool clipboardWorks = true;
    bool browserWorks = true;

    std::string caption = "Quorvane";
    std::vector<Message> questions;
    // The Yes and No buttons' names of each askWithButtons question, in order.
    std::vector<std::pair<std::string, std::string>> buttonsAsked;
    std::deque<Answer> answers;            // one for each question, in order
    std::vector<DialogShown> dialogs;
    std::deque<std::string> chosenFiles;   // one for each file dialog; empty cancels it
    std::map<std::string, std::string> files;  // by path
    std::map<std::string, std::string> readFailures;  // a path and the reason its read fails
    std::set<std::string> readOnlyFolders;
    bool diskFull = false;
    // What a write over an existing file says the new one could not keep of it, as files/
    // words it.
    std::string notKeptOnReplace;

private:
    template <typename T>
    static T next(std::deque<T>& queue, const char* what)
    {
        if (queue.empty())
            throw std::logic_error(std::string("unexpected ") + what);
        T front = std::move(queue.front());
        queue.pop_front();
        return front;
    }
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
