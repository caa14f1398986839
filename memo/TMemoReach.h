#pragma once

#include "TFindQuery.h"
#include "TMemoLineProvider.h"
#include "TMemoPos.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class QAbstractScrollArea;
class QHelpEvent;
class TFindDialog;
class TMemoControl;

// Reaching lines in the box: going to a line by its number, searching with the find dialog and
// F3, and a line's tooltip saying which line it is and what a line provider adds. The box owns it
// and adds its commands to the control's command table; the dialogs talk to this controller only;
// it changes the text's selection and view through the control.
class TMemoReach : public QObject {
    Q_OBJECT
public:
    // Precondition: the box and the control outlive the controller.
    TMemoReach(QAbstractScrollArea* box, TMemoControl& control);
    // The find dialog is owned by the box's window, so that it stays in front of it and doesn't
    // take on the box's style sheet; it goes with the controller.
    ~TMemoReach() override;

    // Says what the lines of the present text stand for, until the next programmatic change of
    // it; while the text is clean a line's tooltip adds the provider's note. Null: nothing more.
    void setLineProvider(std::unique_ptr<const TMemoLineProvider> provider);
    // The find dialog, once "Suchen" has opened it; one per box, kept while the box lives.
    TFindDialog* findDialog() const;
    // Whether the find dialog is the active window: a match found from it shows selected then.
    bool dialogActive() const;

    // The caret to the start of a line (from 1, clamped to the lines there are), the line in the
    // middle of the view if it was out of it.
    void goToLine(TCount line);
    // The query's next match from the selection (TMemoModel::find), selected and shown. Not
    // found: the find dialog says so, or a balloon at the caret while the dialog is closed.
    // F3 and Shift+F3 repeat the query.
    bool find(const TFindQuery& query);
    // Matches of the query in the whole text.
    TCount count(const TFindQuery& query);
    // "Gehe zu Zeile": asks for a line number and goes there; in an empty text, to its start.
    void askForLine();
    // "Suchen": opens the find dialog, the selection as its text when that is short and within
    // one line.
    void openFind();
    // F3 and Shift+F3: the last query once more, down or up from the selection; without one,
    // the find dialog opens.
    void findAgain(bool forward);
    // "Welche Zeile ist das?": what the caret line's tooltip says, in a balloon at the caret.
    void showCaretLine();
    // The tooltip of the line under a help event's point of the viewport; none past the last row.
    void showLineTip(const QHelpEvent* event);

private:
    void addCommands();
    void moveDialogOffCaretRow();
    void returnFocus();
    QString rowTextAt(TMemoPos pos) const;

    QAbstractScrollArea* box_;
    TMemoControl& control_;
    QPointer<TFindDialog> findDialog_;
    std::optional<TFindQuery> lastQuery_;
    std::unique_ptr<const TMemoLineProvider> lineProvider_;
};
