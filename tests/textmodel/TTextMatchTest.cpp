/*
 * Checks TTextMatch, which counts and finds a search text in one stored line, and its use by a
 * TTextFinder over whole documents. Tables give lines with the results expected for them. The seam
 * and random tests also compare the matcher, run with windows of several sizes, with TWholeLine,
 * which converts the line whole and tries one place after another; differenceInWindows makes that
 * comparison and returns the first difference as text. Lines go in as stored bytes, while columns
 * come out in UTF-16 units, so a character outside the BMP takes two.
 */
#include "TTextMatch.h"

#include "MemoText.h"
#include "MoveList.h"
#include "RandomSoak.h"
#include "TLinesDocument.h"

#include <QRandomGenerator>
#include <QTest>

// Registers the type for the column of expected results; an empty optional there means that
// nothing is to be found.
Q_DECLARE_METATYPE(std::optional<TTextFound>)

// The per-line matching of a search: counts, columns, case and what QString makes of UTF-8.
class TTextMatchTest : public QObject {
    Q_OBJECT

private slots:
    void matchesIn_data();
    void matchesIn();
    void findIn_data();
    void findIn();
    void findsThroughADocument_data();
    void findsThroughADocument();
    void countsTheHundredDiscList();
    void findsAcrossWindowSeams_data();
    void findsAcrossWindowSeams();
    void randomLinesAsWholeLines_data();
    void randomLinesAsWholeLines();
};

namespace {

// What a search finds when the line is converted whole and Qt's matcher reads it there, from
// every place in turn: a match
// at a place is the core Qt finds there, with the search text's lone halves at its ends compared
// as units (they have no case); a text of halves only is compared as it is.
class TWholeLine {
public:
    // The text must not be empty: its first and last units are read without a check, and count()
    // steps on by its length. All places are tried here once, so that find() and count() only look
    // them up.
    TWholeLine(const QString& text, Qt::CaseSensitivity caseSensitivity, const QByteArray& stored)
        : text_(text), line_(MemoText::fromStore(std::string_view(stored.constData(), size_t(stored.size())))),
          caseSensitivity_(caseSensitivity)
    {
        if (caseSensitivity_ == Qt::CaseInsensitive) {
            lead_ = text.front().isLowSurrogate();
            trail_ = text.size() > lead_ && text.back().isHighSurrogate();
        }
        // A text of halves only would leave an empty core, so the halves go back into it and are
        // compared exactly. A single low half gets here with lead_ 1 and size 1, a low and a high
        // half with 1 + 1 and size 2.
        if (lead_ + trail_ == text.size()) {
            lead_ = trail_ = 0;
            caseSensitivity_ = Qt::CaseSensitive;
        }
        const QStringMatcher core(text_.mid(lead_, text_.size() - lead_ - trail_), caseSensitivity_);
        for (qsizetype at = 0; at < line_.size(); ++at) {
            // The length is tested first because that keeps line_[end - 1] inside the line. For a
            // low half and "b" in "a😀b😀" the matching place is 2: the half there is compared as a
            // unit, and the core "b" has to be found at exactly 3, not merely somewhere later.
            const qsizetype end = at + text_.size();
            matches_.push_back(end <= line_.size() && (!lead_ || line_[at] == text_.front())
                               && (!trail_ || line_[end - 1] == text_.back()) && core.indexIn(line_, at + lead_) == at + lead_);
        }
    }
    qsizetype size() const { return line_.size(); }
    // A forward find() may ask for the place just past the last unit, for which matches_ has no
    // entry, so the range is checked here.
    bool matchesAt(qsizetype at) const { return at >= 0 && at < qsizetype(matches_.size()) && matches_[size_t(at)]; }
    // Going forward, a match has to begin at or after from; going backward, it has to end at or
    // before it. That is why the backward loop starts a whole text length earlier, and ends at
    // once if that is before the line.
    std::optional<TColumnRange> find(qsizetype from, bool forward) const
    {
        from = std::clamp<qsizetype>(from, 0, line_.size());
        for (qsizetype at = forward ? from : from - text_.size(); at >= 0 && at <= line_.size(); at += forward ? 1 : -1) {
            if (matchesAt(at))
                return TColumnRange{at, at + text_.size()};
        }
        return std::nullopt;
    }
    quint64 count() const
    {
        quint64 count = 0;
        for (qsizetype at = 0; at < line_.size(); ++at) {
            if (matchesAt(at)) {
                ++count;
                // Together with the loop's own step this goes on right behind the match, so
                // matches never overlap: "aa" in "aaaaa" is taken at 0 and 2, and at 4 it no
                // longer fits.
                at += text_.size() - 1;
            }
        }
        return count;
    }

private:
    QString text_;
    QString line_;
    Qt::CaseSensitivity caseSensitivity_;
    qsizetype lead_ = 0;
    qsizetype trail_ = 0;
    std::vector<bool> matches_;  // whether a match begins at each unit
};

// The matcher with windows of the given sizes, from every column and both ways, against the
// whole line; the first difference, or nothing.
QString differenceInWindows(const QString& text, Qt::CaseSensitivity caseSensitivity, const QByteArray& stored,
                            const QList<int>& windows)
{
    const TWholeLine whole(text, caseSensitivity, stored);
    const std::string_view line(stored.constData(), size_t(stored.size()));
    for (const int window : windows) {
        const TTextMatch match(text, caseSensitivity, window);
        if (match.matchesIn(line) != whole.count())
            return QStringLiteral("count in windows of %1: %2, not %3").arg(window).arg(match.matchesIn(line)).arg(whole.count());
        // One column beyond each end is tried too, because the matcher has to clamp such a start
        // just as TWholeLine does.
        for (qsizetype from = -1; from <= whole.size() + 1; ++from) {
            for (const bool forward : {true, false}) {
                // Two empty results are equal, so both sides also have to agree on where there is
                // nothing to find.
                if (match.findIn(line, from, forward) != whole.find(from, forward))
                    return QStringLiteral("%1 from %2 in windows of %3").arg(forward ? "forward" : "backward").arg(from).arg(window);
            }
        }
    }
    return QString();
}

QByteArray stored(const QString& text) { return QByteArray::fromStdString(MemoText::toStore(text)); }

// A finder's line match of a text match, for lines that are no ropes.
TLineMatch lineMatchOf(const TTextMatch& match)
{
    // Each function keeps its own copy of the match, because the tests pass a temporary that is
    // gone before the finder calls them.
    return {[match](std::string_view line) { return match.matchesIn(line); },
            [match](std::string_view line, std::int64_t fromColumn, bool forward) {
                return match.findIn(line, fromColumn, forward);
            }};
}

}  // namespace

