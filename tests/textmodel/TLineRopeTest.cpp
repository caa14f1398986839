#include "TLineRope.h"
#include "MemoText.h"

#include <QRandomGenerator>
#include <QTest>

#include <memory>

// A long line's rope against a plain string: random replacements with pairs and lone surrogates
// at every seam, read back unit for unit and as the store's bytes.
class TLineRopeTest : public QObject {
    Q_OBJECT
private slots:
    void readsAsTheText_data();
    void readsAsTheText();
    void randomReplacements_data();
    void randomReplacements();
    void slicesAndJoins_data();
    void slicesAndJoins();
    void refusesBytesItCannotCount();
    void editSharesUntouchedChunks();
    void splitAndJoinShareChunks();
};

namespace {

const QString kEmoji = QStringLiteral("\U0001F600");

TLineRope ropeOf(const std::string& stored, int chunkBytes)
{
    const auto owner = std::make_shared<const std::string>(stored);
    return TLineRope::of(*owner, owner, chunkBytes).value();
}

// Every unit, every range and the stored bytes as the reference has them.
bool sameAs(const TLineRope& rope, const QString& text)
{
    if (rope.size() != text.size() || rope.bytes() != MemoText::toStore(text))
        return false;
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (rope.at(k) != text.at(k) || rope.mid(k, 7) != text.mid(k, 7))
            return false;
        if (rope.storedSize(k, 7) != MemoText::storedSize(text.mid(k, 7)))
            return false;
    }
    if (rope.storedSize(0, text.size()) != MemoText::storedSize(text))
        return false;
    return rope.mid(0, text.size()) == text;
}

}  // namespace

void TLineRopeTest::readsAsTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("chunkBytes");
    QTest::newRow("empty") << QString() << 4;
    QTest::newRow("letters in small chunks") << "Scheibe 1 von Turm1 nach Turm3" << 4;
    QTest::newRow("umlauts cut only between characters") << "äöüßÄÖÜ" << 3;
    QTest::newRow("emoji in chunks smaller than one") << kEmoji + "a" + kEmoji + kEmoji << 2;
    QTest::newRow("lone surrogates") << QString(QChar(0xD800)) + "ab" + QChar(0xDC00) << 2;
    QTest::newRow("long runs of letters between others")
        << "verschiebe Scheibe 1 von Turm1 nach Turm3 ä" + kEmoji + "verschiebe Scheibe 2" << 64;
}

void TLineRopeTest::readsAsTheText()
{
    QFETCH(QString, text);
    QFETCH(int, chunkBytes);
    QVERIFY(sameAs(ropeOf(MemoText::toStore(text), chunkBytes), text));
}

void TLineRopeTest::randomReplacements_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::newRow("seed 1") << 1u;
    QTest::newRow("seed 2") << 2u;
    QTest::newRow("seed 3") << 3u;
}

void TLineRopeTest::randomReplacements()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    const QList<QString> pieces{"a", "bc", "ä", kEmoji, QString(QChar(0xD83D)), QString(QChar(0xDE00)), "xyz "};
    QString text = QStringLiteral("Es wurden viele Scheiben transportiert");
    TLineRope rope = ropeOf(MemoText::toStore(text), 5);
    for (int step = 0; step < 2000; ++step) {
        const auto from = qsizetype(random.bounded(int(text.size()) + 1));
        const auto length = qsizetype(random.bounded(int(std::min<qsizetype>(4, text.size() - from)) + 1));
        QString with;
        for (int n = int(random.bounded(3)); n > 0; --n)
            with += pieces.at(random.bounded(int(pieces.size())));
        rope = rope.replaced(from, length, with);
        text.replace(from, length, with);
        QVERIFY2(sameAs(rope, text), qPrintable(QString::number(step)));
    }
}

void TLineRopeTest::slicesAndJoins_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("chunkBytes");
    for (const int chunkBytes : {5, 16}) {
        for (const quint32 seed : {1u, 2u, 3u})
            QTest::addRow("seed %u, chunks of %d bytes", seed, chunkBytes) << seed << chunkBytes;
    }
}

