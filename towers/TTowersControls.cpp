/*
 * Builds a row of buttons, a field for a move and a speed slider, and turns clicks, keys and edits
 * into signals without acting on them itself. Each button shares its signal with an action on the
 * window, so a click and a key take the same path. The event filter keeps certain keys with the
 * focused slider or button, and watches the field's font. What the owner shows comes back through
 * setPlaying and showMove, the latter switching the field's text shaping off where the font allows
 * it.
 */
#include "TTowersControls.h"

#include "TKeptPanelStyle.h"
#include "TTowersPlayer.h"
#include "TWordedSlider.h"
#include "UnshapedText.h"

#include <QAbstractButton>
#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// What a move is written with.
constexpr QStringView kMoveCharacters = u"0123456789.";

// The keys a focused slider moves itself by, which the window's own keys must leave to it.
bool isSliderKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End;
}

}  // namespace

TTowersControls::TTowersControls(int speed, QWidget* window) : QWidget(window), window_(window)
{
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton(QStringLiteral("Zum An&fang"), Qt::Key_Home, &TTowersControls::toStart));
    buttons->addWidget(addButton(QStringLiteral("Schritt &zurück"), Qt::Key_Left, &TTowersControls::stepBack));
    // The one button kept in a member, because setPlaying changes its text.
    play_ = addButton(QStringLiteral("Abs&pielen"), Qt::Key_Space, &TTowersControls::togglePlay);
    buttons->addWidget(play_);
    buttons->addWidget(addButton(QStringLiteral("Schritt &vor"), Qt::Key_Right, &TTowersControls::stepForward));
    buttons->addWidget(addButton(QStringLiteral("Zum &Ende"), Qt::Key_End, &TTowersControls::toEnd));
    rows->addLayout(buttons);
    rows->addLayout(buildFields(speed));
}

QLayout* TTowersControls::buildFields(int speed)
{
    auto* fields = new QHBoxLayout;
    field_ = new QLineEdit(this);
    // Its text changes at every frame of play; its frame does not.
    TKeptPanelStyle::keepPanelOf(field_);
    auto* fieldLabel = new QLabel(QStringLiteral("Z&ug:"), this);
    fieldLabel->setBuddy(field_);
    connect(field_, &QLineEdit::returnPressed, this, &TTowersControls::jumpAsked);
    // Connected before fieldEdited, so the field is shaped again by the time others hear of the
    // edit. textEdited comes from the user's typing only, so the setText in showMove does not set
    // this off.
    connect(field_, &QLineEdit::textEdited, this, [this] { setFieldShaped(true); });
    connect(field_, &QLineEdit::textEdited, this, &TTowersControls::fieldEdited);
    field_->installEventFilter(this);
    // No FontChange has come yet, so the font the field starts with is checked here.
    checkFieldFont();
    speed_ = new TWordedSlider(Qt::Horizontal, this);
    // The range goes before the value, as a slider clamps a value to the range it has at that
    // moment.
    speed_->setRange(TTowersPlayer::kMinSpeed, TTowersPlayer::kMaxSpeed);
    speed_->setPageStep(10);
    speed_->setValue(speed);
    speed_->installEventFilter(this);
    auto* speedLabel = new QLabel(QStringLiteral("&Tempo:"), this);
    speedLabel->setBuddy(speed_);
    speedText_ = new QLabel(this);
    // The words first: who hears of the change may say them.
    connect(speed_, &QSlider::valueChanged, this, &TTowersControls::updateSpeedText);
    connect(speed_, &QSlider::valueChanged, this, &TTowersControls::speedChanged);
    fields->addWidget(fieldLabel);
    fields->addWidget(field_, 1);
    fields->addWidget(speedLabel);
    fields->addWidget(speed_, 1);
    fields->addWidget(speedText_);
    // The starting value was set before the signals were connected, so its words are written here.
    updateSpeedText();
    return fields;
}

QPushButton* TTowersControls::addButton(const QString& label, const QKeySequence& key,
                                        void (TTowersControls::*command)())
{
    auto* button = new QPushButton(label, this);
    button->setToolTip(key.toString(QKeySequence::NativeText));
    button->installEventFilter(this);
    connect(button, &QPushButton::clicked, this, command);
    // The key belongs to an action of the window and not to the button: a button's setText
    // replaces its shortcut with the one in the text, and the play button would lose Space at the
    // first setPlaying.
    auto* action = new QAction(window_);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, command);
    window_->addAction(action);
    return button;
}

bool TTowersControls::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field_ && event->type() == QEvent::FontChange)
        checkFieldFont();
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((watched == speed_ && isSliderKey(key))
            || (qobject_cast<QAbstractButton*>(watched) && key == Qt::Key_Space)) {
            // Accepting a ShortcutOverride sends the key to the focused widget as an ordinary key
            // press instead of to the window's action. Without this, Left on the slider would step
            // a move back and leave the speed alone. Space on the slider is not claimed, so it
            // still plays or halts.
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TTowersControls::setPlaying(bool playing)
{
    // Alt+A is the list "Aufrufe"'s, Alt+S playing by hand's.
    play_->setText(playing ? QStringLiteral("An&halten") : QStringLiteral("Abs&pielen"));
}

void TTowersControls::showMove(const QString& move)
{
    // checkFieldFont compares the drawing of these characters only, so its answer holds for no
    // others.
    Q_ASSERT(std::all_of(move.begin(), move.end(), [](QChar c) { return kMoveCharacters.contains(c); }));
    if (field_->hasFocus())
        return;
    // Before the text, so that the new move is not first laid out in the old shaping.
    setFieldShaped(!movesAlikeUnshaped_);
    field_->setText(move);
}

// Once a font, not again for the field's own change of shaping.
void TTowersControls::checkFieldFont()
{
    const QFont shaped = withShaping(field_->font(), true);
    // checkedFont_ is empty until the first call, which therefore measures in any case. Later, the
    // FontChange that setFieldShaped causes comes back here through the event filter and finds the
    // same shaped font.
    if (shaped != checkedFont_) {
        checkedFont_ = shaped;
        movesAlikeUnshaped_ = drawnAlikeUnshaped(shaped, kMoveCharacters);
    }
}

void TTowersControls::setFieldShaped(bool shaped)
{
    // showMove asks at every move shown; setting the font only on a real change spares the field a
    // FontChange each time.
    if (fieldUnshaped_ == !shaped)
        return;
    fieldUnshaped_ = !shaped;
    // Its own way of shaping only, the rest as the window's font.
    QFont font;
    // Left untouched, a default QFont sets nothing of its own, so the field takes its whole font
    // from its parent again.
    if (fieldUnshaped_)
        font.setStyleStrategy(withShaping(field_->font(), false).styleStrategy());
    field_->setFont(font);
}

QString TTowersControls::speedText() const { return speedText_->text(); }

void TTowersControls::updateSpeedText()
{
    const int speed = speed_->value();
    speedText_->setText(speed == 1 ? QStringLiteral("1 Zug je Sekunde")
                                   : QStringLiteral("%1 Züge je Sekunde").arg(speed));
    speed_->setAccessibleDescription(speedText_->text());
}
