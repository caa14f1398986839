#pragma once

#include "TCount.h"
#include "TTowersPlayer.h"

#include <QWidget>

class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QSlider;
class TAnnouncer;
class TTowerState;
class TTowersHandPanel;
class TTowersView;

// "Türme": the towers after any move of the last run, in a window of its own beside the form.
// Its buttons and keys step through the moves (Pos1, Links, Rechts, Ende), play them (Leertaste)
// at the speed its slider sets, and jump to the move its field names, in the go-to dialog's forms
// (2^k±m). Each step or jump is said to screen readers; playing says where it is at most once a
// second and the whole state when it stops. Whoever owns the window tells it the run and the move
// the list is at; it says when the user moved (moved()), so that the list can follow.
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

    int discs() const { return discs_; }
    TCount shownMove() const { return move_; }
    bool following() const { return following_; }
    // What the words under the picture say, a line each.
    QString words() const;
    TTowersView* view() const { return view_; }
    TTowersPlayer* player() const { return player_; }
    // Playing by hand, "Selbst spielen".
    TTowersHandPanel* hand() const { return hand_; }
    QLineEdit* field() const { return field_; }
    QSlider* speed() const { return speed_; }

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* addButton(const QString& text, const QKeySequence& key, void (TTowersWindow::*slot)());
    QWidget* buildControls();
    QLayout* buildFields();
    void stopPlaying();
    // The learner plays from the move shown, or the run is shown again at that move.
    void switchHand(bool on);
    // To a move at the user's word: shown, said and told.
    void go(TCount move);
    void showState(TCount move, const std::optional<double>& flight);
    void showWords(const TTowerState& state, const QString& moveCount);
    void playFrame(const TTowersPlayer::TFrame& frame);
    void playStopped();
    void updatePlayButton();
    void updateSpeedText();

    int discs_ = 0;
    QString lastCount_;  // the run's last move, as countText() writes it
    TCount move_ = 0;
    bool following_ = true;
    TTowersView* view_;
    QLabel* count_;
    QLabel* made_;
    QLabel* towers_;
    QLabel* changed_;
    QLabel* refusal_;
    QWidget* controls_ = nullptr;
    QPushButton* play_ = nullptr;
    QLineEdit* field_ = nullptr;
    QSlider* speed_ = nullptr;
    QLabel* speedText_ = nullptr;
    TTowersPlayer* player_;
    // A child of the picture, which has no layout: showing a child of the window to say a text
    // would lay out the whole window at once.
    TAnnouncer* announcer_;
    TTowersHandPanel* hand_;
    // While playing, where it is is said at most this often.
    static constexpr int kSayEveryMs = 1000;
    int saidAt_ = 0;  // the player's time it was last said
};
