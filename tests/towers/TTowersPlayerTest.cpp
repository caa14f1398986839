#include "TTowersPlayer.h"
#include "TTowersView.h"
#include "TTowersWindow.h"
#include "TowersByBits.h"

#include <QSignalSpy>
#include <QSlider>
#include <QTest>

Q_DECLARE_METATYPE(TCount)

namespace {

// The towers' tower of each disc, as a picture shows them.
std::vector<int> towersShown(const TTowerState& state)
{
    std::vector<int> towerOf(state.discs());
    for (int disc = 1; disc <= state.discs(); ++disc)
        towerOf[disc - 1] = state.towerOf(disc);
    return towerOf;
}

}  // namespace

// The player's clock at either speed, its frames read at chosen times.
class TTowersPlayerTest : public QObject {
    Q_OBJECT
private slots:
    void framesAtAnimatedSpeeds_data();
    void framesAtAnimatedSpeeds();
    void playAtTheLastPlaysAgain();
    void animatedMovesLandOnTheNextState_data();
    void animatedMovesLandOnTheNextState();
    void fastPlayShowsTheMovesDue_data();
    void fastPlayShowsTheMovesDue();
    void stopsAtTheLast();
    void newSpeedGoesOnFromTheMoveDone();
    void windowShowsOnlyStatesOnTheWay_data();
    void windowShowsOnlyStatesOnTheWay();
};

void TTowersPlayerTest::framesAtAnimatedSpeeds_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("msec");  // after play() from move 3 to move 9
    QTest::addColumn<TCount>("move");
    QTest::addColumn<double>("flight");  // the next disc's progress; -1: none on its way
    QTest::newRow("1/s, the start") << 1 << 0 << TCount(3) << 0.0;
    QTest::newRow("1/s, 30 % of a move, half way") << 1 << 300 << TCount(3) << 0.5;
    QTest::newRow("1/s, just before landing") << 1 << 599 << TCount(3) << 599 / 600.0;
    QTest::newRow("1/s, 60 %, landed") << 1 << 600 << TCount(4) << -1.0;
    QTest::newRow("1/s, resting till the next") << 1 << 999 << TCount(4) << -1.0;
    QTest::newRow("1/s, the next lifts off") << 1 << 1000 << TCount(4) << 0.0;
    QTest::newRow("1/s, the next half way") << 1 << 1300 << TCount(4) << 0.5;
    QTest::newRow("1/s, the last half way") << 1 << 5300 << TCount(8) << 0.5;
    QTest::newRow("1/s, the last landed") << 1 << 5601 << TCount(9) << -1.0;
    QTest::newRow("1/s, past the last") << 1 << 60000 << TCount(9) << -1.0;
    QTest::newRow("2/s, half way") << 2 << 150 << TCount(3) << 0.5;
    QTest::newRow("2/s, landed") << 2 << 300 << TCount(4) << -1.0;
    QTest::newRow("2/s, the next lifts off") << 2 << 500 << TCount(4) << 0.0;
    QTest::newRow("4/s, half way") << 4 << 75 << TCount(3) << 0.5;
    QTest::newRow("4/s, landed") << 4 << 150 << TCount(4) << -1.0;
    QTest::newRow("4/s, the third half way") << 4 << 575 << TCount(5) << 0.5;
}

// An animated move's disc lifts off at the start of its time, is half way at 30 % of it and lands
// at 60 %, where the move counts as done; it rests there until the next move's time.
void TTowersPlayerTest::framesAtAnimatedSpeeds()
{
    QFETCH(int, speed);
    QFETCH(int, msec);
    QFETCH(TCount, move);
    QFETCH(double, flight);
    TTowersPlayer player;
    player.setSpeed(speed);
    player.play(3, 9);
    player.stop();
    const TTowersPlayer::TFrame frame = player.frameAt(msec);
    QCOMPARE(frame.move, move);
    QCOMPARE(frame.flight.has_value(), flight >= 0);
    if (frame.flight)
        QVERIFY2(std::abs(*frame.flight - flight) < 1e-9, qPrintable(QString::number(*frame.flight)));
}

// Play at the last move plays the run again from its start.
void TTowersPlayerTest::playAtTheLastPlaysAgain()
{
    TTowersWindow window;
    window.setRun(3);
    window.speed()->setValue(TTowersPlayer::kMaxSpeed);
    window.toEnd();
    QCOMPARE(window.shownMove(), TCount(7));
    window.togglePlay();
    QCOMPARE(window.player()->state(), QAbstractAnimation::Running);
    window.player()->setCurrentTime(0);
    QCOMPARE(window.shownMove(), TCount(0));
    window.player()->setCurrentTime(50);
    QCOMPARE(window.shownMove(), TCount(3));
    window.player()->stop();
}

void TTowersPlayerTest::animatedMovesLandOnTheNextState_data()
{
    QTest::addColumn<int>("speed");
    QTest::newRow("one a second") << 1;
    QTest::newRow("three a second") << 3;
    QTest::newRow("the fastest animated") << int(TTowersPlayer::kAnimatedUpTo);
}

