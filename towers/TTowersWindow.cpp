#include "TTowersWindow.h"

#include "TAnnouncer.h"
#include "TLineNumber.h"
#include "TTowerState.h"
#include "TTowersHandPanel.h"
#include "TTowersView.h"

#include <QAbstractButton>
#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

QLabel* wrappedLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// The keys a focused slider moves itself by, which the window's own keys must leave to it.
bool isSliderKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End;
}

}  // namespace

TTowersWindow::TTowersWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      view_(new TTowersView(this)),
      count_(wrappedLabel(this)),
      made_(wrappedLabel(this)),
      towers_(wrappedLabel(this)),
      changed_(wrappedLabel(this)),
      refusal_(wrappedLabel(this)),
      player_(new TTowersPlayer(this)),
      announcer_(new TAnnouncer(view_))
{
    setWindowTitle(QStringLiteral("Türme – Morandel 2007"));
    changed_->setText(QStringLiteral("Die Ausgabe wurde geändert; die Türme folgen ihr wieder, wenn die "
                                     "Änderungen rückgängig gemacht sind."));
    changed_->hide();
    refusal_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    for (QLabel* label : {count_, made_, towers_, changed_})
        layout->addWidget(label);
    layout->addWidget(buildControls());
    // After the controls, and so after them in the tab order.
    hand_ = new TTowersHandPanel(view_, announcer_, this);
    layout->addWidget(hand_);
    layout->addWidget(refusal_);
    connect(hand_, &TTowersHandPanel::switchAsked, this, &TTowersWindow::switchHand);
    // Esc puts a lifted disc back first.
    auto* close = new QAction(this);
    close->setShortcut(Qt::Key_Escape);
    connect(close, &QAction::triggered, this, [this] {
        if (!hand_->drop())
            this->close();
    });
    addAction(close);
    connect(player_, &TTowersPlayer::frame, this, &TTowersWindow::playFrame);
    connect(player_, &TTowersPlayer::finished, this, &TTowersWindow::playStopped);
    connect(player_, &QAbstractAnimation::stateChanged, this, &TTowersWindow::updatePlayButton);
    view_->setFocus();
    resize(640, 520);
    showState(0, std::nullopt);
}

// Stopped while the window is whole: a player going with its children would report to it.
TTowersWindow::~TTowersWindow() { player_->stop(); }

// The buttons in a row, under them the move field and the speed, all disabled until a run.
QWidget* TTowersWindow::buildControls()
{
    controls_ = new QWidget(this);
    auto* rows = new QVBoxLayout(controls_);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton(QStringLiteral("Zum An&fang"), Qt::Key_Home, &TTowersWindow::toStart));
    buttons->addWidget(addButton(QStringLiteral("Schritt &zurück"), Qt::Key_Left, &TTowersWindow::stepBack));
    play_ = addButton(QStringLiteral("&Abspielen"), Qt::Key_Space, &TTowersWindow::togglePlay);
    buttons->addWidget(play_);
    buttons->addWidget(addButton(QStringLiteral("Schritt &vor"), Qt::Key_Right, &TTowersWindow::stepForward));
    buttons->addWidget(addButton(QStringLiteral("Zum &Ende"), Qt::Key_End, &TTowersWindow::toEnd));
    rows->addLayout(buttons);
    rows->addLayout(buildFields());
    return controls_;
}

