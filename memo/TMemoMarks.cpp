/*
 * Puts marks into words for the box's description and derives their two colours from a palette.
 */
#include "TMemoMarks.h"

#include "ReadableColour.h"

#include <QPalette>
#include <QStringList>

namespace {

constexpr double kTint = 0.25;

QString number(TCount line) { return QString::fromStdString(countText(line + 1)); }

QColor mixed(const QColor& ground, const QColor& over, double share)
{
    // Adding 0.5 before the cut to int rounds to the nearest value: 255 towards 55 by 0.25 gives
    // 205. Precondition: the share lies between 0 and 1, which keeps channels within 0 to 255.
    const auto channel = [share](int a, int b) { return int(a + (b - a) * share + 0.5); };
    return QColor(channel(ground.red(), over.red()), channel(ground.green(), over.green()),
                  channel(ground.blue(), over.blue()));
}

}  // namespace

QString marksDescription(const TMemoMarks& marks)
{
    QStringList parts;
    for (const TMemoMark& mark : marks) {
        const QString lines = mark.first == mark.last
            ? QStringLiteral("Zeile ") + number(mark.first)
            : QStringLiteral("Zeilen %1 bis %2").arg(number(mark.first), number(mark.last));
        parts.append(mark.note.isEmpty() ? lines : mark.note + QStringLiteral(": ") + lines);
    }
    return parts.join(QStringLiteral("; "));
}

TMemoMarkColours TMemoMarkColours::of(const QPalette& palette)
{
    const QColor ground = palette.color(QPalette::Active, QPalette::Base);
    // Adjusted for contrast before mixing, so the tint is a share of the colour the frames and
    // bars really have.
    const QColor strong = readableOn(palette.color(QPalette::Active, QPalette::Highlight), ground, kMarkContrast);
    return {strong, mixed(ground, strong, kTint)};
}
