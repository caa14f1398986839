#pragma once

#include "TTowersHand.h"

#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QPushButton;
class TAnnouncer;
class TTowersView;

// Playing by hand in the towers' window: the toggle "Selbst spielen", the button "Tipp" and the
// game's words under them. While on, the keys 1, 2 and 3 and the mouse on the picture take and
// put discs, the platform's undo and redo keys (and Strg+Z, Strg+Y) take moves back and make
// them again, wherever the focus is in the window but in a field that edits with them; the
// picture shows the game, its description is the words, and each change is said once.
class TTowersHandPanel : public QWidget {
    Q_OBJECT
public:
    // The keys become `window`'s actions. Precondition: `window` holds the panel and the view.
    TTowersHandPanel(TTowersView* view, TAnnouncer* announcer, QWidget* window);

    bool on() const { return hand_.on(); }
    const TTowersHand& hand() const { return hand_; }
    QPushButton* toggle() const { return toggle_; }
    QPushButton* tip() const { return tip_; }
    // The game's words, a line each; empty while off.
    QString words() const;

    // On, from the towers after that move of the run. Precondition as TTowersHand::start().
    void start(int discs, TCount move);
    // Off; nothing said, the picture left to the window.
    void end();
    // Esc: the lifted disc put back; false where none was lifted.
    bool drop();

signals:
    // The toggle was pressed: the window starts or ends the game.
    void switchAsked(bool on);

private:
    void addKey(const QList<QKeySequence>& keys, const std::function<QString()>& command);
    void run(const QString& said);
    void show();

    TTowersHand hand_;
    TTowersView* view_;
    TAnnouncer* announcer_;
    QPushButton* toggle_;
    QPushButton* tip_;
    QLabel* words_;
    QList<QAction*> keys_;  // enabled while on
};
