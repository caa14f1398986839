#include "TTowersWindow.h"
#include "Announcements.h"
#include "MoveList.h"
#include "OnScreen.h"
#include "ReadableColour.h"
#include "TApplication.h"
#include "TButton.h"
#include "TCallsPanel.h"
#include "TLineNumber.h"
#include "TListBox.h"
#include "TMemo.h"
#include "TMemoOutput.h"
#include "TSpinEdit.h"
#include "TTowerPicture.h"
#include "TTowersLink.h"
#include "TTowersView.h"
#include "TTowersWords.h"
#include "Tower.h"
#include "TowersByBits.h"
#include "TowersSeen.h"
#include "UnshapedText.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QTest>

Q_DECLARE_METATYPE(TCount)

namespace {

const TCount kMiddle100 = TCount(1) << 99;

QString grouped(TCount value) { return QString::fromStdString(countText(value)); }

// What the window says of move k of n discs, worked out from k's bits.
QString expectedWords(int discs, TCount move)
{
    const std::vector<int> after = towersByBits(discs, move);
    const int disc = movedDisc(discs, move);
    const QString made = disc == 0 ? QStringLiteral("Ausgangsstellung")
                                   : QStringLiteral("Scheibe %1 von Turm %2 nach Turm %3")
                                         .arg(disc)
                                         .arg(towersByBits(discs, move - 1)[disc - 1])
                                         .arg(after[disc - 1]);
    return QStringLiteral("Zug %1 von %2\n%3\n%4")
        .arg(grouped(move), grouped(TTowerState::movesOf(discs)), made, QString::fromStdString(towersText(after)));
}

// The view drawn into an image of that pixel ratio.
QImage rendered(TTowersView* view, qreal ratio)
{
    QImage image(view->size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::gray);
    view->render(&image);
    return image;
}

// The rows of region that hold light pixels (the label's white, not the pegs' yellow), from the
// first to the last.
int inkHeight(const QImage& image, const QRect& region)
{
    int top = -1, bottom = -1;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::min({pixel.red(), pixel.green(), pixel.blue()}) > 128) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

// How tall the digit 1 is in that font at that pixel ratio, in device pixels.
int digitHeight(const QFont& font, qreal ratio)
{
    QImage image(QSize(100, 100) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 100, 100), Qt::AlignCenter, QStringLiteral("1"));
    painter.end();
    return inkHeight(image, image.rect());
}

}  // namespace

// The towers' window beside the program's own window: what it shows, its keys, and how it follows
// the output box. Each case gets a new `Zorvak`, shown and active.
class TTowersWindowTest : public QObject {
    Q_OBJECT
public:
    explicit TTowersWindowTest(TApplication& application) : application_(application) {}

private slots:
    void init();

    void wordsAndPicture_data();
    void wordsAndPicture();
    void stepsStopAtTheEnds_data();
    void stepsStopAtTheEnds();
    void keys_data();
    void keys();
    void tabOrder();
    void mnemonics_data();
    void mnemonics();
    void openedFromTheBox();
    void openedFromAnywhereInTheForm_data();
    void openedFromAnywhereInTheForm();
    void noRunYet();
    void boxToView();
    void viewToBox();
    void editUnlinksUndoLinks();
    void editedBeforeFirstOpened();
    void otherLinesUnlink();
    void newRunStartsAtMoveZero();
    void opensBesideTheForm_data();
    void opensBesideTheForm();
    void otherTextBeforeARunIsNoRun_data();
    void otherTextBeforeARunIsNoRun();
    void stepsAfterAnEditLeaveTheCaret();
    void typingInTheFieldIsKept_data();
    void typingInTheFieldIsKept();
    void refusalGoesWithAGoodNumber_data();
    void refusalGoesWithAGoodNumber();
    void movesOfARun_data();
    void movesOfARun();
    void refusedMove_data();
    void refusedMove();
    void refusalGoes_data();
    void refusalGoes();
    void stepsAreSaid();
    void playingReachesTheEnd();
    void closingStopsPlaying();
    void playingSaysWhereOnceASecond();
    void towerNumbersAsTallAsText_data();
    void towerNumbersAsTallAsText();
    void focusFrameStandsOut_data();
    void focusFrameStandsOut();
    void reopenedSaysNothingOld();
    void speedSaidInWords();
    void orderOfDiscsSaidOnce();
    void playingShowsOneMoveEverywhere_data();
    void playingShowsOneMoveEverywhere();
    void framesOfPlayPaintWhatChanged_data();
    void framesOfPlayPaintWhatChanged();
    void fieldLaysOutMovesUnshapedTypingShaped();

    void callsLeadWindowAndBox();
    void callsAndMarksFollowPlaying();

private:
    void runWith(int discs);
    // Ctrl+T in the box: the window, active.
    TTowersWindow* openTowers();
    void jumpTo(TTowersWindow* window, const QString& typed);
    TCount caretLine() const { return Zorvak->Ausgabe->model().caret().line; }

    TApplication& application_;
};

void TTowersWindowTest::init()
{
    application_.createForm();
    Zorvak->show();
    QVERIFY(QTest::qWaitForWindowActive(Zorvak));
}

void TTowersWindowTest::runWith(int discs)
{
    Zorvak->SpinEditS->setFocus();
    Zorvak->SpinEditS->selectAll();
    QTest::keyClicks(Zorvak->SpinEditS, QString::number(discs));
    QTest::mouseClick(Zorvak->Start, Qt::LeftButton);
}