void TTextMatchTest::matchesIn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<quint64>("count");

    const QByteArray move = "verschiebe Scheibe 1 von Turm1 nach Turm3";
    QTest::newRow("two in a move line") << "Turm" << true << move << quint64(2);
    QTest::newRow("case ignored") << "tURM" << false << move << quint64(2);
    QTest::newRow("case kept") << "turm" << true << move << quint64(0);
    QTest::newRow("whole line") << QString::fromUtf8(move) << true << move << quint64(1);
    QTest::newRow("longer than the line") << QString::fromUtf8(move + "!") << false << move << quint64(0);
    QTest::newRow("empty search text") << "" << false << move << quint64(0);
    QTest::newRow("empty line") << "a" << false << QByteArray() << quint64(0);
    // In "aaaa" the pairs at 0 and 2 count; the one at 1 begins inside the first. By the same rule
    // "aaa" and "ababa" have only the match at 0.
    QTest::newRow("no overlap, even") << "aa" << true << QByteArray("aaaa") << quint64(2);
    QTest::newRow("no overlap, odd") << "aa" << true << QByteArray("aaa") << quint64(1);
    QTest::newRow("no overlap, pattern") << "aba" << true << QByteArray("ababa") << quint64(1);
    QTest::newRow("umlaut, case ignored") << "ÄRGER" << false << QByteArray("ärger über Ärger") << quint64(2);
    QTest::newRow("umlaut, case kept") << "ÄRGER" << true << QByteArray("ärger über ÄRGER") << quint64(1);
    // Ignoring case compares unit with unit, so the one ß never stands for the two letters SS, and
    // the line is also one unit shorter than the search text.
    QTest::newRow("sharp s is no double s") << "STRASSE" << false << QByteArray("Straße") << quint64(0);
    QTest::newRow("sharp s, case ignored") << "STRAßE" << false << QByteArray("straße") << quint64(1);
    // An ASCII search in an ASCII line is matched on its bytes: only letters have case there, and
    // a character outside ASCII that folds to an ASCII letter is still found.
    QTest::newRow("ASCII signs have no case") << "@[" << false << QByteArray("`{ @[") << quint64(1);
    QTest::newRow("Kelvin sign folds to k") << "K" << false << QByteArray("\xe2\x84\xaa k") << quint64(2);
    QTest::newRow("long s folds to s") << "S" << false << QByteArray("\xc5\xbf") << quint64(1);
    QTest::newRow("outside the BMP") << "😀" << true << QByteArray("a😀b😀") << quint64(2);
    // The line's literal is split after the broken byte because a hex escape goes on over all hex
    // digits that follow, and b is one.
    QTest::newRow("broken UTF-8 reads as replacement") << QString(QChar(0xFFFD)) << true
                                                       << QByteArray("a\xff" "b") << quint64(1);
    // Lines shorter than a block of sixteen bytes are compared a place at a time, from the search
    // text's rarest byte on: here a letter from the end of the alphabet, with case ignored.
    QTest::newRow("short line, rarest letter z") << "aZ" << false << QByteArray("AZ az Az aZ") << quint64(4);
    QTest::newRow("short line, rarest letter y") << "bY" << false << QByteArray("BY by") << quint64(2);
    QTest::newRow("short line, rarest letter q, first") << "qu" << false << QByteArray("QUAL Quiz") << quint64(2);
    QTest::newRow("short line, a match at its end") << "xyz" << false << QByteArray("abcXYZ") << quint64(1);
    // The brace comes right after z in ASCII. Three matches mean that both cases of the letter are
    // found and the brace is not taken for one of them.
    QTest::newRow("short line, no case folds a sign") << "z" << false << QByteArray("Z{zZ") << quint64(3);
    // Matches that would overlap, in lines that aren't UTF-8 (read whole, each broken byte as one
    // replacement character): each is taken before looking on after it.
    QTest::newRow("overlapping pairs around a broken byte") << "aa" << true << QByteArray("aaa\xff" "aaa") << quint64(2);
    // The broken byte is column 0, so the pairs are taken at 1 and 3 and the last a is left over.
    QTest::newRow("overlapping pairs after a broken byte") << "aa" << true << QByteArray("\xff" "aaaaa") << quint64(2);
    // The three bytes become three replacement characters. The pair at 0 is taken, which leaves
    // one character and no second pair.
    QTest::newRow("overlapping replacement pairs") << QString(2, QChar(0xFFFD)) << true << QByteArray("\xff\xfe\xff")
                                                   << quint64(1);
    QTest::newRow("overlapping patterns before a cut sequence") << "ABA" << false << QByteArray("ababa\xc3")
                                                               << quint64(1);
    // A surrogate half without its partner has no case: with case ignored or not, it matches the
    // same unit, alone or as half of a pair.
    const QString low(QChar(0xDE00));
    const QString high(QChar(0xD83D));
    const QByteArray emojis = "a\xF0\x9F\x98\x80" "b\xF0\x9F\x98\x80";  // a😀b😀
    for (const bool matchCase : {true, false}) {
        // The case goes into the row's name, since each of these rows is added twice and would
        // otherwise appear twice under one name.
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::addRow("%s, %s", name, matchCase ? "case kept" : "case ignored");
        };
        row("a low half, then a letter") << low + "b" << matchCase << emojis << quint64(1);
        row("a letter, then a high half") << "a" + high << matchCase << emojis << quint64(1);
        row("a low half alone") << low << matchCase << emojis << quint64(2);
        // The units are a, high, low, b, high, low. This match covers units 2 to 4, so it begins
        // in the middle of one pair and ends in the middle of the next.
        row("a low half, then a high half") << low + "b" + high << matchCase << emojis << quint64(1);
        row("a low half alone in the line") << low + "b" << matchCase << QByteArray("x\xED\xB8\x80" "b") << quint64(1);
    }
    // 𐐀 (U+10400) folds to 𐐨 (U+10428): the low halves differ, the high ones don't.
    QTest::newRow("the low half of a cased pair, letter ignoring case")
        << QString(QChar(0xDC00)) + "B" << false << QByteArray("\xF0\x90\x90\x80" "b") << quint64(1);
    // U+10428 is D801 DC28 in UTF-16. The search text's lone DC00 is compared as a unit and not
    // folded, so it differs from DC28 although B would match the b after it.
    QTest::newRow("the low half of its other case")
        << QString(QChar(0xDC00)) + "B" << false << QByteArray("\xF0\x90\x90\xA8" "b") << quint64(0);
}

