#include "TTowersWords.h"

#include "TLineNumber.h"
#include "TTowersMoment.h"

#include <QLabel>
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
    for (QLabel* label : {count_, made_, towers_, changed_})
        layout->addWidget(label);
    count_->setText(QStringLiteral("Noch keine Züge"));
    changed_->setText(QStringLiteral("Die Ausgabe wurde geändert; die Türme folgen ihr wieder, wenn die "
                                     "Änderungen rückgängig gemacht sind."));
    made_->hide();
    towers_->hide();
    changed_->hide();
    describe();
}

QLabel* TTowersWords::addLabel()
{
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

void TTowersWords::show(const TTowersMoment& moment)
{
    if (lastCount_.isEmpty() || moment.last != last_) {
        last_ = moment.last;
        lastCount_ = qText(countText(last_));
    }
    count_->setText(QStringLiteral("Zug ") + qText(countText(moment.towers.move())) + QStringLiteral(" von ")
                    + lastCount_);
    made_->setText(qText(moment.towers.moveText()));
    towers_->setText(qText(moment.towers.text()));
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
    for (const QLabel* label : {made_, towers_, changed_}) {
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