TTowersWindow* TTowersWindowTest::openTowers()
{
    Zorvak->Ausgabe->setFocus();
    QTest::keyClick(Zorvak->Ausgabe, Qt::Key_T, Qt::ControlModifier);
    auto* window = Zorvak->findChild<TTowersWindow*>();
    // A window over its parent counts as active with it: wait until it is the active one itself.
    if (window && !QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
        return nullptr;
    return window;
}

void TTowersWindowTest::jumpTo(TTowersWindow* window, const QString& typed)
{
    window->field()->setFocus();
    window->field()->selectAll();
    QTest::keyClicks(window->field(), typed);
    QTest::keyClick(window->field(), Qt::Key_Return);
}

void TTowersWindowTest::wordsAndPicture_data()
{
    QTest::addColumn<int>("discs");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<TCount>("move");
    QTest::newRow("4 discs, the start") << 4 << QString() << TCount(0);
    QTest::newRow("4 discs, the start typed") << 4 << "0" << TCount(0);
    QTest::newRow("4 discs, move 1") << 4 << "1" << TCount(1);
    QTest::newRow("4 discs, the middle") << 4 << "2^3" << TCount(8);
    QTest::newRow("4 discs, the last") << 4 << "15" << TCount(15);
    QTest::newRow("1 disc, its move") << 1 << "1" << TCount(1);
    QTest::newRow("100 discs, the start") << 100 << QString() << TCount(0);
    QTest::newRow("100 discs, move 1") << 100 << "1" << TCount(1);
    QTest::newRow("100 discs, before the middle") << 100 << "2^99-1" << kMiddle100 - 1;
    QTest::newRow("100 discs, the middle") << 100 << "2^99" << kMiddle100;
    QTest::newRow("100 discs, after the middle") << 100 << "2^99 + 1" << kMiddle100 + 1;
    QTest::newRow("100 discs, the last, grouped")
        << 100 << "1.267.650.600.228.229.401.496.703.205.375" << TTowerState::movesOf(100);
}

// The words under the picture and the picture itself at 1x, 1.5x and 2x, against k's bits; the box's
// caret on line k.
void TTowersWindowTest::wordsAndPicture()
{
    QFETCH(int, discs);
    QFETCH(QString, typed);
    QFETCH(TCount, move);
    runWith(discs);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    // The picture as large as it was before the calls' list came under it.
    window->resize(600, 500 + window->calls()->sizeHint().height());
    if (typed.isEmpty())
        QTest::keyClick(window->view(), Qt::Key_Home);
    else
        jumpTo(window, typed);
    QCOMPARE(window->shownMove(), move);
    QCOMPARE(window->words(), expectedWords(discs, move));
    QCOMPARE(window->view()->accessibleDescription(), window->words());
    QCOMPARE(caretLine(), move > 0 ? move - 1 : TCount(0));
    for (qreal ratio : {1.0, 1.5, 2.0}) {
        const QImage picture = rendered(window->view(), ratio);
        QVERIFY2(agrees(seen(picture), towersByBits(discs, move), movedDisc(discs, move)),
                 qPrintable(QStringLiteral("at %1x").arg(ratio)));
        QVERIFY2(crisp(picture, window->view()->focusFrameColour()), qPrintable(QStringLiteral("at %1x").arg(ratio)));
    }
}

void TTowersWindowTest::stepsStopAtTheEnds_data()
{
    QTest::addColumn<int>("discs");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<TCount>("move");
    QTest::newRow("back from 1") << 4 << "1" << int(Qt::Key_Left) << TCount(0);
    QTest::newRow("back from the start") << 4 << QString() << int(Qt::Key_Left) << TCount(0);
    QTest::newRow("forward to the last") << 4 << "14" << int(Qt::Key_Right) << TCount(15);
    QTest::newRow("forward from the last") << 4 << "15" << int(Qt::Key_Right) << TCount(15);
    QTest::newRow("100 discs, forward from the last") << 100 << "2^100-1" << int(Qt::Key_Right) << TTowerState::movesOf(100);
    QTest::newRow("100 discs, back past the middle") << 100 << "2^99+1" << int(Qt::Key_Left) << kMiddle100;
}

void TTowersWindowTest::stepsStopAtTheEnds()
{
    QFETCH(int, discs);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(TCount, move);
    runWith(discs);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    if (typed.isEmpty())
        QTest::keyClick(window->view(), Qt::Key_Home);
    else
        jumpTo(window, typed);
    window->view()->setFocus();
    QTest::keyClick(window->view(), Qt::Key(key));
    QCOMPARE(window->shownMove(), move);
    QCOMPARE(window->words(), expectedWords(discs, move));
}

void TTowersWindowTest::keys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<TCount>("move");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<int>("speed");
    const int speed = TTowersPlayer::kAnimatedUpTo;
    QTest::newRow("Pos1") << "view" << int(Qt::Key_Home) << TCount(0) << false << speed;
    QTest::newRow("Links") << "view" << int(Qt::Key_Left) << TCount(4) << false << speed;
    QTest::newRow("Rechts") << "view" << int(Qt::Key_Right) << TCount(6) << false << speed;
    QTest::newRow("Ende") << "view" << int(Qt::Key_End) << TCount(15) << false << speed;
    QTest::newRow("Leertaste") << "view" << int(Qt::Key_Space) << TCount(5) << true << speed;
    QTest::newRow("Links on a button") << "Schritt &vor" << int(Qt::Key_Left) << TCount(4) << false << speed;
    QTest::newRow("Leertaste presses a button") << "Schritt &vor" << int(Qt::Key_Space) << TCount(6) << false << speed;
    QTest::newRow("Leertaste on the slider") << "slider" << int(Qt::Key_Space) << TCount(5) << true << speed;
    QTest::newRow("Rechts moves the slider") << "slider" << int(Qt::Key_Right) << TCount(5) << false << speed + 1;
    QTest::newRow("Ende edits the field") << "field" << int(Qt::Key_End) << TCount(5) << false << speed;
}

// The window's keys wherever the focus is, but for the keys a focused control has a use for.
void TTowersWindowTest::keys()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(TCount, move);
    QFETCH(bool, playing);
    QFETCH(int, speed);
    runWith(4);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    jumpTo(window, "5");
    QWidget* target = focus == "view" ? static_cast<QWidget*>(window->view())
        : focus == "slider"           ? static_cast<QWidget*>(window->speed())
        : focus == "field"            ? static_cast<QWidget*>(window->field())
                                      : nullptr;
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->text() == focus)
            target = button;
    }
    QVERIFY(target);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(window->shownMove(), move);
    QCOMPARE(window->player()->state() == QAbstractAnimation::Running, playing);
    QCOMPARE(window->speed()->value(), speed);
    QCOMPARE(window->player()->speed(), speed);
    window->player()->stop();
}

