#pragma once

#include <QAbstractSpinBox>

#include <optional>

// An integer field: an edit box with up and down buttons.
//
// Its text is what counts: it may hold any short text of digits, signs and the locale's decimal
// separator, and is read as an integer only on demand (`Value`). The buttons, the Up/Down keys and
// the wheel, the last only while the field has the focus, step by 1 within MinValue..MaxValue,
// whatever the modifiers; PageUp and PageDown do nothing. Leaving the field pulls an integer
// outside that range to the nearer bound and leaves any other text as it is. Typed keys outside
// that alphabet, Enter among them, are refused with a beep; a paste is refused whole unless typing
// it would be taken.
class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(int Value READ Value WRITE setValue)
    // What Qt's accessible spin box reads and writes for a screen reader's value interface: the
    // text's integer (none for any other text), the range, the step.
    Q_PROPERTY(QVariant value READ accessibleValue WRITE setAccessibleValue STORED false DESIGNABLE false)
    Q_PROPERTY(int minimum READ MinValue STORED false DESIGNABLE false)
    Q_PROPERTY(int maximum READ MaxValue STORED false DESIGNABLE false)
    Q_PROPERTY(int stepSize READ stepSize CONSTANT STORED false DESIGNABLE false)

public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    // The text as a decimal integer with an optional sign; MinValue for a text that isn't one.
    // Not clamped: "999" reads 999 until the field is left.
    int Value() const;
    // Shows value in plain decimal.
    void setValue(int value);

    int MinValue() const;
    int MaxValue() const;
    int MaxLength() const;
    void setMinValue(int value);
    void setMaxValue(int value);
    void setMaxLength(int length);

    // Replaces the text without checks, as the program may; emits textChanged.
    void setText(const QString& text);

    // What leaving the field does: an integer text outside MinValue..MaxValue becomes the nearer
    // bound; any other text stays.
    void clampText();

    void stepBy(int steps) override;
    // Acceptable for what typing could give, Invalid otherwise: never Intermediate, so the base
    // class has nothing to fix up on leaving.
    QValidator::State validate(QString& input, int& pos) const override;

signals:
    // On every change of the text, the program's own changes included.
    void textChanged(const QString& text);

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void initStyleOption(QStyleOptionSpinBox* option) const override;

private:
    // The text's integer, or no value; a value set from outside is held to the range.
    QVariant accessibleValue() const;
    void setAccessibleValue(const QVariant& value);
    static int stepSize() { return 1; }
    // Steps as stepBy does, if the text may go that way.
    void stepIfEnabled(int steps);
    // The text as an integer, if it is one.
    std::optional<int> integer() const;
    // Whether every character of text is a digit, a sign or the locale's decimal separator.
    bool isTypeable(const QString& text) const;
    bool isRefusedKey(const QKeyEvent& event) const;

    int minValue_ = 1;
    int maxValue_ = 100;
    int wheelRemainder_ = 0;  // of a notch, in eighths of a degree
};
