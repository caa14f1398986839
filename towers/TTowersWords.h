#pragma once

#include "TCount.h"

#include <QWidget>

class TWrappedLabel;
struct TTowersMoment;

// The words under the towers' picture, a line each: "Zug k von n", the move made, the towers, and
// whether the list has been changed since the run made it; "Noch keine Züge" before any run. The
// picture's description for screen readers is the same words, and until they are first said, once
// they name towers, kOrderNote after them: where a screen reader's user meets the towers first.
class TTowersWords : public QWidget {
    Q_OBJECT
public:
    // `picture` is given the words as its description.
    TTowersWords(QWidget* picture, QWidget* parent);

    void show(const TTowersMoment& moment);
    // Whether to say that the list is no longer the run's; said once a run is shown.
    void setChanged(bool changed);
    // What they say, a line each.
    QString text() const;
    // The first line: "Zug k von n", or that there is no run yet.
    QString count() const;
    // The words have been said to a screen reader: the order note is no longer needed.
    void setOrderTold();

    // What a screen reader's first words of the towers add: how to read "Turm 1: 3, 2".
    static inline const QString kOrderNote =
        QStringLiteral("Die Zahlen nach jedem Turm sind seine Scheiben von unten nach oben.");

private:
    TWrappedLabel* addLabel();
    QString countWords(const QString& move) const;
    void keepRoomFor(int discs);
    void describe();

    QWidget* picture_;
    TWrappedLabel* count_;
    TWrappedLabel* made_;
    TWrappedLabel* towers_;
    TWrappedLabel* changed_;
    bool listChanged_ = false;
    bool orderTold_ = false;
    TCount last_ = 0;
    QString lastCount_;  // last_, as countText() writes it
};
