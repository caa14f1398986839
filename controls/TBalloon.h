#pragma once

#include <QBasicTimer>
#include <QLabel>

// A note beside a place in a widget, as a Windows edit shows a balloon at its caret: it stays
// until the user presses a key or a mouse button, turns the wheel, or the widget's window is
// left, or its time is up. Unlike a tooltip it is not tied to the pointer, so the pointer passing
// over or under it leaves it shown. Its text wraps to a readable width within the screen; a
// picture in it is shown whole, smaller where the screen is narrower. It looks as the platform's
// tooltips do.
class TBalloon : public QLabel {
    Q_OBJECT
public:
    // The balloon belongs to owner's window; it goes with owner.
    explicit TBalloon(QWidget* owner);

    // Shows text, read as format says, for msec: below anchor (global), from its left edge, or
    // above it where the screen has no room below; always within the screen.
    void showAt(const QRect& anchor, const QString& text, Qt::TextFormat format, int msec);
    // Hides it now; also what any of the user's presses does.
    void dismiss();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // The widest a balloon grows: a share of the screen, so that the text reads in lines of a
    // comfortable length and the balloon keeps beside its place.
    static constexpr double kScreenShare = 0.5;

    static QString picturesWithin(const QString& text, int width);
    void fitPictures(const QString& text, int width);
    QSize fittedSize(const QRect& screen);
    void place(const QRect& anchor, const QRect& screen);

    QWidget* owner_;
    QBasicTimer expire_;
};
