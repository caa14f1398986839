#include "TMemoClipboard.h"

#include "TMemoModel.h"
#include "TMemoSelectionData.h"
#include "TMemoTips.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QMimeData>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("TMemoControl", text); }

// The lines a selection touches, as lineCount() counts them: its line breaks, and a last line
// of which some text is selected.
TCount linesOf(std::pair<TMemoPos, TMemoPos> range)
{
    const auto [from, to] = range;
    return to.line - from.line + (to.column > 0 ? 1 : 0);
}

}  // namespace

TMemoClipboard::TMemoClipboard(const TMemoModel& model, TMemoTips& tips, TMemoSettle settle)
    : model_(model), tips_(tips), settle_(std::move(settle))
{
}

void TMemoClipboard::copy() { take(false); }
void TMemoClipboard::cut() { take(true); }

// The selection to the clipboard, and out of the text when cutting; over the bound, nothing.
void TMemoClipboard::take(bool cutting)
{
    const TMemoModel& model = model_;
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
        settle_([](TMemoModel& edited, TMemoView&) { edited.deleteSelection(); });
    QGuiApplication::clipboard()->setMimeData(data);
}

// As a Windows edit does for refused input: a beep, and a balloon at the caret saying why.
void TMemoClipboard::refuse()
{
    QApplication::beep();
    const TMemoModel& model = model_;
    const TCount lines = linesOf(model.selection());
    const auto text = [](TCount count) { return QString::fromStdString(countText(count)); };
    const QString message = tr("Die Auswahl ist zu groß zum Kopieren: %1 %2, %3 Bytes. "
                               "Höchstens %4 Bytes lassen sich kopieren.")
                                .arg(text(lines), lines == 1 ? tr("Zeile") : tr("Zeilen"), text(model.selectedBytes()),
                                     text(TCount(model.capacity().copyBytes)));
    tips_.showAtCaret(message, Qt::PlainText, message);
}

void TMemoClipboard::paste(bool selectionClipboard)
{
    const QClipboard::Mode mode = selectionClipboard ? QClipboard::Selection : QClipboard::Clipboard;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    if (data && data->hasText()) {
        const QString text = data->text();
        settle_([&](TMemoModel& model, TMemoView&) {
            if (!model.insert(text))
                QApplication::beep();
        });
    }
}

// Where the platform has a selection clipboard, selecting sets it, as a snapshot whose text is
// made only when asked for; a selection too large to copy leaves it as it was.
void TMemoClipboard::exportSelection()
{
    const TMemoModel& model = model_;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection() || !model.hasSelection() || !model.selectionFitsCopy())
        return;
    const auto [from, to] = model.selection();
    clipboard->setMimeData(new TMemoSelectionData(model.document(), from, to), QClipboard::Selection);
}