void TTextMatchTest::matchesIn()
{
    QFETCH(QString, text);
    QFETCH(bool, matchCase);
    QFETCH(QByteArray, line);
    QFETCH(quint64, count);
    const TTextMatch match(text, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    const std::string_view view(line.constData(), size_t(line.size()));
    QCOMPARE(quint64(match.matchesIn(view)), count);
    // A search from the start has to find something exactly when the count is not zero. That holds
    // for the empty search text as well, which counts nothing and finds nothing.
    QCOMPARE(match.findIn(view, 0, true).has_value(), count > 0);
    // Ignoring case finds at least what keeping it finds.
    QVERIFY(TTextMatch(text, Qt::CaseInsensitive).matchesIn(view) >= TTextMatch(text, Qt::CaseSensitive).matchesIn(view));
}

void TTextMatchTest::findIn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<qsizetype>("from");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<qsizetype>("begin");  // -1: none

    // Columns:              01234567890123456789
    const QByteArray line = "von Turm1 nach Turm3";
    // The line's two matches cover columns 4 to 8 and 15 to 19, the end not included. Forward rows
    // compare from with where a match begins, backward rows with where it ends.
    QTest::newRow("forward from the start") << "turm" << line << qsizetype(0) << true << qsizetype(4);
    QTest::newRow("forward from a match's start") << "turm" << line << qsizetype(4) << true << qsizetype(4);
    QTest::newRow("forward from inside a match") << "turm" << line << qsizetype(5) << true << qsizetype(15);
    QTest::newRow("forward past the last") << "turm" << line << qsizetype(16) << true << qsizetype(-1);
    QTest::newRow("forward from before the start") << "turm" << line << qsizetype(-5) << true << qsizetype(4);
    QTest::newRow("forward from past the end") << "turm" << line << qsizetype(100) << true << qsizetype(-1);
    QTest::newRow("backward from the end") << "turm" << line << qsizetype(20) << false << qsizetype(15);
    QTest::newRow("backward from a match's end") << "turm" << line << qsizetype(19) << false << qsizetype(15);
    // The second match ends at 19, past the starting column 18, so the search goes on to the one
    // at 4.
    QTest::newRow("backward from inside a match") << "turm" << line << qsizetype(18) << false << qsizetype(4);
    QTest::newRow("backward before the first") << "turm" << line << qsizetype(7) << false << qsizetype(-1);
    QTest::newRow("backward from past the end") << "turm" << line << qsizetype(100) << false << qsizetype(15);
    // Going backward, the last pair that fits is taken, at 1, although counting the same line
    // takes the pair at 0.
    QTest::newRow("backward overlapping") << "aa" << QByteArray("aaa") << qsizetype(3) << false << qsizetype(1);
    // The ä is one unit and the emoji two, which puts the T at 3; counted in stored bytes it would
    // be at 6.
    QTest::newRow("columns in UTF-16 units") << "turm" << QByteArray("ä😀Turm") << qsizetype(0) << true
                                             << qsizetype(3);
    QTest::newRow("empty search text") << "" << line << qsizetype(0) << true << qsizetype(-1);
    // Columns:                                     0 1 2 3 4 5 6
    const QByteArray emojis = "a\xF0\x9F\x98\x80" "b\xF0\x9F\x98\x80";  // a, pair, b, pair
    const QString lowB = QString(QChar(0xDE00)) + "B";
    const QString aHigh = "A" + QString(QChar(0xD83D));
    QTest::newRow("a low half leading, forward") << lowB << emojis << qsizetype(0) << true << qsizetype(2);
    QTest::newRow("a low half leading, backward") << lowB << emojis << qsizetype(6) << false << qsizetype(2);
    // The match covers units 2 and 3 and so ends at 4; from 3 it doesn't fit yet, and there is no
    // earlier one.
    QTest::newRow("a low half leading, backward, too early") << lowB << emojis << qsizetype(3) << false
                                                             << qsizetype(-1);
    QTest::newRow("a high half trailing, forward") << aHigh << emojis << qsizetype(0) << true << qsizetype(0);
    QTest::newRow("a high half trailing, forward, past") << aHigh << emojis << qsizetype(1) << true << qsizetype(-1);
    // Column 2 lies between the two halves of the emoji. It is a valid start, and the match of a
    // and the high half ends exactly there.
    QTest::newRow("a high half trailing, backward") << aHigh << emojis << qsizetype(2) << false << qsizetype(0);
}

