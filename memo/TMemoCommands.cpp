/*
 * Maps key combinations to command numbers and answers key presses, key lookups and the context
 * menu from that one table. A number below commands_.size() is a row of the box; from there on it
 * counts through owned_, so with 3 rows the number 4 is the second owner's action. add(),
 * addOwned() and changes to an owner's keys only mark the table stale, and bindings() rebuilds it
 * when next asked. Rebuilding also writes the kept keys back to the owner's actions, so even a
 * const lookup can change their shortcuts.
 */
#include "TMemoCommands.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

struct TMemoCommands::TCommand {
    TRow row;
    QAction* action;  // the table's child

    // The menu's text, translated as it is now.
    QString text() const
    {
        return row.context ? QCoreApplication::translate(row.context, row.text) : QString::fromUtf8(row.text);
    }
};

TMemoCommands::TMemoCommands(QObject* parent) : QObject(parent) {}

// Defined here because destroying commands_ needs the complete TCommand, which the header only
// declares.
TMemoCommands::~TMemoCommands() = default;

void TMemoCommands::add(TRow row)
{
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(row.id));
    // The lambda takes its own copy of run, and must do so before the row is moved into the table
    // below.
    connect(action, &QAction::triggered, this, [run = row.run] { run(); });
    commands_.push_back(std::make_unique<TCommand>(TCommand{std::move(row), action}));
    resolved_ = false;
}

void TMemoCommands::addOwned(QAction* action)
{
    // The slot stays when the owner deletes the action, its pointer then null, so that the numbers
    // of later actions don't shift.
    owned_.emplace_back(action);
    // An action says it changed for its text or its enabled state too; only new keys are resolved.
    connect(action, &QAction::changed, this, [this, action, keys = action->shortcuts()]() mutable {
        if (action->shortcuts() == keys)
            return;
        // Remembered even while the table itself sets the shortcuts, so that the next change is
        // compared with the kept keys.
        keys = action->shortcuts();
        if (!keeping_)
            resolved_ = false;
    });
    connect(action, &QObject::destroyed, this, [this] { resolved_ = false; });
    resolved_ = false;
}

const std::vector<TMemoCommands::TBinding>& TMemoCommands::bindings() const
{
    if (!resolved_)
        resolve();
    return bindings_;
}

void TMemoCommands::resolve() const
{
    bindings_.clear();
    // The first claim of a key wins, so the order of the calls below is the order of precedence.
    const auto claim = [this](QKeyCombination keys, int command) {
        const bool taken = std::any_of(bindings_.begin(), bindings_.end(), [&](const TBinding& b) { return b.keys == keys; });
        if (!taken)
            bindings_.push_back({keys, command});
    };
    const auto claimOwn = [&](Claim when) {
        for (size_t i = 0; i < commands_.size(); ++i) {
            if (commands_[i]->row.claim == when) {
                for (QKeyCombination keys : commands_[i]->row.own)
                    claim(keys, int(i));
            }
        }
    };
    claimOwn(Claim::First);
    for (size_t i = 0; i < commands_.size(); ++i) {
        for (QKeySequence::StandardKey standard : commands_[i]->row.standard) {
            for (const QKeySequence& sequence : QKeySequence::keyBindings(standard)) {
                if (sequence.count() == 1)
                    claim(sequence[0], int(i));
            }
        }
    }
    claimOwn(Claim::Last);
    for (size_t j = 0; j < owned_.size(); ++j) {
        if (!owned_[j])
            continue;
        for (const QKeySequence& sequence : owned_[j]->shortcuts()) {
            // A sequence of several keys, such as Ctrl+K, Ctrl+B, can't be matched by one press.
            // It gets no binding, and keepOwnedKeys() then drops it from the action.
            if (sequence.count() == 1)
                claim(sequence[0], int(commands_.size() + j));
        }
    }
    // Set before the shortcuts are written back: that signals a change, and a listener asking for
    // keys then reads the finished table instead of resolving again.
    resolved_ = true;
    keepOwnedKeys();
}

