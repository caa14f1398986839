/*
 * Checks a text search within single lines given as UTF-8 bytes: how often the text occurs, and
 * where the nearest match lies forward or backward from a column. Both tests run from tables: a
 * row's text and case rule build a TTextMatch, the line is passed as a view of its bytes, and the
 * result is compared with the row. Columns count UTF-16 units, as in QString, not bytes. Nothing
 * is shared between rows.
 */
#include "TTextMatch.h"

#include <QTest>

// The per-line matching of a search: counts, columns, case and what QString makes of UTF-8.
class TTextMatchTest : public QObject {
    Q_OBJECT

private slots:
    void matchesIn_data();
    void matchesIn();
    void findIn_data();
    void findIn();
};

void TTextMatchTest::matchesIn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QByteArray>("line");
    // QFETCH needs the exact type declared here, hence the quint64 around each number in the rows.
    QTest::addColumn<quint64>("count");

    const QByteArray move = "verschiebe Scheibe 1 von Turm1 nach Turm3";
    QTest::newRow("two in a move line") << "Turm" << true << move << quint64(2);
    QTest::newRow("case ignored") << "tURM" << false << move << quint64(2);
    QTest::newRow("case kept") << "turm" << true << move << quint64(0);
    QTest::newRow("whole line") << QString::fromUtf8(move) << true << move << quint64(1);
    QTest::newRow("longer than the line") << QString::fromUtf8(move + "!") << false << move << quint64(0);
    // Nothing matches an empty text, where a plain QString count would find it at each position.
    QTest::newRow("empty search text") << "" << false << move << quint64(0);
    QTest::newRow("empty line") << "a" << false << QByteArray() << quint64(0);
    // Counting goes on after the end of a match: "aaaa" has "aa" at 0 and 2. In "aaa" one letter
    // is left after the first match, and in "ababa" just "ba".
    QTest::newRow("no overlap, even") << "aa" << true << QByteArray("aaaa") << quint64(2);
    QTest::newRow("no overlap, odd") << "aa" << true << QByteArray("aaa") << quint64(1);
    QTest::newRow("no overlap, pattern") << "aba" << true << QByteArray("ababa") << quint64(1);
    QTest::newRow("umlaut, case ignored") << "ÄRGER" << false << QByteArray("ärger über Ärger") << quint64(2);
    QTest::newRow("umlaut, case kept") << "ÄRGER" << true << QByteArray("ärger über ÄRGER") << quint64(1);
    // Ignoring case compares letter by letter, so ß doesn't equal SS, although upper-casing would
    // turn it into that.
    QTest::newRow("sharp s is no double s") << "STRASSE" << false << QByteArray("Straße") << quint64(0);
    QTest::newRow("sharp s, case ignored") << "STRAßE" << false << QByteArray("straße") << quint64(1);
    QTest::newRow("outside the BMP") << "😀" << true << QByteArray("a😀b😀") << quint64(2);
    // The byte FF can't occur in valid UTF-8 and is decoded to U+FFFD, which can then be searched
    // for. The literal is split after it because the b would otherwise be read as another hex
    // digit.
    QTest::newRow("broken UTF-8 reads as replacement") << QString(QChar(0xFFFD)) << true
                                                       << QByteArray("a\xff" "b") << quint64(1);
}

void TTextMatchTest::matchesIn()
{
    QFETCH(QString, text);
    QFETCH(bool, matchCase);
    QFETCH(QByteArray, line);
    QFETCH(quint64, count);
    const TTextMatch match(text, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    // The view doesn't copy the bytes, so line has to outlive it.
    const std::string_view view(line.constData(), size_t(line.size()));
    QCOMPARE(quint64(match.matchesIn(view)), count);
    // The yes-or-no answer has to agree with the count in each row, including the empty and broken
    // ones.
    QCOMPARE(match.occursIn(view), count > 0);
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
    // The start column is included: a match at 4 is found from 4. From 5 that match is passed over
    // and the one at 15 is next.
    QTest::newRow("forward from a match's start") << "turm" << line << qsizetype(4) << true << qsizetype(4);
    QTest::newRow("forward from inside a match") << "turm" << line << qsizetype(5) << true << qsizetype(15);
    QTest::newRow("forward past the last") << "turm" << line << qsizetype(16) << true << qsizetype(-1);
    // Columns outside the line count as its nearest end: -5 searches like 0, and 100 backward like
    // 20.
    QTest::newRow("forward from before the start") << "turm" << line << qsizetype(-5) << true << qsizetype(4);
    QTest::newRow("forward from past the end") << "turm" << line << qsizetype(100) << true << qsizetype(-1);
    QTest::newRow("backward from the end") << "turm" << line << qsizetype(20) << false << qsizetype(15);
    // Backward, a match has to end at or before the column. "Turm" at 15 ends at 19, so 19 finds
    // it, while 18 falls back to the one at 4.
    QTest::newRow("backward from a match's end") << "turm" << line << qsizetype(19) << false << qsizetype(15);
    QTest::newRow("backward from inside a match") << "turm" << line << qsizetype(18) << false << qsizetype(4);
    QTest::newRow("backward before the first") << "turm" << line << qsizetype(7) << false << qsizetype(-1);
    QTest::newRow("backward from past the end") << "turm" << line << qsizetype(100) << false << qsizetype(15);
    // The last "aa" that ends by 3 begins at 1. Stepping back can thus land on a match that
    // counting from the left, which takes the one at 0, leaves out.
    QTest::newRow("backward overlapping") << "aa" << QByteArray("aaa") << qsizetype(3) << false << qsizetype(1);
    // The ä takes one unit and the emoji two, so the match begins at 3; counted in bytes it would
    // be 6.
    QTest::newRow("columns in UTF-16 units") << "turm" << QByteArray("ä😀Turm") << qsizetype(0) << true
                                             << qsizetype(3);
    QTest::newRow("empty search text") << "" << line << qsizetype(0) << true << qsizetype(-1);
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
    // Tells a missing match from a wrong one before the range is read; -1 in the table means none.
    QCOMPARE(found.has_value(), begin >= 0);
    if (found)
        QCOMPARE(*found, (TMatchRange{begin, begin + text.size()}));
}

// No widgets or windows are used, so a QCoreApplication is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(TTextMatchTest)
#include "TTextMatchTest.moc"
