#include "TMemoControl.h"

#include "TAnnouncer.h"
#include "TBalloon.h"
#include "TMemoSelectionData.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QToolTip>

#include <algorithm>

// The control's clipboard, balloons and context menu.

namespace {

// The lines a selection touches, as lineCount() counts them: its line breaks, and a last line
// of which some text is selected.
TCount linesOf(std::pair<TMemoPos, TMemoPos> range)
{
    const auto [from, to] = range;
    return to.line - from.line + (to.column > 0 ? 1 : 0);
}

}  // namespace

void TMemoControl::copy() { takeSelection(false); }
void TMemoControl::cut() { takeSelection(true); }

// The selection to the clipboard, and out of the text when cutting; over the bound, nothing.
void TMemoControl::takeSelection(bool cutting)
{
    if (!model_.hasSelection())
        return;
    if (!model_.selectionFitsCopy()) {
        refuseCopy();
        return;
    }
    // Made when asked for, as the selection clipboard's is: a cut leaves the version before it,
    // which holds the text, to the clipboard.
    const auto [from, to] = model_.selection();
    auto* data = new TMemoSelectionData(model_.document(), from, to);
    if (cutting)
        settleAfter([&] { model_.deleteSelection(); });
    QGuiApplication::clipboard()->setMimeData(data);
}

// As a Windows edit does for refused input: a beep, and a balloon at the caret saying why.
void TMemoControl::refuseCopy()
{
    QApplication::beep();
    const TCount lines = linesOf(model_.selection());
    const auto text = [](TCount count) { return QString::fromStdString(countText(count)); };
    const QString message = tr("Die Auswahl ist zu groß zum Kopieren: %1 %2, %3 Bytes. "
                               "Höchstens %4 Bytes lassen sich kopieren.")
                                .arg(text(lines), lines == 1 ? tr("Zeile") : tr("Zeilen"),
                                     text(model_.selectedBytes()), text(TCount(model_.capacity().copyBytes)));
    showAtCaret(message, Qt::PlainText, message);
}

void TMemoControl::paste() { pasteFrom(false); }

void TMemoControl::pasteFrom(bool selectionClipboard)
{
    const QClipboard::Mode mode = selectionClipboard ? QClipboard::Selection : QClipboard::Clipboard;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    if (data && data->hasText()) {
        const QString text = data->text();
        settleAfterEdit([&] { return model_.insert(text); });
    }
}

// Where the platform has a selection clipboard, selecting sets it, as a snapshot whose text is
// made only when asked for; a selection too large to copy leaves it as it was.
void TMemoControl::exportSelection()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection() || !model_.hasSelection() || !model_.selectionFitsCopy())
        return;
    const auto [from, to] = model_.selection();
    clipboard->setMimeData(new TMemoSelectionData(model_.document(), from, to), QClipboard::Selection);
}
QPoint TMemoControl::globalAtCaret() const { return globalCaretRect().bottomLeft(); }

QRect TMemoControl::globalCaretRect() const
{
    const QRect caret = view_.caretRect();
    const QRect rect = caret.isNull() ? QRect(0, 0, 1, 1) : caret;
    return rect.translated(box_->viewport()->mapToGlobal(QPoint()));
}

namespace {

// A picture's inline data counted as text would keep a note for minutes.
int shownMsFor(qsizetype plainLength) { return 10000 + 40 * int(std::max<qsizetype>(0, plainLength - 100)); }

}  // namespace

void TMemoControl::showAtCaret(const QString& text, Qt::TextFormat format, const QString& spoken)
{
    if (!balloon_)
        balloon_ = new TBalloon(box_);
    balloon_->setAccessibleName(spoken);
    balloon_->showAt(globalCaretRect(), text, format, shownMsFor(spoken.size()));
    // A screen reader leaves a tooltip-like window unread unless asked; one a key asked for is read.
    TAnnouncer::sayIn(box_, spoken);
}

TBalloon* TMemoControl::balloon() const { return balloon_; }

// Qt names its tooltip label "qtooltip_label" (style sheets select it so); the name a screen
// reader reads is the text Qt makes of the markup, an object-replacement character where a
// picture is, unless set.
void TMemoControl::showToolTip(QPoint globalPos, const QString& text, const QString& spoken, const QRect& rect)
{
    if (balloon_)
        balloon_->dismiss();
    QWidget* owner = rect.isNull() ? static_cast<QWidget*>(box_) : box_->viewport();
    QToolTip::showText(globalPos, text, owner, rect, shownMsFor(spoken.size()));
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("qtooltip_label"))
            widget->setAccessibleName(spoken);
    }
}

QMenu* TMemoControl::createContextMenu()
{
    // No parent: a menu under the box would take on the box's font and style sheet.
    QMenu* menu = commands_.createMenu();
    connect(this, &QObject::destroyed, menu, &QObject::deleteLater);
    return menu;
}

// Opened from the keyboard, the menu starts on its first item, as Windows' do; a screen reader
// reads that item.
void TMemoControl::openMenuAtCaret()
{
    QMenu* menu = showContextMenu(globalAtCaret());
    const QList<QAction*> actions = menu->actions();
    const auto first = std::find_if(actions.begin(), actions.end(),
                                    [](const QAction* action) { return action->isEnabled() && !action->isSeparator(); });
    if (first != actions.end())
        menu->setActiveAction(*first);
}

QMenu* TMemoControl::showContextMenu(QPoint globalPos)
{
    QMenu* menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
    return menu;
}
