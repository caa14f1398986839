#pragma once

#include "TMemoControl.h"
#include "TMemoLineProvider.h"
#include "TMemoMarks.h"
#include "TMemoReach.h"

#include <QAbstractScrollArea>

#include <memory>

class QAction;
class QMenu;
class TBalloon;

// The editable output box: a plain-text edit over the shared line store, for lists of any length.
// There are no scroll bars; any line is reached by going to its number or by searching, and a
// line's tooltip says which it is. The widget hands its events to its control (TMemoControl: the
// model, the view, the commands) and paints what the view shows; it relays the control's signals
// as its own. It owns the reaching of lines (TMemoReach), which adds its commands to the control's.
class TMemo : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);
    explicit TMemo(TMemoCapacity capacity, QWidget* parent = nullptr);
    ~TMemo() override;

    // Everything the box does: its text, view, commands and dialogs.
    TMemoControl& control();
    const TMemoControl& control() const;
    // To read; every change goes through the box.
    const TMemoModel& model() const;
    // What the box shows, to read: its rows and the caret's place.
    const TMemoView& view() const;
    // Going to a line, searching, and the line tooltips.
    TMemoReach& reach();
    const TMemoReach& reach() const;

    // Says what the lines of the present text stand for, until the next programmatic change of
    // it; while the text is clean a line's tooltip adds the provider's note. Null: nothing more.
    void setLineProvider(std::unique_ptr<const TMemoLineProvider> provider);
    // The caret to the start of a line (from 1, clamped to the lines there are), in view.
    void goToLine(TCount line);
    // Both places are clamped to the text; the view follows the caret.
    void setSelection(TMemoPos anchor, TMemoPos caret);
    // Programmatic changes of the whole text, as TMemoModel has them, each settled once; the line
    // provider goes with one that changes the text. All but add(), and replaceLines() that doesn't
    // clear, end any input method composition. replaceLines: the text emptied (when `cleared`),
    // then the lines added, as one change, as a run makes it.
    void setPlainText(const QString& text);
    void clear();
    void add(const TLines& lines);
    void replaceLines(bool cleared, const TLines& lines);
    // The balloon at the caret, once one was shown.
    TBalloon* balloon() const;
    // The context menu (TMemoControl::createContextMenu); the caller owns it.
    QMenu* createContextMenu();
    // The owner's marks, shown until set anew (TMemoMark); the text, the caret and the selection
    // stay as they are. Screen readers find them in the box's description.
    void setMarks(TMemoMarks marks);
    const TMemoMarks& marks() const { return marks_; }
    // A command of the box's owner joins the box's commands (TMemoCommands::addOwned); the caller
    // keeps the action.
    void addCommand(QAction* action);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

public slots:
    void undo();
    void redo();
    // A selection over the copy bound is not taken: the box beeps and says so at the caret.
    void cut();
    void copy();
    void paste();
    void selectAll();

signals:
    void textChanged();
    void selectionChanged();
    void cursorPositionChanged();
    void undoAvailable(bool available);
    void redoAvailable(bool available);
    // Whether there is a selection a copy takes.
    void copyAvailable(bool available);
    // A provider was set, or went with a programmatic change of the text.
    void lineProviderChanged();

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

private:
    TMemoControl control_;
    // After the control, which it uses.
    TMemoReach reach_;
    // The palette painted with: the widget's, its selection seen in an inactive window too.
    QPalette look_;
    TMemoMarks marks_;
};
