#include "Announcements.h"
#include "KeySchemes.h"
#include "TApplication.h"
#include "TMemo.h"
#include "TSpinEdit.h"
#include "TTowerPicture.h"
#include "TTowersHandPanel.h"
#include "TTowersLink.h"
#include "TTowersView.h"
#include "TTowersWindow.h"
#include "TTowersWords.h"
#include "Tower.h"
#include "TowersSeen.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

Q_DECLARE_METATYPE(TCount)

namespace {

// The towers' disc lists, as the learner's position has them.
QString towersOf(const TTowersHandPanel* hand) { return QString::fromStdString(hand->hand().game().position().text()); }

// The tower over which a disc hangs above every stack: the lifted one (0: none). The row runs
// through the pegs' tops, which no stack of the picture reaches.
int liftedOver(const QImage& picture)
{
    const int y = int(4 * picture.devicePixelRatio());
    for (int x = 0; x < picture.width(); ++x) {
        if (isDisc(picture.pixel(x, y)) || picture.pixel(x, y) == TowerColours::mark.rgb())
            return 1 + 3 * x / picture.width();
    }
    return 0;
}

// The middle of a tower's column on the picture, in the widget's own coordinates.
QPoint towerPoint(const TTowersView* view, int tower)
{
    return QPoint(view->width() * (2 * tower - 1) / 6, view->height() / 2);
}

}  // namespace

// Playing by hand in the real towers' window beside the form: the toggle, the keys wherever the
// focus is, the mouse on the picture, the lifted disc shown, the words and what is said; the box
// untouched. The suite runs at 1x and on a screen of twice the pixel density.
class TTowersHandWindowTest : public QObject {
    Q_OBJECT
public:
    explicit TTowersHandWindowTest(TApplication& application) : application_(application) {}

private slots:
    void init();

    void keysWhereverTheFocusIs_data();
    void keysWhereverTheFocusIs();
    void mouseOnThePicture_data();
    void mouseOnThePicture();
    void escPutsBackThenCloses();
    void undoAndRedoKeys_data();
    void undoAndRedoKeys();
    void tipSaysTheWayOn();
    void offReturnsToTheRun();
    void theBoxIsNeverChanged();
    void newRunEndsTheGame();
    void eachChangeSaidOnce();

private:
    // A run of `discs` discs, the towers' window open at move `move`.
    TTowersWindow* openAt(int discs, TCount move);
    // The same, playing by hand.
    TTowersWindow* playFrom(int discs, TCount move);

    TApplication& application_;
};

void TTowersHandWindowTest::init()
{
    application_.createForm();
    Zorvak->show();
    QVERIFY(QTest::qWaitForWindowActive(Zorvak));
}

TTowersWindow* TTowersHandWindowTest::openAt(int discs, TCount move)
{
    Zorvak->SpinEditS->setValue(discs);
    Zorvak->StartClick();
    Zorvak->findChild<TTowersLink*>()->openWindow();
    auto* window = Zorvak->findChild<TTowersWindow*>();
    if (!window || !QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
        return nullptr;
    window->showMove(move);
    return window;
}

TTowersWindow* TTowersHandWindowTest::playFrom(int discs, TCount move)
{
    TTowersWindow* window = openAt(discs, move);
    if (!window)
        return nullptr;
    QTest::mouseClick(window->hand()->toggle(), Qt::LeftButton);
    return window->hand()->on() ? window : nullptr;
}

// clang-format off
void TTowersHandWindowTest::keysWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("towers");
    QTest::newRow("on the picture") << "view" << "Turm 1: 3, 2; Turm 2: leer; Turm 3: 1";
    QTest::newRow("on the toggle") << "toggle" << "Turm 1: 3, 2; Turm 2: leer; Turm 3: 1";
    QTest::newRow("on the hint") << "tip" << "Turm 1: 3, 2; Turm 2: leer; Turm 3: 1";
    QTest::newRow("on the keypad") << "keypad" << "Turm 1: 3, 2; Turm 2: leer; Turm 3: 1";
}
// clang-format on

