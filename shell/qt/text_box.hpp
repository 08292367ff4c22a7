#pragma once
// The edit box of the definitions, single- or multi-line, with no length limit. It lays out
// only the part of each line that it shows, so a line of a million characters costs a paint
// no more than a short one; QLineEdit and QPlainTextEdit lay out and draw every line whole,
// each time they paint (each cursor blink), which freezes the window on a large paste.
//
// Only a multi-line box has scroll bars: a scroll area fills it. A single-line box is a frame
// around the area its text is drawn in, scrolled along the line without a scroll bar; a scroll
// area's hidden bars would be four more widgets to build and show for each field of a window.
#include <QAction>
#include <QBasicTimer>
#include <QFrame>
#include <QHash>
#include <QList>
#include <vector>

class QAbstractScrollArea;

namespace quorvane::qt {

class TextBox final : public QFrame {
    Q_OBJECT

public:
    enum class Lines { One, Many };
    TextBox(Lines lines, QWidget* parent);

    bool isMultiLine() const { return lines_ == Lines::Many; }

    // Where the text is drawn and the mouse is read: inside the frame, beside the scroll bars.
    QWidget* viewport() const { return area_; }
    // A single-line box has no scroll bars: always off, whatever it is given.
    void setHorizontalScrollBarPolicy(Qt::ScrollBarPolicy policy);
    void setVerticalScrollBarPolicy(Qt::ScrollBarPolicy policy);
    Qt::ScrollBarPolicy horizontalScrollBarPolicy() const;
    Qt::ScrollBarPolicy verticalScrollBarPolicy() const;

    // All the text, lines joined by LF.
    QString text() const;
    // Replaces everything, as putting the text in would (see insert()); clears the undo history.
    void setText(const QString& text);
    int lineCount() const { return static_cast<int>(text_.size()); }

    // Positions count UTF-16 units of text(), a line break one.
    int cursorPosition() const;
    void setCursorPosition(int position);
    QString selectedText() const;
    void selectAll();

    // Replaces the selection with `text`, as a paste does. Each line break of any kind
    // (quorvane::lineBreakLength) starts a new line; a single-line box keeps only what comes
    // before the first one (quorvane::singleLineOf).
    void insert(const QString& text);

    void undo();
    void redo();
    void cut();
    void copy() const;
    void paste();

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // Listed in the right-click menu below the usual editing commands.
    void addMenuActions(const QList<QAction*>& actions) { menuActions_ += actions; }

signals:
    // After every change of the text: typed, pasted, dropped, undone or set.
    void textChanged();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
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

    QString normalised(const QString& text) const;
    void replace(Position from, Position to, const QString& inserted, bool typed, bool record);
    QString textBetween(Position from, Position to) const;
    Position endOf(Position from, const QString& inserted) const;
    int offsetOf(Position position) const;
    Position positionOf(int offset) const;

    qreal advanceOf(const QString& line, int at) const;
    void measureLine(int line);
    void measureAll();
    Slice sliceCovering(int line, qreal fromX, qreal toX) const;
    qreal xOf(Position position) const;
    int columnAt(int line, qreal x) const;
    Position positionAt(QPoint viewportPoint) const;

    // How far the text is scrolled: pixels along the lines, whole lines down.
    int scrollX() const;
    void setScrollX(int x);
    int topLine() const;
    void setTopLine(int line);

    int margin() const;
    int lineHeight() const;
    int firstLineY() const;
    int visibleLines() const;
    void updateScrollBars();
    void ensureCursorVisible();
    QRect cursorRect() const;  // in viewport coordinates

    bool hasSelection() const { return cursor_ != anchor_; }
    std::pair<Position, Position> selection() const;
    void moveCursor(Position to, bool extendSelection);
    Position nextCharacter(Position from, int direction) const;
    Position nextWord(Position from, int direction) const;
    void selectWordAt(Position position);
    void deleteSelectionOr(Position otherEnd);
    void restartBlinking();
    void offerSelection() const;

    Lines lines_;
    QAbstractScrollArea* scroller_ = nullptr;  // a multi-line box's scroll bars and area
    QWidget* area_ = nullptr;
    // A single-line box's scrolling, as a scroll bar along it would hold it.
    int scrollX_ = 0;
    int maxScrollX_ = 0;
    int pageX_ = 1;
    int stepX_ = 1;
    std::vector<QString> text_{QString()};
    std::vector<LineGeometry> geometry_{LineGeometry{}};
    Position cursor_;
    Position anchor_;
    QString preedit_;
    std::vector<Edit> undo_;
    std::vector<Edit> redo_;
    bool selecting_ = false;
    bool cursorOn_ = false;
    QBasicTimer blink_;
    mutable QHash<char32_t, qreal> advances_;
    QList<QAction*> menuActions_;
};

}  // namespace quorvane::qt
