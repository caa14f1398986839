#include "TRunReport.h"

#include "TButton.h"
#include "TMemo.h"
#include "Tower.h"

#include <QLabel>
#include <QSaveFile>

namespace {

QByteArray report(const TZorvak& window)
{
    const TMemo& box = *window.Ausgabe;
    // The lines as the run counts them: the break after the last line begins none.
    const TCount lines = box.model().lineCount();
    QByteArray text = "summary=" + window.LabelA->text().toUtf8() + '\n';
    text += "lines=" + QByteArray::fromStdString(toDecimal(lines)) + '\n';
    if (lines > 0) {
        text += "first=" + box.model().lineText(0).toUtf8() + '\n';
        text += "last=" + box.model().lineText(lines - 1).toUtf8() + '\n';
    }
    return text;
}

}  // namespace

void reportRunsIfAsked(TZorvak& window)
{
    const QString path = qEnvironmentVariable("MORANDEL_RUN_REPORT");
    if (path.isEmpty())
        return;
    // After the window's own handler, which the form connected first.
    QObject::connect(window.Start, &TButton::clicked, &window, [&window, path] {
        // Written whole or not at all, so that a reader never sees half a report.
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly) && file.write(report(window)) >= 0)
            file.commit();
    });
}
