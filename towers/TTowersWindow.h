#pragma once

#include "TCount.h"
#include "TTowersMoment.h"
#include "TTowersPlayer.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QSlider;
class TAnnouncer;
class TCallsPanel;
class TTowersControls;
class TTowersHandPanel;
class TTowersView;
class TTowersWords;

// "Türme": the towers after any move of the last run, in a window of its own beside the form.
// Its buttons and keys step through the moves (Pos1, Links, Rechts, Ende), play them (Leertaste)
// at the speed its slider sets, and jump to the move its field names, 0 (the start) to the last,
// in the go-to dialog's forms (2^k±m); a refusal stays until a move is shown again or the window
// closes. Each step or jump is said to screen readers; playing says where it is at most once a
// second and the whole state when it stops. Whoever owns the window tells it the run and the move
// the list is at; it says when the user moved (moved()), so that the list can follow.
// The window itself steps and plays; its controls (TTowersControls) only say what was asked, and
// each move it shows goes out once (shown()), to the picture, the words and the field alike.
// With "Selbst spielen" the learner plays by hand from the move shown (TTowersHandPanel); the
// run's controls rest meanwhile, and the list is told nothing.
class TTowersWindow : public QWidget {
    Q_OBJECT
public:
    explicit TTowersWindow(QWidget* parent = nullptr);
    ~TTowersWindow() override;

    // A new run of `discs` discs: move 0 of it. Precondition: 1 <= discs <= TTowerState::kMaxDiscs.
    void setRun(int discs);
    // Whether the list is the run's as it made it; if not, the window says so under the picture.
    void setFollowing(bool following);
    // The list's caret went to that move: shown, playing stops, nothing is said. Clamped to the run.
    void showMove(TCount move);

    // 0 before the first run.
    int discs() const { return run_ ? run_->discs : 0; }
    TCount shownMove() const { return move_; }
    bool following() const { return following_; }
    // What the words under the picture say, a line each.
    QString words() const;
    // Why the field's last text was refused, while that shows; else empty.
    QString refusal() const;
    TTowersView* view() const { return view_; }
    // The list "Aufrufe" and the selected call's procedure, under the controls.
    TCallsPanel* calls() const { return calls_; }
    TTowersPlayer* player() const { return player_; }
    // Playing by hand, "Selbst spielen".
    TTowersHandPanel* hand() const { return hand_; }
    QLineEdit* field() const;
    QSlider* speed() const;

public slots:
    void toStart();
    void stepBack();
    void togglePlay();
    void stepForward();
    void toEnd();
    // To the move the field names; a text that names none keeps the field with a message.
    void jumpToField();

signals:
    // The user took the towers to this move (a step, a jump, or playing).
    void moved(TCount move);
    // What is shown now; the picture, the words and the field follow it, and so may more.
    void shown(const TTowersMoment& moment);

protected:
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The run shown: there is none until the first, and from then on always one.
    struct TRun {
        int discs;
        TCount last;
    };

    void stopPlaying();
    // The words, said to screen readers.
    void sayWords(const QString& more = QString());
    // The learner plays from the move shown, or the run is shown again at that move, and said.
    void switchHand(bool on);
    // Back to the run's controls and words, nothing shown or said.
    void endHand();
    // To a move at the user's word: shown, said and told.
    void go(TCount move);
    // Shows a move of the run, the next one's disc on its way at `flight`; screen readers are
    // given the words while not playing, or when `settled`. Precondition: a run.
    void present(TCount move, const std::optional<double>& flight, bool settled = false);
    void playFrame(const TTowersPlayer::TFrame& frame);
    void playStopped();
    void showPicture(const TTowersMoment& moment);
    void showField(const TTowersMoment& moment);
    TCount last() const { return run_ ? run_->last : 0; }

    std::optional<TRun> run_;
    TCount move_ = 0;
    bool following_ = true;
    TTowersView* view_;
    TTowersWords* words_;
    TTowersPlayer* player_;
    TTowersControls* controls_;
    QLabel* refusal_;
    // A child of the picture, which has no layout: showing a child of the window to say a text
    // would lay out the whole window at once.
    TAnnouncer* announcer_;
    TTowersHandPanel* hand_;
    // After the hand panel: next to it in the tab order, under it in the window.
    TCallsPanel* calls_;
    // While playing, where it is is said at most this often.
    static constexpr int kSayEveryMs = 1000;
    int saidAt_ = 0;  // the player's time it was last said
};
