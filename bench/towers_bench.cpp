// The towers' window at 100 discs, against one key in a 15-line QPlainTextEdit (qpte_key15,
// box_bench.cpp): a step (with the picture, and with the list "Aufrufe"), a jump with the box's
// caret going along, and a frame of fast play. What
// is timed is the state, the words set, the picture's paint and (jumping) the box's; the words and
// fields a step changed are painted too, untimed, and so are the events the loop would deliver
// between two actions. Each case counts the paints of the picture (and of the box) and checks,
// after its run, the state painted against the towers worked out from the move's bits, in the
// picture's pixels too. Beside them, a hint of the hand game a few moves off the run's way,
// checked against the move and count it must find, and a move by hand in the window, its keys
// taken, the words set and the picture painted, with a screen reader on as well as off.
#include "BenchCheck.h"
#include "OnScreen.h"
#include "TCallsPanel.h"
#include "TListBox.h"
#include "TMemo.h"
#include "TScreenReader.h"
#include "TSpinEdit.h"
#include "TTowersHand.h"
#include "TTowersHandPanel.h"
#include "TTowersLink.h"
#include "TTowersView.h"
#include "TTowersWindow.h"
#include "Tower.h"
#include "TowersByBits.h"
#include "TowersSeen.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

const TCount kMiddle = TCount(1) << 99;
const TCount kLast = TTowerState::movesOf(100);

// Counts the paint events of the widgets it watches.
class TPaints : public QObject {
public:
    void watch(QWidget* widget) { widget->installEventFilter(this); }
    std::int64_t count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        count_ += event->type() == QEvent::Paint;
        return QObject::eventFilter(watched, event);
    }

private:
    std::int64_t count_ = 0;
};

// The form after a run of 100 discs, the towers' window open with a picture of 600 x 400.
struct TSetUp {
    TZorvak form;
    TTowersWindow* window = nullptr;

    TSetUp()
    {
        form.show();
        form.SpinEditS->setValue(100);
        form.StartClick();
        form.findChild<TTowersLink*>()->openWindow();
        window = form.findChild<TTowersWindow*>();
        window->resize(640, 560);
        if (!QTest::qWaitForWindowExposed(window))
            qFatal("The towers' window was never shown");
        // The window sized so that its layout gives the picture 600 x 400 (the words under it
        // wrap by the width, so the height settles in a few rounds); a picture sized by hand would
        // lie over the words, and every paint of it would paint them too.
        const QSize picture(600, 400);
        QWidget* view = window->view();
        for (int round = 0; round < 5 && view->size() != picture; ++round) {
            window->resize(window->size() + picture - view->size());
            QTest::qWait(20);
        }
        if (view->size() != picture)
            qFatal("The towers' picture never got 600 x 400");
    }

    TMemo& box() { return *form.Ausgabe; }
};

// The picture painted as the towers after `move` and the box's caret on its line, by k's bits.
void checkShown(benchmark::State& state, TSetUp& setUp, TCount move, bool caretToo)
{
    const std::optional<TTowerState>& shown = setUp.window->view()->towers();
    bool right = shown && shown->move() == move && !setUp.window->view()->flight();
    for (int disc = 1; right && disc <= 100; ++disc)
        right = shown->towerOf(disc) == towersByBits(100, move)[disc - 1];
    const QImage picture = setUp.window->view()->grab().toImage();
    checkDone(state, right && agrees(seen(picture), towersByBits(100, move), movedDisc(100, move)),
              "paint the towers after the move it reached");
    if (caretToo)
        checkDone(state, setUp.box().model().caret().line == move - 1, "take the box's caret to the move's line");
}

void checkPainted(benchmark::State& state, const TPaints& paints, std::int64_t wanted)
{
    checkDone(state, paints.count() >= wanted && wanted > 0, "paint at every step");
}

// The words and fields a step changed, painted untimed: the cases time the picture's paint.
void paintTheRest(benchmark::State& state, TTowersWindow* window)
{
    state.PauseTiming();
    window->repaint();
    state.ResumeTiming();
}