// From the picture through the buttons, the field and the speed, and round again.
void TTowersWindowTest::tabOrder()
{
    runWith(4);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    window->view()->setFocus();
    QStringList order;
    for (int i = 0; i < 13; ++i) {
        QWidget* focus = QApplication::focusWidget();
        auto* button = qobject_cast<QPushButton*>(focus);
        order << (button                                 ? button->text()
                      : focus == window->field()         ? "field"
                      : focus == window->speed()         ? "speed"
                      : focus == window->view()          ? "view"
                      : focus == window->calls()->list() ? "calls"
                                                         : "elsewhere");
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QCOMPARE(order,
             QStringList({"view", "Zum An&fang", "Schritt &zurück", "Abs&pielen", "Schritt &vor", "Zum &Ende", "field",
                          "speed", "&Selbst spielen", "calls", "E&rster Zug des Aufrufs", "&Letzter Zug des Aufrufs",
                          "view"}));
}

void TTowersWindowTest::mnemonics_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<TCount>("move");
    QTest::addColumn<QString>("focus");
    QTest::newRow("Alt+V, a step on") << int(Qt::Key_V) << TCount(6) << "view";
    QTest::newRow("Alt+Z, a step back") << int(Qt::Key_Z) << TCount(4) << "view";
    QTest::newRow("Alt+E, the end") << int(Qt::Key_E) << TCount(15) << "view";
    QTest::newRow("Alt+F, the start") << int(Qt::Key_F) << TCount(0) << "view";
    QTest::newRow("Alt+U, the field") << int(Qt::Key_U) << TCount(5) << "field";
    QTest::newRow("Alt+T, the speed") << int(Qt::Key_T) << TCount(5) << "speed";
    QTest::newRow("Alt+A, the calls") << int(Qt::Key_A) << TCount(5) << "calls";
}

void TTowersWindowTest::mnemonics()
{
    QFETCH(int, key);
    QFETCH(TCount, move);
    QFETCH(QString, focus);
    runWith(4);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    jumpTo(window, "5");
    window->view()->setFocus();
    QTest::keyClick(window->view(), Qt::Key(key), Qt::AltModifier);
    // A button's mnemonic clicks it as a short press: a moment later.
    QTRY_COMPARE(window->shownMove(), move);
    QWidget* focused = focus == "field" ? static_cast<QWidget*>(window->field())
        : focus == "speed"              ? static_cast<QWidget*>(window->speed())
        : focus == "calls"              ? static_cast<QWidget*>(window->calls()->list())
                                        : nullptr;
    if (focused)
        QCOMPARE(QApplication::focusWidget(), focused);
}

