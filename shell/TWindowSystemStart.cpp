/*
 * Puts its own Qt message handler in place while the application object is constructed. Ordinary
 * messages are queued in the static state below, while a fatal one prints the German text and ends
 * the process. Once the start is over, the earlier handler is reinstated and the queue replayed
 * through it.
 */
#include "TWindowSystemStart.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QMessageLogContext>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// A message Qt gave while the window system opened, kept with what its handler needs.
struct THeldMessage {
    QtMsgType type;
    // The message context only points at its strings, so they are copied to outlast the handler
    // call.
    QByteArray file, function, category;
    int line;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
bool holding = false;
QList<THeldMessage> heldMessages;

// What the program needs, in German, with what it found.
QByteArray noDisplayMessage()
{
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    QByteArray message = "morandel: Morandel ist ein Programm mit Fenster und braucht eine grafische Anzeige "
                         "(X11 oder Wayland), konnte aber keine öffnen.\n";
    // With only DISPLAY=:0 set, the join yields "DISPLAY=:0 " and trimming drops the blank left by
    // the empty entry.
    if (display.isEmpty() && wayland.isEmpty())
        message += "Weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt. Ohne Bildschirm gibt ihm "
                   "„xvfb-run morandel“ eine virtuelle Anzeige.\n";
    else
        message += "Die Anzeige (" + QByteArrayList{display.isEmpty() ? "" : "DISPLAY=" + display,
                                                    wayland.isEmpty() ? "" : "WAYLAND_DISPLAY=" + wayland}
                                         .join(' ').trimmed()
            + ") ist nicht erreichbar, oder Qts Plattform-Plugin für sie fehlt.\n";
    return message;
}

// A fatal message while the window system opens can only mean it could not: Qt would abort.
void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        const QByteArray message = noDisplayMessage();
        std::fwrite(message.constData(), 1, size_t(message.size()), stderr);
        std::fflush(stderr);
        // Returning would let Qt abort. _Exit runs no destructors, so the queued messages are not
        // replayed after the German text; it need not flush streams either, hence the flush above.
        std::_Exit(1);
    }
    heldMessages.append({type, context.file, context.function, context.category, context.line, text});
}

}  // namespace

TWindowSystemStart::TWindowSystemStart()
{
    Q_ASSERT(!holding);
    holding = true;
    previousHandler = qInstallMessageHandler(holdMessage);
}

TWindowSystemStart::~TWindowSystemStart()
{
    succeeded();
}

void TWindowSystemStart::succeeded()
{
    if (!holding)
        return;
    // Cleared so that the destructor's call, after an explicit one, returns early.
    holding = false;
    // Restored before the replay, since holdMessage would otherwise queue the same messages again.
    qInstallMessageHandler(previousHandler);
    for (const THeldMessage& held : std::exchange(heldMessages, {})) {
        const QMessageLogContext context(held.file.constData(), held.line, held.function.constData(),
                                         held.category.constData());
        qt_message_output(held.type, context, held.text);
    }
}