// A line cut in two at a random place, each part read back, then joined again with a random
// piece between (a split line, a pasted text, a pair's halves meeting) or with a range left out
// (a join over a selection): the parts and the whole stay the text, their stored bytes its UTF-8.
void TLineRopeTest::slicesAndJoins()
{
    QFETCH(quint32, seed);
    QFETCH(int, chunkBytes);
    QRandomGenerator random(seed);
    const QList<QString> pieces{"", "a", "ä", kEmoji, QString(QChar(0xD83D)), QString(QChar(0xDE00)), "xyz "};
    QString text = "Es wurden " + kEmoji + " viele Scheiben transportiert, äöü";
    TLineRope rope = ropeOf(MemoText::toStore(text), chunkBytes);
    for (int step = 0; step < 600; ++step) {
        const auto at = qsizetype(random.bounded(int(text.size()) + 1));
        const TLineRope head = rope.sliced(0, at);
        const auto cut = qsizetype(random.bounded(int(std::min<qsizetype>(3, text.size() - at)) + 1));
        const bool leaveOut = random.bounded(2) == 0;
        const qsizetype rest = leaveOut ? at + cut : at;
        const TLineRope tail = rope.sliced(rest, text.size() - rest);
        QVERIFY2(sameAs(head, text.left(at)) && sameAs(tail, text.mid(rest)), qPrintable(QString::number(step)));
        const QString piece = leaveOut ? QString() : pieces.at(random.bounded(int(pieces.size())));
        rope = TLineRope::joined(TLineRope::joined(head, ropeOf(MemoText::toStore(piece), chunkBytes)), tail);
        text = text.left(at) + piece + text.mid(rest);
        QVERIFY2(sameAs(rope, text), qPrintable(QString::number(step)));
    }
}

// Bytes the store never writes (a stray continuation byte, a cut-off sequence, an overlong form
// or a code point past U+10FFFF, which Qt reads as one U+FFFD a byte, and a pair as two halves
// of three bytes, which it reads as one pair) are no rope: the line is then read the ordinary way.
void TLineRopeTest::refusesBytesItCannotCount()
{
    for (const std::string bytes : {std::string("ab\x80"), std::string("ab\xE2\x82"), std::string("\xFF"),
                                    std::string("abcdefghij\x80klmnopqrs"), std::string("a\xE0\x80\x80"),
                                    std::string("\xC0\xAF"), std::string("\xF4\x90\x80\x80"),
                                    std::string("a\xED\xA0\xBD\xED\xB8\x80")}) {
        const auto owner = std::make_shared<const std::string>(bytes);
        QVERIFY(!TLineRope::of(*owner, owner, 4));
    }
}

// A key in the middle of a long line makes a few chunks; the rest are the old line's.
void TLineRopeTest::editSharesUntouchedChunks()
{
    const TLineRope rope = ropeOf(std::string(100000, 'a'), 1000);
    const TLineRope typed = rope.replaced(50000, 0, u"x");
    QCOMPARE(typed.size(), rope.size() + 1);
    QVERIFY(typed.chunkCount() <= rope.chunkCount() + 2);
    QCOMPARE(typed.at(50000), QChar(u'x'));
    QCOMPARE(typed.mid(49999, 3), QStringLiteral("axa"));
}

// Splitting a long line and joining it again cuts anew only the chunks at the seam.
void TLineRopeTest::splitAndJoinShareChunks()
{
    const TLineRope rope = ropeOf(std::string(100000, 'a') + "ä", 1000);
    const TLineRope head = rope.sliced(0, 50500);
    const TLineRope tail = rope.sliced(50500, rope.size() - 50500);
    QVERIFY(head.chunkCount() + tail.chunkCount() <= rope.chunkCount() + 1);
    const TLineRope again = TLineRope::joined(head, tail);
    QVERIFY(again.chunkCount() <= rope.chunkCount() + 1);
    QCOMPARE(again.mid(50499, 2), QStringLiteral("aa"));
    QCOMPARE(again.bytes(), rope.bytes());
}

QTEST_GUILESS_MAIN(TLineRopeTest)
#include "TLineRopeTest.moc"
