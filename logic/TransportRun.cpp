/*
 * Lists a run's moves into the emptied output, then words the summary from its line count.
 */
#include "TransportRun.h"

#include "MoveList.h"

std::string summaryText(TCount lines) { return "Es wurden " + toDecimal(lines) + " Scheiben transportiert!"; }

std::string TransportRun(int discs, TOutput& output)
{
    output.clear();
    MoveDiscs(output, discs, 1, 2, 3);
    return summaryText(output.lineCount());
}
