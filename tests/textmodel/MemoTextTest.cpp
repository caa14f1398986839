/*
 * Checks the conversions between UTF-16 text and the byte lines that store it, and what is built
 * on them: ranges, pieces and clipboard data. Most expected values stand in table rows as literal
 * texts, bytes or bounds, apart from the code under test. Surrogate halves are the recurring
 * hazard: columns count UTF-16 units, so a position or a piece boundary can fall inside a pair. A
 * lone half has to survive the way to the store and back, yet becomes U+FFFD in the bytes meant
 * for other programs.
 */
#include "MemoText.h"
#include "LinesVector.h"
#include "MemoMarks.h"
#include "TMemoPieces.h"
#include "TMemoSelectionData.h"

// The box's text in the store (generalised UTF-8), long lines in pieces, and the selection as
// clipboard data made on request; no window.
class MemoTextTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs slots by name: the one ending in _data fills the table, then its namesake runs
    // once for every row. Renaming one without the other breaks the pair.
    void storedText_data();
    void storedText();
    void linesOf_data();
    void linesOf();
    void ranges_data();
    void ranges();
    void pieces_data();
    void pieces();
    void selectionDataIsASnapshot();
    void selectionDataGivesBytes();
};

void MemoTextTest::storedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("ascii") << "abc" << QByteArray("abc");
    QTest::newRow("umlaut") << "ä" << QByteArray("\xC3\xA4");
    QTest::newRow("emoji") << QString::fromUtf8("\xF0\x9F\x98\x80") << QByteArray("\xF0\x9F\x98\x80");
    // U+D55C and the surrogates share the lead byte ED; only the second byte tells them apart,
    // here 95, from A0 up for a surrogate.
    QTest::newRow("hangul, whose UTF-8 begins as a surrogate's") << QString(QChar(0xD55C)) << QByteArray("\xED\x95\x9C");
    // The three-byte pattern applied to the half as if it were a character: D83D splits into the
    // bits 1101, 100000 and 111101, giving ED A0 BD.
    QTest::newRow("lone high surrogate") << QString(QChar(0xD83D)) << QByteArray("\xED\xA0\xBD");
    // The byte literal is split before "b" because a hex escape takes in every hex digit that
    // follows, and b is one.
    QTest::newRow("lone low surrogate between letters") << "a" + QString(QChar(0xDE00)) + "b" << QByteArray("a\xED\xB8\x80" "b");
    QTest::newRow("high surrogate at the end") << "x" + QString(QChar(0xDBFF)) << QByteArray("x\xED\xAF\xBF");
    // Qt's reading of UTF-8 drops a leading U+FEFF as a byte order mark; in a line it is text.
    QTest::newRow("zero-width no-break space first") << QString(QChar(0xFEFF)) + "a" << QByteArray("\xEF\xBB\xBF" "a");
    // Here U+FEFF isn't first in the line but first after the half, where a conversion starting
    // afresh behind the half could take it for a byte order mark.
    QTest::newRow("zero-width no-break space after a lone half")
        << QString(QChar(0xD800)) + QChar(0xFEFF) << QByteArray("\xED\xA0\x80\xEF\xBB\xBF");
}

void MemoTextTest::storedText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);
    const std::string bytes = MemoText::toStore(text);
    QCOMPARE(QByteArray::fromStdString(bytes), stored);
    // The size is worked out from the text alone and has to match the bytes really written, three
    // for a lone half.
    QCOMPARE(MemoText::storedSize(text), stored.size());
    QCOMPARE(MemoText::fromStore(bytes), text);
}

// Breaks of every convention split lines, mixed or back to back; lone halves survive the one
// conversion.
void MemoTextTest::linesOf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("no break") << "abc" << QStringList{"abc"};
    QTest::newRow("mixed breaks") << "a\r\nb\rc\nd" << QStringList{"a", "b", "c", "d"};
    // The first carriage return is a break of its own and the second joins the line feed, so two
    // breaks make three empty lines.
    QTest::newRow("a carriage return before a windows break") << "\r\r\n" << QStringList{"", "", ""};
    QTest::newRow("a carriage return at the end") << "x\r" << QStringList{"x", ""};
    // Only a carriage return before a line feed makes one break; in this order they are two, with
    // an empty line between.
    QTest::newRow("line feed, carriage return") << "a\n\rb" << QStringList{"a", "", "b"};
    QTest::newRow("a lone half and a windows break") << QString(QChar(0xD800)) + "\r\n" + QChar(0xDFFF)
                                                     << QStringList{QString(QChar(0xD800)), QString(QChar(0xDFFF))};
}

