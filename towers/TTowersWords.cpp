#include "TTowersWords.h"

#include "TLineNumber.h"
#include "TTowersMoment.h"
#include "TWrappedLabel.h"

#include <QVBoxLayout>

namespace {

QString qText(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

TTowersWords::TTowersWords(QWidget* picture, QWidget* parent)
    : QWidget(parent), picture_(picture), count_(addLabel()), made_(addLabel()), towers_(addLabel()),
      changed_(addLabel())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (TWrappedLabel* label : {count_, made_, towers_, changed_})
        layout->addWidget(label);
    // A tower on a line of its own: a disc put on one moves none of the others' words.
    towers_->setLineEndAfter(u';');
    count_->setText(QStringLiteral("Noch keine Züge"));
    changed_->setText(QStringLiteral("Die Ausgabe wurde geändert; die Türme folgen ihr wieder, wenn die "
                                     "Änderungen rückgängig gemacht sind."));
    made_->hide();
    towers_->hide();
    changed_->hide();
    describe();
}

TWrappedLabel* TTowersWords::addLabel() { return new TWrappedLabel(this); }

QString TTowersWords::countWords(const QString& move) const
{
    return QStringLiteral("Zug ") + move + QStringLiteral(" von ") + lastCount_;
}

void TTowersWords::keepRoomFor(int discs)
{
    // The words of a run as long as they get, so that the picture above them holds still while
    // it plays: the last move's number, the largest disc's move, all discs on one tower.
    count_->setRoom(countWords(lastCount_));
    made_->setRoom(qText(TTowerState(discs, TCount(1) << (discs - 1)).moveText()));
    towers_->setRoom(qText(TTowerState(discs, 0).text()));
}

void TTowersWords::show(const TTowersMoment& moment)
{
    const bool newRun = lastCount_.isEmpty() || moment.last != last_;
    if (newRun) {
        last_ = moment.last;
        lastCount_ = qText(countText(last_));
    }
    count_->setText(countWords(qText(countText(moment.towers.move()))));
    made_->setText(qText(moment.towers.moveText()));
    towers_->setText(qText(moment.towers.text()));
    // After the words: the room is for those of the new run only.
    if (newRun)
        keepRoomFor(moment.towers.discs());
    made_->show();
    towers_->show();
    changed_->setVisible(listChanged_);
    if (moment.settled)
        describe();
}

void TTowersWords::setChanged(bool changed)
{
    if (changed == listChanged_)
        return;
    listChanged_ = changed;
    changed_->setVisible(!made_->isHidden() && listChanged_);
    describe();
}

QString TTowersWords::text() const
{
    QStringList lines{count_->text()};
    for (const TWrappedLabel* label : {made_, towers_, changed_}) {
        if (!label->isHidden())
            lines.append(label->text());
    }
    return lines.join(u'\n');
}

QString TTowersWords::count() const { return count_->text(); }

void TTowersWords::setOrderTold()
{
    if (orderTold_)
        return;
    orderTold_ = true;
    describe();
}

void TTowersWords::describe()
{
    const bool note = !orderTold_ && !towers_->isHidden();
    picture_->setAccessibleDescription(note ? text() + u'\n' + kOrderNote : text());
}
