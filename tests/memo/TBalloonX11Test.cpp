#include "MemoTestSupport.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QToolTip>

// On a real X server, where a window appearing under the pointer tells the windows beneath that
// the pointer left them: the box's note at the caret shows whatever the pointer and the hover
// tooltip did before.
class TBalloonX11Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void caretLineAfterTheHoverTooltip();
};

namespace {

// The note on screen that says which line the caret is on, whichever window shows it.
QString shownNote()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* label = qobject_cast<QLabel*>(window);
        if (label && label->isVisible() && label->windowType() == Qt::ToolTip
            && label->text().contains(QLatin1String("Zeile 1 von")))
            return label->text();
    }
    return QString();
}

}  // namespace

void TBalloonX11Test::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (the test runs under xvfb-run)");
}

// 100 discs, the pointer from outside onto the box, the hover tooltip, Escape, then Ctrl+I: the
// note comes to lie under the pointer.
void TBalloonX11Test::caretLineAfterTheHoverTooltip()
{
    TMemo memo;
    listMoves(memo, 100);
    memo.move(100, 100);
    showFocused(memo);
    QCursor::setPos(memo.geometry().bottomRight() + QPoint(200, 200));
    QTest::qWait(300);
    // Onto a row a little below the caret's, where the note at the caret comes to lie.
    const QRect caret = memo.view().caretRect();
    QCursor::setPos(memo.viewport()->mapToGlobal(caret.bottomLeft() + QPoint(100, 30)));
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 5000);
    QTest::qWait(500);  // as long as a person takes to read it
    QTest::keyClick(&memo, Qt::Key_Escape);
    QTest::qWait(300);
    QTest::keyClick(&memo, Qt::Key_I, Qt::ControlModifier);
    // Longer than a tooltip takes to go once the pointer has left its place.
    QTest::qWait(1000);
    QVERIFY(!shownNote().isEmpty());
}

QTEST_MAIN(TBalloonX11Test)
#include "TBalloonX11Test.moc"
