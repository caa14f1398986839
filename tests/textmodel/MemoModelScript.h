#pragma once

#include "RandomSoak.h"
#include "TMemoModel.h"

#include <QRandomGenerator>
#include <QString>
#include <QTest>

// Plays a script of blank-separated steps on a model: ":text" types the text ('_' a blank,
// '~' a line break), "+text" inserts it as a paste; "Copy" keeps the selected text for a
// later "Paste" of the same script; the rest name a command.
inline void play(TMemoModel& model, const QString& script)
{
    using Step = TMemoModel::Step;
    QString copied;
    const auto moveTo = [&](TMemoPos to, bool extend) { model.setSelection(extend ? model.anchor() : to, to); };
    for (const QString& step : script.split(u' ', Qt::SkipEmptyParts)) {
        const QString text = step.mid(1).replace(u'_', u' ').replace(u'~', u'\n');
        const bool extend = step.startsWith(QLatin1String("Shift+"));
        const QString name = extend ? step.mid(6) : step;
        if (step.startsWith(u':'))
            model.type(text);
        else if (step.startsWith(u'+'))
            model.insert(text);
        else if (name == "Left" || name == "Right")
            moveTo(name == "Left" ? model.previous(model.caret(), Step::Char) : model.next(model.caret(), Step::Char), extend);
        else if (name == "WordLeft" || name == "WordRight")
            moveTo(name == "WordLeft" ? model.previous(model.caret(), Step::Word) : model.next(model.caret(), Step::Word), extend);
        else if (step == "Back" || step == "Del")
            model.deleteBy(step == "Del", false);
        else if (step == "WordBack" || step == "WordDel")
            model.deleteBy(step == "WordDel", true);
        else if (step == "Undo")
            model.undo();
        else if (step == "Redo")
            model.redo();
        else if (step == "Cut")
            QVERIFY(model.cut());
        else if (step == "Copy")
            copied = model.selectedText().value();
        else if (step == "Paste")
            model.insert(copied);
        else
            QFAIL(qPrintable("unknown step " + step));
    }
}

// A place anywhere in the model's text, for random edits.
inline TMemoPos randomPos(QRandomGenerator& random, const TMemoModel& model)
{
    const TCount line = random.bounded(int(model.document().size()));
    return {line, int(random.bounded(int(model.lineText(line).size()) + 1))};
}

// The seeds random cases run with, a row each (TRandomSoak).
inline void addSeedRows()
{
    QTest::addColumn<quint32>("seed");
    for (unsigned seed : TRandomSoak::seeds({1, 2, 3}))
        QTest::addRow("seed %u", seed) << quint32(seed);
}