void MemoTextTest::linesOf()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QStringList found;
    for (const std::string& line : toVector(MemoText::linesOf(text)))
        found << MemoText::fromStore(line);
    QCOMPARE(found, lines);
}

// A range's text, its byte count and its bytes as other programs get them agree, wherever its
// ends are: a pair cut by an end leaves a lone half, of three bytes, sent as U+FFFD.
void MemoTextTest::ranges_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<TMemoPos>("from");
    QTest::addColumn<TMemoPos>("to");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("utf8");

    const QString emoji = QStringLiteral("\U0001F600");
    const QChar high(0xD83D);
    const QChar low(0xDE00);
    const QByteArray emojiBytes = "\xF0\x9F\x98\x80";
    const QByteArray replacement = "\xEF\xBF\xBD";
    QTest::newRow("two whole pairs") << emoji + emoji << TMemoPos{0, 0} << TMemoPos{0, 4} << emoji + emoji
                                     << emojiBytes + emojiBytes;
    // The units are high, low, high, low, so columns 1 to 3 hold a low half and then a high one,
    // which in that order make no pair.
    QTest::newRow("both pairs cut") << emoji + emoji << TMemoPos{0, 1} << TMemoPos{0, 3} << QString(low) + high
                                    << replacement + replacement;
    QTest::newRow("the low half of a pair") << emoji + emoji << TMemoPos{0, 1} << TMemoPos{0, 2} << QString(low)
                                            << replacement;
    QTest::newRow("empty, inside a pair") << emoji + emoji << TMemoPos{0, 1} << TMemoPos{0, 1} << QString()
                                          << QByteArray();
    QTest::newRow("empty, between pairs") << emoji + emoji << TMemoPos{0, 2} << TMemoPos{0, 2} << QString()
                                          << QByteArray();
    // Column 2 on the first line is after "a" and the high half; column 1 on the last is after its
    // high half. The count is 3 + 1 + 2 + 1 + 3 = 10 bytes.
    QTest::newRow("over lines, pairs cut at both ends")
        << "a" + emoji + "\nxy\n" + emoji + "b" << TMemoPos{0, 2} << TMemoPos{2, 1} << QString(low) + "\nxy\n" + high
        << replacement + "\nxy\n" + replacement;
    QTest::newRow("a lone half in the text") << "a" + QString(QChar(0xD800)) + "b" << TMemoPos{0, 0} << TMemoPos{0, 3}
                                             << "a" + QString(QChar(0xD800)) + "b" << "a" + replacement + "b";
    QTest::newRow("a lone half on a line between") << "x\n" + QString(QChar(0xDFFF)) + "\ny" << TMemoPos{0, 0}
                                                   << TMemoPos{2, 1} << "x\n" + QString(QChar(0xDFFF)) + "\ny"
                                                   << "x\n" + replacement + "\ny";
    QTest::newRow("umlauts over an empty line") << "aä\n\nöb" << TMemoPos{0, 1} << TMemoPos{2, 1} << "ä\n\nö"
                                                << QByteArray("\xC3\xA4\n\n\xC3\xB6");
}

void MemoTextTest::ranges()
{
    QFETCH(QString, document);
    QFETCH(TMemoPos, from);
    QFETCH(TMemoPos, to);
    QFETCH(QString, text);
    QFETCH(QByteArray, utf8);
    const TLines lines = MemoText::linesOf(document);
    QCOMPARE(MemoText::between(lines, from, to), text);
    // The store's byte count can be held against the size of the sent bytes because a lone half
    // and the U+FFFD replacing it both take three.
    QCOMPARE(toDecimal(MemoText::bytesBetween(lines, from, to)), toDecimal(TCount(utf8.size())));
    QCOMPARE(MemoText::utf8Between(lines, from, to), utf8);
    TMemoModel model;
    model.setPlainText(document);
    QCOMPARE(model.text(from, to), text);
}

