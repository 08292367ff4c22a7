#pragma once
// A whole window from its definition: the top-level widget and its units by name.
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "forms/definition.hpp"

namespace quorvane::qt {

struct BuiltWindow {
    forms::WindowId id{};
    std::unique_ptr<QWidget> window;                       // owns every unit widget
    std::map<std::string, QWidget*, std::less<>> units;  // by unit name

    QWidget* unit(std::string_view name) const;
};

// The client area of a window whose definition gives its outer size.
QSize clientSizeOf(const forms::WindowDefinition& definition);

// Called with the window and unit name of every click on a unit defined with Event::Click.
using ClickHandler = std::function<void(forms::WindowId, std::string_view unit)>;

// Fixed-size, not yet shown, at the definition's stored position. Radio buttons that share a
// parent form one exclusive group; the Tab order follows the definition's unit list.
BuiltWindow buildWindow(const forms::WindowDefinition& definition, ClickHandler onClick);

}  // namespace quorvane::qt
