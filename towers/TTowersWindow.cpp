#include "TTowersWindow.h"

#include "TAnnouncer.h"
#include "TCallsPanel.h"
#include "TLineNumber.h"
#include "TMoveRefusal.h"
#include "TTowerState.h"
#include "TTowersControls.h"
#include "TTowersHandPanel.h"
#include "TTowersView.h"
#include "TTowersWords.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

TTowersWindow::TTowersWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), view_(new TTowersView(this)), words_(new TTowersWords(view_, this)),
      player_(new TTowersPlayer(this)), controls_(new TTowersControls(player_->speed(), this)),
      refusal_(new QLabel(this)), announcer_(new TAnnouncer(view_)),
      hand_(new TTowersHandPanel(view_, announcer_, this)), calls_(new TCallsPanel(this))
{
    setWindowTitle(QStringLiteral("Türme – Morandel 2007"));
    refusal_->setTextFormat(Qt::PlainText);
    refusal_->setWordWrap(true);
    refusal_->hide();
    controls_->setEnabled(false);
    calls_->setEnabled(false);
    hand_->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addWidget(words_);
    layout->addWidget(controls_);
    layout->addWidget(hand_);
    layout->addWidget(refusal_);
    layout->addWidget(calls_);
    // Esc puts a lifted disc back first.
    auto* close = new QAction(this);
    close->setShortcut(Qt::Key_Escape);
    connect(close, &QAction::triggered, this, [this] {
        if (!hand_->drop())
            this->close();
    });
    connect(hand_, &TTowersHandPanel::switchAsked, this, &TTowersWindow::switchHand);
    addAction(close);
    connect(controls_, &TTowersControls::toStart, this, &TTowersWindow::toStart);
    connect(controls_, &TTowersControls::stepBack, this, &TTowersWindow::stepBack);
    connect(controls_, &TTowersControls::togglePlay, this, &TTowersWindow::togglePlay);
    connect(controls_, &TTowersControls::stepForward, this, &TTowersWindow::stepForward);
    connect(controls_, &TTowersControls::toEnd, this, &TTowersWindow::toEnd);
    connect(controls_, &TTowersControls::jumpAsked, this, &TTowersWindow::jumpToField);
    connect(controls_, &TTowersControls::fieldEdited, refusal_, &QWidget::hide);
    connect(controls_, &TTowersControls::speedChanged, player_, &TTowersPlayer::setSpeed);
    // A slider's value alone is a bare number to a screen reader.
    connect(controls_, &TTowersControls::speedChanged, this, [this] { announcer_->say(controls_->speedText()); });
    connect(this, &TTowersWindow::shown, this, &TTowersWindow::showPicture);
    connect(this, &TTowersWindow::shown, words_, &TTowersWords::show);
    connect(this, &TTowersWindow::shown, this, &TTowersWindow::showField);
    // A refusal is of the field's last text: any move shown since answers it.
    connect(this, &TTowersWindow::shown, refusal_, &QWidget::hide);
    // The procedure goes along while each move is seen on its way; faster, it catches up with the
    // words: a procedure new at every frame can't be read, and costs a frame more than the rest.
    connect(this, &TTowersWindow::shown, calls_, [this](const TTowersMoment& moment) {
        calls_->showMove(moment.towers.discs(), moment.towers.move(), moment.settled,
                         player_->speed() <= TTowersPlayer::kAnimatedUpTo);
    });
    connect(calls_, &TCallsPanel::moveWanted, this, &TTowersWindow::go);
    connect(player_, &TTowersPlayer::frame, this, &TTowersWindow::playFrame);
    connect(player_, &TTowersPlayer::finished, this, &TTowersWindow::playStopped);
    connect(player_, &QAbstractAnimation::stateChanged, this,
            [this] { controls_->setPlaying(player_->state() == QAbstractAnimation::Running); });
    view_->setFocus();
    resize(640, 760);
}

// Stopped while the window is whole: a player going with its children would report to it.
TTowersWindow::~TTowersWindow() { player_->stop(); }

QLineEdit* TTowersWindow::field() const { return controls_->field(); }
QSlider* TTowersWindow::speed() const { return controls_->speed(); }

// Closed or minimised, nothing plays: nothing wakes the program while no one watches.
void TTowersWindow::hideEvent(QHideEvent* event)
{
    stopPlaying();
    QWidget::hideEvent(event);
}

// Closed, the window it was opened from is active again, even where no window manager hands the
// activation back; a screen reader then reads the focus there.
void TTowersWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    refusal_->hide();
    if (parentWidget())
        parentWidget()->activateWindow();
}

