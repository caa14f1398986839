#include "TListBox.h"

#include <QAccessible>
#include <QAction>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The list of rows: which rows it asks texts for, how keys and the mouse pick a row, what it
// keeps of the window's keys, and what screen readers see and hear of it.
class TListBoxTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void asksOnlyForRowsInView();
    void repaintsOnlyTheChangedRows_data();
    void repaintsOnlyTheChangedRows();
    void scrollingPaintsOnlyTheRowsComingIn();
    void keysAndMousePickRows_data();
    void keysAndMousePickRows();
    void keepsItsKeysFromTheWindowsShortcuts();
    void showsTheCurrentRowWithoutFocus();
    void screenReadersSeeRows();

private:
    // The texts asked for while the events so far are handled.
    QList<int> askedWhilePainting();

    std::unique_ptr<QWidget> window_;
    TListBox* list_ = nullptr;
    QList<int> asked_;
    int rows_ = 0;
};

namespace {

QString rowName(int row) { return QStringLiteral("Zeile %1").arg(row); }

}  // namespace

void TListBoxTest::init()
{
    window_ = std::make_unique<QWidget>();
    list_ = new TListBox(window_.get());
    // A bar that doesn't come and go, which would repaint the whole list.
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list_->setGeometry(0, 0, 300, 10 * (list_->fontMetrics().height() + 4) + 2 * list_->frameWidth());
    list_->setRowText([this](int row) {
        asked_.append(row);
        return rowName(row);
    });
    rows_ = 50;
    list_->setRows(rows_, 0);
    window_->resize(320, list_->height());
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    askedWhilePainting();
}

void TListBoxTest::cleanup() { window_.reset(); }

QList<int> TListBoxTest::askedWhilePainting()
{
    asked_.clear();
    QCoreApplication::processEvents();
    QList<int> asked = asked_;
    std::sort(asked.begin(), asked.end());
    asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
    return asked;
}

void TListBoxTest::asksOnlyForRowsInView()
{
    list_->viewport()->update();
    QCOMPARE(askedWhilePainting(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    list_->setCurrentRow(30);
    QCOMPARE(list_->currentRow(), 30);
    // Out of view, the current row comes to the middle.
    QCOMPARE(list_->rowRect(30).top(), 5 * list_->rowRect(30).height());
    QCOMPARE(list_->rowAt(list_->rowRect(30).center()), 30);
    const QList<int> asked = askedWhilePainting();
    QVERIFY2(asked.contains(30) && asked.size() <= 11, qPrintable(QString::number(asked.size())));
    QCOMPARE(list_->rowRect(5), QRect());
}

void TListBoxTest::repaintsOnlyTheChangedRows_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("firstChanged");
    QTest::addColumn<QList<int>>("painted");
    QTest::newRow("the last two change") << 50 << 8 << QList<int>{8, 9};
    QTest::newRow("nothing changes") << 50 << 50 << QList<int>{};
    QTest::newRow("rows go, those in view left") << 3 << 3 << QList<int>{};
    QTest::newRow("rows come in view") << 50 << 7 << QList<int>{7, 8, 9};
}

// A step of the owner changes the rows from some depth on: the others are left as painted.
void TListBoxTest::repaintsOnlyTheChangedRows()
{
    QFETCH(int, count);
    QFETCH(int, firstChanged);
    QFETCH(QList<int>, painted);
    if (QByteArray(QTest::currentDataTag()) == "rows come in view") {
        list_->setRows(7, 7);
        askedWhilePainting();
    }
    list_->setRows(count, firstChanged);
    QCOMPARE(askedWhilePainting(), painted);
    QCOMPARE(list_->rowCount(), count);
}

// A row on and off again moves the rows that stay with their pixels.
void TListBoxTest::scrollingPaintsOnlyTheRowsComingIn()
{
    list_->verticalScrollBar()->setValue(1);
    QCOMPARE(askedWhilePainting(), QList<int>{10});
    list_->verticalScrollBar()->setValue(0);
    QCOMPARE(askedWhilePainting(), QList<int>{0});
    // Scrolled far while the list was short, rows that all fit show from the first again.
    list_->resize(list_->width(), list_->height() / 5);
    list_->setCurrentRow(40);
    list_->setRows(5, 5);
    list_->resize(list_->width(), list_->height() * 5);
    QCOMPARE(list_->rowAt(QPoint(5, 1)), 0);
}

void TListBoxTest::keysAndMousePickRows_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("picked");
    QTest::newRow("down") << 3 << int(Qt::Key_Down) << 4;
    QTest::newRow("up") << 3 << int(Qt::Key_Up) << 2;
    QTest::newRow("up at the top stays") << 0 << int(Qt::Key_Up) << -1;
    QTest::newRow("end") << 3 << int(Qt::Key_End) << 49;
    QTest::newRow("home") << 40 << int(Qt::Key_Home) << 0;
    QTest::newRow("page down") << 3 << int(Qt::Key_PageDown) << 13;
    QTest::newRow("page up past the top") << 3 << int(Qt::Key_PageUp) << 0;
}

