#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QKeyEvent;
class QMenu;

// The box's commands, one row each as KDE's editor has them: a QAction with its text, the keys
// that run it, whether the menu offers it and what it runs. The key table and the context menu
// are both made from the rows, so that a key runs one command at most and a menu shows only a key
// that runs its command, under every platform's key scheme.
//
// Keys are claimed in this order, a key taken once going to no later command: the own keys of
// rows that claim first (the box's keys for reaching lines win over a platform's binding of the
// same key: Ctrl+G goes to a line, as in Notepad), then the platform's standard keys
// (QKeySequence::StandardKey, as the platform's edits bind them) row by row, then the other rows'
// own keys, then the keys of the owner's commands.
class TMemoCommands : public QObject {
    Q_OBJECT
public:
    enum class Claim { First, Last };

    struct TRow {
        const char* id;
        // With its mnemonic; null for a command the menu doesn't offer. Translated in `context` (Qt's
        // own edit texts), else German as it stands.
        const char* text = nullptr;
        const char* context = nullptr;
        std::vector<QKeySequence::StandardKey> standard = {};
        std::vector<QKeyCombination> own = {};
        Claim claim = Claim::Last;
        // Whether the menu offers it; null: always. A key runs its command whatever this says, as
        // Ctrl+C over the copy bound says why it copies nothing.
        std::function<bool()> enabled = {};
        std::function<void()> run = {};
        // A separator before it in the menu.
        bool groupStart = false;
    };

    explicit TMemoCommands(QObject* parent = nullptr);
    ~TMemoCommands() override;

    // One of the box's own commands.
    void add(TRow row);
    // A command of the box's owner, who keeps the action: it runs by its keys while the box has
    // the focus and shows in the menu after the box's own, behind a separator. A key of its that
    // an earlier command holds is taken from its shortcuts; a disabled action runs by no key.
    void addOwned(QAction* action);

    // Whether a key is bound to a command; then run() runs it and says so.
    bool isBound(const QKeyEvent* event) const;
    bool run(const QKeyEvent* event);
    // The keys a command runs by, in the order claimed; none for an id that isn't a command's.
    QList<QKeyCombination> keysOf(const char* id) const;
    // The id of the command a key runs, or null.
    const char* commandOf(QKeyCombination keys) const;

    // The menu of the rows that have a text, texts translated now, each enabled where it applies.
    // The caller owns the menu; the actions are the table's and stay.
    QMenu* createMenu();

    // Ctrl or Alt alone make a shortcut; both together are AltGr on Windows keyboards, and type.
    static bool typesText(const QKeyEvent* event);

private:
    struct TCommand;
    struct TBinding {
        QKeyCombination keys;
        int command;
    };

    const std::vector<TBinding>& bindings() const;
    std::optional<int> commandFor(const QKeyEvent* event) const;
    void resolve() const;
    void keepOwnedKeys() const;

    std::vector<std::unique_ptr<TCommand>> commands_;
    std::vector<QPointer<QAction>> owned_;
    // Resolved when first asked: a standard key's bindings cost a list each time, and a key press
    // asks twice (shortcut override, press). Again after an owner's action changed.
    mutable std::vector<TBinding> bindings_;
    mutable bool resolved_ = false;
    mutable bool keeping_ = false;  // while the table itself sets an owner's shortcuts
};
