#include "TChunkCounts.h"
#include "MemoText.h"
#include "RandomSoak.h"

#include <QRandomGenerator>
#include <QTest>

#include <memory>

// A long line's matches counted chunk by chunk against the count of its whole bytes: matches
// across seams and across several chunks, the count a chunk takes from the match before it,
// counts shared between a line and its edits, and the bound on what is remembered.
class TChunkCountsTest : public QObject {
    Q_OBJECT
private slots:
    void countsAsTheWholeLine_data();
    void countsAsTheWholeLine();
    void randomEdits_data();
    void randomEdits();
    void anEditCountsTheChunksItMade();
    void remembersNoMoreThanItMay();
};

namespace {

const QString kEmoji = QStringLiteral("\U0001F600");

TLineRope ropeOf(const QString& text, int chunkBytes)
{
    const auto owner = std::make_shared<const std::string>(MemoText::toStore(text));
    return TLineRope::of(*owner, owner, chunkBytes).value();
}

quint64 wholeCount(const TTextMatch& match, const TLineRope& rope) { return match.matchesIn(rope.bytes()); }

}  // namespace

void TChunkCountsTest::countsAsTheWholeLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("chunkBytes");

    QTest::newRow("pairs in odd chunks") << "aa" << true << QString(41, u'a') << 3;
    QTest::newRow("pairs in even chunks") << "aa" << true << QString(40, u'a') << 4;
    QTest::newRow("a match over three chunks") << "abcdefghij" << true << "xxabcdefghijabcdefghij" << 3;
    QTest::newRow("a match ending at a seam") << "abc" << true << "abcabcab" << 3;
    QTest::newRow("overlapping candidates at a seam") << "aba" << true << "abababababa" << 4;
    QTest::newRow("case ignored over a seam") << "ÄRGER" << false << "ärger über Ärger" << 5;
    QTest::newRow("an emoji cut by no seam") << kEmoji + "a" << true << (kEmoji + "a").repeated(7) << 5;
    QTest::newRow("one chunk") << "a" << true << "banana" << 64;
    QTest::newRow("empty line") << "a" << true << QString() << 4;
    QTest::newRow("Kelvin sign folds to k") << "kk" << false << QStringLiteral("k\u212Ak\u212Ak") << 4;
}

void TChunkCountsTest::countsAsTheWholeLine()
{
    QFETCH(QString, text);
    QFETCH(bool, matchCase);
    QFETCH(QString, line);
    QFETCH(int, chunkBytes);
    const TTextMatch match(text, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    TChunkCounts counts(match);
    const TLineRope rope = ropeOf(line, chunkBytes);
    QCOMPARE(counts.matchesIn(rope), std::optional<std::uint64_t>(wholeCount(match, rope)));
    // Counted again from what it remembers, the same.
    QCOMPARE(counts.matchesIn(rope), std::optional<std::uint64_t>(wholeCount(match, rope)));
}

void TChunkCountsTest::randomEdits_data()
{
    QTest::addColumn<quint32>("seed");
    for (const unsigned seed : RandomSoak::seeds({1, 2, 3}))
        QTest::addRow("seed %u", seed) << quint32(seed);
}

// One line edited at random, each version counted with what the versions before left remembered.
void TChunkCountsTest::randomEdits()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    static const QStringList pieces{"a", "aa", "b", "ä", "Ä", kEmoji, " "};
    static const QStringList texts{"a", "aa", "aba", "ä", "aÄ", kEmoji + "a", "a b"};
    const QString text = texts.at(random.bounded(int(texts.size())));
    const Qt::CaseSensitivity cs = random.bounded(2) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const TTextMatch match(text, cs);
    TChunkCounts counts(match, 64);
    TLineRope rope = ropeOf(QString(50, u'a'), int(random.bounded(3)) * 4 + 4);
    for (int step = 0; step < RandomSoak::steps(2000); ++step) {
        const qsizetype from = random.bounded(int(rope.size()) + 1);
        const qsizetype length = random.bounded(int(std::min<qsizetype>(rope.size() - from, 4)) + 1);
        QString with;
        for (int n = int(random.bounded(4)); n > 0; --n)
            with += pieces.at(random.bounded(int(pieces.size())));
        rope = rope.size() > 400 ? rope.sliced(from, std::min<qsizetype>(200, rope.size() - from))
                                 : rope.replaced(from, length, with);
        QCOMPARE(counts.matchesIn(rope), std::optional<std::uint64_t>(wholeCount(match, rope)));
        if (QTest::currentTestFailed())
            return;
    }
}

// Letters typed into a 1,000-chunk line of pairs: a count after each counts the few chunks the
// letter made. Where the letter moves which unit the pairs after it begin at, each chunk after it
// is counted from there once; another letter moving them back finds them remembered.
void TChunkCountsTest::anEditCountsTheChunksItMade()
{
    const TTextMatch match(QStringLiteral("aa"), Qt::CaseSensitive);
    TChunkCounts counts(match);
    const TLineRope line = ropeOf(QString(16'000, u'a'), 16);
    QCOMPARE(line.chunkCount(), 1000);
    QCOMPARE(counts.matchesIn(line), std::optional<std::uint64_t>(8'000));
    std::size_t before = counts.remembered();
    QCOMPARE(counts.matchesIn(line.replaced(8'000, 0, u"x")), std::optional<std::uint64_t>(8'000));
    QVERIFY(counts.remembered() - before <= 8);
    const TLineRope shifted = line.replaced(8'000, 0, u"a");
    QCOMPARE(counts.matchesIn(shifted), std::optional<std::uint64_t>(8'000));
    before = counts.remembered();
    QCOMPARE(counts.matchesIn(shifted.replaced(8'000, 0, u"a")), std::optional<std::uint64_t>(8'001));
    QVERIFY(counts.remembered() - before <= 8);
}

void TChunkCountsTest::remembersNoMoreThanItMay()
{
    const TTextMatch match(QStringLiteral("ab"), Qt::CaseInsensitive);
    TChunkCounts counts(match, 10);
    const TLineRope rope = ropeOf(QStringLiteral("abA").repeated(100), 4);
    QVERIFY(rope.chunkCount() > 10);
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(counts.matchesIn(rope), std::optional<std::uint64_t>(wholeCount(match, rope)));
        QVERIFY(counts.remembered() <= 10);
    }
}

QTEST_GUILESS_MAIN(TChunkCountsTest)
#include "TChunkCountsTest.moc"