// "Türme anzeigen" in the box's menu and Strg+T in the box open one window, raised again when
// opened again; Escape closes it.
void TTowersWindowTest::openedFromTheBox()
{
    std::unique_ptr<QMenu> menu(Zorvak->Ausgabe->createContextMenu());
    const QList<QAction*> actions = menu->actions();
    const auto item = std::find_if(actions.begin(), actions.end(),
                                   [](QAction* action) { return action->text() == QStringLiteral("&Türme anzeigen"); });
    QVERIFY(item != actions.end());
    QCOMPARE((*item)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    QVERIFY((*(item - 1))->isSeparator());
    (*item)->trigger();
    auto* window = Zorvak->findChild<TTowersWindow*>();
    QVERIFY(window);
    QVERIFY(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
    QCOMPARE(window->windowTitle(), QStringLiteral("Türme – Morandel 2007"));
    QVERIFY(!window->isModal());
    Zorvak->activateWindow();
    QVERIFY(QTest::qWaitFor([] { return QApplication::activeWindow() == Zorvak; }));
    QCOMPARE(openTowers(), window);
    QCOMPARE(Zorvak->findChildren<TTowersWindow*>().size(), 1);
    QTest::keyClick(window->view(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QVERIFY(QTest::qWaitFor([] { return QApplication::activeWindow() == Zorvak; }));
}

void TTowersWindowTest::openedFromAnywhereInTheForm_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("the box") << "box";
    QTest::newRow("the disc field") << "field";
    QTest::newRow("the button") << "button";
}

// Strg+T opens the window wherever the form's focus is, and once, from the box too.
void TTowersWindowTest::openedFromAnywhereInTheForm()
{
    QFETCH(QString, focus);
    QWidget* focused = focus == "box" ? static_cast<QWidget*>(Zorvak->Ausgabe)
        : focus == "field"            ? static_cast<QWidget*>(Zorvak->SpinEditS)
                                      : static_cast<QWidget*>(Zorvak->Start);
    focused->setFocus();
    QCOMPARE(QApplication::focusWidget(), focused);
    QTest::keyClick(focused, Qt::Key_T, Qt::ControlModifier);
    auto* window = Zorvak->findChild<TTowersWindow*>();
    QVERIFY(window);
    QVERIFY(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
    QCOMPARE(Zorvak->findChildren<TTowersWindow*>().size(), 1);
}

void TTowersWindowTest::noRunYet()
{
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    QCOMPARE(window->words(), QStringLiteral("Noch keine Züge"));
    // The picture: the three pegs, empty, and across them the note's light text.
    const QImage picture = rendered(window->view(), 1);
    int pegs = 0, light = 0;
    for (int x = 0; x + 1 < picture.width(); ++x)
        pegs += picture.pixel(x, 4) == TowerColours::peg.rgb() && picture.pixel(x + 1, 4) != TowerColours::peg.rgb();
    for (int y = picture.height() / 4; y < picture.height() * 3 / 4; ++y) {
        for (int x = 0; x < picture.width(); ++x)
            light += picture.pixel(x, y) == TowerColours::label.rgb();
    }
    QCOMPARE(pegs, 3);
    QCOMPARE(seen(picture).stack, (std::array<int, 3>{0, 0, 0}));
    QVERIFY2(light > 100, qPrintable(QString::number(light)));
    QTest::keyClick(window->view(), Qt::Key_Right);
    QTest::keyClick(window->view(), Qt::Key_Space);
    QCOMPARE(window->shownMove(), TCount(0));
    QCOMPARE(window->player()->state(), QAbstractAnimation::Stopped);
}

// Line k of the box is the towers after move k: the caret's line by keys, go-to and a click.
void TTowersWindowTest::boxToView()
{
    runWith(100);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    TMemo* box = Zorvak->Ausgabe;
    box->activateWindow();
    box->setFocus();
    box->goToLine(kMiddle100);
    QCOMPARE(window->shownMove(), kMiddle100);
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(window->shownMove(), kMiddle100 + 1);
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(window->shownMove(), TTowerState::movesOf(100));
    QCOMPARE(window->words(), expectedWords(100, TTowerState::movesOf(100)));
    box->setSelection({2, 3}, {2, 3});
    QCOMPARE(window->shownMove(), TCount(3));
}

// A step or a jump takes the caret to its line and shows it; the start stands at line 1.
void TTowersWindowTest::viewToBox()
{
    runWith(100);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    jumpTo(window, "2^100-2");
    QCOMPARE(caretLine(), TTowerState::movesOf(100) - 2);
    QVERIFY(!Zorvak->Ausgabe->view().caretRect().isNull());
    window->view()->setFocus();
    QTest::keyClick(window->view(), Qt::Key_Right);
    QCOMPARE(caretLine(), TTowerState::movesOf(100) - 1);
    QTest::keyClick(window->view(), Qt::Key_Home);
    QCOMPARE(caretLine(), TCount(0));
    QCOMPARE(window->shownMove(), TCount(0));
    QTest::keyClick(window->view(), Qt::Key_Right);
    QTest::keyClick(window->view(), Qt::Key_Right);
    QCOMPARE(caretLine(), TCount(1));
}

// An edit unlinks box and view, and says so; undone, they are linked again.
void TTowersWindowTest::editUnlinksUndoLinks()
{
    runWith(4);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    TMemo* box = Zorvak->Ausgabe;
    box->goToLine(3);
    box->activateWindow();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_X);
    QVERIFY(!window->following());
    QVERIFY(window->words().endsWith(QStringLiteral("Die Ausgabe wurde geändert; die Türme folgen ihr wieder, "
                                                    "wenn die Änderungen rückgängig gemacht sind.")));
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(window->shownMove(), TCount(3));
    window->stepForward();
    QCOMPARE(window->shownMove(), TCount(4));
    QCOMPARE(caretLine(), TCount(3));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(window->following());
    QVERIFY(!window->words().contains(QStringLiteral("geändert")));
    QCOMPARE(window->shownMove(), caretLine() + 1);
    window->stepForward();
    QCOMPARE(caretLine(), window->shownMove() - 1);
}

// Opened for the first time after an edit that changed the line count, the window knows the run
// from the run itself: unlinked while edited, linked again once the edit is undone.
void TTowersWindowTest::editedBeforeFirstOpened()
{
    runWith(5);
    TMemo* box = Zorvak->Ausgabe;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->model().lineCount(), TCount(32));
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    QCOMPARE(window->discs(), 5);
    QVERIFY(!window->following());
    QCOMPARE(window->words(),
             expectedWords(5, 0)
                 + QStringLiteral("\nDie Ausgabe wurde geändert; die Türme folgen "
                                  "ihr wieder, wenn die Änderungen rückgängig gemacht sind."));
    QVERIFY(window->field()->isEnabled());
    box->activateWindow();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(window->following());
    box->goToLine(3);
    QCOMPARE(window->shownMove(), TCount(3));
    QCOMPARE(window->words(), expectedWords(5, 3));
}

// Lines the program adds that no run listed as its own (moves of other towers) are no run's: the
// window keeps the run it showed and stops following the box.
void TTowersWindowTest::otherLinesUnlink()
{
    runWith(4);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    jumpTo(window, "5");
    Zorvak->MoveDiscs(2, 1, 2, 3);
    QVERIFY(!window->following());
    Zorvak->Ausgabe->goToLine(2);
    QCOMPARE(window->shownMove(), TCount(5));
    QCOMPARE(window->discs(), 4);
}

void TTowersWindowTest::newRunStartsAtMoveZero()
{
    runWith(4);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    jumpTo(window, "9");
    runWith(4);
    QCOMPARE(window->shownMove(), TCount(0));
    QCOMPARE(window->words(), expectedWords(4, 0));
    jumpTo(window, "9");
    runWith(5);
    QCOMPARE(window->discs(), 5);
    QCOMPARE(window->words(), expectedWords(5, 0));
    QVERIFY(window->following());
}

void TTowersWindowTest::opensBesideTheForm_data()
{
    QTest::addColumn<int>("room");  // right of the form's frame, past the gap, less the window's width
    QTest::addColumn<bool>("right");
    QTest::newRow("exactly its width on the right") << 0 << true;
    QTest::newRow("one pixel less") << -1 << false;
    QTest::newRow("the form at the screen's right edge") << -1000 << false;
    QTest::newRow("room to spare") << 50 << true;
}

// The window first opens a gap to the right of the form, where its whole frame fits on the
// screen; else a gap to its left, never over it.
void TTowersWindowTest::opensBesideTheForm()
{
    QFETCH(int, room);
    QFETCH(bool, right);
    constexpr int kGap = 8;
    const QRect area = Zorvak->screen()->availableGeometry();
    const int width = TTowersWindow().frameGeometry().width();
    const QRect form = Zorvak->frameGeometry();
    const int formRight = std::min(area.right(), area.right() - kGap - width - room);
    Zorvak->move(Zorvak->pos() + QPoint(formRight - form.right(), 0));
    QTRY_COMPARE(Zorvak->frameGeometry().right(), formRight);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    const QRect placed = window->frameGeometry();
    const QRect beside = Zorvak->frameGeometry();
    QVERIFY2(area.contains(placed), qPrintable(QStringLiteral("%1 to %2").arg(placed.left()).arg(placed.right())));
    QVERIFY(!placed.intersects(beside));
    if (right)
        QCOMPARE(placed.left(), beside.right() + 1 + kGap);
    else
        QCOMPARE(placed.right(), beside.left() - 1 - kGap);
}

void TTowersWindowTest::otherTextBeforeARunIsNoRun_data()
{
    QTest::addColumn<QString>("before");  // the box's text before the moves
    QTest::addColumn<int>("discs");       // the run the window then shows; 0: none
    QTest::newRow("the run's lines alone") << QString() << 4;
    QTest::newRow("a note before them") << "Notiz\n" << 0;
    QTest::newRow("an unfinished line before them") << "Notiz" << 0;
}

// A box whose text before a run's lines is other text holds no run's list: the run's count, as the
// box's output gives it, is of all its lines.
void TTowersWindowTest::otherTextBeforeARunIsNoRun()
{
    QFETCH(QString, before);
    QFETCH(int, discs);
    TMemo* box = Zorvak->Ausgabe;
    box->setPlainText(before);
    // A listing into the box as a run makes it, but with the box's text left in place.
    TMemoOutput output(*box);
    ::MoveDiscs(output, 4, 1, 2, 3);
    output.commit();
    Zorvak->findChild<TTowersLink*>()->listed(4, output.lineCount());
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    QCOMPARE(window->discs(), discs);
}

// After an edit the window steps and jumps on its own: the box's caret and text stay as they are.
void TTowersWindowTest::stepsAfterAnEditLeaveTheCaret()
{
    runWith(4);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    TMemo* box = Zorvak->Ausgabe;
    box->activateWindow();
    box->setFocus();
    box->setSelection({6, 4}, {6, 4});
    QTest::keyClick(box, Qt::Key_X);
    const TMemoPos caret = box->model().caret();
    const QString text = box->model().plainText().value();
    QVERIFY(!window->following());
    window->stepForward();
    window->stepBack();
    window->stepBack();
    window->toEnd();
    window->toStart();
    jumpTo(window, "3");
    QCOMPARE(window->shownMove(), TCount(3));
    QCOMPARE(box->model().caret(), caret);
    QCOMPARE(box->model().plainText().value(), text);
}

void TTowersWindowTest::typingInTheFieldIsKept_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("a step") << "step";
    QTest::newRow("the caret in the box") << "caret";
    QTest::newRow("playing") << "play";
}

// What is being typed into the move field stays while the towers move on, by a step, the box's
// caret or playing, and goes on to be taken.
void TTowersWindowTest::typingInTheFieldIsKept()
{
    QFETCH(QString, change);
    runWith(4);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    jumpTo(window, "5");
    window->field()->setFocus();
    window->field()->selectAll();
    QTest::keyClicks(window->field(), QStringLiteral("1"));
    if (change == u"step") {
        window->stepForward();
    } else if (change == u"caret") {
        Zorvak->Ausgabe->goToLine(9);
    } else {
        window->speed()->setValue(TTowersPlayer::kMaxSpeed);
        window->togglePlay();
        window->player()->setCurrentTime(50);
        window->player()->stop();
    }
    QVERIFY(window->shownMove() != TCount(5));
    QVERIFY(window->field()->hasFocus());
    QCOMPARE(window->field()->text(), QStringLiteral("1"));
    QTest::keyClicks(window->field(), QStringLiteral("2"));
    QCOMPARE(window->field()->text(), QStringLiteral("12"));
    QTest::keyClick(window->field(), Qt::Key_Return);
    QCOMPARE(window->shownMove(), TCount(12));
}

void TTowersWindowTest::refusalGoesWithAGoodNumber_data()
{
    QTest::addColumn<QString>("then");
    QTest::newRow("a good number typed") << "typed";
    QTest::newRow("a step") << "step";
    QTest::newRow("the box's caret") << "caret";
}

// A refused number's message goes once the field shows a good move again: typed and taken, or
// put there by a step or by the box's caret.
void TTowersWindowTest::refusalGoesWithAGoodNumber()
{
    QFETCH(QString, then);
    runWith(4);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    jumpTo(window, "7");
    jumpTo(window, "99");
    QLabel* refusal = nullptr;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->isVisible() && label->text().contains(QStringLiteral("15")))
            refusal = label;
    }
    QVERIFY(refusal);
    if (then == u"typed") {
        jumpTo(window, "3");
    } else if (then == u"step") {
        window->view()->setFocus();
        window->stepForward();
    } else {
        window->view()->setFocus();
        Zorvak->Ausgabe->goToLine(3);
    }
    QVERIFY(window->shownMove() != TCount(7) || then == u"typed");
    QCOMPARE(window->field()->text(), grouped(window->shownMove()));
    QVERIFY(!refusal->isVisible());
}

