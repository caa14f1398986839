#include "TMemoReach.h"

#include "TAnnouncer.h"
#include "TFindDialog.h"
#include "TGotoLineDialog.h"
#include "TMemoControl.h"
#include "TMemoLineInfo.h"

#include <QAbstractScrollArea>
#include <QHelpEvent>
#include <QLineEdit>
#include <QScreen>
#include <QToolTip>

namespace {

// The longest selection that "Suchen" takes as its text: a phrase, not a paragraph.
constexpr int kMaxSearchPrefill = 256;

}  // namespace

TMemoReach::TMemoReach(QAbstractScrollArea* box, TMemoControl& control)
    : box_(box), control_(control)
{
    connect(&control_, &TMemoControl::textReplaced, this, [this] { lineProvider_.reset(); });
    addCommands();
}

// The reach's rows of the box's command table, after the control's own: the menu shows them
// after the edit commands. Ctrl+I for "which line is this": I as in information, free in a
// plain-text box.
void TMemoReach::addCommands()
{
    using K = QKeySequence;
    using Claim = TMemoCommands::Claim;
    // A row a command, laid out by hand.
    // clang-format off
    const TMemoCommands::TRow rows[] = {
        {.id = "go-to-line", .text = "&Gehe zu Zeile…", .own = {Qt::CTRL | Qt::Key_G}, .claim = Claim::First,
         .run = [this] { askForLine(); }, .groupStart = true},
        {.id = "find", .text = "&Suchen…", .standard = {K::Find}, .run = [this] { openFind(); }},
        {.id = "find-next", .text = "&Weitersuchen", .standard = {K::FindNext}, .own = {QKeyCombination(Qt::Key_F3)},
         .run = [this] { findAgain(true); }},
        {.id = "find-previous", .text = "Rückwärts suche&n", .standard = {K::FindPrevious},
         .own = {Qt::SHIFT | Qt::Key_F3}, .run = [this] { findAgain(false); }},
        {.id = "which-line", .text = "Welche &Zeile ist das?", .own = {Qt::CTRL | Qt::Key_I}, .claim = Claim::First,
         .run = [this] { showCaretLine(); }},
    };
    // clang-format on
    for (const TMemoCommands::TRow& row : rows)
        control_.commands().add(row);
}

TMemoReach::~TMemoReach() { delete findDialog_; }

void TMemoReach::setLineProvider(std::unique_ptr<const TMemoLineProvider> provider)
{
    lineProvider_ = std::move(provider);
}

TFindDialog* TMemoReach::findDialog() const { return findDialog_; }
bool TMemoReach::dialogActive() const { return findDialog_ && findDialog_->isActiveWindow(); }

void TMemoReach::showLineTip(const QHelpEvent* event)
{
    const auto row = control_.view().rowAt(event->pos());
    if (!row) {
        QToolTip::hideText();
        return;
    }
    const TMemoLineInfo info(control_.model(), row->first.line, lineProvider_.get(), box_->devicePixelRatioF());
    control_.tips().showToolTip(event->globalPos(), info.toolTip(), info.text(), row->second);
}

void TMemoReach::showCaretLine()
{
    const TMemoModel& model = control_.model();
    const TMemoLineInfo info(model, model.caret().line, lineProvider_.get(), box_->devicePixelRatioF());
    // The note is the box's own words and the provider's escaped text, rich where it has a picture.
    control_.tips().showAtCaret(info.toolTip(), Qt::AutoText, info.text());
}

void TMemoReach::askForLine()
{
    const TCount lines = control_.model().lineCount();
    // Line 1 of an empty text is its start, as editors take it: no dialog that can't succeed.
    if (lines == 0) {
        goToLine(1);
        return;
    }
    const TCount current = std::min(control_.model().caret().line + 1, lines);
    const std::optional<TCount> line = TGotoLineDialog::ask(box_->window(), lines, current);
    if (line)
        goToLine(*line);
    returnFocus();
}