void TTextMatchTest::findIn()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, line);
    QFETCH(qsizetype, from);
    QFETCH(bool, forward);
    QFETCH(qsizetype, begin);
    // All rows of this table are searched with case ignored, so "turm" has to find "Turm".
    const TTextMatch match(text, Qt::CaseInsensitive);
    const auto found = match.findIn(std::string_view(line.constData(), size_t(line.size())), from, forward);
    QCOMPARE(found.has_value(), begin >= 0);
    // The end is checked too: it is the beginning plus the search text's length in UTF-16 units.
    if (found)
        QCOMPARE(*found, (TColumnRange{begin, begin + text.size()}));
}

void TTextMatchTest::findsThroughADocument_data()
{
    QTest::addColumn<bool>("forward");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<quint64>("line");
    QTest::addColumn<qint64>("column");
    QTest::addColumn<std::optional<TTextFound>>("found");
    // The search text GRÖßE is five units long, so a match ends five columns after it begins.
    const auto at = [](TCount line, std::int64_t begin) { return std::optional(TTextFound{line, {begin, begin + 5}}); };
    QTest::newRow("down to the next line") << true << false << quint64(0) << qint64(1) << at(2, 3);
    QTest::newRow("down within the line") << true << false << quint64(2) << qint64(4) << at(2, 18);
    QTest::newRow("down past the last") << true << false << quint64(2) << qint64(19) << std::optional<TTextFound>();
    QTest::newRow("down, wrapping") << true << true << quint64(2) << qint64(19) << at(0, 0);
    QTest::newRow("up from a match's end") << false << false << quint64(2) << qint64(8) << at(2, 3);
    QTest::newRow("up to the line before") << false << false << quint64(2) << qint64(7) << at(0, 0);
    QTest::newRow("up from the end") << false << false << quint64(9) << qint64(0) << at(2, 18);
    QTest::newRow("up past the first") << false << false << quint64(0) << qint64(4) << std::optional<TTextFound>();
    QTest::newRow("up, wrapping") << false << true << quint64(0) << qint64(4) << at(2, 18);
}