// Keys 1 and 3 move disc 1 from the start, wherever the focus is; the run's controls, the move
// field with them, rest while playing by hand.
void TTowersHandWindowTest::keysWhereverTheFocusIs()
{
    QFETCH(QString, focus);
    QFETCH(QString, towers);
    TTowersWindow* window = playFrom(3, 0);
    QVERIFY(window);
    TTowersHandPanel* hand = window->hand();
    QWidget* target = focus == "view" || focus == "keypad" ? static_cast<QWidget*>(window->view())
        : focus == "toggle"                                ? static_cast<QWidget*>(hand->toggle())
                                                           : static_cast<QWidget*>(hand->tip());
    QVERIFY(!window->field()->isEnabled());
    QVERIFY(!window->speed()->isEnabled());
    target->setFocus();
    QVERIFY(QTest::qWaitFor([target] { return target->hasFocus(); }));
    const Qt::KeyboardModifiers keypad = focus == "keypad" ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(target, Qt::Key_1, keypad);
    QTest::keyClick(target, Qt::Key_3, keypad);
    QCOMPARE(towersOf(hand), towers);
}

// clang-format off
void TTowersHandWindowTest::mouseOnThePicture_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("lifted");
    QTest::addColumn<QString>("towers");
    QTest::newRow("pressed on 1, released on 3") << "p1 r3" << 0 << "Turm 1: 3, 2; Turm 2: leer; Turm 3: 1";
    QTest::newRow("a click on 1 lifts its disc") << "p1 r1" << 1 << "Turm 1: 3, 2, 1; Turm 2: leer; Turm 3: leer";
    QTest::newRow("a click on 1, then on 2") << "p1 r1 p2 r2" << 0 << "Turm 1: 3, 2; Turm 2: 1; Turm 3: leer";
    QTest::newRow("a click on 1, then on 1 again") << "p1 r1 p1 r1" << 0 << "Turm 1: 3, 2, 1; Turm 2: leer; Turm 3: leer";
    QTest::newRow("disc 2 pressed onto disc 1, refused") << "p1 r3 p1 r3" << 0 << "Turm 1: 3, 2; Turm 2: leer; Turm 3: 1";
    QTest::newRow("a click on 1 after a move lifts disc 2") << "p1 r3 p1 r1" << 1 << "Turm 1: 3, 2; Turm 2: leer; Turm 3: 1";
}
// clang-format on

// Press and release over the towers' columns; the lifted disc shows above its tower in red.
void TTowersHandWindowTest::mouseOnThePicture()
{
    QFETCH(QString, gesture);
    QFETCH(int, lifted);
    QFETCH(QString, towers);
    TTowersWindow* window = playFrom(3, 0);
    QVERIFY(window);
    TTowersView* view = window->view();
    QVERIFY(liftedOver(view->grab().toImage()) == 0);
    for (const QString& step : gesture.split(u' ')) {
        const QPoint at = towerPoint(view, step.back().digitValue());
        if (step.startsWith(u'p'))
            QTest::mousePress(view, Qt::LeftButton, {}, at);
        else
            QTest::mouseRelease(view, Qt::LeftButton, {}, at);
    }
    QCOMPARE(towersOf(window->hand()), towers);
    QCOMPARE(window->hand()->hand().picked(), lifted);
    const QImage picture = view->grab().toImage();
    QCOMPARE(picture.devicePixelRatio(), view->devicePixelRatioF());
    QCOMPARE(liftedOver(picture), lifted);
}

