/*
 * Checks three parts of the text handling without a GUI: conversion between UTF-16 strings and
 * stored bytes, the splitting of a line into pieces, and the text of a selection after its model
 * has changed. The first two are table-driven, with each row's expected bytes or bounds written
 * out by hand. The third edits a model and then reads the older selection.
 */
#include "MemoMarks.h"
#include "TMemoPieces.h"
#include "TMemoSelectionData.h"
#include "TMemoText.h"

// The box's text in the store (generalised UTF-8), long lines in pieces, and the selection as
// clipboard data made on request; no window.
class TMemoTextTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls a slot ending in _data first, then runs its namesake once per row.
    void storedText_data();
    void storedText();
    void pieces_data();
    void pieces();
    void selectionDataIsASnapshot();
};

void TMemoTextTest::storedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("ascii") << "abc" << QByteArray("abc");
    QTest::newRow("umlaut") << "ä" << QByteArray("\xC3\xA4");
    QTest::newRow("emoji") << QString::fromUtf8("\xF0\x9F\x98\x80") << QByteArray("\xF0\x9F\x98\x80");
    // U+D55C starts with ED like a surrogate, but its second byte 95 is below A0, where surrogates
    // begin.
    QTest::newRow("hangul, whose UTF-8 begins as a surrogate's") << QString(QChar(0xD55C)) << QByteArray("\xED\x95\x9C");
    QTest::newRow("lone high surrogate") << QString(QChar(0xD83D)) << QByteArray("\xED\xA0\xBD");
    // The literal is split because "\x80b" would read b as another hex digit.
    QTest::newRow("lone low surrogate between letters") << "a" + QString(QChar(0xDE00)) + "b" << QByteArray("a\xED\xB8\x80" "b");
    QTest::newRow("high surrogate at the end") << "x" + QString(QChar(0xDBFF)) << QByteArray("x\xED\xAF\xBF");
}

void TMemoTextTest::storedText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);
    const std::string bytes = TMemoText::toStore(text);
    QCOMPARE(QByteArray::fromStdString(bytes), stored);
    // The size counts bytes, not UTF-16 units: the emoji is two units but four bytes.
    QCOMPARE(TMemoText::storedSize(text), stored.size());
    QCOMPARE(TMemoText::fromStore(bytes), text);
}

// Pieces of four units as [start, end) pairs.
void TMemoTextTest::pieces_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<int>>("bounds");
    const QString emoji = QStringLiteral("\U0001F600");
    // An empty line still has one piece, so the loop over count finds 0, 0.
    QTest::newRow("empty") << "" << QList<int>{0, 0};
    QTest::newRow("one piece") << "abcd" << QList<int>{0, 4};
    QTest::newRow("two pieces") << "abcdef" << QList<int>{0, 4, 4, 6};
    // The emoji takes units 3 and 4, so the cut at 4 would part its surrogates and moves to 5.
    QTest::newRow("a boundary inside an emoji moves on") << "abc" + emoji + "xy" << QList<int>{0, 5, 5, 7};
    QTest::newRow("three units then an emoji") << "abc" + emoji << QList<int>{0, 5};
    // The second cut, at 8, moves to 9, which is the line's end, so no empty third piece follows.
    QTest::newRow("an emoji to the last boundary") << "abcdefg" + emoji << QList<int>{0, 4, 4, 9};
}

void TMemoTextTest::pieces()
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
        // An end offset belongs to the next piece, except at the line's end, where none follows:
        // in "abcdef", 4 gives piece 1 and 6 also gives 1.
        QCOMPARE(pieces.pieceOf(line, bounds[k + 1]), bounds[k + 1] == line.size() ? k / 2 : k / 2 + 1);
    }
}

// The data holds the version it was made from: later edits don't reach it, and its text is
// made when read.
void TMemoTextTest::selectionDataIsASnapshot()
{
    TMemoModel model;
    setMarked(model, "a^b\ncd|e");
    const auto [from, to] = model.selection();
    TMemoSelectionData data(model.document(), from, to);
    model.selectAll();
    // Typing replaces the whole selection, so the old range no longer exists in the model when
    // data is read.
    model.type("x");
    QVERIFY(data.hasText());
    QCOMPARE(data.formats(), QStringList{"text/plain"});
    QCOMPARE(data.text(), "b\ncd");
    QCOMPARE(model.plainText(), "x");
}

QTEST_GUILESS_MAIN(TMemoTextTest)
#include "TMemoTextTest.moc"
