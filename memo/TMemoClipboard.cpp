#include "TMemoClipboard.h"

#include "TMemoControl.h"
#include "TMemoSelectionData.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace {

// The lines a selection touches, as lineCount() counts them: its line breaks, and a last line
// of which some text is selected.
TCount linesOf(std::pair<TMemoPos, TMemoPos> range)
{
    const auto [from, to] = range;
    return to.line - from.line + (to.column > 0 ? 1 : 0);
}

}  // namespace

TMemoClipboard::TMemoClipboard(TMemoControl& control) : control_(control) {}

void TMemoClipboard::copy() { take(false); }
void TMemoClipboard::cut() { take(true); }

// The selection to the clipboard, and out of the text when cutting; over the bound, nothing.
void TMemoClipboard::take(bool cutting)
{
    const TMemoModel& model = control_.model();
    if (!model.hasSelection())
        return;
    if (!model.selectionFitsCopy()) {
        refuse();
        return;
    }
    // Made when asked for, as the selection clipboard's is: a cut leaves the version before it,
    // which holds the text, to the clipboard.
    const auto [from, to] = model.selection();
    auto* data = new TMemoSelectionData(model.document(), from, to);
    if (cutting)
        control_.settleAfter([](TMemoModel& edited, TMemoView&) { edited.deleteSelection(); });
    QGuiApplication::clipboard()->setMimeData(data);
}

// As a Windows edit does for refused input: a beep, and a balloon at the caret saying why.
void TMemoClipboard::refuse()
{
    QApplication::beep();
    const TMemoModel& model = control_.model();
    const TCount lines = linesOf(model.selection());
    const auto text = [](TCount count) { return QString::fromStdString(countText(count)); };
    const QString message = TMemoControl::tr("Die Auswahl ist zu groß zum Kopieren: %1 %2, %3 Bytes. "
                                             "Höchstens %4 Bytes lassen sich kopieren.")
                                .arg(text(lines), lines == 1 ? TMemoControl::tr("Zeile") : TMemoControl::tr("Zeilen"),
                                     text(model.selectedBytes()), text(TCount(model.capacity().copyBytes)));
    control_.tips().showAtCaret(message, Qt::PlainText, message);
}

void TMemoClipboard::paste(bool selectionClipboard)
{
    const QClipboard::Mode mode = selectionClipboard ? QClipboard::Selection : QClipboard::Clipboard;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    if (data && data->hasText()) {
        const QString text = data->text();
        control_.settleAfter([&](TMemoModel& model, TMemoView&) {
            if (!model.insert(text))
                QApplication::beep();
        });
    }
}

// Where the platform has a selection clipboard, selecting sets it, as a snapshot whose text is
// made only when asked for; a selection too large to copy leaves it as it was.
void TMemoClipboard::exportSelection()
{
    const TMemoModel& model = control_.model();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection() || !model.hasSelection() || !model.selectionFitsCopy())
        return;
    const auto [from, to] = model.selection();
    clipboard->setMimeData(new TMemoSelectionData(model.document(), from, to), QClipboard::Selection);
}
