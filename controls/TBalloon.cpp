#include "TBalloon.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QToolTip>

#include <algorithm>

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

}  // namespace

TBalloon::TBalloon(QWidget* owner) : QLabel(owner, Qt::ToolTip | Qt::BypassGraphicsProxyWidget), owner_(owner)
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
    setTextFormat(format);
    setText(text);
    const QScreen* screen = QGuiApplication::screenAt(anchor.center());
    if (!screen)
        screen = owner_->screen();
    const QRect area = screen->availableGeometry();
    resize(fittedSize(area));
    place(anchor, area);
    expire_.start(msec, this);
    qApp->installEventFilter(this);
    show();
}

// The label's own wrapping keeps lines to some 80 characters and short texts narrower; the
// screen's share bounds that for large fonts and long unbreakable words.
QSize TBalloon::fittedSize(const QRect& screen)
{
    QSize size = sizeHint();
    const int widest = int(screen.width() * kScreenShare);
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
