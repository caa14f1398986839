/*
 * Feeds hand-made mouse events to a drag object and checks the selection that results in the
 * model. A place in the text is turned into a point by the view, and the drag, working on the same
 * model and view, turns presses and moves at such points into an anchor and a caret, which it
 * hands to a callback. The callback here writes them to the model, where marked texts (^ anchor, |
 * caret) make them comparable. The order of events matters: a double click follows a press, and
 * moves count only between press and release.
 */
#include "TMemoDrag.h"
#include "MemoMarks.h"
#include "TMemoView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

// Selecting with the mouse, with no window: a model and its view, and presses, double clicks,
// moves and releases at the places of marked texts.
class TMemoDragTest : public QObject {
    Q_OBJECT
private slots:
    void gestures_data();
    void gestures();
    void dragPastBottomScrolls();

private:
    void play(TMemoDrag& drag, const TMemoView& view, const QString& script);
};

namespace {

// The middle of the rectangle, not its edge, keeps the point clear of the neighbouring row.
QPoint pointOf(const TMemoView& view, TMemoPos pos) { return view.rectAt(pos).center(); }

void send(TMemoDrag& drag, QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // As in Qt's own events, the button just released no longer counts as held, and a move names
    // no button of its own but only the held one.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    const QMouseEvent event(type, point, point, type == QEvent::MouseMove ? Qt::NoButton : button, held, modifiers);
    switch (type) {
    case QEvent::MouseButtonPress: drag.press(&event); break;
    case QEvent::MouseButtonDblClick: drag.doubleClick(&event); break;
    case QEvent::MouseMove: drag.move(&event); break;
    default: drag.release(&event); break;
    }
}

}  // namespace

// A script of blank-separated steps "kind:line,column": press, shift (a press with Shift), double
// (Qt's double click after a press), move (with the left button held), release; "right" presses
// the right button.
void TMemoDragTest::play(TMemoDrag& drag, const TMemoView& view, const QString& script)
{
    for (const QString& step : script.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = step.split(u':');
        const QStringList place = parts.value(1).split(u',');
        const QPoint point = pointOf(view, TMemoPos{TCount(place.value(0).toInt()), place.value(1).toInt()});
        const QString& kind = parts[0];
        if (kind == "press" || kind == "shift")
            send(drag, QEvent::MouseButtonPress, point, Qt::LeftButton,
                 kind == "shift" ? Qt::ShiftModifier : Qt::NoModifier);
        else if (kind == "right")
            send(drag, QEvent::MouseButtonPress, point, Qt::RightButton, Qt::NoModifier);
        else if (kind == "double")
            send(drag, QEvent::MouseButtonDblClick, point, Qt::LeftButton, Qt::NoModifier);
        else if (kind == "move")
            send(drag, QEvent::MouseMove, point, Qt::LeftButton, Qt::NoModifier);
        else
            send(drag, QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoModifier);
    }
}

void TMemoDragTest::gestures_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("after");

    const QString start = QStringLiteral("ei|ns zwei drei\nvier fünf\nsechs");
    QTest::newRow("press places the caret") << start << "press:1,6"
                                            << "eins zwei drei\nvier f|ünf\nsechs";
    QTest::newRow("shift press extends") << start << "shift:1,6"
                                         << "ei^ns zwei drei\nvier f|ünf\nsechs";
    QTest::newRow("another button selects nothing") << start << "right:1,6" << start;
    QTest::newRow("drag by characters") << start << "press:0,5 move:1,2 release:1,2"
                                        << "eins ^zwei drei\nvi|er fünf\nsechs";
    QTest::newRow("drag back by characters") << start << "press:1,2 move:0,5"
                                             << "eins |zwei drei\nvi^er fünf\nsechs";
    QTest::newRow("double click selects a word") << start << "press:1,6 double:1,6"
                                                 << "eins zwei drei\nvier ^fünf|\nsechs";
    // The double click takes "zwei", columns 5 to 9. The move into "vier" at column 2 rounds the
    // caret up to that word's end, column 4.
    QTest::newRow("drag by words") << start << "press:0,6 double:0,6 move:1,2"
                                   << "eins ^zwei drei\nvier| fünf\nsechs";
    // Going back before the first word turns the anchor round from its start to its end, column 9,
    // so that "fünf" stays selected whole.
    QTest::newRow("drag back by words keeps the first word") << start << "press:1,6 double:1,6 move:0,6"
                                                             << "eins |zwei drei\nvier fünf^\nsechs";
    QTest::newRow("third click selects the line") << start << "press:1,6 double:1,6 press:1,6"
                                                  << "eins zwei drei\n^vier fünf|\nsechs";
    QTest::newRow("drag by lines") << start << "press:0,1 double:0,1 press:0,1 move:1,1"
                                   << "^eins zwei drei\nvier fünf|\nsechs";
    QTest::newRow("moves after the release select nothing") << start << "press:0,5 release:0,5 move:1,2"
                                                            << "eins |zwei drei\nvier fünf\nsechs";
}

void TMemoDragTest::gestures()
{
    QFETCH(QString, before);
    QFETCH(QString, script);
    QFETCH(QString, after);
    TMemoModel model;
    setMarked(model, before);
    TMemoView view(model);
    view.setSize(QSize(400, 300));
    // The drag doesn't have to write to the model itself; the callback decides what happens with a
    // new selection.
    TMemoDrag drag(model, view, [&](TMemoPos anchor, TMemoPos caret) { model.setSelection(anchor, caret); });
    play(drag, view, script);
    QCOMPARE(marked(model), after);
}

// Held past the bottom, the view scrolls on a row at a time and the selection follows it; the
// release stops it.
void TMemoDragTest::dragPastBottomScrolls()
{
    TMemoModel model;
    model.setPlainText(QString("zeile\n").repeated(200));
    TMemoView view(model);
    view.setSize(QSize(200, 100));
    TMemoDrag drag(model, view, [&](TMemoPos anchor, TMemoPos caret) { model.setSelection(anchor, caret); });
    const QPoint below(10, view.size().height() + 10);
    send(drag, QEvent::MouseButtonPress, pointOf(view, TMemoPos{0, 1}), Qt::LeftButton, Qt::NoModifier);
    // A single move is sent. The scrolling that follows has to go on by itself while QTRY_VERIFY
    // runs the event loop, as a mouse held still sends no more events.
    send(drag, QEvent::MouseMove, below, Qt::LeftButton, Qt::NoModifier);
    QTRY_VERIFY(view.topRow().line > 3);
    QCOMPARE(model.anchor(), (TMemoPos{0, 1}));
    QVERIFY(model.caret().line >= view.topRow().line);
    send(drag, QEvent::MouseButtonRelease, below, Qt::LeftButton, Qt::NoModifier);
    const TCount scrolled = view.topRow().line;
    // Time enough for a scroll still running to show: the same top line afterwards means that the
    // release ended it.
    QTest::qWait(200);
    QCOMPARE(view.topRow().line, scrolled);
}

QTEST_MAIN(TMemoDragTest)
#include "TMemoDragTest.moc"
