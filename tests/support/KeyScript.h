#pragma once

#include <QList>
#include <QString>

// The tests' one script language for what a user types, played on a box (MemoTestSupport.h) or
// on its model (MemoModelScript.h): blank-separated steps, each ":text" typing the text, "+text"
// pasting it (on a model, which takes a paste of any text), or keys as QKeySequence names them:
// "Backspace", "Del", "Ctrl+Z", "Shift+Left". In a text '_' stands for a blank, '~' for a line
// break.
struct TScriptStep {
    enum class Kind { Type, Paste, Keys };
    Kind kind;
    QString text;  // typed or pasted; the keys' name
};

QList<TScriptStep> scriptSteps(const QString& script);
