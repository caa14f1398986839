#include "TCallsPanel.h"

#include "TListBox.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TCallsPanel::TCallsPanel(QWidget* parent) : QWidget(parent), list_(new TListBox(this)), procedure_(new TListBox(this))
{
    list_->setAccessibleName(QStringLiteral("Aufrufe"));
    // No bar, as the box has none: the chain's length changes at almost every move, and a bar
    // would be painted anew (or come and go) at each; the wheel and the keys scroll it.
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setRowText([this](int row) { return model_.rowText(row); });
    connect(list_, &TListBox::rowPicked, this, &TCallsPanel::picked);
    auto* label = new QLabel(QStringLiteral("&Aufrufe:"), this);
    label->setBuddy(list_);
    procedure_->setAccessibleName(QStringLiteral("Ablauf"));
    procedure_->setPickable(false);
    procedure_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    procedure_->setRowText([this](int row) { return procedureRows_.value(row); });
    // The calls' rows and the procedure's each want the window's width; the procedure's five
    // rows show whole.
    procedure_->setShownRows(5);
    list_->setShownRows(5);
    auto* procedureLabel = new QLabel(QStringLiteral("Ablauf des gewählten Aufrufs:"), this);
    toFirst_ = addCommand(QStringLiteral("E&rster Zug des Aufrufs"), Qt::CTRL | Qt::Key_Home, &TCallsPanel::goToFirst);
    toLast_ = addCommand(QStringLiteral("&Letzter Zug des Aufrufs"), Qt::CTRL | Qt::Key_End, &TCallsPanel::goToLast);
    auto* procedureRow = new QHBoxLayout;
    procedureRow->addWidget(procedureLabel, 1);
    procedureRow->addWidget(toFirst_);
    procedureRow->addWidget(toLast_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(list_);
    layout->addLayout(procedureRow);
    layout->addWidget(procedure_);
    showSelected();
    showProcedure();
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

void TCallsPanel::showMove(int discs, TCount move, bool settled, bool stepsAlong)
{
    // Frames of play show one move many times.
    const bool moved = discs != model_.discs() || move != model_.move() || list_->rowCount() == 0;
    if (moved) {
        const int changed = model_.show(discs, move);
        list_->setRows(model_.rowCount(), changed);
        showSelected();
    }
    if ((moved && stepsAlong) || settled)
        showProcedure(settled);
}

void TCallsPanel::clear()
{
    model_.clear();
    list_->setRows(0, 0);
    showSelected();
    showProcedure();
}

TMemoMarks TCallsPanel::boxMarks() const
{
    TMemoMarks marks;
    if (model_.move() > 0)
        marks.push_back({TMemoMark::Look::Line, model_.move() - 1, model_.move() - 1, QStringLiteral("gezeigter Zug")});
    if (const auto lines = model_.selectedLines())
        marks.push_back(
            {TMemoMark::Look::Range, lines->first - 1, lines->second - 1, QStringLiteral("gewählter Aufruf")});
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
    showProcedure();
}

// The selected row, the commands while a call runs, and the box's marks.
void TCallsPanel::showSelected()
{
    list_->setCurrentRow(model_.selected() >= 0 ? model_.selected() : 0);
    const bool anyCall = model_.selected() >= 0;
    toFirst_->setEnabled(anyCall);
    toLast_->setEnabled(anyCall);
    if (TMemoMarks marks = boxMarks(); marks != told_) {
        told_ = std::move(marks);
        emit marksChanged(told_);
    }
}

// The selected call's procedure and progress. Only rows are repainted, never laid out: a step
// changes no widget's size.
void TCallsPanel::showProcedure(bool tell)
{
    const QStringList steps = model_.procedure();
    const int running = model_.runningStep();
    QStringList rows = steps;
    if (!steps.isEmpty())
        rows.append(model_.progress());
    int changed = 0;
    while (changed < rows.size() && changed < procedureRows_.size() && rows[changed] == procedureRows_[changed])
        ++changed;
    procedureRows_ = std::move(rows);
    procedure_->setRows(int(procedureRows_.size()), changed);
    procedure_->setCurrentRow(running);
    if (!tell)
        return;
    const QString description = running >= 0 ? steps[running] + QStringLiteral("; ") + model_.progress() : QString();
    if (list_->accessibleDescription() != description)
        list_->setAccessibleDescription(description);
}
