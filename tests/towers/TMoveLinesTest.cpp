#include "TMoveLines.h"
#include "TTowerPicture.h"
#include "TTowerState.h"

#include <QTest>

Q_DECLARE_METATYPE(TCount)

// The window's word on the box's lines: a run's list, line k the towers after move k.
class TMoveLinesTest : public QObject {
    Q_OBJECT
private slots:
    void onlyForTheRunsLines_data();
    void onlyForTheRunsLines();
    void noteIsTheTowersAfterTheMove_data();
    void noteIsTheTowersAfterTheMove();
};

namespace {

// The lines a run of so many discs lists.
TCount linesOf(int discs) { return discs > 0 ? (TCount(1) << discs) - 1 : TCount(0); }

}  // namespace

void TMoveLinesTest::onlyForTheRunsLines_data()
{
    QTest::addColumn<TCount>("lines");
    QTest::addColumn<int>("told");
    QTest::addColumn<bool>("taken");
    QTest::newRow("4 discs") << linesOf(4) << 4 << true;
    QTest::newRow("1 disc") << linesOf(1) << 1 << true;
    QTest::newRow("100 discs") << linesOf(100) << 100 << true;
    QTest::newRow("127 discs") << linesOf(127) << 127 << true;
    QTest::newRow("fewer discs than listed") << linesOf(4) << 3 << false;
    QTest::newRow("more discs than listed") << linesOf(4) << 5 << false;
    QTest::newRow("no discs") << TCount(0) << 0 << false;
    QTest::newRow("a negative count") << linesOf(4) << -4 << false;
    QTest::newRow("more than a count holds") << linesOf(4) << 200 << false;
    QTest::newRow("lines added after the run") << linesOf(2) + 1 << 2 << false;
}

// A run's disc count is taken only for a text of its 2^discs - 1 lines.
void TMoveLinesTest::onlyForTheRunsLines()
{
    QFETCH(TCount, lines);
    QFETCH(int, told);
    QFETCH(bool, taken);
    const std::unique_ptr<TMoveLines> provider = TMoveLines::forRun(told, lines);
    QCOMPARE(bool(provider), taken);
    if (provider)
        QCOMPARE(provider->discs(), told);
}

void TMoveLinesTest::noteIsTheTowersAfterTheMove_data()
{
    QTest::addColumn<int>("discs");
    QTest::addColumn<TCount>("line");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("4 discs, the first line") << 4 << TCount(0) << qreal(1);
    QTest::newRow("4 discs, the last line") << 4 << TCount(14) << qreal(1);
    QTest::newRow("100 discs, the middle, a dense screen") << 100 << (TCount(1) << 99) - 1 << qreal(2);
}

// Line k, from 0, is move k + 1: its towers as text, and their picture at the picture's size for
// the screen.
void TMoveLinesTest::noteIsTheTowersAfterTheMove()
{
    QFETCH(int, discs);
    QFETCH(TCount, line);
    QFETCH(qreal, ratio);
    const std::unique_ptr<TMoveLines> provider = TMoveLines::forRun(discs, linesOf(discs));
    QVERIFY(provider);
    const std::optional<TMemoLineProvider::TNote> note = provider->noteOn(line, ratio);
    QVERIFY(note);
    const TTowerState towers(discs, line + 1);
    QCOMPARE(note->text, QString::fromStdString(towers.text()));
    QCOMPARE(note->picture, towerImage(towers, ratio));
    QCOMPARE(note->picture.deviceIndependentSize().toSize(), towerPictureSize(discs));
    QVERIFY(!provider->noteOn(linesOf(discs), ratio));
}

QTEST_MAIN(TMoveLinesTest)
#include "TMoveLinesTest.moc"
