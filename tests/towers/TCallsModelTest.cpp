/*
 * Drives a TCallsModel directly and compares its rows, its selection and its texts. show() sets
 * the number of discs and the move, and the rows then list the calls active at that move, the
 * outermost first. pick() selects a row, and later calls of show() keep or replace that selection,
 * so the order of the steps matters. The calls follow from the move alone: a call for n discs
 * covers 2^n - 1 moves, with its own disc in the middle one.
 */
#include "TCallsModel.h"

#include <QTest>

// The list "Aufrufe" without a window: its rows at a move, which one is selected as the learner
// picks and the moves go on, which rows a step changes, and what it says of the selected call.
class TCallsModelTest : public QObject {
    Q_OBJECT
private slots:
    void rowsAtAMove_data();
    void rowsAtAMove();
    void selectionFollowsPicksAndSteps_data();
    void selectionFollowsPicksAndSteps();
    void saysTheSelectedCall();
};

namespace {

// A move shown, then a row picked (-1: none).
struct TStep {
    TCount move;
    int pick;
};

}  // namespace

// The macro has to stand outside any namespace, so the two types are registered here for the table
// columns.
Q_DECLARE_METATYPE(TCount)
Q_DECLARE_METATYPE(QList<TStep>)

void TCallsModelTest::rowsAtAMove_data()
{
    QTest::addColumn<int>("discs");
    QTest::addColumn<TCount>("move");
    QTest::addColumn<QStringList>("starts");
    // Move 3 comes before the middle move 8 of four discs and before the middle 4 of three, but
    // after the middle 2 of two. It is the only move of the last call.
    QTest::newRow("third move of four") << 4 << TCount(3)
                                        << QStringList{"4 Scheiben von Turm 1 nach Turm 3 über Turm 2: erste Hälfte",
                                                       "3 Scheiben von Turm 1 nach Turm 2 über Turm 3: erste Hälfte",
                                                       "2 Scheiben von Turm 1 nach Turm 3 über Turm 2: zweite Hälfte",
                                                       "1 Scheibe von Turm 2 nach Turm 3 über Turm 1: Scheibe 1"};
    // Disc 4 itself moves at 8, between the two halves, so no inner call is active.
    QTest::newRow("middle of four") << 4 << TCount(8)
                                    << QStringList{"4 Scheiben von Turm 1 nach Turm 3 über Turm 2: Scheibe 4"};
    QTest::newRow("start") << 4 << TCount(0) << QStringList{TCallsModel::kNoCall};
}