// The finder finds the line, this class the UTF-16 columns: "😀" takes two of them, and "ß" is no "SS".
void TTextMatchTest::findsThroughADocument()
{
    QFETCH(bool, forward);
    QFETCH(bool, wrap);
    QFETCH(quint64, line);
    QFETCH(qint64, column);
    QFETCH(std::optional<TTextFound>, found);
    const TLines document = TLines::fromVector({"Größe 1", "GRÖSSE", "😀 größe, GRÖSSE, GRÖßE", ""});
    TTextFinder finder(lineMatchOf(TTextMatch(QStringLiteral("GRÖßE"), Qt::CaseInsensitive)));
    QCOMPARE(finder.count(document), TCount(3));
    QVERIFY(finder.find(document, {line, column}, forward, wrap) == found);
}

void TTextMatchTest::countsTheHundredDiscList()
{
    // A hundred discs take 2^100 - 1 moves, one per line, far too many to visit one by one. The
    // count has to come from the repeated parts of the list.
    const TLines document = TLinesDocument::appended(TLinesDocument::emptyDocument(), moveList(100, 1, 2, 3));
    // The space after the 1 keeps discs 10 to 19 and 100 out. The smallest disc makes every second
    // move, the first and the last included, which gives 2^99 lines.
    TTextFinder smallest(lineMatchOf(TTextMatch(QStringLiteral("SCHEIBE 1 "), Qt::CaseInsensitive)));
    QVERIFY(smallest.count(document) == TCount(1) << 99);
    TTextFinder largest(lineMatchOf(TTextMatch(QStringLiteral("Scheibe 100 "), Qt::CaseSensitive)));
    // The largest disc moves once, after the 2^99 - 1 moves that clear it, and lines are numbered
    // from 0. "verschiebe " takes 11 columns and the search text 12, hence 11 to 23.
    QVERIFY(largest.find(document, {0, 0}, true, false) == (TTextFound{(TCount(1) << 99) - 1, {11, 23}}));
}