void TTowersWindow::setRun(int discs)
{
    Q_ASSERT(discs >= 1 && discs <= TTowerState::kMaxDiscs);
    player_->stop();
    endHand();
    run_ = TRun{discs, TTowerState::movesOf(discs)};
    controls_->setEnabled(true);
    calls_->setEnabled(true);
    hand_->setEnabled(true);
    setFollowing(true);
    present(0, std::nullopt);
}

void TTowersWindow::setFollowing(bool following)
{
    following_ = following;
    words_->setChanged(!following_);
    // The run's words have just described the picture; while playing by hand, the game's do.
    if (hand_->on())
        view_->setAccessibleDescription(hand_->words());
}

void TTowersWindow::showMove(TCount move)
{
    if (!run_)
        return;
    // Playing by hand, the run's move waits for the game to end.
    if (hand_->on()) {
        move_ = std::min(move, run_->last);
        return;
    }
    player_->stop();
    present(std::min(move, run_->last), std::nullopt);
}

QString TTowersWindow::words() const { return hand_->on() ? hand_->words() : words_->text(); }
QString TTowersWindow::refusal() const { return refusal_->isHidden() ? QString() : refusal_->text(); }

void TTowersWindow::toStart() { go(0); }
void TTowersWindow::stepBack() { go(move_ > 0 ? move_ - 1 : move_); }
void TTowersWindow::stepForward() { go(move_ < last() ? move_ + 1 : move_); }
void TTowersWindow::toEnd() { go(last()); }

void TTowersWindow::jumpToField()
{
    if (!run_)
        return;
    const TLineNumber number = TLineNumber::parse(field()->text().toStdString(), run_->last, 0);
    if (number.ok()) {
        go(number.line());
        return;
    }
    refusal_->setText(moveRefusal(number.fault(), run_->last));
    refusal_->show();
    announcer_->say(refusal_->text());
    field()->selectAll();
}

void TTowersWindow::go(TCount move)
{
    if (!run_ || hand_->on())
        return;
    stopPlaying();
    present(move, std::nullopt);
    // The innermost call in a phrase of its own: the whole chain is the list's to read.
    sayWords(calls_->model().innermost());
    emit moved(move_);
}

void TTowersWindow::sayWords(const QString& more)
{
    announcer_->say(more.isEmpty() ? words() : words() + u'\n' + more);
    words_->setOrderTold();
}

void TTowersWindow::togglePlay()
{
    if (!run_ || hand_->on())
        return;
    if (player_->state() == QAbstractAnimation::Running) {
        stopPlaying();
        sayWords();
        return;
    }
    saidAt_ = 0;
    player_->play(move_ == run_->last ? 0 : move_, run_->last);
}

void TTowersWindow::switchHand(bool on)
{
    if (on == hand_->on() || !run_)
        return;
    if (!on) {
        endHand();
        present(move_, std::nullopt);
        announcer_->say(words());
        return;
    }
    stopPlaying();
    controls_->setEnabled(false);
    // The calls are the run's; own moves have none.
    calls_->setEnabled(false);
    words_->setVisible(false);
    hand_->start(run_->discs, move_);
}

void TTowersWindow::endHand()
{
    if (!hand_->on())
        return;
    hand_->end();
    controls_->setEnabled(true);
    calls_->setEnabled(true);
    words_->setVisible(true);
}

void TTowersWindow::stopPlaying()
{
    if (player_->state() != QAbstractAnimation::Running)
        return;
    player_->stop();
    // A disc caught on its way goes back where it was.
    present(move_, std::nullopt);
}

void TTowersWindow::playFrame(const TTowersPlayer::TFrame& frame)
{
    const bool moved = frame.move != move_;
    // On the player's clock, which starts anew with a new speed.
    const int now = player_->currentTime();
    saidAt_ = std::min(saidAt_, now);
    const bool say = moved && now - saidAt_ >= kSayEveryMs;
    if (say)
        saidAt_ = now;
    present(frame.move, frame.flight, say);
    if (moved)
        emit this->moved(move_);
    if (say)
        announcer_->say(words_->count());
}

void TTowersWindow::playStopped()
{
    present(move_, std::nullopt);
    sayWords();
}

void TTowersWindow::present(TCount move, const std::optional<double>& flight, bool settled)
{
    Q_ASSERT(run_);
    move_ = move;
    const auto next = flight ? TTowerState(run_->discs, move + 1).lastMove() : std::nullopt;
    emit shown({TTowerState(run_->discs, move), run_->last,
                next ? std::optional(TTowerFlight{*next, *flight}) : std::nullopt,
                settled || player_->state() != QAbstractAnimation::Running});
}

void TTowersWindow::showPicture(const TTowersMoment& moment) { view_->showTowers(moment.towers, moment.flight); }

void TTowersWindow::showField(const TTowersMoment& moment)
{
    controls_->showMove(text(countText(moment.towers.move())));
}
