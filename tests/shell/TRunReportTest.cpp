/*
 * Clicks through runs of the tower window in this process and compares the report file byte for
 * byte with the expected text. The variable is settled before the window is built and handed to
 * reportRunsIfAsked(), then Start is clicked. No event loop runs in between, so the report must be
 * on disk when click() returns.
 */
#include "TButton.h"
#include "TMemo.h"
#include "TRunReport.h"
#include "TSpinEdit.h"
#include "Tower.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

// The report a test of the built program reads (MORANDEL_RUN_REPORT): what the window shows after
// each run, nothing without the variable, and a report that can't be written changes no run.
class TRunReportTest : public QObject {
    Q_OBJECT
private slots:
    // The variable belongs to the process: cleared before each case, a path set by one can't reach
    // the next.
    void init() { qunsetenv("MORANDEL_RUN_REPORT"); }
    void reportsEachRun();
    void nothingWithoutTheVariable();
    void unwritableReportLeavesTheRunAlone();
};

void TRunReportTest::reportsEachRun()
{
    const QTemporaryDir dir;
    const QString path = dir.filePath("report.txt");
    qputenv("MORANDEL_RUN_REPORT", path.toUtf8());
    TZorvak window;
    reportRunsIfAsked(window);
    window.Start->click();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The field starts at 4 discs: 2^4 - 1 = 15 moves, the first to Turm2 because the count is
    // even.
    QCOMPARE(file.readAll(), QByteArray("summary=Es wurden 15 Scheiben transportiert!\n"
                                        "lines=15\n"
                                        "first=verschiebe Scheibe 1 von Turm1 nach Turm2\n"
                                        "last=verschiebe Scheibe 1 von Turm2 nach Turm3\n"));
    // An open QFile refuses a second open(), and the next read has to start at the front.
    file.close();

    // The next run's report replaces the first.
    window.SpinEditS->setText(QStringLiteral("1"));
    // One disc makes 2^1 - 1 = 1 move, so first and last name the same line.
    window.Start->click();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("summary=Es wurden 1 Scheiben transportiert!\n"
                                        "lines=1\n"
                                        "first=verschiebe Scheibe 1 von Turm1 nach Turm3\n"
                                        "last=verschiebe Scheibe 1 von Turm1 nach Turm3\n"));
}

void TRunReportTest::nothingWithoutTheVariable()
{
    const QTemporaryDir dir;
    TZorvak window;
    reportRunsIfAsked(window);
    window.Start->click();
    QCOMPARE(window.LabelA->text(), QStringLiteral("Es wurden 15 Scheiben transportiert!"));
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TRunReportTest::unwritableReportLeavesTheRunAlone()
{
    const QTemporaryDir dir;
    // Creating a file doesn't create its missing folder, so the write fails whatever rights the
    // user has.
    qputenv("MORANDEL_RUN_REPORT", dir.filePath("no such folder/report.txt").toUtf8());
    TZorvak window;
    reportRunsIfAsked(window);
    window.Start->click();
    QCOMPARE(window.LabelA->text(), QStringLiteral("Es wurden 15 Scheiben transportiert!"));
    QCOMPARE(window.Ausgabe->model().lineCount(), TCount(15));
}

QTEST_MAIN(TRunReportTest)
#include "TRunReportTest.moc"
