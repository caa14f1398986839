#include "TCallsPanel.h"

#include "TListBox.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// The list "Aufrufe" with its procedure and commands, in a window of its own: what a pick and
// the commands do, what the procedure marks, what the box is told to mark.
class TCallsPanelTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { window_.reset(); }
    void commandsGoToTheSelectedCallsEnds_data();
    void commandsGoToTheSelectedCallsEnds();
    void procedureMarksTheRunningStep();
    void procedureGoesAlongWhilePlaying_data();
    void procedureGoesAlongWhilePlaying();
    void nothingToGoToWithoutACall();

private:
    QStringList shownSteps() const;

    std::unique_ptr<QWidget> window_;
    TCallsPanel* panel_ = nullptr;
};

Q_DECLARE_METATYPE(TCount)

void TCallsPanelTest::init()
{
    window_ = std::make_unique<QWidget>();
    panel_ = new TCallsPanel(window_.get());
    panel_->resize(700, 300);
    window_->resize(700, 300);
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

namespace {

QStringList stepsOf(const TCallsPanel& panel)
{
    QStringList steps;
    for (int row = 0; row < panel.procedure()->rowCount(); ++row)
        steps.append(panel.procedure()->rowText(row));
    return steps;
}

}  // namespace

QStringList TCallsPanelTest::shownSteps() const { return stepsOf(*panel_); }

void TCallsPanelTest::commandsGoToTheSelectedCallsEnds_data()
{
    QTest::addColumn<int>("ups");
    QTest::addColumn<TCount>("first");
    QTest::addColumn<TCount>("last");
    // Move 5 of four discs: calls over lines 1-15, 1-7, 5-7 and 5-5.
    QTest::newRow("the innermost") << 0 << TCount(5) << TCount(5);
    QTest::newRow("one up") << 1 << TCount(5) << TCount(7);
    QTest::newRow("the outermost") << 3 << TCount(1) << TCount(15);
}

// Picked with the keys; the buttons and the keys Strg+Pos1 and Strg+Ende say where to go, and
// the box is told to mark the shown move and the selected call.
void TCallsPanelTest::commandsGoToTheSelectedCallsEnds()
{
    QFETCH(int, ups);
    QFETCH(TCount, first);
    QFETCH(TCount, last);
    panel_->showMove(4, 5);
    panel_->list()->setFocus();
    QSignalSpy marked(panel_, &TCallsPanel::marksChanged);
    for (int up = 0; up < ups; ++up)
        QTest::keyClick(panel_->list(), Qt::Key_Up);
    QCOMPARE(panel_->list()->currentRow(), 3 - ups);
    QCOMPARE(marked.size(), ups);
    QSignalSpy wanted(panel_, &TCallsPanel::moveWanted);
    panel_->toFirst()->click();
    panel_->toLast()->click();
    QTest::keyClick(panel_->list(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(panel_->list(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(wanted.size(), 4);
    QCOMPARE(wanted[0][0].value<TCount>(), first);
    QCOMPARE(wanted[1][0].value<TCount>(), last);
    QCOMPARE(wanted[2][0].value<TCount>(), first);
    QCOMPARE(wanted[3][0].value<TCount>(), last);
    const TMemoMarks marks{{TMemoMark::Look::Line, 4, 4, "gezeigter Zug"},
                           {TMemoMark::Look::Range, first - 1, last - 1, "gewählter Aufruf"}};
    QCOMPARE(panel_->boxMarks(), marks);
}

// The selected call's four steps and how far it is, its running step current; a picked call's
// own. The procedure is shown, not picked.
void TCallsPanelTest::procedureMarksTheRunningStep()
{
    panel_->showMove(4, 8);
    QCOMPARE(shownSteps(),
             (QStringList{"1. Keine Scheiben: nichts zu tun", "2. Erst 3 Scheiben von Turm 1 nach Turm 2",
                          "3. Dann Scheibe 4 von Turm 1 nach Turm 3", "4. Zuletzt 3 Scheiben von Turm 2 nach Turm 3",
                          "Zeilen 1 bis 15: 8 von 15 Zügen gemacht"}));
    QCOMPARE(panel_->procedure()->currentRow(), 2);
    panel_->showMove(4, 9);
    panel_->list()->setFocus();
    QTest::keyClick(panel_->list(), Qt::Key_Home);
    QCOMPARE(panel_->procedure()->currentRow(), 3);
    QCOMPARE(shownSteps().at(4), "Zeilen 1 bis 15: 9 von 15 Zügen gemacht");
    QCOMPARE(panel_->list()->accessibleDescription(),
             "4. Zuletzt 3 Scheiben von Turm 2 nach Turm 3; Zeilen 1 bis 15: 9 von 15 Zügen gemacht");
    QTest::mouseClick(panel_->procedure()->viewport(), Qt::LeftButton, {}, panel_->procedure()->rowRect(0).center());
    QCOMPARE(panel_->procedure()->currentRow(), 3);
    QCOMPARE(panel_->procedure()->focusPolicy(), Qt::NoFocus);
}

void TCallsPanelTest::procedureGoesAlongWhilePlaying_data()
{
    QTest::addColumn<bool>("stepsAlong");
    QTest::newRow("slowly") << true;
    QTest::newRow("fast") << false;
}

// While playing slowly, the steps shown are those of the move the rows are of, at every frame, as
// a settled panel shows them; fast, they stay until the moment is settled. What a screen reader
// reads of them waits for that either way.
void TCallsPanelTest::procedureGoesAlongWhilePlaying()
{
    QFETCH(bool, stepsAlong);
    TCallsPanel settled(window_.get());
    panel_->showMove(4, 8);
    settled.showMove(4, 8);
    const QString described = panel_->list()->accessibleDescription();
    const QStringList atStart = shownSteps();
    for (TCount move = 9; move <= 12; ++move) {
        panel_->showMove(4, move, false, stepsAlong);
        if (stepsAlong)
            settled.showMove(4, move);
        QCOMPARE(shownSteps(), stepsOf(settled));
        QCOMPARE(panel_->procedure()->currentRow(), settled.procedure()->currentRow());
        QCOMPARE(panel_->list()->accessibleDescription(), described);
    }
    QCOMPARE(shownSteps() == atStart, !stepsAlong);
    panel_->showMove(4, 12, true, stepsAlong);
    settled.showMove(4, 12);
    QCOMPARE(shownSteps(), stepsOf(settled));
    QCOMPARE(panel_->list()->accessibleDescription(), settled.list()->accessibleDescription());
    QVERIFY(panel_->list()->accessibleDescription() != described);
}

void TCallsPanelTest::nothingToGoToWithoutACall()
{
    QVERIFY(!panel_->toFirst()->isEnabled());
    panel_->showMove(4, 0);
    QCOMPARE(panel_->list()->rowText(0), TCallsModel::kNoCall);
    QVERIFY(!panel_->toFirst()->isEnabled() && !panel_->toLast()->isEnabled());
    QCOMPARE(panel_->procedure()->rowCount(), 0);
    QCOMPARE(panel_->boxMarks(), TMemoMarks());
    panel_->showMove(4, 1);
    QVERIFY(panel_->toFirst()->isEnabled());
    panel_->clear();
    QCOMPARE(panel_->list()->rowCount(), 0);
    QVERIFY(!panel_->toLast()->isEnabled());
    QStringList buddies;
    for (const QLabel* label : panel_->findChildren<QLabel*>()) {
        if (label->buddy() == panel_->list())
            buddies.append(label->text());
    }
    QCOMPARE(buddies, QStringList{"&Aufrufe:"});
    QCOMPARE(panel_->list()->accessibleName(), "Aufrufe");
}

QTEST_MAIN(TCallsPanelTest)
#include "TCallsPanelTest.moc"
