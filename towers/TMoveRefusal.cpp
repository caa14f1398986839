/*
 * Turns the fault found in a typed move number into a German sentence, empty when there is no
 * fault.
 */
#include "TMoveRefusal.h"

QString moveRefusal(TLineNumber::Fault fault, TCount last)
{
    using Fault = TLineNumber::Fault;
    switch (fault) {
    case Fault::None: return {};
    case Fault::Empty: return QStringLiteral("Bitte geben Sie eine Zugnummer ein.");
    case Fault::NotANumber:
        return QStringLiteral("Das ist keine Zugnummer. Erlaubt sind Ziffern sowie 2^k, 2^k+m und 2^k\u2212m.");
    case Fault::TooLong:
        return QStringLiteral("Die Zahl ist zu lang. Eine Zugnummer hat höchstens %1 Ziffern.")
            .arg(TLineNumber::kMaxDigits);
    case Fault::BelowFirst:
        return QStringLiteral("Die Zugnummer ist zu klein. Der erste Zug ist 0, die Ausgangsstellung.");
    // Goes on to the return after the switch, the one text that needs `last`. That return also
    // ends the function for a value that matches no case.
    case Fault::PastLast: break;
    }
    return QStringLiteral("Die Zugnummer ist zu groß. Der letzte Zug ist %1.")
        .arg(QString::fromStdString(countText(last)));
}
