#include "TCallsPanel.h"

#include "TListBox.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Before the running step, which is bold as well.
const QString kRunning = QStringLiteral("▶ ");

void setTextIfNew(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

}  // namespace

TCallsPanel::TCallsPanel(QWidget* parent) : QWidget(parent), list_(new TListBox(this)), progress_(new QLabel(this))
{
    list_->setAccessibleName(QStringLiteral("Aufrufe"));
    list_->setRowText([this](int row) { return model_.rowText(row); });
    connect(list_, &TListBox::rowPicked, this, &TCallsPanel::picked);
    auto* label = new QLabel(QStringLiteral("&Aufrufe:"), this);
    label->setBuddy(list_);
    auto* procedure = new QVBoxLayout;
    procedure->addWidget(progress_);
    for (QLabel*& step : steps_) {
        step = new QLabel(this);
        step->setTextFormat(Qt::PlainText);
        procedure->addWidget(step);
    }
    procedure->addStretch(1);
    toFirst_ = addCommand(QStringLiteral("E&rster Zug des Aufrufs"), Qt::CTRL | Qt::Key_Home, &TCallsPanel::goToFirst);
    toLast_ = addCommand(QStringLiteral("&Letzter Zug des Aufrufs"), Qt::CTRL | Qt::Key_End, &TCallsPanel::goToLast);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(toFirst_);
    buttons->addWidget(toLast_);
    procedure->addLayout(buttons);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label, 0, 0);
    layout->addWidget(list_, 1, 0);
    layout->addLayout(procedure, 1, 1);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);
    showSelected();
}

QPushButton* TCallsPanel::addCommand(const QString& text, const QKeySequence& key, void (TCallsPanel::*slot)())
{
    auto* button = new QPushButton(text, this);
    button->setToolTip(key.toString(QKeySequence::NativeText));
    connect(button, &QPushButton::clicked, this, slot);
    auto* action = new QAction(this);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, slot);
    addAction(action);
    return button;
}

void TCallsPanel::showMove(int discs, TCount move)
{
    // Frames of play show one move many times.
    if (discs == model_.discs() && move == model_.move() && list_->rowCount() > 0)
        return;
    const int changed = model_.show(discs, move);
    list_->setRows(model_.rowCount(), changed);
    showSelected();
}

void TCallsPanel::clear()
{
    model_.clear();
    list_->setRows(0, 0);
    showSelected();
}

TMemoMarks TCallsPanel::boxMarks() const
{
    TMemoMarks marks;
    if (model_.move() > 0)
        marks.push_back({TMemoMark::Look::Line, model_.move() - 1, model_.move() - 1, QStringLiteral("gezeigter Zug")});
    if (const auto lines = model_.selectedLines())
        marks.push_back({TMemoMark::Look::Range, lines->first - 1, lines->second - 1, QStringLiteral("gewählter Aufruf")});
    return marks;
}

void TCallsPanel::goToFirst()
{
    if (const auto lines = model_.selectedLines())
        emit moveWanted(lines->first);
}

void TCallsPanel::goToLast()
{
    if (const auto lines = model_.selectedLines())
        emit moveWanted(lines->second);
}

void TCallsPanel::picked(int row)
{
    model_.pick(row);
    showSelected();
}

// The selected row, its procedure and progress, and the commands while a call runs.
void TCallsPanel::showSelected()
{
    list_->setCurrentRow(model_.selected() >= 0 ? model_.selected() : 0);
    const QStringList steps = model_.procedure();
    const int running = model_.runningStep();
    for (int step = 0; step < int(steps_.size()); ++step) {
        QLabel* label = steps_[size_t(step)];
        setTextIfNew(label, step < steps.size() ? (step == running ? kRunning : QString()) + steps[step] : QString());
        if (label->font().bold() != (step == running)) {
            QFont font = label->font();
            font.setBold(step == running);
            label->setFont(font);
        }
    }
    setTextIfNew(progress_, model_.progress());
    const bool anyCall = running >= 0;
    toFirst_->setEnabled(anyCall);
    toLast_->setEnabled(anyCall);
    const QString description = anyCall ? steps[running] + QStringLiteral("; ") + model_.progress() : QString();
    if (list_->accessibleDescription() != description)
        list_->setAccessibleDescription(description);
    if (TMemoMarks marks = boxMarks(); marks != told_) {
        told_ = std::move(marks);
        emit marksChanged();
    }
}
