#pragma once

#include <QAbstractSpinBox>

#include <optional>

// The disc-count field: an integer in an edit box with up and down buttons.
//
// Its text is what counts: it may hold any short text of digits, signs and the locale's decimal
// separator, and is read as an integer only on demand (`Value`). The buttons and the Up/Down keys
// step by 1 within MinValue..MaxValue; leaving the field pulls an integer outside that range to
// the nearer bound and leaves any other text as it is. Typed keys outside that alphabet, Enter
// among them, are refused with a beep; a paste is refused whole unless typing it would be taken.
class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(int Value READ Value WRITE setValue)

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
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The text as an integer, if it is one.
    std::optional<int> integer() const;
    // Whether every character of text is a digit, a sign or the locale's decimal separator.
    bool isTypeable(const QString& text) const;
    bool isRefusedKey(const QKeyEvent& event) const;

    int minValue_ = 1;
    int maxValue_ = 100;
};
