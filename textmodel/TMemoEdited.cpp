/*
 * Keeps what one edit removed and answers for any part of it in the coordinates of the text before
 * the edit. Each constructor fills either inLine_ or lines_, and an empty lines_ marks the in-line
 * form.
 */
#include "TMemoEdited.h"

#include "TMemoLineParts.h"

#include <algorithm>
#include <cassert>

// removedEnd_ is declared before inLine_, so the size is read before the string is moved from; the
// members' order matters.
TMemoEdited::TMemoEdited(quint64 version, TMemoPos start, QString removed, TMemoPos insertedEnd)
    : version_(version), start_(start), removedEnd_{start.line, start.column + int(removed.size())},
      insertedEnd_(insertedEnd), inLine_(std::move(removed))
{
}

TMemoEdited::TMemoEdited(quint64 version, TMemoPos start, TMemoLines lines, int endColumn, TMemoPos insertedEnd)
    : version_(version), start_(start), removedEnd_{start.line + lines.size() - 1, endColumn},
      insertedEnd_(insertedEnd), lines_(std::move(lines))
{
    assert(lines_.size() > 0);
}

quint64 TMemoEdited::version() const { return version_; }
TMemoPos TMemoEdited::start() const { return start_; }
TMemoPos TMemoEdited::removedEnd() const { return removedEnd_; }
TMemoPos TMemoEdited::insertedEnd() const { return insertedEnd_; }

QString TMemoEdited::removed(TMemoPos from, TMemoPos to) const
{
    // Clipping leaves from >= to where the range misses the removed text, and the result is then
    // empty.
    from = std::max(from, start_);
    to = std::min(to, removedEnd_);
    if (!(from < to))
        return QString();
    if (lines_.size() == 0)
        return inLine_.mid(from.column - start_.column, to.column - from.column);
    // Places count lines of the whole text while lines_ counts from 0, hence the subtraction.
    return joinedParts(from, to, [this](TCount line) { return lines_.line(line - start_.line); });
}
