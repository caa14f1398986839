#include "TBalloon.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QToolTip>

#include <algorithm>
#include <limits>

namespace {

// Keys that only change what another key means leave the balloon.
bool isModifierOnly(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

// A tag with width="w" over `width`: width="width", and a height="h" in proportion.
QString fittedTag(QString tag, int width)
{
    static const QRegularExpression wide(QStringLiteral(R"re(\bwidth="(\d+)")re"));
    static const QRegularExpression high(QStringLiteral(R"re(\bheight="(\d+)")re"));
    const qint64 w = wide.match(tag).captured(1).toLongLong();
    if (width <= 0 || w <= width)
        return tag;
    const QRegularExpressionMatch h = high.match(tag);
    if (h.hasMatch()) {
        const qint64 tall = std::min<qint64>(h.captured(1).toLongLong(), std::numeric_limits<int>::max());
        const qint64 shown = std::max<qint64>(1, tall * width / w);
        tag.replace(h.capturedStart(), h.capturedLength(), QStringLiteral("height=\"%1\"").arg(shown));
    }
    const QRegularExpressionMatch again = wide.match(tag);
    return tag.replace(again.capturedStart(), again.capturedLength(), QStringLiteral("width=\"%1\"").arg(width));
}

}  // namespace

// Frameless as a tooltip is: a platform that frames even tool windows (the offscreen one) would
// otherwise push its frame past the screen's edges.
TBalloon::TBalloon(QWidget* owner)
    : QLabel(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::BypassGraphicsProxyWidget), owner_(owner)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    ensurePolished();
    setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    setIndent(1);
    setWordWrap(true);
    setWindowOpacity(style()->styleHint(QStyle::SH_ToolTipLabel_Opacity, nullptr, this) / 255.0);
}

void TBalloon::showAt(const QRect& anchor, const QString& text, Qt::TextFormat format, int msec)
{
    QToolTip::hideText();
    const QScreen* screen = QGuiApplication::screenAt(anchor.center());
    if (!screen)
        screen = owner_->screen();
    const QRect area = screen->availableGeometry();
    setTextFormat(format);
    setText(text);
    if (textFormat() == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text)))
        fitPictures(text, area.width());
    resize(fittedSize(area));
    place(anchor, area);
    expire_.start(msec, this);
    qApp->installEventFilter(this);
    show();
}

// A picture (an <img> with its width and height) or a table wider than `width` pixels is shown
// that wide, a picture's height in proportion: a label cuts off what is wider than itself.
QString TBalloon::picturesWithin(const QString& text, int width)
{
    static const QRegularExpression tag(QStringLiteral(R"re(<(?:img|table)\s[^>]*>)re"));
    QString fitted;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& found : tag.globalMatch(text)) {
        fitted += text.mid(done, found.capturedStart(0) - done) + fittedTag(found.captured(0), width);
        done = found.capturedEnd(0);
    }
    return fitted + text.mid(done);
}

// What the rich text's margins and cells add to a picture is known once it is laid out: the
// pictures shrink by what the balloon would be wider than the screen.
void TBalloon::fitPictures(const QString& text, int width)
{
    const int over = minimumSizeHint().width() - width;
    if (over <= 0)
        return;
    int widest = 0;
    static const QRegularExpression wide(QStringLiteral(R"re(<(?:img|table)\s[^>]*\bwidth="(\d+)")re"));
    for (const QRegularExpressionMatch& found : wide.globalMatch(text))
        widest = std::max(widest, int(std::min<qint64>(found.captured(1).toLongLong(), std::numeric_limits<int>::max())));
    setText(picturesWithin(text, widest - over));
}

// The label's own wrapping keeps lines to some 80 characters and short texts narrower; the
// screen's share bounds that for large fonts and long unbreakable words. What can't wrap, a
// picture, widens the balloon up to the screen's width.
QSize TBalloon::fittedSize(const QRect& screen)
{
    QSize size = sizeHint();
    const int widest = std::min(screen.width(), std::max(int(screen.width() * kScreenShare), minimumSizeHint().width()));
    if (size.width() > widest)
        size = QSize(widest, heightForWidth(widest));
    return size.boundedTo(screen.size());
}

void TBalloon::place(const QRect& anchor, const QRect& screen)
{
    QPoint at(anchor.left(), anchor.bottom() + 1);
    if (at.y() + height() > screen.bottom() + 1)
        at.setY(anchor.top() - height());
    at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - width())));
    at.setY(std::clamp(at.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - height())));
    move(at);
}

void TBalloon::dismiss()
{
    expire_.stop();
    qApp->removeEventFilter(this);
    hide();
}

bool TBalloon::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!isModifierOnly(static_cast<QKeyEvent*>(event)->key()))
            dismiss();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::Wheel:
        dismiss();
        break;
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        if (watched == owner_->window())
            dismiss();
        break;
    default:
        break;
    }
    return QLabel::eventFilter(watched, event);
}

void TBalloon::paintEvent(QPaintEvent* event)
{
    QStylePainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_PanelTipLabel, option);
    painter.end();
    QLabel::paintEvent(event);
}

void TBalloon::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == expire_.timerId())
        dismiss();
    else
        QLabel::timerEvent(event);
}