void TTowersWindowTest::movesOfARun_data()
{
    QTest::addColumn<int>("discs");
    QTest::addColumn<QString>("last");  // 2^discs - 1, grouped
    QTest::newRow("1 disc") << 1 << "1";
    QTest::newRow("2 discs") << 2 << "3";
    QTest::newRow("64 discs") << 64 << "18.446.744.073.709.551.615";
    QTest::newRow("100 discs") << 100 << "1.267.650.600.228.229.401.496.703.205.375";
    QTest::newRow("127 discs") << 127 << "170.141.183.460.469.231.731.687.303.715.884.105.727";
    QTest::newRow("128 discs") << 128 << "340.282.366.920.938.463.463.374.607.431.768.211.455";
}

// A run's last move is 2^discs - 1, up to the 128 discs a count holds; the field takes it and
// refuses the one after.
void TTowersWindowTest::movesOfARun()
{
    QFETCH(int, discs);
    QFETCH(QString, last);
    TTowersWindow window;
    window.setRun(discs);
    window.show();
    window.toEnd();
    QCOMPARE(grouped(window.shownMove()), last);
    QVERIFY(window.words().startsWith(QStringLiteral("Zug %1 von %1\n").arg(last)));
    jumpTo(&window, "1");
    jumpTo(&window, QString(last).remove(u'.'));
    QCOMPARE(grouped(window.shownMove()), last);
    // The move after the last, as the form 2^k and in digits.
    const QString after = discs < 128 ? QString::fromStdString(toDecimal(TTowerState::movesOf(discs) + 1))
                                      : QStringLiteral("340282366920938463463374607431768211456");
    for (const QString& past : {QStringLiteral("2^%1").arg(discs), after}) {
        jumpTo(&window, "1");
        jumpTo(&window, past);
        QCOMPARE(window.shownMove(), TCount(1));
    }
}

void TTowersWindowTest::refusedMove_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("past the last") << "16" << QStringLiteral("Die Zugnummer ist zu groß. Der letzte Zug ist 15.");
    QTest::newRow("2^4") << "2^4" << QStringLiteral("Die Zugnummer ist zu groß. Der letzte Zug ist 15.");
    QTest::newRow("below the start") << "2^2-5"
                                     << QStringLiteral(
                                            "Die Zugnummer ist zu klein. Der erste Zug ist 0, die Ausgangsstellung.");
    QTest::newRow("not a number") << "vier"
                                  << QStringLiteral("Das ist keine Zugnummer. Erlaubt sind Ziffern sowie 2^k, "
                                                    "2^k+m und 2^k\u2212m.");
    QTest::newRow("too long") << QString(40, u'1')
                              << QStringLiteral("Die Zahl ist zu lang. Eine Zugnummer hat höchstens 39 Ziffern.");
    QTest::newRow("blanks") << "  " << QStringLiteral("Bitte geben Sie eine Zugnummer ein.");
}

