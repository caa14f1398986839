#pragma once

#include <QSlider>

// A slider whose value a screen reader gets in words, its accessible description (e.g. "5 Züge je
// Sekunde"), never as the bare number: its accessible interface is a slider without a value, so
// moving it raises no value change for a screen reader to say as a number. Whoever sets the words
// says them when they change (TAnnouncer).
class TWordedSlider : public QSlider {
    Q_OBJECT
public:
    explicit TWordedSlider(Qt::Orientation orientation, QWidget* parent = nullptr);
};