// Esc puts a lifted disc back and says so; with none lifted it closes the window, as ever.
void TTowersHandWindowTest::escPutsBackThenCloses()
{
    TTowersWindow* window = playFrom(3, 0);
    QVERIFY(window);
    QTest::keyClick(window->view(), Qt::Key_2);
    QTest::keyClick(window->view(), Qt::Key_1);
    QCOMPARE(window->hand()->hand().picked(), 1);
    QTest::keyClick(window->view(), Qt::Key_Escape);
    QCOMPARE(window->hand()->hand().picked(), 0);
    QVERIFY(window->isVisible());
    QCOMPARE(towersOf(window->hand()), "Turm 1: 3, 2, 1; Turm 2: leer; Turm 3: leer");
    QTest::keyClick(window->view(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
}

// clang-format off
void TTowersHandWindowTest::undoAndRedoKeys_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<QKeySequence>("undo");
    QTest::addColumn<QKeySequence>("redo");
    const int windows = QPlatformTheme::WindowsKeyboardScheme;
    const int kde = QPlatformTheme::KdeKeyboardScheme;
    const QKeySequence ctrlZ(Qt::CTRL | Qt::Key_Z);
    QTest::newRow("Windows: Strg+Z, Strg+Y") << windows << ctrlZ << QKeySequence(Qt::CTRL | Qt::Key_Y);
    QTest::newRow("KDE's own: Strg+Umschalt+Z") << kde << ctrlZ << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QTest::newRow("KDE: Strg+Y as well") << kde << ctrlZ << QKeySequence(Qt::CTRL | Qt::Key_Y);
}
// clang-format on

// Under a platform's key scheme (the window made while it holds): its own undo and redo keys
// and Strg+Z, Strg+Y.
void TTowersHandWindowTest::undoAndRedoKeys()
{
    QFETCH(int, scheme);
    QFETCH(QKeySequence, undo);
    QFETCH(QKeySequence, redo);
    const TSchemeInUse inUse(scheme);
    TTowersWindow* window = playFrom(3, 0);
    QVERIFY(window);
    QWidget* view = window->view();
    for (Qt::Key key : {Qt::Key_1, Qt::Key_3, Qt::Key_1, Qt::Key_2})
        QTest::keyClick(view, key);
    QCOMPARE(window->hand()->hand().game().made(), 2u);
    QTest::keySequence(view, undo);
    QTest::keySequence(view, undo);
    QCOMPARE(towersOf(window->hand()), "Turm 1: 3, 2, 1; Turm 2: leer; Turm 3: leer");
    QTest::keySequence(view, redo);
    QCOMPARE(towersOf(window->hand()), "Turm 1: 3, 2; Turm 2: leer; Turm 3: 1");
    QVERIFY2(window->words().contains("Eigene Züge: 1"), qPrintable(window->words()));
}

// "Tipp" (Alt+I) from a position off the run's way: the next move and the moves left, in the words
// and the picture's description.
void TTowersHandWindowTest::tipSaysTheWayOn()
{
    TTowersWindow* window = playFrom(100, TCount(1) << 99);
    QVERIFY(window);
    QTest::keyClick(window->view(), Qt::Key_3);
    QTest::keyClick(window->view(), Qt::Key_1);
    // A button's mnemonic clicks it as a short press: a moment later.
    QTest::keyClick(window->view(), Qt::Key_I, Qt::AltModifier);
    QTRY_VERIFY2(window->words().contains("Tipp: Scheibe 100 von Turm 1 nach Turm 3\n"
                                          "Kürzeste Lösung von hier: 633.825.300.114.114.700.748.351.602.688 Züge"),
                 qPrintable(window->words()));
    QCOMPARE(window->view()->accessibleDescription(), window->words());
}

// Off, the window shows the run at the move the list is at, and its own words; the steps work
// again. While on, they leave the learner's towers alone, and so does the list's caret.
void TTowersHandWindowTest::offReturnsToTheRun()
{
    TTowersWindow* window = playFrom(4, 5);
    QVERIFY(window);
    QVERIFY(window->words().startsWith("Selbst spielen ab Zug 5: die Türme folgen der Ausgabe nicht mehr."));
    QTest::keyClick(window->view(), Qt::Key_3);
    QTest::keyClick(window->view(), Qt::Key_2);
    QTest::keyClick(window->view(), Qt::Key_Right);
    QTest::keyClick(window->view(), Qt::Key_End);
    QCOMPARE(window->shownMove(), TCount(5));
    QVERIFY(window->view()->hand());
    QCOMPARE(window->hand()->hand().game().made(), 1u);
    QVERIFY(!window->findChild<TTowersWords*>()->isVisible());
    window->showMove(9);
    QVERIFY(window->view()->hand());
    QCOMPARE(towersOf(window->hand()), "Turm 1: 4, 1; Turm 2: 3, 2; Turm 3: leer");
    // An edit of the list meanwhile leaves the picture's description the game's.
    window->setFollowing(false);
    QCOMPARE(window->view()->accessibleDescription(), window->words());
    window->setFollowing(true);
    QTest::keyClick(window->view(), Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(!window->hand()->on());
    QVERIFY(!window->view()->hand());
    QCOMPARE(window->view()->towers()->move(), TCount(9));
    QVERIFY2(window->words().startsWith("Zug 9 von 15"), qPrintable(window->words()));
    QVERIFY(window->findChild<TTowersWords*>()->isVisible());
    QTest::keyClick(window->view(), Qt::Key_Right);
    QCOMPARE(window->shownMove(), TCount(10));
    QTest::keyClick(window->view(), Qt::Key_1);
    QVERIFY(!window->hand()->on());
}

// Playing by hand never moves the box's caret nor changes its text; the window tells it nothing.
void TTowersHandWindowTest::theBoxIsNeverChanged()
{
    TTowersWindow* window = playFrom(4, 3);
    QVERIFY(window);
    QSignalSpy moved(window, &TTowersWindow::moved);
    const TMemoPos caret = Zorvak->Ausgabe->model().caret();
    const quint64 version = Zorvak->Ausgabe->model().version();
    for (Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_1})
        QTest::keyClick(window->view(), key);
    QTest::keySequence(window->view(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QTest::keySequence(window->view(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(moved.count(), 0);
    QCOMPARE(Zorvak->Ausgabe->model().caret(), caret);
    QCOMPARE(Zorvak->Ausgabe->model().version(), version);
    QVERIFY(!Zorvak->Ausgabe->model().canUndo());
}

// A new run in the form ends the game: the window shows the run's start.
void TTowersHandWindowTest::newRunEndsTheGame()
{
    TTowersWindow* window = playFrom(4, 3);
    QVERIFY(window);
    Zorvak->SpinEditS->setValue(5);
    Zorvak->StartClick();
    QVERIFY(!window->hand()->on());
    QVERIFY(!window->view()->hand());
    QCOMPARE(window->view()->towers()->discs(), 5);
    QVERIFY(!window->hand()->toggle()->isChecked());
}

// Each change is said once, briefly: the start, a pick, a move, a refusal, the hint, the goal.
void TTowersHandWindowTest::eachChangeSaidOnce()
{
    TTowersWindow* window = openAt(1, 0);
    QVERIFY(window);
    TAnnouncements announcements;
    QWidget* view = window->view();
    QTest::keyClick(view, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(window->hand()->on());
    QTest::keyClick(view, Qt::Key_2);
    QTest::keyClick(view, Qt::Key_1);
    QTest::keyClick(view, Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(announcements.said().size(), 4);
    QTest::keyClick(view, Qt::Key_3);
    QCOMPARE(announcements.said(),
             (QStringList{
                 "Selbst spielen ab Zug 0; Tasten 1, 2, 3 nehmen und legen",
                 "Auf Turm 2 liegt keine Scheibe, sie kann nicht genommen werden.", "Scheibe 1 von Turm 1 aufgenommen",
                 "Tipp: Scheibe 1 von Turm 1 nach Turm 3; Kürzeste Lösung von hier: 1 Zug",
                 "Scheibe 1 von Turm 1 nach Turm 3; eigene Züge: 1. Geschafft: 1 Zug (kürzeste Lösung: 1 Zug)"}));
}

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    TTowersHandWindowTest test(application);
    return QTest::qExec(&test, argc, argv);
}

#include "TTowersHandWindowTest.moc"