// Millisecond by millisecond: every move is seen on its way, its progress growing, and the frame
// after its flight is the next state at rest; the flights take their share of a move's time.
void TTowersPlayerTest::animatedMovesLandOnTheNextState()
{
    QFETCH(int, speed);
    TTowersPlayer player;
    player.setSpeed(speed);
    player.play(3, 9);
    player.stop();
    TTowersPlayer::TFrame before = player.frameAt(0);
    QCOMPARE(before, (TTowersPlayer::TFrame{3, 0.0}));
    int flying = 0;
    const int end = 6 * 1000 / speed + 50;
    for (int msec = 1; msec <= end; ++msec) {
        const TTowersPlayer::TFrame now = player.frameAt(msec);
        flying += bool(now.flight);
        if (now.move == before.move) {
            QVERIFY(!before.flight || !now.flight || *now.flight >= *before.flight);
        } else {
            QCOMPARE(now.move, before.move + 1);
            QVERIFY2(before.flight && !now.flight, qPrintable(QStringLiteral("at %1 ms").arg(msec)));
        }
        QVERIFY(!now.flight || (*now.flight >= 0 && *now.flight < 1));
        before = now;
    }
    QCOMPARE(before, (TTowersPlayer::TFrame{9, std::nullopt}));
    QVERIFY(std::abs(flying - 6 * 1000 * TTowersPlayer::kFlightShare / speed) <= 6);
}

void TTowersPlayerTest::fastPlayShowsTheMovesDue_data()
{
    QTest::addColumn<int>("speed");
    QTest::newRow("just past animated") << TTowersPlayer::kAnimatedUpTo + 1;
    QTest::newRow("30 a second") << 30;
    QTest::newRow("a move a frame") << int(TTowersPlayer::kMaxSpeed);
}

// At frames 16 or 17 ms apart, and one that comes half a second late: the moves due, no disc on
// its way, never past the last.
void TTowersPlayerTest::fastPlayShowsTheMovesDue()
{
    QFETCH(int, speed);
    const TCount from = (TCount(1) << 99) - 5;
    const TCount last = TTowerState::movesOf(100);
    TTowersPlayer player;
    player.setSpeed(speed);
    player.play(from, from + 40);
    player.stop();
    for (int msec : {0, 16, 33, 50, 66, 566, 583, 1000, 2500, 100000}) {
        const TTowersPlayer::TFrame frame = player.frameAt(msec);
        QCOMPARE(frame, (TTowersPlayer::TFrame{from + std::min<TCount>(TCount(msec * speed / 1000), 40), std::nullopt}));
    }
    player.play(last - 2, last);
    player.stop();
    QCOMPARE(player.frameAt(1000).move, last);
}

void TTowersPlayerTest::stopsAtTheLast()
{
    TTowersPlayer player;
    player.setSpeed(TTowersPlayer::kMaxSpeed);
    QSignalSpy finished(&player, &TTowersPlayer::finished);
    player.play(10, 15);
    QCOMPARE(player.state(), QAbstractAnimation::Running);
    player.setCurrentTime(50);
    QCOMPARE(player.state(), QAbstractAnimation::Running);
    player.setCurrentTime(10000);
    QCOMPARE(player.state(), QAbstractAnimation::Stopped);
    QCOMPARE(finished.count(), 1);
}

void TTowersPlayerTest::newSpeedGoesOnFromTheMoveDone()
{
    TTowersPlayer player;
    player.setSpeed(10);
    player.play(0, 1000);
    player.setCurrentTime(1000);
    player.setSpeed(TTowersPlayer::kMaxSpeed);
    QCOMPARE(player.frameAt(0).move, TCount(10));
    QCOMPARE(player.frameAt(500).move, TCount(40));
    player.stop();
}

void TTowersPlayerTest::windowShowsOnlyStatesOnTheWay_data()
{
    QTest::addColumn<int>("speed");
    QTest::newRow("animated") << 2;
    QTest::newRow("a move a frame") << int(TTowersPlayer::kMaxSpeed);
}

// What the window's picture holds at each frame is the state after a move of the run, by k's
// bits; a disc on its way is the next move's, taken off the top of its tower.
void TTowersPlayerTest::windowShowsOnlyStatesOnTheWay()
{
    QFETCH(int, speed);
    TTowersWindow window;
    window.setRun(100);
    window.showMove((TCount(1) << 99) - 3);
    window.speed()->setValue(speed);
    window.togglePlay();
    int msec = 0;
    for (; msec <= 3000; msec += 17) {
        window.player()->setCurrentTime(msec);
        const TTowerState& shown = *window.view()->towers();
        QCOMPARE(shown.move(), window.shownMove());
        QCOMPARE(towersShown(shown), towersByBits(100, window.shownMove()));
        const auto& flight = window.view()->flight();
        QCOMPARE(bool(flight), speed <= TTowersPlayer::kAnimatedUpTo && window.player()->frameAt(msec).flight.has_value());
        if (flight) {
            const std::vector<int> next = towersByBits(100, window.shownMove() + 1);
            QCOMPARE(next[flight->move.disc - 1], flight->move.toTower);
            QCOMPARE(shown.tower(flight->move.fromTower).back(), flight->move.disc);
        }
    }
    QCOMPARE(window.shownMove(), window.player()->frameAt(msec - 17).move);
    QVERIFY(window.shownMove() > (TCount(1) << 99) - 3 + TCount(2 * speed));
}

QTEST_MAIN(TTowersPlayerTest)
#include "TTowersPlayerTest.moc"
