#pragma once
// The code box: a multi-line edit box that lays out only the part of each line it shows.
// QPlainTextEdit lays out a whole line for each paint and each cursor move, which a script of
// full fields in mixed Latin and Chinese makes too slow to type into. It keeps what the stock
// box gave: the accessibility interface (code_box_accessible.hpp), the input method with its
// composition shown, Qt's own right-click menu in the window's language, undo, selection,
// scroll bars, drops. What it holds has no NUL and stays within a limit, so it can always be
// saved as a file that Open reads back.
#include <QAbstractScrollArea>
#include <QAction>
#include <QBasicTimer>
#include <QHash>
#include <QList>
#include <utility>
#include <vector>

#include "shell/qt/single_line_box.hpp"

namespace quorvane::qt {

// Room for a script made of every field and an argument at their limit, with its fixed lines.
// Each UTF-16 unit saves as at most two GBK bytes and each LF as CR LF, so a full box saves to
// a file far below the largest one the program opens.
inline constexpr int kCodeBoxLimit = 20 * kSingleLineLimit + 4096;

class CodeBox final : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit CodeBox(QWidget* parent);

    // All the text, lines joined by LF.
    QString text() const;
    // Replaces everything, up to the first NUL and the limit; clears the undo history. Each
    // line break of any kind (quorvane::lineBreakLength) starts a new line.
    void setText(const QString& text);
    // UTF-16 units of text().
    int length() const { return length_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }

    // Offsets count UTF-16 units of text(), a line break one.
    int cursorPosition() const { return offsetOf(cursor_); }
    void setCursorPosition(int offset) { moveCursor(positionOf(offset), false); }
    // The selection as [start, end); start == end when nothing is selected.
    std::pair<int, int> selectionRange() const;
    // Selects from `anchor` to `cursor`, the cursor where `cursor` is.
    void select(int anchor, int cursor);
    QString selectedText() const;
    void selectAll();

    // Replaces the selection with as much of `text` as fits (up to its first NUL, within the
    // limit, never half a surrogate pair), as a paste does; one step of undo.
    void insert(const QString& text);
    // Replaces [from, to) with what fits of `text`, as insert() does the selection.
    void replaceRange(int from, int to, const QString& text);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    void undo();
    void redo();
    void cut();
    void copy() const;
    void paste();

    // Where the character at `offset` is drawn, in the box's coordinates; the cursor's place
    // when `offset` is the end of a line.
    QRect characterRect(int offset) const;
    // The offset of the character boundary nearest to `point`, in the box's coordinates.
    int offsetAt(QPoint point) const;
    // The cursor, in the viewport's coordinates.
    QRect cursorRect() const;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // Listed in the right-click menu below the usual editing commands.
    void addMenuActions(const QList<QAction*>& actions) { menuActions_ += actions; }

signals:
    // After every change of the text: typed, pasted, dropped, undone or set.
    void textChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Position {
        int line = 0;
        int column = 0;  // UTF-16 units into the line
        friend auto operator<=>(const Position&, const Position&) = default;
    };

    // Where a line's pieces start, every few hundred characters (never inside a surrogate pair
    // or before a combining mark), and their x from the sum of character advances: what the
    // scroll bars and the choice of the part to show need, without laying the line out.
    struct LineGeometry {
        std::vector<int> pieceStart{0};
        std::vector<qreal> pieceX{0};
        qreal width = 0;
    };

    // One change, enough to take it back: `removed` stood at `from`, `inserted` stands there.
    struct Edit {
        Position from;
        QString removed;
        QString inserted;
        bool typed = false;
    };

    // The part of a line laid out for showing or hit-testing: [start, end) and its x.
    struct Slice {
        int start = 0;
        int end = 0;
        qreal x = 0;
    };

    // What of `text` fits in place of [from, to): LF line breaks, up to its first NUL, within
    // the limit.
    QString fitting(const QString& text, Position from, Position to) const;
    void replace(Position from, Position to, const QString& inserted, bool typed, bool record);
    QString textBetween(Position from, Position to) const;
    static Position endOf(Position from, const QString& inserted);
    int offsetOf(Position position) const;
    Position positionOf(int offset) const;
    Position documentEnd() const { return {lineCount() - 1, static_cast<int>(lines_.back().size())}; }

    qreal advanceOf(const QString& line, int at) const;
    void measureLine(int line);
    void measureAll();
    Slice sliceCovering(int line, qreal fromX, qreal toX) const;
    qreal xOf(Position position) const;
    int columnAt(int line, qreal x) const;
    Position positionAt(QPoint viewportPoint) const;

    int margin() const { return 4; }
    int lineHeight() const;
    int firstLineY() const;
    int visibleLines() const;
    void updateScrollBars();
    void ensureCursorVisible();
    qreal preeditCursorX() const;

    bool hasSelection() const { return cursor_ != anchor_; }
    std::pair<Position, Position> selection() const;
    void moveCursor(Position to, bool extendSelection);
    Position nextCharacter(Position from, int direction) const;
    Position nextWord(Position from, int direction) const;
    void selectWordAt(Position position);
    void deleteSelectionOr(Position otherEnd);
    // Puts a typed text in place of the selection, or nothing where it does not fit whole.
    void typeIn(const QString& typed);
    void restartBlinking();
    void offerSelection() const;
    void tellCursorMoved() const;

    std::vector<QString> lines_{QString()};
    std::vector<LineGeometry> geometry_{LineGeometry{}};
    int length_ = 0;
    Position cursor_;
    Position anchor_;
    QString preedit_;
    int preeditCursor_ = 0;  // into preedit_; negative when the input method hides it
    std::vector<Edit> undo_;
    std::vector<Edit> redo_;
    bool selecting_ = false;
    bool cursorOn_ = false;
    QBasicTimer blink_;
    mutable QHash<char32_t, qreal> advances_;
    QList<QAction*> menuActions_;
};

}  // namespace quorvane::qt
