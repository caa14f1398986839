#include "KeyScript.h"

QList<TScriptStep> scriptSteps(const QString& script)
{
    QList<TScriptStep> steps;
    for (const QString& step : script.split(u' ', Qt::SkipEmptyParts)) {
        const QString text = step.mid(1).replace(u'_', u' ').replace(u'~', u'\n');
        if (step.startsWith(u':'))
            steps.append({TScriptStep::Kind::Type, text});
        else if (step.startsWith(u'+'))
            steps.append({TScriptStep::Kind::Paste, text});
        else
            steps.append({TScriptStep::Kind::Keys, step});
    }
    return steps;
}
