#include "TFindDialog.h"

#include "TAnnouncer.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TFindDialog::TFindDialog(QWidget* parent)
    : QDialog(parent),
      field_(new QLineEdit(this)),
      case_(new QCheckBox(QStringLiteral("&Groß-/Kleinschreibung beachten"), this)),
      wrap_(new QCheckBox(QStringLiteral("U&mbruch"), this)),
      up_(new QRadioButton(QStringLiteral("Nach &oben"), this)),
      down_(new QRadioButton(QStringLiteral("Nach &unten"), this)),
      findNext_(new QPushButton(QStringLiteral("&Weitersuchen"), this)),
      count_(new QPushButton(QStringLiteral("Alle &zählen"), this)),
      cancel_(new QPushButton(QStringLiteral("Abbrechen"), this)),
      message_(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Suchen"));
    setModal(false);
    auto* label = new QLabel(QStringLiteral("Suchen &nach:"), this);
    label->setBuddy(field_);
    wrap_->setToolTip(QStringLiteral("Am Ende des Textes von vorn weitersuchen, nach oben am Anfang von hinten"));
    // The search text is the user's: shown as typed, never read as markup.
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);

    auto* layout = new QGridLayout(this);
    // The dialog takes the size its contents ask for, so that it shrinks again after a long
    // message; a quoted text is cut short, so that what it asks for stays within the screen.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(label, 0, 0);
    layout->addWidget(field_, 0, 1);
    layout->addLayout(makeOptions(), 1, 0, 1, 2);
    layout->addLayout(makeButtons(), 0, 2, 2, 1);
    layout->addWidget(message_, 2, 0, 1, 3);

    for (QCheckBox* box : {case_, wrap_})
        connect(box, &QCheckBox::toggled, this, &TFindDialog::queryChanged);
    connect(down_, &QRadioButton::toggled, this, &TFindDialog::queryChanged);
    connect(field_, &QLineEdit::textChanged, this, &TFindDialog::queryChanged);
    connect(findNext_, &QPushButton::clicked, this, [this] { hand(&TFindDialog::findNext); });
    connect(count_, &QPushButton::clicked, this, [this] { hand(&TFindDialog::countAll); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    queryChanged();
    field_->setFocus();
}

// The check boxes under the field, the direction beside them, as in Notepad.
QLayout* TFindDialog::makeOptions()
{
    auto* direction = new QGroupBox(QStringLiteral("Richtung"), this);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(up_);
    directionLayout->addWidget(down_);
    down_->setChecked(true);
    // As in a Windows dialog, the direction is one tab stop, entered on the checked button; the
    // arrow keys move between the two and check the one they reach.
    const auto tabStopOnChecked = [this] {
        for (QRadioButton* button : {up_, down_})
            button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    tabStopOnChecked();
    connect(down_, &QRadioButton::toggled, this, tabStopOnChecked);

    auto* boxes = new QVBoxLayout;
    boxes->addWidget(case_);
    boxes->addWidget(wrap_);
    boxes->addStretch();
    auto* options = new QHBoxLayout;
    options->addLayout(boxes);
    options->addWidget(direction);
    return options;
}

QLayout* TFindDialog::makeButtons()
{
    findNext_->setDefault(true);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(findNext_);
    buttons->addWidget(count_);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    return buttons;
}

TFindQuery TFindDialog::query() const
{
    return {field_->text(), case_->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive, down_->isChecked(),
            wrap_->isChecked()};
}

void TFindDialog::setSearchText(const QString& text)
{
    field_->setText(text);
    field_->selectAll();
}

void TFindDialog::showNotFound() { showMessage(notFoundMessage(askedText_, message_->fontMetrics())); }

QString TFindDialog::quoted(const QString& text, const QFontMetrics& metrics)
{
    return metrics.elidedText(text, Qt::ElideRight, kQuotedWidth * metrics.averageCharWidth());
}

QString TFindDialog::notFoundMessage(const QString& text, const QFontMetrics& metrics)
{
    return QStringLiteral("„%1“ wurde nicht gefunden.").arg(quoted(text, metrics));
}

void TFindDialog::showCount(TCount count)
{
    const QString text = quoted(askedText_, message_->fontMetrics());
    if (count == 0)
        showNotFound();
    else if (count == 1)
        showMessage(QStringLiteral("„%1“ kommt einmal vor.").arg(text));
    else
        showMessage(QStringLiteral("„%1“ kommt %2-mal vor.").arg(text, QString::fromStdString(countText(count))));
}

QString TFindDialog::message() const { return message_->text(); }

QLineEdit* TFindDialog::field() const { return field_; }
QCheckBox* TFindDialog::caseBox() const { return case_; }
QCheckBox* TFindDialog::wrapBox() const { return wrap_; }
QRadioButton* TFindDialog::upButton() const { return up_; }
QRadioButton* TFindDialog::downButton() const { return down_; }
QPushButton* TFindDialog::findNextButton() const { return findNext_; }
QPushButton* TFindDialog::countButton() const { return count_; }
QPushButton* TFindDialog::cancelButton() const { return cancel_; }

// The outcome that comes back quotes the text it was asked for, whatever the field holds by then.
void TFindDialog::hand(void (TFindDialog::*signal)(const TFindQuery&))
{
    const TFindQuery asked = query();
    if (asked.text.isEmpty())
        return;
    message_->clear();
    askedText_ = asked.text;
    emit(this->*signal)(asked);
}

// An outcome shows where the user isn't looking from the focused field: a screen reader says it.
void TFindDialog::showMessage(const QString& text)
{
    message_->setText(text);
    TAnnouncer::sayIn(this, text);
}

void TFindDialog::queryChanged()
{
    message_->clear();
    const bool any = !field_->text().isEmpty();
    findNext_->setEnabled(any);
    count_->setEnabled(any);
}
