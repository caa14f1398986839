/*
 * Turns keys, buttons and presses on the picture into commands of the game and hands what each
 * returns to run(), which redraws picture and words before anything is said. A click on the toggle
 * only asks: start() and end() do the switching and set buttons, keys and words to match. run()
 * and show() read the game, so they need one that is on.
 */
#include "TTowersHandPanel.h"

#include "TAnnouncer.h"
#include "TTowersView.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The platform's own keys for a command, and the one every Windows user knows besides.
QList<QKeySequence> keysOf(QKeySequence::StandardKey standard, const QKeySequence& known)
{
    // A key the platform already binds is not listed twice: where Redo brings Ctrl+Y itself, the
    // list stays as it is.
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    if (!keys.contains(known))
        keys.append(known);
    return keys;
}

}  // namespace

TTowersHandPanel::TTowersHandPanel(TTowersView* view, TAnnouncer* announcer, QWidget* window)
    : QWidget(window), view_(view), announcer_(announcer),
      toggle_(new QPushButton(QStringLiteral("&Selbst spielen"), this)),
      tip_(new QPushButton(QStringLiteral("T&ipp"), this)), words_(new QLabel(this))
{
    toggle_->setCheckable(true);
    // The click has already flipped the button, so it is set back first. setChecked() emits no
    // clicked(), so neither this nor start() and end() asks again.
    connect(toggle_, &QPushButton::clicked, this, [this](bool checked) {
        // The window decides; until it does, the toggle shows what is.
        toggle_->setChecked(on());
        emit switchAsked(checked);
    });
    connect(tip_, &QPushButton::clicked, this, [this] { run(hand_.hint()); });
    tip_->setEnabled(false);
    words_->setTextFormat(Qt::PlainText);
    words_->setWordWrap(true);
    words_->hide();
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(toggle_);
    buttons->addWidget(tip_);
    buttons->addStretch(1);
    rows->addLayout(buttons);
    rows->addWidget(words_);
    // The digits' key codes follow one another: Qt::Key_0 + 2 is Qt::Key_2.
    for (int tower = 1; tower <= 3; ++tower)
        addKey({QKeySequence(Qt::Key_0 + tower)}, [this, tower] { return hand_.choose(tower); });
    addKey(keysOf(QKeySequence::Undo, Qt::CTRL | Qt::Key_Z), [this] { return hand_.undo(); });
    addKey(keysOf(QKeySequence::Redo, Qt::CTRL | Qt::Key_Y), [this] { return hand_.redo(); });
    // The view reports presses with or without a game, so on() is asked here; keys and tip button
    // are disabled instead.
    connect(view_, &TTowersView::towerPressed, this, [this](int tower) {
        if (on())
            run(hand_.press(tower));
    });
    connect(view_, &TTowersView::towerReleased, this, [this](int tower) {
        if (on())
            run(hand_.release(tower));
    });
}

void TTowersHandPanel::addKey(const QList<QKeySequence>& keys, const std::function<QString()>& command)
{
    auto* action = new QAction(parentWidget());
    action->setShortcuts(keys);
    // Disabled until start(), as run() reads the game after the command.
    action->setEnabled(false);
    connect(action, &QAction::triggered, this, [this, command] { run(command()); });
    parentWidget()->addAction(action);
    keys_.append(action);
}

QString TTowersHandPanel::words() const { return hand_.words().join(u'\n'); }

void TTowersHandPanel::start(int discs, TCount move)
{
    // The game has to exist before run() shows it.
    const QString said = hand_.start(discs, move);
    toggle_->setChecked(true);
    tip_->setEnabled(true);
    for (QAction* key : keys_)
        key->setEnabled(true);
    words_->show();
    run(said);
}

void TTowersHandPanel::end()
{
    hand_.end();
    toggle_->setChecked(false);
    tip_->setEnabled(false);
    for (QAction* key : keys_)
        key->setEnabled(false);
    words_->hide();
}

bool TTowersHandPanel::drop()
{
    // On false, the window's Esc goes on to close the window.
    const QString said = hand_.drop();
    if (said.isEmpty())
        return false;
    run(said);
    return true;
}

// After a command: the game shown, and what it changed said.
void TTowersHandPanel::run(const QString& said)
{
    show();
    if (!said.isEmpty())
        announcer_->say(said);
}

void TTowersHandPanel::show()
{
    const THandGame& game = hand_.game();
    const std::optional<TTowerMove> last = game.lastMove();
    // One disc at most stands out: with disc 3 on top of the picked tower, lifted is 3 and no disc
    // is marked; with none picked, the last move's disc is marked, or 0 before the first move.
    const int lifted = hand_.picked() != 0 ? game.position().top(hand_.picked()) : 0;
    view_->showHand({game.position(), lifted == 0 && last ? last->disc : 0, lifted});
    words_->setText(words());
    view_->setAccessibleDescription(words_->text());
}