QLayout* TTowersWindow::buildFields()
{
    auto* fields = new QHBoxLayout;
    field_ = new QLineEdit(controls_);
    auto* fieldLabel = new QLabel(QStringLiteral("Z&ug:"), controls_);
    fieldLabel->setBuddy(field_);
    connect(field_, &QLineEdit::returnPressed, this, &TTowersWindow::jumpToField);
    connect(field_, &QLineEdit::textEdited, refusal_, &QWidget::hide);
    speed_ = new QSlider(Qt::Horizontal, controls_);
    speed_->setRange(TTowersPlayer::kMinSpeed, TTowersPlayer::kMaxSpeed);
    speed_->setPageStep(10);
    speed_->setValue(player_->speed());
    speed_->installEventFilter(this);
    auto* speedLabel = new QLabel(QStringLiteral("&Tempo:"), controls_);
    speedLabel->setBuddy(speed_);
    speedText_ = new QLabel(controls_);
    connect(speed_, &QSlider::valueChanged, player_, &TTowersPlayer::setSpeed);
    connect(speed_, &QSlider::valueChanged, this, &TTowersWindow::updateSpeedText);
    fields->addWidget(fieldLabel);
    fields->addWidget(field_, 1);
    fields->addWidget(speedLabel);
    fields->addWidget(speed_, 1);
    fields->addWidget(speedText_);
    updateSpeedText();
    return fields;
}

// A button and its key: the key works wherever the focus is in the window, but in the field,
// which edits with it, and on the slider, which moves with its arrows, Pos1 and Ende. Space
// presses a focused button, as everywhere.
QPushButton* TTowersWindow::addButton(const QString& label, const QKeySequence& key, void (TTowersWindow::*slot)())
{
    auto* button = new QPushButton(label, this);
    button->setToolTip(key.toString(QKeySequence::NativeText));
    button->installEventFilter(this);
    connect(button, &QPushButton::clicked, this, slot);
    auto* action = new QAction(this);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, slot);
    addAction(action);
    return button;
}

bool TTowersWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((watched == speed_ && isSliderKey(key)) || (qobject_cast<QAbstractButton*>(watched) && key == Qt::Key_Space)) {
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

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
    if (parentWidget())
        parentWidget()->activateWindow();
}

void TTowersWindow::setRun(int discs)
{
    Q_ASSERT(discs >= 1 && discs <= TTowerState::kMaxDiscs);
    player_->stop();
    switchHand(false);
    discs_ = discs;
    lastCount_ = text(countText(TTowerState::movesOf(discs)));
    following_ = true;
    showState(0, std::nullopt);
}

void TTowersWindow::setFollowing(bool following)
{
    if (following == following_)
        return;
    following_ = following;
    changed_->setVisible(discs_ > 0 && !following_);
    view_->setAccessibleDescription(words());
}

void TTowersWindow::showMove(TCount move)
{
    if (discs_ == 0)
        return;
    move = std::min(move, TTowerState::movesOf(discs_));
    // Playing by hand, the run's move waits for the game to end.
    if (hand_->on()) {
        move_ = move;
        return;
    }
    player_->stop();
    showState(move, std::nullopt);
}

QString TTowersWindow::words() const
{
    if (hand_->on())
        return hand_->words();
    QStringList lines{count_->text()};
    for (const QLabel* label : {made_, towers_, changed_}) {
        if (!label->isHidden())
            lines.append(label->text());
    }
    return lines.join(u'\n');
}

void TTowersWindow::toStart() { go(0); }
void TTowersWindow::stepBack() { go(move_ > 0 ? move_ - 1 : move_); }
void TTowersWindow::stepForward() { go(discs_ > 0 && move_ < TTowerState::movesOf(discs_) ? move_ + 1 : move_); }
void TTowersWindow::toEnd() { go(discs_ > 0 ? TTowerState::movesOf(discs_) : 0); }

void TTowersWindow::jumpToField()
{
    if (discs_ == 0)
        return;
    const TCount last = TTowerState::movesOf(discs_);
    const TLineNumber number = TLineNumber::parse(field_->text().toStdString(), last);
    if (number.ok()) {
        refusal_->hide();
        go(number.line());
        return;
    }
    refusal_->setText(text(TLineNumber::message(number.fault(), last)));
    refusal_->show();
    announcer_->say(refusal_->text());
    field_->selectAll();
}

void TTowersWindow::go(TCount move)
{
    if (discs_ == 0 || hand_->on())
        return;
    stopPlaying();
    showState(move, std::nullopt);
    announcer_->say(words());
    emit moved(move_);
}