void TTextMatchTest::findsAcrossWindowSeams_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<quint64>("count");
    const QString emoji = QStringLiteral("\U0001F600");
    const QString low(QChar(0xDE00));
    const QString high(QChar(0xD83D));
    const QString kelvin(QChar(0x212A));
    const QString longS(QChar(0x017F));
    const QString bom(QChar(0xFEFF));
    for (const bool matchCase : {true, false}) {
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::addRow("%s, %s", name, matchCase ? "case kept" : "case ignored");
        };
        row("letters") << "Turm" << matchCase << stored("von Turm1 nach Turm3 und Turm2") << quint64(3);
        row("at the line's start and end") << "ab" << matchCase << stored("ab cd ab") << quint64(2);
        row("overlapping") << "aa" << matchCase << stored("aaaaa") << quint64(2);
        row("umlauts") << "Ärger" << matchCase << stored("Ärger über ärger, Ärger") << quint64(matchCase ? 2 : 3);
        row("emoji") << emoji + "b" << matchCase << stored("a" + emoji + "b" + emoji + emoji + "b") << quint64(2);
        // One match begins with the second half of the first emoji, the other with the low half
        // that stands alone. The second emoji is followed by a space and doesn't count.
        row("a low half leading") << low + "b" << matchCase << stored("a" + emoji + "b" + emoji + " x" + low + "b") << quint64(2);
        row("a high half trailing") << "a" + high << matchCase << stored("a" + emoji + "b a" + high + "!") << quint64(2);
        // The low half occurs in each of the two emojis and once by itself between them.
        row("halves only") << low << matchCase << stored(emoji + low + "a" + emoji) << quint64(3);
        // With case kept only the plain "ks" matches. With case ignored the Kelvin sign with the
        // long s, "KS" and the k with the long s are found too.
        row("signs that fold to ASCII") << "ks" << matchCase << stored(kelvin + longS + " ks KS k" + longS) << quint64(matchCase ? 1 : 4);
        row("a cased pair") << QStringLiteral("\U00010400") << matchCase << stored(QStringLiteral("\U00010428 \U00010400"))
                            << quint64(matchCase ? 1 : 2);
        // A window may begin with U+FEFF, where a decoder could take it for a byte order mark and
        // drop it. In the middle of a line it is text and has to be found.
        row("a zero-width no-break space") << bom + "a" << matchCase << stored("x" + bom + "a" + bom + "A") << quint64(matchCase ? 1 : 2);
        // Long enough for the bytes to be compared many at a time, with an umlaut among them.
        row("an umlaut between long ASCII stretches") << "Turm" << matchCase
                                                      << stored("Turm " + QString(40, u'x') + "ä" + QString(40, u'y') + " Turm")
                                                      << quint64(2);
        // Both letters have to be found next to bytes that aren't valid UTF-8: FF never occurs in
        // it, and E0 80 80 is an overlong form.
        row("broken UTF-8") << "b" << matchCase << QByteArray("a\xff" "b\xE0\x80\x80" "b") << quint64(2);
        // The halves D83D and DE00 are stored as three bytes each instead of four for the pair.
        // Read one after the other they are the emoji again, so it has to be found once.
        row("halves stored apart") << emoji << matchCase << QByteArray("a\xED\xA0\xBD\xED\xB8\x80" "b") << quint64(1);
    }
}

