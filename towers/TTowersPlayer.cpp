/*
 * Works out each frame from the time since play() and emits it only where it differs from the one
 * before; the frame that completes the last move stops the clock.
 */
#include "TTowersPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

TTowersPlayer::TTowersPlayer(QObject* parent) : QAbstractAnimation(parent) {}

void TTowersPlayer::setSpeed(int movesPerSecond)
{
    const int speed = std::clamp(movesPerSecond, kMinSpeed, kMaxSpeed);
    if (speed == speed_)
        return;
    const bool playing = state() == Running;
    // Taken before speed_ changes: frameAt() would count the time gone by at the new speed.
    const TCount done = playing ? frameAt(currentTime()).move : from_;
    speed_ = speed;
    if (playing)
        play(done, last_);
}

void TTowersPlayer::play(TCount from, TCount last)
{
    stop();
    from_ = from;
    last_ = last;
    shown_.reset();
    start();
}

TTowersPlayer::TFrame TTowersPlayer::frameAt(int msec) const
{
    const double moves = double(std::max(msec, 0)) * speed_ / 1000.0;
    const TCount left = last_ - from_;
    const TCount whole = std::min(TCount(std::uint64_t(moves)), left);
    if (speed_ > kAnimatedUpTo || whole == left)
        return {from_ + whole, std::nullopt};
    // Animated, a move counts as done once its disc has landed; it rests for the rest of its time.
    const double phase = moves - std::floor(moves);
    // At 4 moves a second, 600 ms make 2.4 moves: two done, the third's disc 0.4 / 0.6 of its way;
    // at 700 ms, 2.8, three are done.
    if (phase >= kFlightShare)
        return {from_ + whole + 1, std::nullopt};
    return {from_ + whole, phase / kFlightShare};
}

void TTowersPlayer::updateCurrentTime(int msec)
{
    const TFrame now = frameAt(msec);
    if (now == shown_)
        return;
    shown_ = now;
    emit frame(now);
    if (now.move == last_ && !now.flight) {
        // Stopped first, so that slots of finished() find the player at rest.
        stop();
        emit finished(last_);
    }
}