void TCallsModelTest::rowsAtAMove()
{
    QFETCH(int, discs);
    QFETCH(TCount, move);
    QFETCH(QStringList, starts);
    TCallsModel model;
    QCOMPARE(model.rowCount(), 0);
    model.show(discs, move);
    QCOMPARE(model.rowCount(), starts.size());
    for (int row = 0; row < starts.size(); ++row)
        QVERIFY2(model.rowText(row).startsWith(starts[row]), qPrintable(model.rowText(row)));
    // Asking for a row past the last one gives an empty text.
    QCOMPARE(model.rowText(starts.size()), QString());
    // Without a pick the innermost call is selected. At the start the only row says that there is
    // no call, and nothing is selected.
    QCOMPARE(model.selected(), move == 0 ? -1 : int(starts.size()) - 1);
    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

void TCallsModelTest::selectionFollowsPicksAndSteps_data()
{
    QTest::addColumn<int>("discs");
    QTest::addColumn<QList<TStep>>("steps");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QList<int>>("changed");
    // The largest of a hundred discs moves at 2^99.
    const TCount middle = TCount(1) << 99;
    // Move 3 of four: depth 1 picked stays through moves 4 to 7, goes at 8, the innermost again.
    QTest::newRow("a picked depth while active") << 4 << QList<TStep>{{3, 1}, {4, -1}, {7, -1}, {8, -1}, {9, -1}}
                                                 << QList<int>{1, 1, 1, 0, 3} << QList<int>{0, 1, 1, 0, 0};
    // At move 4 there are two rows, so the picked row 1 is the innermost. The selection then moves
    // to 3 and 2 as the depth changes, instead of staying at 1.
    QTest::newRow("picking the innermost follows it")
        << 4 << QList<TStep>{{4, 1}, {5, -1}, {6, -1}} << QList<int>{1, 3, 2} << QList<int>{0, 1, 2};
    // Showing the start twice changes nothing the second time, and the result is then 1, the
    // number of rows. The earlier pick of row 0 is forgotten by then.
    QTest::newRow("the start and back") << 4 << QList<TStep>{{1, 0}, {0, -1}, {0, -1}, {1, -1}}
                                        << QList<int>{0, -1, -1, 3} << QList<int>{0, 0, 1, 0};
    // The call for n discs is in row 100 - n. From the first to the second move after the middle
    // the call for 2 discs goes on to its own disc, hence row 98.
    QTest::newRow("at the middle of a hundred") << 100 << QList<TStep>{{middle, -1}, {middle + 1, 50}, {middle + 2, -1}}
                                                << QList<int>{0, 50, 50} << QList<int>{0, 0, 98};
}

void TCallsModelTest::selectionFollowsPicksAndSteps()
{
    QFETCH(int, discs);
    QFETCH(QList<TStep>, steps);
    QFETCH(QList<int>, selected);
    QFETCH(QList<int>, changed);
    TCallsModel model;
    for (qsizetype at = 0; at < steps.size(); ++at) {
        const QByteArray step = QByteArray::number(at);
        const int first = model.show(discs, steps[at].move);
        QVERIFY2(first == changed[at], step + " changed from " + QByteArray::number(first));
        // A pick of -1 is passed on as well and has to leave the selection as show() made it.
        model.pick(steps[at].pick);
        QVERIFY2(model.selected() == selected[at], step + " selected " + QByteArray::number(model.selected()));
    }
}

// Move 5 of four discs with depth 1 picked: "3 Scheiben von Turm 1 nach Turm 2 über Turm 3" in its
// second half, its lines 1 to 7, five of them made; then depth 2, then other moves and runs.
void TCallsModelTest::saysTheSelectedCall()
{
    TCallsModel model;
    model.show(4, 0);
    QCOMPARE(model.selectedLines(), std::nullopt);
    QCOMPARE(model.procedure(), QStringList());
    QCOMPARE(model.runningStep(), -1);
    QCOMPARE(model.innermost(), QString());
    // innermost() counts depths from 1 while pick() counts rows from 0, so depth 4 is row 3.
    model.show(4, 5);
    QCOMPARE(model.innermost(), "Aufruf in Tiefe 4: 1 Scheibe von Turm 3 nach Turm 1 über Turm 2");
    model.pick(1);
    QCOMPARE(model.selectedLines(), std::pair(TCount(1), TCount(7)));
    QCOMPARE(model.procedure(),
             (QStringList{"1. Keine Scheiben: nichts zu tun", "2. Erst 2 Scheiben von Turm 1 nach Turm 3",
                          "3. Dann Scheibe 3 von Turm 1 nach Turm 2", "4. Zuletzt 2 Scheiben von Turm 3 nach Turm 2"}));
    // The running step is an index into procedure(), from 0. Move 5 comes after the middle move 4
    // of this call, so its last step is running.
    QCOMPARE(model.runningStep(), 3);
    QCOMPARE(model.progress(), "Zeilen 1 bis 7: 5 von 7 Zügen gemacht");
    model.pick(2);
    QCOMPARE(model.runningStep(), 1);
    QCOMPARE(model.procedure().at(1), "2. Erst 1 Scheibe von Turm 3 nach Turm 1");
    QCOMPARE(model.selectedLines(), std::pair(TCount(5), TCount(7)));
    // Only the outermost call is active at move 8, so the picked depth 2 is gone and the texts are
    // about all four discs.
    model.show(4, 8);
    QCOMPARE(model.procedure().at(3), "4. Zuletzt 3 Scheiben von Turm 2 nach Turm 3");
    QCOMPARE(model.runningStep(), 2);
    // With one disc the inner calls have none, which is said in words instead of with a 0.
    model.show(1, 1);
    QCOMPARE(model.procedure().at(1), "2. Erst keine Scheibe von Turm 1 nach Turm 2");
}

QTEST_GUILESS_MAIN(TCallsModelTest)
#include "TCallsModelTest.moc"