// Windows of every size put every seam at every place in the line; the matcher must find there
// what it finds in the line converted whole.
void TTextMatchTest::findsAcrossWindowSeams()
{
    QFETCH(QString, text);
    QFETCH(bool, matchCase);
    QFETCH(QByteArray, line);
    QFETCH(quint64, count);
    const Qt::CaseSensitivity caseSensitivity = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The reference is checked against the table first, so a later difference points to the
    // matcher and not to TWholeLine.
    QCOMPARE(TWholeLine(text, caseSensitivity, line).count(), count);
    QList<int> windows;
    // A window of one byte is smaller than any character outside ASCII, and the largest one holds
    // the whole line with a byte to spare.
    for (int window = 1; window <= line.size() + 1; ++window)
        windows << window;
    const QString difference = differenceInWindows(text, caseSensitivity, line, windows);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TTextMatchTest::randomLinesAsWholeLines_data()
{
    QTest::addColumn<quint32>("seed");
    // The row's name shows the seed, with which the same lines and searches can be made again.
    for (const unsigned seed : RandomSoak::seeds({1, 2, 3}))
        QTest::addRow("seed %u", seed) << quint32(seed);
}

// Random lines of letters, umlauts, pairs, lone halves and signs that fold to ASCII, searched
// for parts of themselves (which may cut a pair) and for other pieces.
void TTextMatchTest::randomLinesAsWholeLines()
{
    QFETCH(quint32, seed);
    // Everything below draws from this one generator, so adding, removing or moving a draw changes
    // all that a seed produces after it.
    QRandomGenerator random(seed);
    const QStringList pieces{"a", "A", "b", "k", "s", "S", " ", "ä", "Ä", "ß", QString(QChar(0x212A)), QString(QChar(0x017F)),
                             QStringLiteral("\U0001F600"), QStringLiteral("\U00010400"), QStringLiteral("\U00010428"),
                             QString(QChar(0xD83D)), QString(QChar(0xDE00)), QString(QChar(0xFEFF))};
    // Puts together 1 to most pieces and so never gives an empty text, which TWholeLine relies on.
    // A high half that happens to come before a low one makes a pair.
    const auto some = [&](int most) {
        QString text;
        for (int n = 1 + int(random.bounded(most)); n > 0; --n)
            text += pieces.at(random.bounded(int(pieces.size())));
        return text;
    };
    // Half the lines are moves with a piece put in somewhere: long ASCII stretches, which are
    // matched 32 bytes at a time, with other characters at every distance from a match.
    const QString moves = QStringLiteral("verschiebe Scheibe 1 von Turm1 nach Turm3 ");
    for (int step = 0; step < RandomSoak::steps(300); ++step) {
        QString line = some(24);
        // The piece is the first two units of the random line, which may be a whole pair or cut
        // one. It goes in somewhere in the first of one to three moves.
        if (random.bounded(2))
            line = moves.repeated(1 + random.bounded(3)).insert(random.bounded(int(moves.size())), line.left(2));
        const qsizetype from = random.bounded(int(line.size()));
        // Since from lies inside the line, the part taken has at least one unit and at most
        // twelve, and fewer near the line's end.
        const QString text = random.bounded(2) ? line.mid(from, 1 + random.bounded(12)) : some(3);
        const Qt::CaseSensitivity caseSensitivity = random.bounded(2) ? Qt::CaseSensitive : Qt::CaseInsensitive;
        const QByteArray bytes = stored(line);
        // Tries the smallest window, a random one from 2 bytes to one more than the line has, and
        // the matcher's own size.
        const QList<int> windows{1, 2 + int(random.bounded(int(bytes.size()))), TTextMatch::kWindowBytes};
        const QString difference = differenceInWindows(text, caseSensitivity, bytes, windows);
        // The text and the line are shown as hex of their stored bytes, since lone halves and
        // zero-width characters can't be read in a message.
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("step %1, %2 in %3, %4: %5")
                                                      .arg(step)
                                                      .arg(QString::fromLatin1(stored(text).toHex()),
                                                           QString::fromLatin1(stored(line).toHex()))
                                                      .arg(caseSensitivity == Qt::CaseSensitive ? "case kept" : "case ignored", difference)));
    }
}

QTEST_GUILESS_MAIN(TTextMatchTest)
#include "TTextMatchTest.moc"
