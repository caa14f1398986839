#pragma once

#include "TMemoLayout.h"
#include "TMemoPos.h"
#include "TMemoUndo.h"
#include "TMemoVisibleText.h"
#include "TOutput.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QPoint>

#include <optional>
#include <string>
#include <string_view>

class QMenu;

// The editable output box: a plain-text edit over the shared line store, for lists of any length.
// Its text is a document of TOutputLines: the text split at its line breaks, the last entry the
// open remainder. Only the visible lines are ever laid out or painted; nothing walks all lines, so
// a 2^100-line list costs what a short one does. The view starts at a visual row (a line index
// and a row within that wrapped line); there are no scroll bars.
class TMemo : public QAbstractScrollArea, public TOutput {
    Q_OBJECT
public:
    // The most text (UTF-8 bytes) a copy takes: a larger selection copies nothing and beeps.
    static constexpr qsizetype kMaxCopyBytes = qsizetype(64) * 1024 * 1024;

    explicit TMemo(QWidget* parent = nullptr);

    // Programmatic changes of the whole text: they clear the undo history. clear() and
    // setPlainText() put the caret and the view at the start; add() leaves both where they are,
    // and adding no lines changes nothing at all.
    void clear() override;
    void add(const TLines& lines) override;
    TCount lineCount() const override;
    void setPlainText(const QString& text);

    // The text split at its line breaks (see TOutputLines).
    const TLines& document() const;
    // The text between two places, lines joined by '\n'; nothing when it is over kMaxCopyBytes.
    // Precondition: both places lie in the text. Costs the size of the range, at most kMaxCopyBytes.
    std::optional<QString> text(TMemoPos from, TMemoPos to) const;
    std::optional<QString> plainText() const;
    std::optional<QString> selectedText() const;
    // The place after the last character.
    TMemoPos end() const;

    TMemoPos caret() const;
    TMemoPos anchor() const;
    bool hasSelection() const;
    // The selection's ends in text order.
    std::pair<TMemoPos, TMemoPos> selection() const;
    // Both places are clamped to the text; the view follows the caret.
    void setSelection(TMemoPos anchor, TMemoPos caret);
    // The first visible row.
    TMemoRow topRow() const;
    // The rows that fit the view (a partly visible last row counted).
    int visibleRows() const;
    // Where the caret is drawn, in viewport coordinates; empty when it is out of view.
    QRect caretRect() const;
    // Where a caret at `pos` would be drawn; empty when that is out of view.
    QRect rectAt(TMemoPos pos) const;
    // The place nearest to a point of the viewport.
    TMemoPos positionAt(QPoint point) const;
    // The lines in view, whole.
    TMemoVisibleText visibleText() const;

    bool isUndoAvailable() const;
    bool isRedoAvailable() const;
    // The standard edit actions, with Qt's translated texts; each enabled only when it applies.
    // The caller owns the menu; it goes with the box at the latest.
    QMenu* createContextMenu();

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

public slots:
    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    void deleteSelection();
    void selectAll();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    enum class Move { CharLeft, CharRight, WordLeft, WordRight, RowUp, RowDown, RowStart, RowEnd,
                      PageUp, PageDown, DocStart, DocEnd };
    enum class Unit { Char, Word, Line };
    // How often a drag past the top or bottom scrolls a row.
    static constexpr int kDragScrollMs = 50;

    // Text and edits (TMemo.cpp).
    QString lineText(TCount line) const;
    // Precondition: stored is a line of document_.
    QString textOf(std::string_view stored) const;
    void resetDocument(const TLines& document);
    void replace(TMemoPos from, TMemoPos to, const QString& text, TMemoUndo::Kind kind);
    void record(TMemoEdit step, TMemoUndo::Kind kind);
    void insert(const QString& text, TMemoUndo::Kind kind);
    void applyStep(const TMemoEdit& step, bool forward);
    void changed();
    void caretMoved();
    void exportSelection();
    void pasteFrom(bool selectionClipboard);

    // Geometry (TMemoView.cpp).
    struct TPlace {
        TMemoLayout::Layout layout;
        int piece;
        int start;    // the piece's first column
        int column;   // in the piece's layout
    };
    TMemoLayout::Layout layoutOf(const QString& text, TCount line, int piece) const;
    int rowsOf(TCount line, int piece) const;
    int piecesOf(TCount line) const;
    TPlace placeOf(TMemoPos pos) const;
    TMemoRow stepRows(TMemoRow from, qint64 rows) const;
    TMemoRow lastRowOf(TCount line) const;
    TMemoRow lastRow() const;
    TMemoRow rowOf(TMemoPos pos) const;
    std::optional<int> rowsFromTop(TMemoRow row) const;
    TMemoPos posInRow(TMemoRow row, qreal x) const;
    qreal xOf(TMemoPos pos) const;
    int fullRows() const;
    void scrollRows(qint64 rows);
    void setTop(TMemoRow top);
    void ensureCaretVisible();
    void paintPiece(QPainter& painter, const QTextLayout& layout, TMemoPos start, int end, bool last,
                    int y) const;

    // Input (TMemoInput.cpp).
    TMemoPos moved(TMemoPos from, Move move) const;
    TMemoPos nextPos(TMemoPos from, QTextLayout::CursorMode mode) const;
    TMemoPos previousPos(TMemoPos from, QTextLayout::CursorMode mode) const;
    void moveCaret(TMemoPos to, bool extend);
    bool runShortcut(QKeyEvent* event);
    static std::optional<Move> moveFor(const QKeyEvent* event);
    bool runMove(QKeyEvent* event);
    bool runEditKey(QKeyEvent* event);
    static bool isTypedText(const QKeyEvent* event);
    void deleteBy(bool forward, bool byWord);
    std::pair<TMemoPos, TMemoPos> unitAt(TMemoPos pos, Unit unit) const;
    void dragTo(QPoint point);
    void restartBlink();
    void showContextMenu(QPoint globalPos);
    void openMenuAtCaret();

    TLines document_;
    struct TLongLine {
        TLines holder;   // keeps source alive, so that its address names this text only
        const char* source = nullptr;
        QString text;
    };
    mutable TLongLine longLine_;
    TMemoPos caret_;
    TMemoPos anchor_;
    TMemoRow top_;
    TMemoUndo undo_;
    TMemoLayout layout_;
    std::optional<qreal> wantedX_;   // Up/Down keep the caret's x of the first vertical move
    QString preedit_;
    int preeditCursor_ = 0;
    bool caretShown_ = false;
    QBasicTimer blink_;
    Unit dragUnit_ = Unit::Char;
    std::pair<TMemoPos, TMemoPos> dragOrigin_;  // the word or line a drag by words or lines began on
    bool dragging_ = false;
    QPoint dragPoint_;
    QBasicTimer dragScroll_;
    QBasicTimer tripleClick_;
    QPoint doubleClickPoint_;
    int wheelAngle_ = 0;
    int wheelPixels_ = 0;
};
