#pragma once

#include "KeyScript.h"
#include "RandomSoak.h"
#include "TMemoModel.h"

#include <QRandomGenerator>
#include <QString>
#include <QTest>

// Plays a script (KeyScript.h) on a model, each key as the box runs it: "Left", "Right" and with
// Ctrl by words, each with Shift extending; "Backspace", "Del" and with Ctrl by words; "Ctrl+Z",
// "Ctrl+Y", and "Ctrl+X", "Ctrl+C" and "Ctrl+V" with a clipboard of the script's own.
inline void play(TMemoModel& model, const QString& script)
{
    using Step = TMemoModel::Step;
    QString copied;
    for (const TScriptStep& step : scriptSteps(script)) {
        if (step.kind == TScriptStep::Kind::Type) {
            model.type(step.text);
            continue;
        }
        if (step.kind == TScriptStep::Kind::Paste) {
            model.insert(step.text);
            continue;
        }
        const QString& keys = step.text;
        const bool extend = keys.contains(QLatin1String("Shift+"));
        const Step by = keys.startsWith(QLatin1String("Ctrl+")) ? Step::Word : Step::Char;
        const QString key = keys.section(u'+', -1);
        if (key == "Left" || key == "Right") {
            const TMemoPos to = key == "Left" ? model.previous(model.caret(), by) : model.next(model.caret(), by);
            model.setSelection(extend ? model.anchor() : to, to);
        } else if ((key == "Backspace" || key == "Del") && !extend) {
            model.deleteBy(key == "Del", by == Step::Word);
        } else if (keys == "Ctrl+Z") {
            model.undo();
        } else if (keys == "Ctrl+Y") {
            model.redo();
        } else if (keys == "Ctrl+X") {
            QVERIFY(model.cut());
        } else if (keys == "Ctrl+C") {
            copied = model.selectedText().value();
        } else if (keys == "Ctrl+V") {
            model.insert(copied);
        } else {
            QFAIL(qPrintable("no key " + keys));
        }
    }
}

// A place anywhere in the model's text, for random edits.
inline TMemoPos randomPos(QRandomGenerator& random, const TMemoModel& model)
{
    const TCount line = random.bounded(int(model.document().size()));
    return {line, int(random.bounded(int(model.lineText(line).size()) + 1))};
}

// The seeds random cases run with, a row each (RandomSoak).
inline void addSeedRows()
{
    QTest::addColumn<quint32>("seed");
    for (unsigned seed : RandomSoak::seeds({1, 2, 3}))
        QTest::addRow("seed %u", seed) << quint32(seed);
}
