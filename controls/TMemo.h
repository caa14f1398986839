#pragma once

#include "TFindQuery.h"
#include "TMemoControl.h"
#include "TMemoLineProvider.h"
#include "TMemoReach.h"
#include "TOutput.h"

#include <QAbstractScrollArea>

#include <memory>
#include <optional>

class QMenu;
class TBalloon;
class TFindDialog;

// The editable output box: a plain-text edit over the shared line store, for lists of any length.
// There are no scroll bars; any line is reached by going to its number or by searching, and a
// line's tooltip says which it is. The widget forwards its events to a control (TMemoControl:
// the model, the view, keys, mouse, clipboard, menu) and to a controller for reaching lines
// (TMemoReach: the dialogs, search, tooltips), and paints what the view shows. A typed key goes
// from keyPressEvent to the control, which looks it up in the key table (TMemoKeys), calls the
// model's command and settles: the view follows the caret and the signals below go out.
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
    // The provider while it holds; null when there is none.
    const TMemoLineProvider* lineProvider() const;
    // A command of the box's owner (the caller keeps it): in the context menu after the box's own,
    // its shortcut run while the box has the focus.
    void addCommand(QAction* action);

    // To read; every change goes through the box.
    const TMemoModel& model() const;
    const TMemoView& view() const;
    const TLines& document() const;
    std::optional<QString> plainText() const;
    int visibleRows() const;

    // Both places are clamped to the text; the view follows the caret.
    void setSelection(TMemoPos anchor, TMemoPos caret);
    // The context menu (TMemoControl::createContextMenu).
    QMenu* createContextMenu();
    // The find dialog, once "Suchen" has opened it; one per box, kept while the box lives.
    TFindDialog* findDialog() const;
    // The balloon of the box's notes at the caret, once one was shown (TMemoControl::showAtCaret).
    TBalloon* balloon() const;

    // The commands behind the dialogs (TMemoReach).
    void goToLine(TCount line);
    bool find(const TFindQuery& query);
    TCount count(const TFindQuery& query);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

public slots:
    // The edit commands (TMemoControl).
    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    void deleteSelection();
    void selectAll();
    // "Gehe zu Zeile", "Suchen", F3 and Shift+F3, "Welche Zeile ist das?" (TMemoReach).
    void askForLine();
    void openFind();
    void findNext();
    void findPrevious();
    void showCaretLine();

signals:
    // As the control says them.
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
    TMemoReach reach_;
};
