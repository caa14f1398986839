#pragma once

#include <QAbstractSpinBox>

// Placeholder: the disc-count field.
class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget* parent = nullptr);
};
