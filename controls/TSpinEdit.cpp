#include "TSpinEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>

#include <algorithm>

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    // The wheel neither takes the focus nor, without it, steps the field.
    setFocusPolicy(Qt::StrongFocus);
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        update();  // the buttons' enabled state follows the text
        emit textChanged(text);
    });
}

int TSpinEdit::Value() const { return integer().value_or(minValue_); }

void TSpinEdit::setValue(int value) { setText(QString::number(value)); }

int TSpinEdit::MinValue() const { return minValue_; }
int TSpinEdit::MaxValue() const { return maxValue_; }
int TSpinEdit::MaxLength() const { return lineEdit()->maxLength(); }
void TSpinEdit::setMinValue(int value) { minValue_ = value; }
void TSpinEdit::setMaxValue(int value) { maxValue_ = value; }
void TSpinEdit::setMaxLength(int length) { lineEdit()->setMaxLength(length); }

void TSpinEdit::setText(const QString& text) { lineEdit()->setText(text); }

void TSpinEdit::clampText()
{
    const std::optional<int> value = integer();
    if (value && (*value < minValue_ || *value > maxValue_))
        setValue(std::clamp(*value, minValue_, maxValue_));
}

void TSpinEdit::stepBy(int steps)
{
    setValue(std::clamp(Value() + steps, minValue_, maxValue_));
    if (style()->styleHint(QStyle::SH_SpinBox_SelectOnStep, nullptr, this))
        selectAll();
}

QValidator::State TSpinEdit::validate(QString& input, int&) const
{
    const bool fits = input.size() <= MaxLength();
    return fits && isTypeable(input) ? QValidator::Acceptable : QValidator::Invalid;
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    const int value = Value();
    StepEnabled enabled = StepNone;
    if (value < maxValue_)
        enabled |= StepUpEnabled;
    if (value > minValue_)
        enabled |= StepDownEnabled;
    return enabled;
}

void TSpinEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        // By one whatever the modifiers: Qt's spin box takes ten steps with Ctrl.
        stepIfEnabled(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        event->accept();  // they step by ten in Qt's spin box, and do nothing in a Windows one
        return;
    default:
        break;
    }
    if (isRefusedKey(*event)) {
        QApplication::beep();
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void TSpinEdit::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus() || isReadOnly()) {
        event->ignore();  // whatever is under the field may scroll
        return;
    }
    wheelRemainder_ += event->angleDelta().y();
    const int steps = wheelRemainder_ / QWheelEvent::DefaultDeltasPerStep;
    wheelRemainder_ -= steps * QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0)
        stepIfEnabled(steps);
    event->accept();
}

void TSpinEdit::focusOutEvent(QFocusEvent* event)
{
    wheelRemainder_ = 0;
    clampText();
    QAbstractSpinBox::focusOutEvent(event);
}

// Fusion draws a spin box's frame a pixel inside the top and bottom edges, where it draws a line
// edit's and a push button's on them. Laid out a pixel taller each way, the field's frame fills
// its height, level with a button of the same height; painting, the buttons' hit-test and the
// edit's place all follow this option.
void TSpinEdit::initStyleOption(QStyleOptionSpinBox* option) const
{
    QAbstractSpinBox::initStyleOption(option);
    if (QApplication::style()->name() == QLatin1String("fusion"))
        option->rect.adjust(0, -1, 0, 1);
}

QVariant TSpinEdit::accessibleValue() const
{
    const std::optional<int> value = integer();
    return value ? QVariant(*value) : QVariant();
}

void TSpinEdit::setAccessibleValue(const QVariant& value)
{
    bool ok = false;
    const int wanted = value.toInt(&ok);
    if (ok)
        setValue(std::clamp(wanted, minValue_, maxValue_));
}

void TSpinEdit::stepIfEnabled(int steps)
{
    if (stepEnabled() & (steps > 0 ? StepUpEnabled : StepDownEnabled))
        stepBy(steps);
}

std::optional<int> TSpinEdit::integer() const
{
    bool ok = false;
    const int value = text().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool TSpinEdit::isTypeable(const QString& text) const
{
    const QString separator = locale().decimalPoint();
    return std::all_of(text.cbegin(), text.cend(), [&separator](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || separator == QString(c);
    });
}

// Keys that type a character outside the field's alphabet, and Enter. Keys that type nothing
// (arrows, Delete), control characters (Backspace, Escape) and shortcuts (Ctrl+V) go on.
bool TSpinEdit::isRefusedKey(const QKeyEvent& event) const
{
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return true;
    if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QString typed = event.text();
    if (typed.isEmpty() || typed.front().category() == QChar::Other_Control)
        return false;
    return !isTypeable(typed);
}