// What the event loop delivers between two actions, untimed: each announcement posts an event
// that nothing else takes away, and left to pile up over thousands of iterations they made every
// later post scan them all.
void deliverPosted(benchmark::State& state)
{
    state.PauseTiming();
    QCoreApplication::sendPostedEvents();
    state.ResumeTiming();
}

// Forward and back again around move 2^99, the picture repainted each time.
void towers_step100(benchmark::State& state)
{
    TSetUp setUp;
    setUp.window->showMove(kMiddle);
    TPaints paints;
    paints.watch(setUp.window->view());
    bool forward = true;
    for (auto _ : state) {
        deliverPosted(state);
        forward ? setUp.window->stepForward() : setUp.window->stepBack();
        paintTheRest(state, setUp.window);
        setUp.window->view()->repaint();
        forward = !forward;
    }
    checkPainted(state, paints, 2 * state.iterations());
    checkShown(state, setUp, forward ? kMiddle : kMiddle + 1, true);
}

// Forward and back again around move 2^99 with the list "Aufrufe" shown: one call at 2^99, a
// hundred at 2^99 + 1, so that each step changes 99 rows; the step and the list's paint are timed.
void calls_step100(benchmark::State& state)
{
    TSetUp setUp;
    setUp.window->showMove(kMiddle);
    TListBox* list = setUp.window->calls()->list();
    TPaints paints;
    paints.watch(list->viewport());
    bool forward = true;
    for (auto _ : state) {
        deliverPosted(state);
        forward ? setUp.window->stepForward() : setUp.window->stepBack();
        paintTheRest(state, setUp.window);
        list->viewport()->repaint();
        forward = !forward;
    }
    checkPainted(state, paints, state.iterations());
    const TCount reached = forward ? kMiddle : kMiddle + 1;
    const int rows = reached == kMiddle ? 1 : 100;
    checkDone(state,
              list->isVisible() && list->rowCount() == rows && list->currentRow() == rows - 1
                  && list->rowText(0).startsWith(QStringLiteral("100 Scheiben von Turm 1 nach Turm 3 über Turm 2: "))
                  && list->rowText(rows - 1).endsWith(reached == kMiddle ? ": Scheibe 100" : ": Scheibe 1"),
              "show the calls of the move it reached");
    checkShown(state, setUp, reached, true);
}

// From move 1 to 2^100 - 2 and back, typed into the field, the box's caret along and both painted.
void towers_jump100(benchmark::State& state)
{
    TSetUp setUp;
    TPaints paints;
    paints.watch(setUp.window->view());
    paints.watch(setUp.box().viewport());
    // Typed into the field, which has the focus, as the user's typing would leave it.
    setUp.window->activateWindow();
    setUp.window->field()->setFocus();
    if (!QTest::qWaitFor([&setUp] { return setUp.window->field()->hasFocus(); })) {
        state.SkipWithError("The move field never had the focus");
        return;
    }
    bool far = true;
    for (auto _ : state) {
        deliverPosted(state);
        state.PauseTiming();
        setUp.window->field()->setText(far ? QStringLiteral("2^100-2") : QStringLiteral("1"));
        state.ResumeTiming();
        setUp.window->jumpToField();
        paintTheRest(state, setUp.window);
        setUp.window->view()->repaint();
        setUp.box().viewport()->repaint();
        far = !far;
    }
    checkPainted(state, paints, 3 * state.iterations());
    checkDone(state, setUp.window->field()->hasFocus(), "type into the field");
    checkShown(state, setUp, far ? TCount(1) : kLast - 1, true);
}

// The window's paint of what it marked changed, as the event loop makes it between two frames.
void paintChanged(QWidget* window) { QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest); }

// The picture as the window's backing store holds it, painted bit by bit over the run, against the
// picture painted whole.
void checkOnScreen(benchmark::State& state, TSetUp& setUp)
{
    QWidget* view = setUp.window->view();
    const QImage shown = onScreen(view);
    checkDone(state, !shown.isNull() && shown == paintedWhole(view), "leave on screen the picture a whole paint gives");
}

