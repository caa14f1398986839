#pragma once

#include <QAccessible>
#include <QList>
#include <QString>
#include <QTest>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

// Accessibility switched on as a screen reader's bus switches it on, and the text and caret
// events sent while a recorder lives, as an installed update handler gets them; switched off
// again with the recorder. The offscreen platform has the platform's accessibility, only off.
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

    TAccessibilityEvents()
    {
        recorder_ = this;
        previous_ = QAccessible::installUpdateHandler(&record);
        setActive(true);
    }
    ~TAccessibilityEvents()
    {
        setActive(false);
        QAccessible::installUpdateHandler(previous_);
        recorder_ = nullptr;
    }
    TAccessibilityEvents(const TAccessibilityEvents&) = delete;
    TAccessibilityEvents& operator=(const TAccessibilityEvents&) = delete;

    // The text events, and all, since the last take.
    QList<TEvent> takeTextEvents()
    {
        QList<TEvent> text;
        for (const TEvent& event : std::exchange(events_, {}))
            if (event.type == QAccessible::TextUpdated)
                text.append(event);
        return text;
    }
    QList<TEvent> take() { return std::exchange(events_, {}); }

    static void setActive(bool active)
    {
        if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
            platform->setActive(active);
    }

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
    QAccessible::UpdateHandler previous_ = nullptr;
    QList<TEvent> events_;
};

namespace QTest {
template <>
inline char* toString(const TAccessibilityEvents::TEvent& event)
{
    const auto shown = [](const QString& text) {
        return text.size() > 60 ? text.left(30) + QStringLiteral("…(%1 units)…").arg(text.size()) + text.right(30) : text;
    };
    return QTest::toString(QStringLiteral("%1 at %2: -\"%3\" +\"%4\"")
                               .arg(int(event.type))
                               .arg(event.position)
                               .arg(shown(event.removed), shown(event.inserted)));
}
}  // namespace QTest
