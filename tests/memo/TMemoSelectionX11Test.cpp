#include "MemoTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

// On a real X server, where the platform has a selection clipboard: what a search does to it.
class TMemoSelectionX11Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void searchAndTheSelection_data();
    void searchAndTheSelection();
};

void TMemoSelectionX11Test::initTestCase()
{
    if (!QGuiApplication::clipboard()->supportsSelection())
        QSKIP("needs a selection clipboard (the test runs under xvfb-run)");
}

void TMemoSelectionX11Test::searchAndTheSelection_data()
{
    QTest::addColumn<QString>("before");  // the box's text and selection
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("selection");  // the selection clipboard's text after it
    // clang-format off
    QTest::newRow("a match is selected") << "eins |zwei drei" << "drei" << "drei";
    QTest::newRow("nothing found") << "eins |zwei drei" << "vier" << "vorher";
    QTest::newRow("nothing found, a selection in the box") << "eins ^zwei| drei" << "vier" << "vorher";
    // clang-format on
}

// A match the search selects becomes the selection other programs paste with the middle button,
// as any selection in the box does; a search that finds nothing sets none.
void TMemoSelectionX11Test::searchAndTheSelection()
{
    QFETCH(QString, before);
    QFETCH(QString, search);
    QFETCH(QString, selection);
    TMemo memo;
    showFocused(memo);
    setMarked(memo, before);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("vorher"), QClipboard::Selection);
    memo.reach().find(TFindQuery{search});
    QCOMPARE(clipboard->text(QClipboard::Selection), selection);
}

QTEST_MAIN(TMemoSelectionX11Test)
#include "TMemoSelectionX11Test.moc"
