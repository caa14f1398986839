#pragma once

#include "TCount.h"

#include <QAbstractAnimation>

#include <optional>

// Plays the moves of a run at a speed, on Qt's animation clock: it runs only while playing, and
// each of its frames says which move is done and how far the next one's disc has got. Up to
// kAnimatedUpTo moves a second every move is seen on its way (up, across and down in
// kFlightShare of a move's time); faster, a frame shows the state after every move due by then.
// Moves due follow from the time alone, so a late frame skips moves instead of falling behind.
class TTowersPlayer : public QAbstractAnimation {
    Q_OBJECT
public:
    static constexpr int kMinSpeed = 1;
    // One move a frame at the animation clock's 60 frames a second.
    static constexpr int kMaxSpeed = 60;
    static constexpr int kAnimatedUpTo = 4;
    static constexpr double kFlightShare = 0.6;

    // What a frame shows: the moves done, and the next one's progress while its disc is on its way.
    struct TFrame {
        TCount move;
        std::optional<double> flight;

        bool operator==(const TFrame&) const = default;
    };

    explicit TTowersPlayer(QObject* parent = nullptr);

    // Moves a second, kMinSpeed..kMaxSpeed (clamped). While playing, it goes on from the move
    // done at that speed.
    void setSpeed(int movesPerSecond);
    int speed() const { return speed_; }

    // From move `from` up to `last`, at once. Precondition: from <= last.
    void play(TCount from, TCount last);
    // The frame `msec` after play() began. O(1).
    TFrame frameAt(int msec) const;

    // Runs until stopped.
    int duration() const override { return -1; }

signals:
    // Each frame that shows something new.
    void frame(const TTowersPlayer::TFrame& frame);
    // The last move is done; the player has stopped.
    void finished(TCount last);

protected:
    void updateCurrentTime(int msec) override;

private:
    int speed_ = kAnimatedUpTo;
    TCount from_ = 0;
    TCount last_ = 0;
    std::optional<TFrame> shown_;
};