// What names no move of the run the field refuses in moves' words, said to a screen reader; the
// towers stay where they were.
void TTowersWindowTest::refusedMove()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    runWith(4);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    jumpTo(window, "7");
    TAnnouncements announcements;
    jumpTo(window, typed);
    QCOMPARE(window->shownMove(), TCount(7));
    QCOMPARE(announcements.said(), QStringList{message});
    QCOMPARE(window->field()->selectedText(), window->field()->text());
    QCOMPARE(window->refusal(), message);
}

void TTowersWindowTest::refusalGoes_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<TCount>("move");
    QTest::newRow("a step") << "Rechts" << TCount(8);
    QTest::newRow("Zum Anfang") << "Pos1" << TCount(0);
    QTest::newRow("playing") << "Leertaste" << TCount(7);
    QTest::newRow("a good entry") << "3" << TCount(3);
    QTest::newRow("the box's caret") << "box" << TCount(2);
    QTest::newRow("closing and reopening") << "Escape" << TCount(7);
}

// A refusal answers the field's text: once any move is shown, or the window is opened anew, it
// is gone.
void TTowersWindowTest::refusalGoes()
{
    QFETCH(QString, action);
    QFETCH(TCount, move);
    runWith(4);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    jumpTo(window, "7");
    jumpTo(window, "99");
    QVERIFY(!window->refusal().isEmpty());
    window->view()->setFocus();
    const QMap<QString, Qt::Key> keys{
        {"Rechts", Qt::Key_Right}, {"Pos1", Qt::Key_Home}, {"Leertaste", Qt::Key_Space}, {"Escape", Qt::Key_Escape}};
    if (keys.contains(action))
        QTest::keyClick(window->view(), keys[action]);
    else if (action == "box")
        Zorvak->Ausgabe->goToLine(2);
    else
        jumpTo(window, action);
    if (action == "Escape")
        QCOMPARE(openTowers(), window);
    QCOMPARE(window->refusal(), QString());
    QCOMPARE(window->shownMove(), move);
    window->player()->stop();
}

void TTowersWindowTest::stepsAreSaid()
{
    runWith(4);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    QTest::keyClick(window->view(), Qt::Key_Home);
    TAnnouncements announcements;
    QTest::keyClick(window->view(), Qt::Key_Right);
    jumpTo(window, "2^3");
    // Each with the innermost call alone.
    QCOMPARE(announcements.said(),
             QStringList({expectedWords(4, 1) + "\nAufruf in Tiefe 4: 1 Scheibe von Turm 1 nach Turm 2 über Turm 3",
                          expectedWords(4, 8) + "\nAufruf in Tiefe 1: 4 Scheiben von Turm 1 nach Turm 3 über Turm 2"}));
}

// Played from the last but one move, the towers stop at the last, say it, and so does the box.
void TTowersWindowTest::playingReachesTheEnd()
{
    runWith(4);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    jumpTo(window, "14");
    TAnnouncements announcements;
    window->view()->setFocus();
    QTest::keyClick(window->view(), Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(window->player()->state(), QAbstractAnimation::Stopped, 5000);
    QCOMPARE(window->shownMove(), TCount(15));
    QCOMPARE(caretLine(), TCount(14));
    QCOMPARE(announcements.said().last(), expectedWords(4, 15));
}

// Closed, nothing plays on: the animation's clock stops with it.
void TTowersWindowTest::closingStopsPlaying()
{
    runWith(10);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    QTest::keyClick(window->view(), Qt::Key_Space);
    QCOMPARE(window->player()->state(), QAbstractAnimation::Running);
    QTest::keyClick(window->view(), Qt::Key_Escape);
    QCOMPARE(window->player()->state(), QAbstractAnimation::Stopped);
    QCOMPARE(window->words(), expectedWords(10, window->shownMove()));
}

// Some three seconds of a move a frame, frame by frame: where it is, said once a second; then
// the end, said whole.
void TTowersWindowTest::playingSaysWhereOnceASecond()
{
    runWith(10);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    QTest::keyClick(window->view(), Qt::Key_Home);
    window->speed()->setValue(TTowersPlayer::kMaxSpeed);
    TAnnouncements announcements;
    window->togglePlay();
    for (int msec = 17; msec <= 3100; msec += 17)
        window->player()->setCurrentTime(msec);
    QCOMPARE(announcements.said().size(), 3);
    for (const QString& said : announcements.said())
        QVERIFY2(said.startsWith("Zug ") && said.endsWith(" von 1.023"), qPrintable(said));
    window->player()->setCurrentTime(60000);
    QCOMPARE(announcements.said().last(), expectedWords(10, 1023));
}

void TTowersWindowTest::towerNumbersAsTallAsText_data()
{
    QTest::addColumn<int>("pixels");  // the desktop font's, 0 for the one it has
    QTest::newRow("the desktop's font") << 0;
    QTest::newRow("a large font") << 24;
}

// The numbers under the pegs are the window's text, in the desktop's font at the screen's scale
// (the suite also runs at QT_SCALE_FACTOR 1.5 and 2): the 1 under the first peg as tall as a 1 in
// the picture's font, in the picture as the screen gets it.
void TTowersWindowTest::towerNumbersAsTallAsText()
{
    QFETCH(int, pixels);
    // The desktop's font, as the program is given it.
    const QFont desktop = QApplication::font();
    const auto restore = qScopeGuard([&desktop] { QApplication::setFont(desktop); });
    if (pixels > 0) {
        QFont font = desktop;
        font.setPixelSize(pixels);
        QApplication::setFont(font);
    }
    runWith(4);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    window->resize(600, 500);
    const QImage picture = window->view()->grab().toImage();
    const qreal ratio = picture.devicePixelRatio();
    QCOMPARE(ratio, window->view()->devicePixelRatioF());
    int peg = 0;
    const int y = int(4 * ratio);
    while (peg < picture.width() && picture.pixel(peg, y) != TowerColours::peg.rgb())
        ++peg;
    int foot = picture.height() - 1;
    while (foot > 0 && picture.pixel(peg, foot) != TowerColours::peg.rgb())
        --foot;
    const QRect label(0, foot + 1, picture.width() / 3, picture.height() - foot - 1);
    const int expected = digitHeight(window->view()->font(), ratio);
    QVERIFY(expected > 0);
    QVERIFY2(
        std::abs(inkHeight(picture, label) - expected) <= 1,
        qPrintable(QStringLiteral("%1 against %2 at %3x").arg(inkHeight(picture, label)).arg(expected).arg(ratio)));
}

void TTowersWindowTest::focusFrameStandsOut_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QColor>("highlight");
    for (qreal ratio : {1.0, 1.5, 2.0}) {
        QTest::addRow("at %gx, the style's highlight", ratio) << ratio << QColor();
        QTest::addRow("at %gx, a dark highlight", ratio) << ratio << QColor(0x00, 0x00, 0x80);
    }
}

