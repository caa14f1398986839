#include "TSpinEdit.h"

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {}