// Back from a dialog, the box's window is active again and the box has the focus, even where no
// window manager hands it back; a screen reader reads the caret's line on that focus.
void TMemoReach::returnFocus()
{
    box_->activateWindow();
    box_->setFocus(Qt::ActiveWindowFocusReason);
}

void TMemoReach::goToLine(TCount line)
{
    control_.settleAfter([&](TMemoModel& model, TMemoView& view) {
        model.goToLine(line);
        view.showCentred(model.caret());
    });
}

void TMemoReach::openFind()
{
    if (!findDialog_) {
        findDialog_ = new TFindDialog(box_->window());
        connect(findDialog_, &TFindDialog::findNext, this, &TMemoReach::find);
        connect(findDialog_, &TFindDialog::countAll, this, [this](const TFindQuery& query) {
            lastQuery_ = query;
            findDialog_->showCount(count(query));
        });
        connect(findDialog_, &QDialog::finished, this, &TMemoReach::returnFocus);
    }
    const TMemoModel& model = control_.model();
    const auto [from, to] = model.selection();
    if (model.hasSelection() && from.line == to.line && to.column - from.column <= kMaxSearchPrefill)
        findDialog_->setSearchText(model.selectedText().value_or(QString()));
    else
        findDialog_->field()->selectAll();
    findDialog_->show();
    findDialog_->raise();
    findDialog_->activateWindow();
    findDialog_->field()->setFocus();
}

bool TMemoReach::find(const TFindQuery& query)
{
    lastQuery_ = query;
    bool found = false;
    control_.settleAfter([&](TMemoModel& model, TMemoView& view) {
        found = model.find(query);
        if (found)
            view.showCentred(model.caret());
    });
    if (found) {
        control_.clipboard().exportSelection();
        moveDialogOffCaretRow();
        // The focus stays in the dialog: a screen reader says the row the match is in.
        if (findDialog_ && findDialog_->isVisible())
            TAnnouncer::sayIn(findDialog_, rowTextAt(control_.model().selection().first));
    } else if (findDialog_ && findDialog_->isVisible()) {
        findDialog_->showNotFound();
    } else {
        const QString message = TFindDialog::notFoundMessage(query.text, QFontMetrics(QToolTip::font()));
        control_.tips().showAtCaret(message, Qt::PlainText, message);
    }
    return found;
}

// The visual row of a place, as the box shows it: a screenful's width of its line at the most,
// and all that is read of it.
QString TMemoReach::rowTextAt(TMemoPos pos) const
{
    const TMemoView& view = control_.view();
    const TMemoRow row = view.rowOf(pos);
    const TMemoRow next = view.stepRows(row, 1);
    const TMemoLine line = control_.model().line(row.line);
    const int start = view.posInRow(row, 0).column;
    const int end = next != row && next.line == row.line ? view.posInRow(next, 0).column : line.size();
    return line.mid(start, end - start);
}

// As Notepad does: a find dialog over the match moves off its row, below it where the screen has
// room, else above. A match in view is in the middle of the box, where the dialog first opens.
void TMemoReach::moveDialogOffCaretRow()
{
    const QRect caret = control_.view().caretRect();
    if (!findDialog_ || !findDialog_->isVisible() || caret.isNull())
        return;
    const QWidget* viewport = box_->viewport();
    const QRect row(viewport->mapToGlobal(QPoint(0, caret.top())), QSize(viewport->width(), caret.height()));
    QRect frame = findDialog_->frameGeometry();
    if (!frame.intersects(row))
        return;
    const QRect screen = findDialog_->screen()->availableGeometry();
    if (row.bottom() + frame.height() < screen.bottom())
        frame.moveTop(row.bottom() + 1);
    else
        frame.moveBottom(row.top() - 1);
    findDialog_->move(frame.topLeft());
}

void TMemoReach::findAgain(bool forward)
{
    if (!lastQuery_) {
        openFind();
        return;
    }
    TFindQuery query = *lastQuery_;
    query.forward = forward;
    find(query);
}

TCount TMemoReach::count(const TFindQuery& query) { return control_.count(query); }
