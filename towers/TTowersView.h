#pragma once

#include "TTowerPicture.h"
#include "TTowerState.h"

#include <QWidget>

#include <optional>

// The towers' picture at the widget's size, painted in the screen's own pixels so that its edges
// stay sharp at any scale. A screen reader takes it as a graphic named "Türme" whose description
// is the words under it. Pressed and released on the picture, it says on which tower.
class TTowersView : public QWidget {
    Q_OBJECT
public:
    explicit TTowersView(QWidget* parent = nullptr);

    // The towers to show, with a disc on its way or none; repainted where the picture changed
    // (all of it after a change of size, scale, font or disc count). Before the first, the
    // picture shows the pegs alone and kNoRunYet.
    void showTowers(TTowerState state, const std::optional<TTowerFlight>& flight = std::nullopt);
    const std::optional<TTowerState>& towers() const { return state_; }
    const std::optional<TTowerFlight>& flight() const { return flight_; }

    // What the picture says before the first run, above the empty pegs.
    static inline const QString kNoRunYet =
        QStringLiteral("Noch keine Züge: Wählen Sie im Hauptfenster die Zahl der Scheiben und klicken Sie "
                       "„transportieren“; dann zeigt das Bild hier die Züge.");
    // The focus frame, in device pixels, and how far it stands out against the picture at least.
    static constexpr int kFocusFrame = 2;
    static constexpr double kLeastContrast = 3.0;

    // The focus frame's colour in this palette.
    QColor focusFrameColour() const;

    // A position of the learner's own game instead, until showTowers(): `marked` the disc its last
    // move moved and `lifted` the disc taken up, each 0 for none; repainted where it changed.
    struct THand {
        TTowerPosition position;
        int marked;
        int lifted;
    };
    void showHand(THand hand);
    const std::optional<THand>& hand() const { return hand_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The left button went down or up over the column of tower 1..3.
    void towerPressed(int tower);
    void towerReleased(int tower);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The tower under a point of the widget, in the pixels the picture is painted in.
    int towerAt(const QPointF& point) const;
    // The widget's font at a device's scale, and the height the pegs' numbers take in it: kept
    // while the font and the scale stay, as every move asks for them.
    struct TScaledFont {
        QFont from;
        qreal ratio = 0;
        QFont font;
        int labelHeight = 0;
    };
    const TScaledFont& scaledFont(qreal ratio) const;
    // The widget in the pixels of a device of that ratio.
    QRect pixelRect(qreal ratio) const;
    // The picture of what is shown now at the widget's size there; none before the first run.
    std::optional<TTowerScene> sceneAt(qreal ratio) const;
    // Marks for repainting the pixels where the picture now differs from the one asked before.
    void updateChanged();

    std::optional<TTowerState> state_;
    std::optional<THand> hand_;
    std::optional<TTowerFlight> flight_;
    // The picture last asked for, painted or due to be.
    std::optional<TTowerScene> scene_;
    mutable TScaledFont scaledFont_;
};