// An owner's action shows the keys that run it and no other: its menu entry shows its shortcut.
void TMemoCommands::keepOwnedKeys() const
{
    for (size_t j = 0; j < owned_.size(); ++j) {
        if (!owned_[j])
            continue;
        QList<QKeySequence> kept;
        for (const TBinding& binding : bindings_) {
            if (binding.command == int(commands_.size() + j))
                kept.append(QKeySequence(binding.keys));
        }
        // Setting only a differing list spares the action a needless change signal.
        if (kept != owned_[j]->shortcuts()) {
            keeping_ = true;
            owned_[j]->setShortcuts(kept);
            keeping_ = false;
        }
    }
}

std::optional<int> TMemoCommands::commandFor(const QKeyEvent* event) const
{
    // As QKeyEvent::matches takes a key: the keypad's and the group switch's keys are the same.
    const QKeyCombination keys(event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier),
                               Qt::Key(event->key()));
    const std::vector<TBinding>& table = bindings();
    const auto found = std::find_if(table.begin(), table.end(), [&](const TBinding& b) { return b.keys == keys; });
    return found == table.end() ? std::nullopt : std::optional(found->command);
}

bool TMemoCommands::isBound(const QKeyEvent* event) const { return commandFor(event).has_value(); }

bool TMemoCommands::run(const QKeyEvent* event)
{
    const std::optional<int> command = commandFor(event);
    if (!command)
        return false;
    if (size_t(*command) < commands_.size()) {
        // Called directly, not through the action, whose enabled state dates from the last
        // createMenu() and would block the trigger.
        commands_[*command]->row.run();
    } else if (QAction* owned = owned_[*command - commands_.size()]; owned && owned->isEnabled()) {
        owned->trigger();
    }
    // True for a bound key even when the owner's action is disabled, in step with isBound().
    return true;
}

QList<QKeyCombination> TMemoCommands::keysOf(const char* id) const
{
    QList<QKeyCombination> keys;
    for (const TBinding& binding : bindings()) {
        const bool own = size_t(binding.command) < commands_.size();
        const QString name = own ? commands_[binding.command]->action->objectName()
                                 : owned_[binding.command - commands_.size()]->objectName();
        if (name == QLatin1String(id))
            keys.append(binding.keys);
    }
    return keys;
}

const char* TMemoCommands::commandOf(QKeyCombination keys) const
{
    for (const TBinding& binding : bindings()) {
        // A key held by an owner's action gives null too, as that action has no row and so no id.
        if (binding.keys == keys && size_t(binding.command) < commands_.size())
            return commands_[binding.command]->row.id;
    }
    return nullptr;
}

QMenu* TMemoCommands::createMenu()
{
    auto* menu = new QMenu;
    // Resolved first: the owner's actions then show their kept keys.
    const std::vector<TBinding>& table = bindings();
    for (size_t i = 0; i < commands_.size(); ++i) {
        const TCommand& command = *commands_[i];
        if (!command.row.text)
            continue;
        const auto first = std::find_if(table.begin(), table.end(), [&](const TBinding& b) { return b.command == int(i); });
        QString text = command.text();
        // Qt shows what follows a tab in the menu's shortcut column. The action gets no shortcut
        // of its own, so Qt doesn't also run it by that key.
        if (first != table.end())
            text += u'\t' + QKeySequence(first->keys).toString(QKeySequence::NativeText);
        command.action->setText(text);
        command.action->setEnabled(!command.row.enabled || command.row.enabled());
        if (command.row.groupStart)
            menu->addSeparator();
        menu->addAction(command.action);
    }
    bool separated = false;
    for (const QPointer<QAction>& owned : owned_) {
        if (!owned)
            continue;
        // The separator comes before the first action still alive, and not at all when none is.
        if (!std::exchange(separated, true))
            menu->addSeparator();
        menu->addAction(owned);
    }
    return menu;
}

bool TMemoCommands::typesText(const QKeyEvent* event)
{
    const QString text = event->text();
    const Qt::KeyboardModifiers chord = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    // Ctrl+Q has one of the two modifiers and is a shortcut; Ctrl+Alt+Q has both and may type.
    // Meta makes a shortcut with or without them.
    const bool shortcut = (chord != Qt::NoModifier && chord != (Qt::ControlModifier | Qt::AltModifier))
        || (event->modifiers() & Qt::MetaModifier);
    if (text.isEmpty() || shortcut)
        return false;
    // Enter, Tab and Backspace can carry text as well, but as control characters, which don't
    // count as typing.
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}
