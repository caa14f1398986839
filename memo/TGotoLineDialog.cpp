#include "TGotoLineDialog.h"

#include "TAnnouncer.h"
#include "TLineNumber.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString rangeText(TCount lineCount)
{
    if (lineCount == 0)
        return QStringLiteral("&Zeilennummer:");
    return QStringLiteral("&Zeilennummer (1 bis %1):").arg(QString::fromStdString(countText(lineCount)));
}

// The share of the screen's width a dialog keeps to, leaving room for its frame.
constexpr double kScreenShare = 0.9;

// Keeps label to one line where that fits width, else wraps it there (a long count at a large
// font size): its wrapped size hint alone would wrap the range at any size.
void fitToOneLine(QLabel* label, int width)
{
    label->setWordWrap(false);
    const int oneLine = label->sizeHint().width();
    label->setWordWrap(true);
    label->setMinimumWidth(std::min(oneLine, width));
}

}  // namespace

TGotoLineDialog::TGotoLineDialog(TCount lineCount, QWidget* parent)
    : QDialog(parent), lineCount_(lineCount), field_(new QLineEdit(this)), message_(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Gehe zu Zeile"));
    auto* label = new QLabel(rangeText(lineCount), this);
    label->setBuddy(field_);
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Gehe zu"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(field_, &QLineEdit::textEdited, message_, [this] {
        message_->hide();
        message_->setBuddy(nullptr);
    });

    auto* layout = new QVBoxLayout(this);
    // The dialog takes the size its contents ask for, the wrapped message's height for the width
    // included, at any font size and scale, and gives it back when the message goes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    const QMargins margins = layout->contentsMargins();
    fitToOneLine(label, int(screen()->availableGeometry().width() * kScreenShare) - margins.left() - margins.right());
    layout->addWidget(label);
    layout->addWidget(field_);
    layout->addWidget(message_);
    layout->addWidget(buttons);
    field_->setFocus();
}

std::optional<TCount> TGotoLineDialog::ask(QWidget* parent, TCount lineCount, TCount currentLine)
{
    TGotoLineDialog dialog(lineCount, parent);
    if (currentLine != 0)
        dialog.setLine(currentLine);
    return dialog.exec() == QDialog::Accepted ? dialog.line() : std::nullopt;
}

void TGotoLineDialog::setLine(TCount line)
{
    field_->setText(QString::fromStdString(toDecimal(line)));
    field_->selectAll();
}

std::optional<TCount> TGotoLineDialog::line() const { return line_; }

QString TGotoLineDialog::message() const { return message_->isHidden() ? QString() : message_->text(); }

QLineEdit* TGotoLineDialog::field() const { return field_; }

void TGotoLineDialog::accept()
{
    const TLineNumber number = TLineNumber::parse(field_->text().toStdString(), lineCount_);
    if (number.ok()) {
        line_ = number.line();
        QDialog::accept();
        return;
    }
    message_->setText(QString::fromStdString(TLineNumber::message(number.fault(), lineCount_)));
    message_->show();
    // An alert about the field: said at once, and a label of the field while it shows, so that a
    // screen reader names it with the field.
    message_->setBuddy(field_);
    TAnnouncer::sayIn(this, message_->text());
    field_->selectAll();
    field_->setFocus();
}
