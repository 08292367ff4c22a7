/*
 * Presents a code box to Qt's accessibility layer through an adapter that keeps no text, cursor or
 * selection of its own: each answer is read from the widget at the moment of the call. A factory
 * builds the adapter when Qt asks for an object's interface and the object proves to be a CodeBox.
 * Text offsets handed to the widget first pass through one clamp to its current length, so an
 * offset gone stale after an edit still lands inside the text. Edits all go through the box's
 * replaceRange. None of this takes effect until the install function at the end has run.
 */
#include "shell/qt/code_box_accessible.hpp"

#include <QAccessibleWidget>
#include <algorithm>

#include "shell/qt/code_box.hpp"

namespace quorvane::qt {

namespace {

class CodeBoxAccessible final : public QAccessibleWidget,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface {
public:
    explicit CodeBoxAccessible(CodeBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    // The cast is unchecked; it holds because the factory below builds the adapter for nothing but
    // a CodeBox.
    CodeBox& box() const { return *static_cast<CodeBox*>(widget()); }

    // Qt finds the two text interfaces through this call alone. The static_cast matters: with
    // several bases each one sits at its own address, and a plain this turned into void* would
    // point at the wrong one.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return box().text();
        return QAccessibleWidget::text(kind);
    }

    // QAccessibleTextInterface: offsets count UTF-16 units, as in QPlainTextEdit's.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // Both results are already zero here, so an unknown index or an empty selection leaves
        // them defined.
        if (selectionIndex != 0)
            return;
        const auto [from, to] = box().selectionRange();
        if (from != to) {
            *startOffset = from;
            *endOffset = to;
        }
    }
    int selectionCount() const override
    {
        const auto [from, to] = box().selectionRange();
        return from != to ? 1 : 0;
    }
    // One selection at most, as in every text box.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    // Sets the cursor where it already stands, which counts on setCursorPosition bringing the
    // anchor along.
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            box().setCursorPosition(box().cursorPosition());
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            box().select(clamped(startOffset), clamped(endOffset));
    }

    int cursorPosition() const override { return box().cursorPosition(); }
    void setCursorPosition(int position) override { box().setCursorPosition(clamped(position)); }

    // The range is half open. With 10 units of text, 8 to 50 clamps to 8 to 10 and gives two
    // units; a reversed range gives an empty string.
    QString text(int startOffset, int endOffset) const override
    {
        const int from = clamped(startOffset);
        const int to = clamped(endOffset);
        return to > from ? box().text().mid(from, to - from) : QString();
    }
    int characterCount() const override { return box().length(); }

    // The box answers in its own coordinates and assistive tools expect the screen's, so the
    // corner is mapped and the size kept.
    QRect characterRect(int offset) const override
    {
        const QRect shown = box().characterRect(clamped(offset));
        return QRect(box().mapToGlobal(shown.topLeft()), shown.size());
    }
    int offsetAtPoint(const QPoint& point) const override { return box().offsetAt(box().mapFromGlobal(point)); }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        box().select(clamped(startIndex), clamped(endIndex));
    }
    // Plain text: no attributes anywhere.
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = box().length();
        (void)offset;
        // The out-parameters call the whole text one run, whatever the offset asked about.
        return {};
    }

    // QAccessibleEditableTextInterface, under the box's own rules (no NUL, the limit).
    void deleteText(int startOffset, int endOffset) override
    {
        box().replaceRange(clamped(startOffset), clamped(endOffset), QString());
    }
    void insertText(int offset, const QString& text) override
    {
        // Both ends clamp to the same value, so the replaced range stays empty and nothing is
        // deleted.
        box().replaceRange(clamped(offset), clamped(offset), text);
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        box().replaceRange(clamped(startOffset), clamped(endOffset), text);
    }

private:
    // The upper bound is the length itself, since the place after the last character is valid for
    // a cursor: with length 5, 9 becomes 5 and -1 becomes 0.
    int clamped(int offset) const { return std::clamp(offset, 0, box().length()); }
};

// Qt calls this for objects of many kinds; null lets it try its other factories. Qt's
// accessibility cache owns the interface returned.
QAccessibleInterface* codeBoxInterface(const QString&, QObject* object)
{
    if (auto* box = qobject_cast<CodeBox*>(object))
        return new CodeBoxAccessible(box);
    return nullptr;
}

}  // namespace

void installCodeBoxAccessibility()
{
    // The initialiser of a local static runs once, so later calls add no second factory.
    static const bool installed = [] {
        QAccessible::installFactory(codeBoxInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace quorvane::qt
