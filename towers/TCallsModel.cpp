/*
 * Holds the chain of active calls at one move of a run and turns it into German texts for rows,
 * steps and progress. show() replaces the chain and clear() drops it; the other methods read it.
 * An empty chain still gives one row, but no call to select. A pick is kept only while it differs
 * from following the innermost call; procedure(), runningStep() and progress() go by the
 * selection, while innermost() ignores it.
 */
#include "TCallsModel.h"

namespace {

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

QString discsText(int count)
{
    if (count == 0)
        return QStringLiteral("keine Scheibe");
    return count == 1 ? QStringLiteral("1 Scheibe") : QStringLiteral("%1 Scheiben").arg(count);
}

}  // namespace

const QString TCallsModel::kNoCall = QStringLiteral("Noch kein Aufruf: die Türme stehen am Anfang");

int TCallsModel::show(int discs, TCount move)
{
    TCallChain chain(discs, move);
    const bool sameRun = chain_ && chain_->discs() == discs;
    const bool bothStart = sameRun && chain_->calls().empty() && chain.calls().empty();
    // The rows of the calls both chains have say the same; a start's one row says something else.
    const int changed = bothStart                                       ? 1
        : sameRun && !chain_->calls().empty() && !chain.calls().empty() ? int(chain.sharedDepth(*chain_))
                                                                        : 0;
    // Replaced only now, since the comparison above needs the old chain as well as the new one.
    chain_ = std::move(chain);
    // A pick is a row index, so it lapses once the chain is too short: a pick of 3 goes when only
    // rows 0 to 2 are left. A run with another number of discs drops it too.
    if (!sameRun || (picked_ && size_t(*picked_) >= chain_->calls().size()))
        picked_.reset();
    return changed;
}

void TCallsModel::clear()
{
    chain_.reset();
    picked_.reset();
}

int TCallsModel::rowCount() const
{
    if (!chain_)
        return 0;
    return chain_->calls().empty() ? 1 : int(chain_->calls().size());
}

QString TCallsModel::rowText(int row) const
{
    if (!chain_ || row < 0 || row >= rowCount())
        return QString();
    return chain_->calls().empty() ? kNoCall : text(chain_->calls()[size_t(row)].text());
}

int TCallsModel::selected() const
{
    if (!chain_ || chain_->calls().empty())
        return -1;
    return picked_ ? *picked_ : int(chain_->calls().size()) - 1;
}

void TCallsModel::pick(int row)
{
    if (!chain_ || row < 0 || size_t(row) >= chain_->calls().size())
        return;
    // The last row is stored as no pick, so the selection moves along as the chain grows or
    // shrinks. With 4 calls, row 3 clears the pick and row 2 is kept.
    if (size_t(row) + 1 == chain_->calls().size())
        picked_.reset();
    else
        picked_ = row;
}

// The pointer leads into chain_, so it must not be kept across show() or clear().
const TCall* TCallsModel::selectedCall() const
{
    const int row = selected();
    return row < 0 ? nullptr : &chain_->calls()[size_t(row)];
}

std::optional<std::pair<TCount, TCount>> TCallsModel::selectedLines() const
{
    const TCall* call = selectedCall();
    return call ? std::optional(std::pair(call->firstLine, call->lastLine)) : std::nullopt;
}

QStringList TCallsModel::procedure() const
{
    const TCall* call = selectedCall();
    if (!call)
        return {};
    const QString from = QString::number(call->from), to = QString::number(call->to), via = QString::number(call->via);
    // What lies above the call's own disc: for a call of 1 disc this reads "keine Scheibe".
    const QString upper = discsText(call->discs - 1);
    return {QStringLiteral("1. Keine Scheiben: nichts zu tun"),
            QStringLiteral("2. Erst %1 von Turm %2 nach Turm %3").arg(upper, from, via),
            QStringLiteral("3. Dann Scheibe %1 von Turm %2 nach Turm %3").arg(QString::number(call->discs), from, to),
            QStringLiteral("4. Zuletzt %1 von Turm %2 nach Turm %3").arg(upper, via, to)};
}

int TCallsModel::runningStep() const
{
    const TCall* call = selectedCall();
    if (!call)
        return -1;
    // Indexes into procedure()'s list, counted from 0, so 1 is the line that begins with "2.".
    switch (call->part) {
    case TCall::Part::FirstHalf: return 1;
    case TCall::Part::OwnDisc: return 2;
    case TCall::Part::SecondHalf: return 3;
    }
    return -1;
}

QString TCallsModel::progress() const
{
    const int row = selected();
    if (row < 0)
        return QString();
    const TCall& call = chain_->calls()[size_t(row)];
    return QStringLiteral("Zeilen %1 bis %2: %3 von %4 Zügen gemacht")
        .arg(text(countText(call.firstLine)), text(countText(call.lastLine)),
             text(countText(chain_->movesDone(size_t(row)))), text(countText(call.lastLine - call.firstLine + 1)));
}

QString TCallsModel::innermost() const
{
    if (!chain_ || chain_->calls().empty())
        return QString();
    const size_t depth = chain_->calls().size();
    return QStringLiteral("Aufruf in Tiefe %1: ").arg(depth) + text(chain_->calls().back().task());
}
