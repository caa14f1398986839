#pragma once

#include <QFont>
#include <QWidget>

#include <optional>

class QKeySequence;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

// The towers' window's controls, built in one place: a row of buttons for the steps and playing
// (Pos1, Links, Leertaste, Rechts, Ende), under it the field "Zug" and the speed. A button's key
// works wherever the focus is in the window it is given, but in the field, which edits with it,
// and on the slider, which moves with its arrows, Pos1 and Ende; Space presses a focused button,
// as everywhere. The controls say what the user asked for; the window does it.
class TTowersControls : public QWidget {
    Q_OBJECT
public:
    // The buttons' keys become `window`'s actions. Precondition: `window` holds the controls.
    TTowersControls(int speed, QWidget* window);

    QLineEdit* field() const { return field_; }
    QSlider* speed() const { return speed_; }
    // The speed in words: "5 Züge je Sekunde".
    QString speedText() const;

    // The play button says what pressing it does.
    void setPlaying(bool playing);
    // The field shows the shown move, unless the user is typing one. Precondition: `move` is
    // digits and the dots that group them.
    void showMove(const QString& move);

signals:
    void toStart();
    void stepBack();
    void togglePlay();
    void stepForward();
    void toEnd();
    // Enter in the field: to the move it names.
    void jumpAsked();
    // The user is typing a move.
    void fieldEdited();
    void speedChanged(int movesPerSecond);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* addButton(const QString& label, const QKeySequence& key, void (TTowersControls::*command)());
    QLayout* buildFields(int speed);
    void updateSpeedText();
    // The field's text laid out shaped, as what the user types is, or not, as moves are where
    // the font draws their digits alike so (a third of the layout at every frame of play).
    void setFieldShaped(bool shaped);
    void checkFieldFont();

    QWidget* window_;
    QPushButton* play_ = nullptr;
    QLineEdit* field_ = nullptr;
    QSlider* speed_ = nullptr;
    QLabel* speedText_ = nullptr;
    // Whether the field's font draws moves alike unshaped, for the font it was checked in.
    bool movesAlikeUnshaped_ = false;
    std::optional<QFont> checkedFont_;
    bool fieldUnshaped_ = false;
};
