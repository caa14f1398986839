#include "TListBox.h"

#include "TListBoxAccessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cstdlib>

namespace {

// Rows kept painted, the oldest let go first: a few screens of a list that changes as it scrolls.
constexpr qsizetype kKeptRows = 64;
// Blank pixels left and right of a row's text.
constexpr int kPadding = 4;

QAccessibleInterface* accessibleFor(const QString& className, QObject* object)
{
    auto* list = qobject_cast<TListBox*>(object);
    return list && className == QLatin1String("TListBox") ? new TListBoxAccessible(list, list) : nullptr;
}

// The keys the list moves its current row with, unmodified.
bool isListKey(const QKeyEvent& key)
{
    if (key.modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
    }
}

}  // namespace

TListBox::TListBox(QWidget* parent) : QAbstractScrollArea(parent)
{
    static const bool accessible = (QAccessible::installFactory(&accessibleFor), true);
    Q_UNUSED(accessible);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    // Its rows' pixels cover it, and what they leave it fills: a scroll moves the pixels.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void TListBox::setRowText(RowText text)
{
    text_ = std::move(text);
    viewport()->update();
}

QString TListBox::rowText(int row) const { return text_ && row >= 0 && row < count_ ? text_(row) : QString(); }

void TListBox::setRows(int count, int firstChanged)
{
    count = std::max(0, count);
    firstChanged = std::clamp(firstChanged, 0, std::max(count, count_));
    const int wasCount = count_;
    count_ = count;
    const int wasCurrent = current_;
    current_ = count_ == 0 ? -1 : std::clamp(current_, 0, count_ - 1);
    // Rows that stay are moved with the scroll, if any; then one band from the first changed row
    // down to the last there was or is, in view.
    updateScrollRange();
    const int top = topRow();
    const int from = std::max(firstChanged, top);
    const int to = std::min(std::max(count_, wasCount), top + fullRows() + 1);
    if (from < to)
        viewport()->update(QRect(0, (from - top) * rowHeight(), viewport()->width(), (to - from) * rowHeight()));
    if (wasCurrent != current_)
        updateRow(wasCurrent);
}

// What stays in view moves with its pixels; only rows that come into view are painted. The bar
// counts rows.
void TListBox::scrollContentsBy(int, int rows)
{
    if (std::abs(rows) < fullRows())
        viewport()->scroll(0, rows * rowHeight());
    else
        viewport()->update();
}

void TListBox::setPickable(bool pickable)
{
    pickable_ = pickable;
    setFocusPolicy(pickable ? Qt::StrongFocus : Qt::NoFocus);
}

void TListBox::setCurrentRow(int row)
{
    row = count_ == 0 ? -1 : std::clamp(row, 0, count_ - 1);
    if (row == current_)
        return;
    updateRow(current_);
    current_ = row;
    updateRow(current_);
    ensureVisible(current_);
}

QRect TListBox::rowRect(int row) const
{
    const int below = row - topRow();
    if (row < 0 || row >= count_ || below < 0 || below * rowHeight() >= viewport()->height())
        return QRect();
    return QRect(0, below * rowHeight(), viewport()->width(), rowHeight());
}

int TListBox::rowAt(QPoint point) const
{
    if (!viewport()->rect().contains(point))
        return -1;
    const int row = topRow() + point.y() / rowHeight();
    return row < count_ ? row : -1;
}

void TListBox::setShownRows(int rows)
{
    shownRows_ = std::max(1, rows);
    updateGeometry();
}

QSize TListBox::sizeHint() const
{
    const int frame = 2 * frameWidth();
    return {fontMetrics().averageCharWidth() * 40 + frame, shownRows_ * rowHeight() + frame};
}

QSize TListBox::minimumSizeHint() const
{
    const int frame = 2 * frameWidth();
    return {fontMetrics().averageCharWidth() * 10 + frame, 2 * rowHeight() + frame};
}

int TListBox::rowHeight() const { return fontMetrics().height() + 4; }
int TListBox::fullRows() const { return std::max(1, viewport()->height() / rowHeight()); }
int TListBox::topRow() const { return verticalScrollBar()->value(); }

void TListBox::updateScrollRange()
{
    // Down to the last row at the top: an owner whose rows come and go at the end (a chain of
    // calls) keeps the rows in view where they are.
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, count_ - 1));
    bar->setPageStep(fullRows());
}

void TListBox::ensureVisible(int row)
{
    if (row < 0)
        return;
    // Rows that all fit show from the first. Else to the middle, with room on both sides: rows
    // that come and go below it leave it in view.
    if (count_ <= fullRows())
        verticalScrollBar()->setValue(0);
    else if (row < topRow() || row >= topRow() + fullRows())
        verticalScrollBar()->setValue(std::max(0, row - fullRows() / 2));
}