void TListBoxTest::keysAndMousePickRows()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, picked);
    list_->setFocus();
    list_->setCurrentRow(from);
    QSignalSpy picks(list_, &TListBox::rowPicked);
    QTest::keyClick(list_, Qt::Key(key));
    QCOMPARE(picks.size(), picked < 0 ? 0 : 1);
    QCOMPARE(list_->currentRow(), picked < 0 ? from : picked);
    QVERIFY(!list_->rowRect(list_->currentRow()).isEmpty());
    picks.clear();
    const int top = list_->rowAt(QPoint(5, 1));
    QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, list_->rowRect(top + 1).center());
    QCOMPARE(list_->currentRow(), top + 1);
    QCOMPARE(picks.size(), 1);
}

// Pos1 and Ende of the window go to the list while it has the focus, as a slider's do; other
// keys and modified ones stay the window's.
void TListBoxTest::keepsItsKeysFromTheWindowsShortcuts()
{
    int windowKeys = 0;
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Home), QKeySequence(Qt::Key_Right), QKeySequence(Qt::CTRL | Qt::Key_End)}) {
        auto* action = new QAction(window_.get());
        action->setShortcut(key);
        connect(action, &QAction::triggered, [&windowKeys] { ++windowKeys; });
        window_->addAction(action);
    }
    list_->setFocus();
    list_->setCurrentRow(5);
    QTest::keyClick(list_, Qt::Key_Home);
    QCOMPARE(list_->currentRow(), 0);
    QCOMPARE(windowKeys, 0);
    QTest::keyClick(list_, Qt::Key_Right);
    QTest::keyClick(list_, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(windowKeys, 2);
    QCOMPARE(list_->currentRow(), 0);
}

// Painted in the active highlight with the focus elsewhere, in a light and in a dark palette.
void TListBoxTest::showsTheCurrentRowWithoutFocus()
{
    for (const auto& [base, highlight] :
         {std::pair(QColor(Qt::white), QColor(0, 120, 215)), std::pair(QColor(30, 30, 30), QColor(80, 160, 255))}) {
        QPalette palette = list_->palette();
        palette.setColor(QPalette::Base, base);
        palette.setColor(QPalette::Active, QPalette::Highlight, highlight);
        palette.setColor(QPalette::Inactive, QPalette::Highlight, base);
        list_->setPalette(palette);
        list_->clearFocus();
        list_->setCurrentRow(2);
        const QImage image = list_->viewport()->grab().toImage();
        const QRect band = list_->rowRect(2);
        QCOMPARE(QColor(image.pixel(band.right() - 2, band.center().y())), highlight);
        QCOMPARE(QColor(image.pixel(band.right() - 2, list_->rowRect(4).center().y())), base);
    }
}

// Qt tells a platform's bridge of the focus only with one active, which the offscreen platform
// has not: the Orca test hears the rows.
void TListBoxTest::screenReadersSeeRows()
{
    list_->setFocus();
    list_->setCurrentRow(4);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list_);
    QCOMPARE(iface->role(), QAccessible::List);
    QCOMPARE(iface->childCount(), 50);
    QAccessibleInterface* row = iface->child(4);
    QCOMPARE(row->role(), QAccessible::ListItem);
    QCOMPARE(row->text(QAccessible::Name), rowName(4));
    QVERIFY(row->state().selected && row->state().focused);
    QVERIFY(!iface->child(5)->state().selected);
    QCOMPARE(iface->indexOfChild(row), 4);
    QCOMPARE(iface->focusChild(), row);
    QCOMPARE(iface->childAt(row->rect().center().x(), row->rect().center().y()), row);
    QVERIFY(iface->child(30)->state().offscreen);
    QTest::keyClick(list_, Qt::Key_Down);
    QCOMPARE(iface->focusChild(), iface->child(5));
    list_->setRows(3, 3);
    QCOMPARE(iface->childCount(), 3);
    QVERIFY(!row->isValid());
    QCOMPARE(iface->child(4), nullptr);
}

QTEST_MAIN(TListBoxTest)
#include "TListBoxTest.moc"
