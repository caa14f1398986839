#pragma once

#include "TFindQuery.h"
#include "TMemoKeys.h"
#include "TMemoLineProvider.h"
#include "TMemoModel.h"
#include "TMemoView.h"
#include "TOutput.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QPoint>
#include <QPointer>

#include <memory>
#include <optional>

class QHelpEvent;
class QMenu;
class TFindDialog;

// The editable output box: a plain-text edit over the shared line store, for lists of any length.
// The widget owns a text model (TMemoModel: the text, caret, edits and undo) and a view of it
// (TMemoView: rows, layout, painting); it turns events into the model's commands and the view's
// moves, and says what changed in the signals Qt's edits have. There are no scroll bars; any line
// is reached by going to its number or by searching, and a line's tooltip says which it is.
class TMemo : public QAbstractScrollArea, public TOutput {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);
    explicit TMemo(TMemoCapacity capacity, QWidget* parent = nullptr);
    ~TMemo() override;

    // Programmatic changes of the whole text, as TMemoModel has them; they also end any input
    // method composition.
    void clear() override;
    void add(const TLines& lines) override;
    TCount lineCount() const override;
    void setPlainText(const QString& text);
    // Says what the lines of the present text stand for, until the next programmatic change of
    // it; while the text is clean a line's tooltip adds the provider's note. Null: nothing more.
    void setLineProvider(std::unique_ptr<const TMemoLineProvider> provider);

    // To read; every change goes through the box.
    const TMemoModel& model() const;
    const TMemoView& view() const;
    const TLines& document() const;
    std::optional<QString> plainText() const;
    int visibleRows() const;

    // Both places are clamped to the text; the view follows the caret.
    void setSelection(TMemoPos anchor, TMemoPos caret);
    // The standard edit actions, with Qt's translated texts, each enabled only when it applies;
    // then the box's own commands for reaching lines. The caller owns the menu; it goes with the
    // box at the latest.
    QMenu* createContextMenu();
    // The find dialog, once "Suchen" has opened it; one per box, kept while the box lives.
    TFindDialog* findDialog() const;

    // The commands behind the dialogs. The caret to the start of a line (from 1, clamped to the
    // lines there are), the line in the middle of the view if it was out of it.
    void goToLine(TCount line);
    // The query's next match from the selection (TMemoModel::find), selected and shown. Not
    // found: the find dialog says so, or a balloon at the caret while the dialog is closed.
    // F3 and Shift+F3 repeat the query.
    bool find(const TFindQuery& query);
    // Matches of the query in the whole text.
    TCount count(const TFindQuery& query);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

public slots:
    void undo();
    void redo();
    // A selection over the copy bound is not taken: the box beeps and says so at the caret.
    void cut();
    void copy();
    void paste();
    void deleteSelection();
    void selectAll();
    // "Gehe zu Zeile": asks for a line number and goes there; in an empty text, to its start.
    void askForLine();
    // "Suchen": opens the find dialog, the selection as its text when that is short and within
    // one line.
    void openFind();
    // F3 and Shift+F3: the last query once more, down or up from the selection; without one,
    // the find dialog opens.
    void findNext();
    void findPrevious();
    // "Welche Zeile ist das?": the caret line's tooltip, shown at the caret.
    void showCaretLine();

signals:
    void textChanged();
    void selectionChanged();
    void cursorPositionChanged();
    void undoAvailable(bool available);
    void redoAvailable(bool available);
    // Whether there is a selection a copy takes.
    void copyAvailable(bool available);

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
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
    // How often a drag past the top or bottom scrolls a row.
    static constexpr int kDragScrollMs = 50;

    // What the signals compare against.
    struct TState {
        quint64 version;
        TMemoPos anchor;
        TMemoPos caret;
        bool canUndo;
        bool canRedo;
    };
    TState state() const;
    // After every command: the view follows the caret, screen readers and the signals hear of it.
    void settle(const TState& before);
    void announce(bool textChanged, bool caretMoved);
    template <class Command> void run(Command command);
    template <class Command> void replaceText(Command command);
    // A command that may be refused; a refusal beeps.
    template <class Command> void edit(Command command);

    void resetComposition();
    void runCommand(TMemoKeys::Command command);
    void runMove(TMemoKeys::Move move, bool extend);
    TMemoPos target(TMemoPos from, TMemoKeys::Move move, qreal x) const;
    bool runEditKey(QKeyEvent* event);
    void takeSelection(bool cutting);
    void refuseCopy();
    // A balloon at the caret, or at the box's top left when the caret is out of view.
    void showAtCaret(const QString& text, qsizetype plainLength);
    void showToolTip(QPoint globalPos, const QString& text, qsizetype plainLength, const QRect& rect);
    void showLineTip(const QHelpEvent* event);
    void findAgain(bool forward);
    void moveDialogOffCaretRow();
    void exportSelection();
    void pasteFrom(bool selectionClipboard);
    void dragTo(QPoint point);
    void restartBlink();
    void showContextMenu(QPoint globalPos);
    void openMenuAtCaret();

    TMemoModel model_;
    TMemoView view_;
    std::optional<qreal> wantedX_;   // Up/Down keep the caret's x of the first vertical move
    bool copyAvailable_ = false;
    bool caretShown_ = false;
    bool selectionShown_ = false;    // hidden while another control has the focus
    QBasicTimer blink_;
    TMemoModel::Unit dragUnit_ = TMemoModel::Unit::Char;
    std::pair<TMemoPos, TMemoPos> dragOrigin_;  // the word or line a drag by words or lines began on
    bool dragging_ = false;
    QPoint dragPoint_;
    QBasicTimer dragScroll_;
    QBasicTimer tripleClick_;
    QPoint doubleClickPoint_;
    int wheelAngle_ = 0;
    int wheelPixels_ = 0;
    QPointer<TFindDialog> findDialog_;
    std::optional<TFindQuery> lastQuery_;
    std::unique_ptr<const TMemoLineProvider> lineProvider_;
};
