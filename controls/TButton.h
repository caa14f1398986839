#pragma once

#include <QPushButton>

// A push button that Enter presses, as Space does, while it has the focus, as on a Windows form.
// It is no default button: Enter elsewhere in the window leaves it alone.
class TButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