// Pieces of four units as [start, end) pairs.
void MemoTextTest::pieces_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<int>>("bounds");
    const QString emoji = QStringLiteral("\U0001F600");
    // An empty line still has one piece, from 0 to 0, not none.
    QTest::newRow("empty") << "" << QList<int>{0, 0};
    QTest::newRow("one piece") << "abcd" << QList<int>{0, 4};
    QTest::newRow("two pieces") << "abcdef" << QList<int>{0, 4, 4, 6};
    // A boundary at 4 would part the emoji's units 3 and 4, so the first piece takes five units.
    QTest::newRow("a boundary inside an emoji moves on") << "abc" + emoji + "xy" << QList<int>{0, 5, 5, 7};
    QTest::newRow("three units then an emoji") << "abc" + emoji << QList<int>{0, 5};
    // The boundary at 8 moves on to 9, which is the line's end, so no empty third piece follows.
    QTest::newRow("an emoji to the last boundary") << "abcdefg" + emoji << QList<int>{0, 4, 4, 9};
    QTest::newRow("a lone low half at the start") << QString(QChar(0xDE00)) + "bc" << QList<int>{0, 3};
    // The low half at 4 follows "d", not a high half, so there is no pair to keep whole and the
    // boundary stays.
    QTest::newRow("a lone low half at a boundary") << "abcd" + QString(QChar(0xDE00)) + "f" << QList<int>{0, 4, 4, 6};
}

void MemoTextTest::pieces()
{
    QFETCH(QString, line);
    QFETCH(QList<int>, bounds);
    const TMemoPieces pieces(4);
    QList<int> found;
    for (int k = 0; k < pieces.count(line); ++k)
        found << pieces.piece(line, k).start << pieces.piece(line, k).end;
    QCOMPARE(found, bounds);
    for (int k = 0; k + 1 < bounds.size(); k += 2) {
        QCOMPARE(pieces.pieceOf(line, bounds[k]), k / 2);
        // A boundary belongs to the piece it starts, except the line's end, which stays with the
        // last piece. In "abcdef", 4 and 6 are both in piece 1.
        QCOMPARE(pieces.pieceOf(line, bounds[k + 1]), bounds[k + 1] == line.size() ? k / 2 : k / 2 + 1);
    }
}

// The data holds the version it was made from: later edits don't reach it, and its text is
// made when read.
void MemoTextTest::selectionDataIsASnapshot()
{
    TMemoModel model;
    setMarked(model, "a^b\ncd|e");
    const auto [from, to] = model.selection();
    TMemoSelectionData data(model.document(), from, to);
    // Typing over the whole selection replaces all of the model's text, including the lines the
    // data was made from.
    model.selectAll();
    model.type("x");
    QVERIFY(data.hasText());
    QCOMPARE(data.formats(), (QStringList{"text/plain", "text/plain;charset=utf-8"}));
    QCOMPARE(data.text(), "b\ncd");
    QCOMPARE(model.plainText(), "x");
}

// Bytes are asked for by other programs, by either name of plain text: the store's UTF-8, with a
// lone half as U+FFFD; the text within the program keeps the half.
void MemoTextTest::selectionDataGivesBytes()
{
    const QString text = "ä\n" + QString(QChar(0xD83D)) + "x";
    const TLines lines = MemoText::linesOf(text);
    TMemoSelectionData data(lines, {0, 0}, {1, 2});
    const QByteArray utf8 = "\xC3\xA4\n\xEF\xBF\xBDx";
    QCOMPARE(data.data("text/plain"), utf8);
    QCOMPARE(data.data("text/plain;charset=utf-8"), utf8);
    QCOMPARE(data.text(), text);
    // A format that isn't offered yields no bytes rather than the plain text.
    QVERIFY(data.data("text/html").isEmpty());
}

QTEST_GUILESS_MAIN(MemoTextTest)
#include "MemoTextTest.moc"
