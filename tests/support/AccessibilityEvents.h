#pragma once

#include <QAccessible>
#include <QList>
#include <QString>
#include <QTest>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

// Accessibility switched on as a screen reader's bus switches it on, every event going to
// `handler`, while this lives; then off again. The offscreen platform has the platform's
// accessibility, only off.
class TAccessibilityOn {
public:
    explicit TAccessibilityOn(QAccessible::UpdateHandler handler)
        : previous_(QAccessible::installUpdateHandler(handler))
    {
        setActive(true);
    }
    ~TAccessibilityOn()
    {
        setActive(false);
        QAccessible::installUpdateHandler(previous_);
    }
    TAccessibilityOn(const TAccessibilityOn&) = delete;
    TAccessibilityOn& operator=(const TAccessibilityOn&) = delete;

private:
    static void setActive(bool active)
    {
        if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
            platform->setActive(active);
    }

    QAccessible::UpdateHandler previous_;
};

// The text and caret events sent while a recorder lives, accessibility on.
class TAccessibilityEvents {
public:
    // A text event's change, or a caret event's place as `position`.
    struct TEvent {
        QAccessible::Event type;
        int position = 0;
        QString removed;
        QString inserted;

        friend bool operator==(const TEvent&, const TEvent&) = default;
    };

    TAccessibilityEvents() { recorder_ = this; }
    ~TAccessibilityEvents() { recorder_ = nullptr; }
    TAccessibilityEvents(const TAccessibilityEvents&) = delete;
    TAccessibilityEvents& operator=(const TAccessibilityEvents&) = delete;

    // The events since the last take.
    QList<TEvent> take() { return std::exchange(events_, {}); }

private:
    static void record(QAccessibleEvent* event)
    {
        if (event->type() == QAccessible::TextUpdated) {
            const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
            recorder_->events_.append(
                {event->type(), update->changePosition(), update->textRemoved(), update->textInserted()});
        } else if (event->type() == QAccessible::TextCaretMoved) {
            recorder_->events_.append(
                {event->type(), static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition(), {}, {}});
        }
    }

    static inline TAccessibilityEvents* recorder_ = nullptr;
    QList<TEvent> events_;
    TAccessibilityOn on_{&record};
};

namespace QTest {
template <>
inline char* toString(const TAccessibilityEvents::TEvent& event)
{
    const auto shown = [](const QString& text) {
        return text.size() > 60 ? text.left(30) + QStringLiteral("…(%1 units)…").arg(text.size()) + text.right(30)
                                : text;
    };
    return QTest::toString(QStringLiteral("%1 at %2: -\"%3\" +\"%4\"")
                               .arg(int(event.type))
                               .arg(event.position)
                               .arg(shown(event.removed), shown(event.inserted)));
}
}  // namespace QTest