void TListBox::updateRow(int row)
{
    const QRect band = rowRect(row);
    if (!band.isEmpty())
        viewport()->update(band);
}

void TListBox::pick(int row)
{
    if (!pickable_)
        return;
    const int was = current_;
    setCurrentRow(row);
    if (current_ == was)
        return;
    tellCurrent();
    emit rowPicked(current_);
}

// A screen reader follows the focus to the row the user made current. Rows the owner changes are
// not said: the owner says what its change means, once.
void TListBox::tellCurrent() const
{
    if (current_ < 0 || !hasFocus() || !QAccessible::isActive())
        return;
    QAccessibleEvent focus(const_cast<TListBox*>(this), QAccessible::Focus);
    focus.setChild(current_);
    QAccessible::updateAccessibility(&focus);
    QAccessibleEvent selection(const_cast<TListBox*>(this), QAccessible::Selection);
    selection.setChild(current_);
    QAccessible::updateAccessibility(&selection);
}

bool TListBox::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && count_ > 0 && isListKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void TListBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect area = event->rect();
    const int first = topRow() + std::max(0, area.top() / rowHeight());
    int below = (first - topRow()) * rowHeight();
    for (int row = first; row < count_; ++row) {
        const QRect band = rowRect(row);
        if (band.isEmpty() || band.top() > area.bottom())
            break;
        below = band.bottom() + 1;
        const bool current = row == current_;
        painter.drawImage(band.topLeft(), painted(rowText(row), current, band.width()));
        if (current && hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = band;
            focus.backgroundColor = palette().color(QPalette::Highlight);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
    if (below <= area.bottom())
        painter.fillRect(QRect(area.left(), below, area.width(), area.bottom() + 1 - below),
                         palette().brush(QPalette::Base));
}

// A row as painted, kept while it comes back (an owner's rows often do), for the last few screens,
// until the font or the colours change: copying a row's pixels costs less than drawing its glyphs
// again. The current row is in the active highlight whether or not the list has the focus, as a
// window's inactive highlight may be barely there; a text too long for the row is cut at its end.
const QImage& TListBox::painted(const QString& text, bool current, int width) const
{
    const qreal ratio = devicePixelRatioF();
    const QSize size(width, rowHeight());
    // The key: the text after a mark of whether the row is current.
    const QString key = (current ? QChar(u'\1') : QChar(u'\0')) + text;
    const qsizetype kept = paintedTexts_.indexOf(key);
    if (kept >= 0 && paintedRows_[kept].size() == size * ratio && paintedRows_[kept].devicePixelRatio() == ratio)
        return paintedRows_[kept];
    const QPalette& colours = palette();
    const QColor ground = colours.color(QPalette::Active, current ? QPalette::Highlight : QPalette::Base);
    const QColor ink = colours.color(QPalette::Active, current ? QPalette::HighlightedText : QPalette::Text);
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(ground);
    QPainter onImage(&image);
    onImage.setFont(font());
    onImage.setPen(ink);
    onImage.drawText(QRect(QPoint(), size).adjusted(kPadding, 0, -kPadding, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    onImage.end();
    if (kept >= 0 || paintedTexts_.size() >= kKeptRows) {
        paintedTexts_.removeAt(std::max<qsizetype>(kept, 0));
        paintedRows_.removeAt(std::max<qsizetype>(kept, 0));
    }
    paintedTexts_.append(key);
    paintedRows_.append(std::move(image));
    return paintedRows_.last();
}

void TListBox::keyPressEvent(QKeyEvent* event)
{
    if (!isListKey(*event) || count_ == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const int row = std::max(0, current_);
    switch (event->key()) {
    case Qt::Key_Up: pick(row - 1); break;
    case Qt::Key_Down: pick(row + 1); break;
    case Qt::Key_Home: pick(0); break;
    case Qt::Key_End: pick(count_ - 1); break;
    case Qt::Key_PageUp: pick(row - fullRows()); break;
    case Qt::Key_PageDown: pick(row + fullRows()); break;
    }
}

void TListBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const int row = rowAt(event->position().toPoint());
        if (row >= 0)
            pick(row);
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void TListBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
    ensureVisible(current_);
}

void TListBox::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    updateRow(current_);
    // After the list's own focus event, which Qt sends once this returns: the row is read last.
    QMetaObject::invokeMethod(this, "tellCurrent", Qt::QueuedConnection);
}

void TListBox::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        paintedTexts_.clear();
        paintedRows_.clear();
    }
}

void TListBox::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    updateRow(current_);
}
