#pragma once

#include "TLines.h"
#include "TMemoPos.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

// How the box's text sits in the line store. Lines are kept in a generalised UTF-8 that also
// encodes an unpaired UTF-16 surrogate (as three bytes, the way WTF-8 does), so that any text
// typed or pasted comes back unit for unit; well-formed text is plain UTF-8.
namespace MemoText {

QString fromStore(std::string_view stored);
std::string toStore(QStringView text);
// The UTF-8 bytes toStore(text) gives, without making them.
qsizetype storedSize(QStringView text);

// The lines of a text split at its line breaks, in any of the usual conventions ("\n", "\r\n",
// "\r"): one more than it has breaks. The text is converted once as a whole, so that tens of MB
// of pasted lines cost one conversion, not one a line, and a text with no lone surrogate and no
// '\r' only that one and a search of its bytes for '\r'.
TLines linesOf(QStringView text);

// The text between two ordered places of a document, lines joined by '\n'. Costs the size of
// the range: callers bound it first with bytesBetween().
QString between(const TLines& document, TMemoPos from, TMemoPos to);
// The UTF-8 bytes of that text, line breaks counted, exactly. O(log n) plus the two end lines.
// A place inside a surrogate pair cuts it: the half on the range's side counts as a lone one.
TCount bytesBetween(const TLines& document, TMemoPos from, TMemoPos to);
// That text as other programs take it, well-formed UTF-8: the stored bytes, copied once into a
// buffer of exactly bytesBetween() bytes, with each lone half written as U+FFFD (three bytes
// too). Costs the size of the range, with no UTF-16 on the way: callers bound it first.
QByteArray utf8Between(const TLines& document, TMemoPos from, TMemoPos to);

}  // namespace MemoText
