#include "TMemoTips.h"

#include "TAnnouncer.h"
#include "TBalloon.h"
#include "TMemoView.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QToolTip>

#include <algorithm>

namespace {

// How long a note stays, by its spoken text's length: a picture's inline data counted as text
// would keep a note for minutes.
int shownMsFor(qsizetype spokenLength) { return 10000 + 40 * int(std::max<qsizetype>(0, spokenLength - 100)); }

}  // namespace

TMemoTips::TMemoTips(QAbstractScrollArea* box, const TMemoView& view) : box_(box), view_(view) {}

QRect TMemoTips::globalCaretRect() const
{
    const QRect caret = view_.caretRect();
    const QRect rect = caret.isNull() ? QRect(0, 0, 1, 1) : caret;
    return rect.translated(box_->viewport()->mapToGlobal(QPoint()));
}

void TMemoTips::showAtCaret(const QString& text, Qt::TextFormat format, const QString& spoken)
{
    if (!balloon_)
        balloon_ = new TBalloon(box_);
    balloon_->setAccessibleName(spoken);
    balloon_->showAt(globalCaretRect(), text, format, shownMsFor(spoken.size()));
    // A screen reader leaves a tooltip-like window unread unless asked; one a key asked for is read.
    TAnnouncer::sayIn(box_, spoken);
}

TBalloon* TMemoTips::balloon() const { return balloon_; }

// Qt names its tooltip label "qtooltip_label" (style sheets select it so); the name a screen
// reader reads is the text Qt makes of the markup, an object-replacement character where a
// picture is, unless set.
void TMemoTips::showToolTip(QPoint globalPos, const QString& text, const QString& spoken, const QRect& rect)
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
