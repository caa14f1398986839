#pragma once

#include <QWidget>

// Says a short text to a screen reader at once, as a desktop notification would: an invisible
// widget whose accessible role is Notification and whose name is the text, shown anew with each
// text, so that screen readers that read a notification when it shows (Orca does) say it. It
// paints nothing and takes no input; it is for outcomes a sighted user sees appear elsewhere (a
// count, a message, a balloon) while the keyboard focus stays where it was. Its window hidden, it
// hides too, so that showing the window again says nothing old. Precondition: its parent stays in
// the window it is in when made.
class TAnnouncer : public QWidget {
    Q_OBJECT
public:
    explicit TAnnouncer(QWidget* parent);

    void say(const QString& text);
    // Says the text through the announcer of the widget's window, made there on first use.
    static void sayIn(QWidget* widget, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