void TTowersWindow::togglePlay()
{
    if (discs_ == 0 || hand_->on())
        return;
    if (player_->state() == QAbstractAnimation::Running) {
        stopPlaying();
        announcer_->say(words());
        return;
    }
    const TCount last = TTowerState::movesOf(discs_);
    saidAt_ = 0;
    player_->play(move_ == last ? 0 : move_, last);
}

void TTowersWindow::switchHand(bool on)
{
    if (on == hand_->on() || (on && discs_ == 0))
        return;
    stopPlaying();
    controls_->setEnabled(!on);
    for (QLabel* label : {count_, made_, towers_, changed_})
        label->setVisible(!on);
    if (on) {
        hand_->start(discs_, move_);
        return;
    }
    hand_->end();
    if (discs_ > 0) {
        showState(move_, std::nullopt);
        announcer_->say(words());
    }
}

void TTowersWindow::stopPlaying()
{
    if (player_->state() != QAbstractAnimation::Running)
        return;
    player_->stop();
    // A disc caught on its way goes back where it was.
    showState(move_, std::nullopt);
}

void TTowersWindow::playFrame(const TTowersPlayer::TFrame& frame)
{
    const bool moved = frame.move != move_;
    showState(frame.move, frame.flight);
    if (moved)
        emit this->moved(move_);
    // On the player's clock, which starts anew with a new speed.
    const int now = player_->currentTime();
    saidAt_ = std::min(saidAt_, now);
    if (moved && now - saidAt_ >= kSayEveryMs) {
        saidAt_ = now;
        showWords(TTowerState(discs_, move_), text(countText(move_)));
        announcer_->say(count_->text());
    }
}

void TTowersWindow::playStopped()
{
    showState(move_, std::nullopt);
    announcer_->say(words());
}

void TTowersWindow::showState(TCount move, const std::optional<double>& flight)
{
    move_ = move;
    controls_->setEnabled(discs_ > 0);
    hand_->setEnabled(discs_ > 0);
    if (discs_ == 0) {
        count_->setText(QStringLiteral("Noch keine Züge"));
        made_->hide();
        towers_->hide();
        changed_->hide();
        view_->setAccessibleDescription(count_->text());
        return;
    }
    TTowerState state(discs_, move);
    const auto next = flight ? TTowerState(discs_, move + 1).lastMove() : std::nullopt;
    const QString moveCount = text(countText(move));
    count_->setText(QStringLiteral("Zug ") + moveCount + QStringLiteral(" von ") + lastCount_);
    // Words that change at every frame can't be read: while playing, the count goes along and
    // the rest catches up once a second and when it stops.
    if (player_->state() != QAbstractAnimation::Running)
        showWords(state, moveCount);
    view_->showTowers(std::move(state), next ? std::optional(TTowerFlight{*next, *flight}) : std::nullopt);
}

// moveCount: the state's move as countText() writes it, which the count has just been given.
void TTowersWindow::showWords(const TTowerState& state, const QString& moveCount)
{
    made_->setText(text(state.moveText()));
    towers_->setText(text(state.text()));
    made_->show();
    towers_->show();
    changed_->setVisible(!following_);
    if (!field_->hasFocus())
        field_->setText(moveCount);
    view_->setAccessibleDescription(words());
}

void TTowersWindow::updatePlayButton()
{
    const bool playing = player_->state() == QAbstractAnimation::Running;
    play_->setText(playing ? QStringLiteral("&Anhalten") : QStringLiteral("&Abspielen"));
}

void TTowersWindow::updateSpeedText()
{
    const int speed = speed_->value();
    speedText_->setText(speed == 1 ? QStringLiteral("1 Zug je Sekunde") : QStringLiteral("%1 Züge je Sekunde").arg(speed));
    speed_->setAccessibleDescription(speedText_->text());
}
