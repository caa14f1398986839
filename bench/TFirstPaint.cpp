// Linked into a program, ends it as soon as its first window has painted its first frame, so that
// a script can time whole processes to that frame without waiting a guessed while. Installed by a
// start-up function of the application object: the program's own main runs unchanged.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {

class TFirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!done_ && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow()) {
            done_ = true;
            // Queued: the window's children paint into the same frame, which is flushed before the
            // event loop takes the next event.
            QMetaObject::invokeMethod(this, [] {
                std::fputs("first frame\n", stdout);
                std::fflush(stdout);
                _exit(0);
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool done_ = false;
};

void watchFirstPaint()
{
    QCoreApplication::instance()->installEventFilter(new TFirstPaint);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstPaint)
