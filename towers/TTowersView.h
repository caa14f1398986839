#pragma once

#include "TTowerPicture.h"
#include "TTowerState.h"

#include <QWidget>

#include <optional>

// The towers' picture at the widget's size, painted in the screen's own pixels so that its edges
// stay sharp at any scale. A screen reader takes it as a graphic named "Türme" whose description
// is the words under it.
class TTowersView : public QWidget {
    Q_OBJECT
public:
    explicit TTowersView(QWidget* parent = nullptr);

    // The towers to show, with a disc on its way or none; repainted. Before the first, the picture
    // shows the pegs alone and kNoRunYet.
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

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::optional<TTowerState> state_;
    std::optional<TTowerFlight> flight_;
};
