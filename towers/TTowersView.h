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
    // is its background alone.
    void showTowers(TTowerState state, const std::optional<TTowerFlight>& flight = std::nullopt);
    const std::optional<TTowerState>& towers() const { return state_; }
    const std::optional<TTowerFlight>& flight() const { return flight_; }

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