// Playing as fast as frames go, one frame 17 ms after the last: the moves due, the caret along,
// and what changed in the window painted, as the event loop paints it.
void towers_play_frame100(benchmark::State& state)
{
    TSetUp setUp;
    setUp.window->showMove(kMiddle);
    setUp.window->speed()->setValue(TTowersPlayer::kMaxSpeed);
    setUp.window->togglePlay();
    TPaints paints;
    paints.watch(setUp.window->view());
    TTowersPlayer* player = setUp.window->player();
    int msec = 0;
    for (auto _ : state) {
        deliverPosted(state);
        player->setCurrentTime(msec += 17);
        paintChanged(setUp.window);
    }
    const TCount reached = setUp.window->shownMove();
    checkOnScreen(state, setUp);
    player->stop();
    checkPainted(state, paints, state.iterations());
    checkDone(state, reached == kMiddle + TCount(std::uint64_t(msec) * TTowersPlayer::kMaxSpeed / 1000),
              "show the moves due by each frame");
    checkShown(state, setUp, reached, true);
}

// "T&ipp" at 100 discs: the shortest way on from a position a few hand moves off the run's way,
// move 2^99 with disc 100 taken back and disc 1 put in its way, and the words that say it.
void towers_hint100(benchmark::State& state)
{
    TTowersHand hand;
    hand.start(100, kMiddle);
    for (int tower : {3, 1, 2, 3})
        hand.choose(tower);
    QString said;
    for (auto _ : state) {
        said = hand.hint();
        benchmark::DoNotOptimize(hand.words());
    }
    checkDone(state,
              said
                  == QStringLiteral("Tipp: Scheibe 1 von Turm 3 nach Turm 2; Kürzeste Lösung von hier: ")
                      + QString::fromStdString(countText(kMiddle + 1)) + QStringLiteral(" Züge"),
              "find the hint off the run's way");
}

// Playing by hand from move 2^99: disc 1 from tower 2 to tower 3 and back by the keys, each move
// painted.
void towers_hand_move100(benchmark::State& state)
{
    TSetUp setUp;
    setUp.window->showMove(kMiddle);
    setUp.window->hand()->toggle()->click();
    TPaints paints;
    paints.watch(setUp.window->view());
    QWidget* view = setUp.window->view();
    bool there = false;
    for (auto _ : state) {
        deliverPosted(state);
        QTest::keyClick(view, there ? Qt::Key_3 : Qt::Key_2);
        QTest::keyClick(view, there ? Qt::Key_2 : Qt::Key_3);
        paintTheRest(state, setUp.window);
        view->repaint();
        there = !there;
    }
    checkPainted(state, paints, state.iterations());
    const THandGame& game = setUp.window->hand()->hand().game();
    const auto& shown = setUp.window->view()->hand();
    checkDone(state,
              setUp.window->hand()->on() && game.made() == std::size_t(state.iterations())
                  && game.position().towerOf(1) == (there ? 3 : 2) && shown && shown->position == game.position(),
              "move disc 1 by hand at every step");
}

}  // namespace

BENCHMARK(towers_step100)->Unit(benchmark::kMicrosecond);
BENCHMARK(withScreenReader<towers_step100>)->Name("towers_step100_a11y")->Unit(benchmark::kMicrosecond);
BENCHMARK(calls_step100)->Unit(benchmark::kMicrosecond);
BENCHMARK(towers_jump100)->Unit(benchmark::kMicrosecond);
BENCHMARK(towers_play_frame100)->Unit(benchmark::kMicrosecond);
BENCHMARK(towers_hint100)->Unit(benchmark::kMicrosecond);
BENCHMARK(towers_hand_move100)->Unit(benchmark::kMicrosecond);
BENCHMARK(withScreenReader<towers_hand_move100>)->Name("towers_hand_move100_a11y")->Unit(benchmark::kMicrosecond);
