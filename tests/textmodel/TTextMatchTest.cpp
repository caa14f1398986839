#include "TTextMatch.h"

#include "MoveList.h"
#include "TOutputLines.h"

#include <QTest>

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
};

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
    QTest::newRow("no overlap, even") << "aa" << true << QByteArray("aaaa") << quint64(2);
    QTest::newRow("no overlap, odd") << "aa" << true << QByteArray("aaa") << quint64(1);
    QTest::newRow("no overlap, pattern") << "aba" << true << QByteArray("ababa") << quint64(1);
    QTest::newRow("umlaut, case ignored") << "ÄRGER" << false << QByteArray("ärger über Ärger") << quint64(2);
    QTest::newRow("umlaut, case kept") << "ÄRGER" << true << QByteArray("ärger über ÄRGER") << quint64(1);
    QTest::newRow("sharp s is no double s") << "STRASSE" << false << QByteArray("Straße") << quint64(0);
    QTest::newRow("sharp s, case ignored") << "STRAßE" << false << QByteArray("straße") << quint64(1);
    // An ASCII search in an ASCII line is matched on its bytes: only letters have case there, and
    // a character outside ASCII that folds to an ASCII letter is still found.
    QTest::newRow("ASCII signs have no case") << "@[" << false << QByteArray("`{ @[") << quint64(1);
    QTest::newRow("Kelvin sign folds to k") << "K" << false << QByteArray("\xe2\x84\xaa k") << quint64(2);
    QTest::newRow("long s folds to s") << "S" << false << QByteArray("\xc5\xbf") << quint64(1);
    QTest::newRow("outside the BMP") << "😀" << true << QByteArray("a😀b😀") << quint64(2);
    QTest::newRow("broken UTF-8 reads as replacement") << QString(QChar(0xFFFD)) << true
                                                       << QByteArray("a\xff" "b") << quint64(1);
    // A surrogate half without its partner has no case: with case ignored or not, it matches the
    // same unit, alone or as half of a pair.
    const QString low(QChar(0xDE00));
    const QString high(QChar(0xD83D));
    const QByteArray emojis = "a\xF0\x9F\x98\x80" "b\xF0\x9F\x98\x80";  // a😀b😀
    for (const bool matchCase : {true, false}) {
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::addRow("%s, %s", name, matchCase ? "case kept" : "case ignored");
        };
        row("a low half, then a letter") << low + "b" << matchCase << emojis << quint64(1);
        row("a letter, then a high half") << "a" + high << matchCase << emojis << quint64(1);
        row("a low half alone") << low << matchCase << emojis << quint64(2);
        row("a low half, then a high half") << low + "b" + high << matchCase << emojis << quint64(1);
        row("a low half alone in the line") << low + "b" << matchCase << QByteArray("x\xED\xB8\x80" "b") << quint64(1);
    }
    // 𐐀 (U+10400) folds to 𐐨 (U+10428): the low halves differ, the high ones don't.
    QTest::newRow("the low half of a cased pair, letter ignoring case")
        << QString(QChar(0xDC00)) + "B" << false << QByteArray("\xF0\x90\x90\x80" "b") << quint64(1);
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
    QCOMPARE(match.occursIn(view), count > 0);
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
    QTest::newRow("forward from the start") << "turm" << line << qsizetype(0) << true << qsizetype(4);
    QTest::newRow("forward from a match's start") << "turm" << line << qsizetype(4) << true << qsizetype(4);
    QTest::newRow("forward from inside a match") << "turm" << line << qsizetype(5) << true << qsizetype(15);
    QTest::newRow("forward past the last") << "turm" << line << qsizetype(16) << true << qsizetype(-1);
    QTest::newRow("forward from before the start") << "turm" << line << qsizetype(-5) << true << qsizetype(4);
    QTest::newRow("forward from past the end") << "turm" << line << qsizetype(100) << true << qsizetype(-1);
    QTest::newRow("backward from the end") << "turm" << line << qsizetype(20) << false << qsizetype(15);
    QTest::newRow("backward from a match's end") << "turm" << line << qsizetype(19) << false << qsizetype(15);
    QTest::newRow("backward from inside a match") << "turm" << line << qsizetype(18) << false << qsizetype(4);
    QTest::newRow("backward before the first") << "turm" << line << qsizetype(7) << false << qsizetype(-1);
    QTest::newRow("backward from past the end") << "turm" << line << qsizetype(100) << false << qsizetype(15);
    QTest::newRow("backward overlapping") << "aa" << QByteArray("aaa") << qsizetype(3) << false << qsizetype(1);
    QTest::newRow("columns in UTF-16 units") << "turm" << QByteArray("ä😀Turm") << qsizetype(0) << true
                                             << qsizetype(3);
    QTest::newRow("empty search text") << "" << line << qsizetype(0) << true << qsizetype(-1);
    // Columns:                                     0 1 2 3 4 5 6
    const QByteArray emojis = "a\xF0\x9F\x98\x80" "b\xF0\x9F\x98\x80";  // a, pair, b, pair
    const QString lowB = QString(QChar(0xDE00)) + "B";
    const QString aHigh = "A" + QString(QChar(0xD83D));
    QTest::newRow("a low half leading, forward") << lowB << emojis << qsizetype(0) << true << qsizetype(2);
    QTest::newRow("a low half leading, backward") << lowB << emojis << qsizetype(6) << false << qsizetype(2);
    QTest::newRow("a low half leading, backward, too early") << lowB << emojis << qsizetype(3) << false
                                                             << qsizetype(-1);
    QTest::newRow("a high half trailing, forward") << aHigh << emojis << qsizetype(0) << true << qsizetype(0);
    QTest::newRow("a high half trailing, forward, past") << aHigh << emojis << qsizetype(1) << true << qsizetype(-1);
    QTest::newRow("a high half trailing, backward") << aHigh << emojis << qsizetype(2) << false << qsizetype(0);
}

void TTextMatchTest::findIn()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, line);
    QFETCH(qsizetype, from);
    QFETCH(bool, forward);
    QFETCH(qsizetype, begin);
    const TTextMatch match(text, Qt::CaseInsensitive);
    const auto found = match.findIn(std::string_view(line.constData(), size_t(line.size())), from, forward);
    QCOMPARE(found.has_value(), begin >= 0);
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
    TTextFinder finder(TTextMatch(QStringLiteral("GRÖßE"), Qt::CaseInsensitive).lineMatcher());
    QCOMPARE(finder.count(document), TCount(3));
    QVERIFY(finder.find(document, {line, column}, forward, wrap) == found);
}

void TTextMatchTest::countsTheHundredDiscList()
{
    const TLines document = TOutputLines::appended(TOutputLines::emptyDocument(), moveList(100, 1, 2, 3));
    TTextFinder smallest(TTextMatch(QStringLiteral("SCHEIBE 1 "), Qt::CaseInsensitive).lineMatcher());
    QVERIFY(smallest.count(document) == TCount(1) << 99);
    TTextFinder largest(TTextMatch(QStringLiteral("Scheibe 100 "), Qt::CaseSensitive).lineMatcher());
    QVERIFY(largest.find(document, {0, 0}, true, false) == (TTextFound{(TCount(1) << 99) - 1, {11, 23}}));
}

QTEST_GUILESS_MAIN(TTextMatchTest)
#include "TTextMatchTest.moc"