// Focused, the picture has a frame 2 device pixels wide all round, at least 3:1 against its black.
void TTowersWindowTest::focusFrameStandsOut()
{
    QFETCH(qreal, ratio);
    QFETCH(QColor, highlight);
    runWith(4);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    if (highlight.isValid()) {
        QPalette palette = window->view()->palette();
        palette.setColor(QPalette::Highlight, highlight);
        window->view()->setPalette(palette);
    }
    window->view()->setFocus();
    const QImage picture = rendered(window->view(), ratio);
    const QRgb frame = picture.pixel(0, 0);
    QVERIFY2(contrastRatio(QColor(frame), TowerColours::background) >= 3.0, qPrintable(QColor(frame).name()));
    for (int inset = 0; inset < 2; ++inset) {
        const QRect ring = picture.rect().adjusted(inset, inset, -inset, -inset);
        for (int x = ring.left(); x <= ring.right(); ++x) {
            QCOMPARE(picture.pixel(x, ring.top()), frame);
            QCOMPARE(picture.pixel(x, ring.bottom()), frame);
        }
        for (int y = ring.top(); y <= ring.bottom(); ++y) {
            QCOMPARE(picture.pixel(ring.left(), y), frame);
            QCOMPARE(picture.pixel(ring.right(), y), frame);
        }
    }
}

