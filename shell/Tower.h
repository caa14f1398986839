#pragma once

#include <QColor>
#include <QWidget>

#include <memory>

class QLabel;
class TButton;
class TMemo;
class TSpinEdit;
class TTowersLink;

namespace Ui {
class TZorvak;
}

// The program's one window, built from its form (Tower.ui): the disc-count field, the button that
// lists every move into the output box, and the summary under the box.
class TZorvak : public QWidget {
    Q_OBJECT
public:
    explicit TZorvak(QWidget* parent = nullptr);
    ~TZorvak() override;

    // Appends the moves that take Count discs from FromTower to ToTower over ViaTower to `Ausgabe`;
    // a list that the box has no room for (past 127 discs) is left out whole. Throws nothing.
    void MoveDiscs(int Count, int FromTower, int ViaTower, int ToTower);

    // Places the window in the middle of its screen's available area.
    void centreOnScreen();

public slots:
    // The run of the button: lists the moves for the field's disc count, then the summary.
    void StartClick();
    // Puts the start value back into an emptied field.
    void SpinEditSChange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The summary in `LabelA`: as designed where it fits, else wrapped within the window.
    void setSummary(const QString& text);
    // The field's digits in the form's blue where that reads on the system's window colour, else
    // in the lighter blue nearest to it that does.
    void keepDigitsReadable();

    std::unique_ptr<Ui::TZorvak> ui_;

public:
    // The controls, in the form's order; the window owns them.
    QLabel* const LabelN;
    TSpinEdit* const SpinEditS;
    TButton* const Start;
    TMemo* const Ausgabe;
    QLabel* const LabelA;

private:
    // Where the form puts `LabelA`.
    const QPoint summaryOrigin_;
    // The form's colour for the field's digits.
    const QColor digitsColour_;
    // Between the box and the towers' window, which the run tells what it listed.
    TTowersLink* towers_ = nullptr;
};

// The main window, while the program runs.
extern TZorvak* Zorvak;