// Closed after a step, the box edited and the edit undone, the window opened again says nothing:
// what it said last is not new.
void TTowersWindowTest::reopenedSaysNothingOld()
{
    runWith(4);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    QTest::keyClick(window->view(), Qt::Key_Right);
    QTest::keyClick(window->view(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    TMemo* box = Zorvak->Ausgabe;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_X);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    TAnnouncements announcements;
    QCOMPARE(openTowers(), window);
    QCOMPARE(announcements.said(), QStringList());
}

// The speed is said in words as it changes, and the slider offers screen readers no bare number.
void TTowersWindowTest::speedSaidInWords()
{
    runWith(4);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    window->speed()->setFocus();
    window->speed()->setValue(4);
    TAnnouncements announcements;
    QTest::keyClick(window->speed(), Qt::Key_Right);
    QTest::keyClick(window->speed(), Qt::Key_Home);
    QCOMPARE(announcements.said(), QStringList({"5 Züge je Sekunde", "1 Zug je Sekunde"}));
    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(window->speed());
    QVERIFY(slider);
    QCOMPARE(slider->role(), QAccessible::Slider);
    QVERIFY(!slider->valueInterface());
    QCOMPARE(slider->text(QAccessible::Description), QStringLiteral("1 Zug je Sekunde"));
}

// How to read "Turm 1: 3, 2" is told where a screen reader's user meets the towers first, the
// picture's description as the window opens, and only until the words are first said.
void TTowersWindowTest::orderOfDiscsSaidOnce()
{
    runWith(4);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    const TCount first = window->shownMove();
    QCOMPARE(window->view()->accessibleDescription(), expectedWords(4, first) + u'\n' + TTowersWords::kOrderNote);
    TAnnouncements announcements;
    QTest::keyClick(window->view(), Qt::Key_Right);
    QTest::keyClick(window->view(), Qt::Key_Right);
    // A step says its innermost call after the words.
    const auto stepSaid = [](TCount move) {
        TCallsModel calls;
        calls.show(4, move);
        return expectedWords(4, move) + u'\n' + calls.innermost();
    };
    QCOMPARE(announcements.said(), QStringList({stepSaid(first + 1), stepSaid(first + 2)}));
    QCOMPARE(window->view()->accessibleDescription(), expectedWords(4, first + 2));
    QTest::keyClick(window->view(), Qt::Key_Escape);
    QCOMPARE(openTowers(), window);
    QCOMPARE(window->view()->accessibleDescription(), expectedWords(4, first + 2));
}

void TTowersWindowTest::playingShowsOneMoveEverywhere_data()
{
    QTest::addColumn<int>("speed");
    QTest::newRow("animated") << TTowersPlayer::kAnimatedUpTo;
    QTest::newRow("a move a frame") << TTowersPlayer::kMaxSpeed;
}

// At every frame of some three seconds of playing, the words, the field and the picture show the
// same move; what a screen reader is given changes at most once a second.
void TTowersWindowTest::playingShowsOneMoveEverywhere()
{
    QFETCH(int, speed);
    runWith(10);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    QTest::keyClick(window->view(), Qt::Key_Home);
    window->speed()->setValue(speed);
    window->togglePlay();
    QString described = window->view()->accessibleDescription();
    int descriptions = 0;
    for (int msec = 17; msec <= 3100; msec += 17) {
        window->player()->setCurrentTime(msec);
        const TCount move = window->shownMove();
        QCOMPARE(window->words(), expectedWords(10, move));
        QCOMPARE(window->field()->text(), grouped(move));
        QCOMPARE(window->view()->towers()->move(), move);
        descriptions += window->view()->accessibleDescription() != described;
        described = window->view()->accessibleDescription();
    }
    QVERIFY(window->shownMove() >= TCount(3 * speed - 1));
    QVERIFY2(descriptions <= 3, qPrintable(QString::number(descriptions)));
    window->player()->stop();
}

namespace {

// Counts the paint events a widget is sent.
class TPaints : public QObject {
public:
    explicit TPaints(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void TTowersWindowTest::framesOfPlayPaintWhatChanged_data()
{
    QTest::addColumn<bool>("fieldFocused");
    QTest::addColumn<bool>("dark");
    QTest::newRow("the picture focused") << false << false;
    QTest::newRow("the picture focused, dark") << false << true;
    // Typing a move, the field keeps its text while the others play on.
    QTest::newRow("the field focused") << true << false;
}

// Frames of fast play, each painted as the event loop paints what it marked changed (the suite
// also runs at QT_SCALE_FACTOR 1.5 and 2): the window's pixels end as a whole paint leaves them,
// and a new move in the field paints nothing under it.
void TTowersWindowTest::framesOfPlayPaintWhatChanged()
{
    QFETCH(bool, fieldFocused);
    QFETCH(bool, dark);
    runWith(10);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    if (dark)
        window->setPalette(QPalette(QColor(0x35, 0x35, 0x35), QColor(0x20, 0x20, 0x20)));
    QWidget* focus = fieldFocused ? static_cast<QWidget*>(window->field()) : window->view();
    focus->setFocus();
    QVERIFY(QTest::qWaitFor([focus] { return focus->hasFocus(); }));
    window->speed()->setValue(TTowersPlayer::kMaxSpeed);
    window->togglePlay();
    window->repaint();
    const TPaints underField(window->field()->parentWidget());
    const QString typed = window->field()->text();
    for (int msec = 17; msec <= 17 * 20; msec += 17) {
        window->player()->setCurrentTime(msec);
        QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
    }
    QVERIFY(window->shownMove() > 10);
    QCOMPARE(window->field()->text(), fieldFocused ? typed : grouped(window->shownMove()));
    QCOMPARE(underField.count, 0);
    const QImage shown = onScreen(window);
    QVERIFY(!shown.isNull());
    QCOMPARE(shown, paintedWhole(window));
    window->player()->stop();
}

// The moves the field shows at every frame are laid out unshaped, where the font draws them alike
// so; what the user types, in any characters, is shaped.
void TTowersWindowTest::fieldLaysOutMovesUnshapedTypingShaped()
{
    runWith(10);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    QLineEdit* field = window->field();
    const auto unshaped = [field] { return (field->font().styleStrategy() & QFont::PreferNoShaping) != 0; };
    const bool alike = drawnAlikeUnshaped(field->font(), u"0123456789.");
    window->speed()->setValue(TTowersPlayer::kMaxSpeed);
    window->togglePlay();
    window->player()->setCurrentTime(170);
    QCOMPARE(field->text(), grouped(window->shownMove()));
    QCOMPARE(unshaped(), alike);
    field->setFocus();
    QTest::keyClicks(field, "AV");
    QVERIFY(field->text().endsWith("AV"));
    QVERIFY(!unshaped());
    QCOMPARE(field->font(), window->font());
    window->view()->setFocus();
    window->player()->setCurrentTime(340);
    QCOMPARE(field->text(), grouped(window->shownMove()));
    QCOMPARE(unshaped(), alike);
    window->player()->stop();
}

namespace {

// The box's marks at move k with the call over lines f to l selected.
TMemoMarks marksAt(TCount move, TCount first, TCount last)
{
    return {{TMemoMark::Look::Line, move - 1, move - 1, QStringLiteral("gezeigter Zug")},
            {TMemoMark::Look::Range, first - 1, last - 1, QStringLiteral("gewählter Aufruf")}};
}

}  // namespace

// A call picked in the list: its first and last moves, by key and by button, take the window and
// the caret there, and it stays picked; the box marks the shown move's line and the call's lines
// while linked and the window is open, changing no text.
void TTowersWindowTest::callsLeadWindowAndBox()
{
    runWith(4);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    jumpTo(window, "3");
    TListBox* list = window->calls()->list();
    QCOMPARE(list->rowCount(), 4);
    QCOMPARE(list->currentRow(), 3);
    QCOMPARE(Zorvak->Ausgabe->marks(), marksAt(3, 3, 3));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(Zorvak->Ausgabe->marks(), marksAt(3, 1, 7));
    QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(window->shownMove(), TCount(7));
    QCOMPARE(caretLine(), TCount(6));
    QCOMPARE(list->currentRow(), 1);
    QTest::keyClick(list, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(window->shownMove(), TCount(1));
    QCOMPARE(caretLine(), TCount(0));
    QCOMPARE(Zorvak->Ausgabe->marks(), marksAt(1, 1, 7));
    window->calls()->toLast()->click();
    QCOMPARE(window->shownMove(), TCount(7));
    QCOMPARE(caretLine(), TCount(6));
    QVERIFY(Zorvak->Ausgabe->model().isClean());
    // An edit unlinks and unmarks, its undo marks again; closed, the window marks nothing.
    QTest::keyClick(Zorvak->Ausgabe, Qt::Key_X);
    QCOMPARE(Zorvak->Ausgabe->marks(), TMemoMarks());
    QTest::keyClick(Zorvak->Ausgabe, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Zorvak->Ausgabe->marks(), marksAt(7, 1, 7));
    window->close();
    QCOMPARE(Zorvak->Ausgabe->marks(), TMemoMarks());
    QVERIFY(openTowers());
    QCOMPARE(Zorvak->Ausgabe->marks(), marksAt(7, 1, 7));
}

// Frame by frame at a move a frame, the list and the box's marks are at the move shown.
void TTowersWindowTest::callsAndMarksFollowPlaying()
{
    runWith(10);
    TTowersWindow* window = openTowers();
    QVERIFY(window);
    QTest::keyClick(window->view(), Qt::Key_Home);
    window->speed()->setValue(TTowersPlayer::kMaxSpeed);
    window->togglePlay();
    for (int msec = 17; msec <= 1000; msec += 17) {
        window->player()->setCurrentTime(msec);
        const TCount move = window->shownMove();
        QCOMPARE(window->calls()->model().move(), move);
        QCOMPARE(window->calls()->list()->rowCount(), 10 - trailingZeros(move));
        // The innermost call moves disc z + 1 (z: the move's trailing zero bits) in its middle.
        const TCount half = TCount(1) << trailingZeros(move);
        QCOMPARE(Zorvak->Ausgabe->marks(), marksAt(move, move - half + 1, move + half - 1));
    }
    window->togglePlay();
}

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    TTowersWindowTest test(application);
    return QTest::qExec(&test, argc, argv);
}

#include "TTowersWindowTest.moc"
