/*
 * Shows balloons and tooltips over a scroll area that doesn't know the view, and checks their
 * place, their text and what a screen reader gets. init() builds the area, the model and the view
 * anew for each run, and gives the view the area's font and viewport size so that their
 * coordinates agree. Each test then makes its own TMemoTips over the two, which is gone again
 * before cleanup() takes them down.
 */
#include "TMemoTips.h"
#include "Announcements.h"
#include "TBalloon.h"
#include "TMemoView.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QTest>
#include <QToolTip>

// The box's notes over a plain scroll area and a view of its own: a balloon beside the caret or
// at the viewport's top left, read out and named by its words, and a tooltip in its place.
class TMemoTipsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void balloons_data();
    void balloons();
    void toolTipTakesTheBalloonsPlace();

private:
    std::unique_ptr<QAbstractScrollArea> box_;
    std::unique_ptr<TMemoModel> model_;
    std::unique_ptr<TMemoView> view_;
};

void TMemoTipsTest::init()
{
    box_ = std::make_unique<QAbstractScrollArea>();
    box_->resize(300, 200);
    box_->move(40, 40);
    box_->show();
    QVERIFY(QTest::qWaitForWindowExposed(box_.get()));
    model_ = std::make_unique<TMemoModel>();
    model_->setPlainText(QString("zeile\n").repeated(100));
    // The caret stands in the third line, near the top, so scrolling down a few rows is enough to
    // take it out of view.
    model_->setSelection({2, 3}, {2, 3});
    view_ = std::make_unique<TMemoView>(*model_);
    view_->setFont(box_->font());
    view_->setSize(box_->viewport()->size());
}

void TMemoTipsTest::cleanup()
{
    // The tooltip belongs to the application, not to the box, and could otherwise last into the
    // next test.
    QToolTip::hideText();
    // The view was built on a reference to the model, so it goes first.
    view_.reset();
    model_.reset();
    box_.reset();
}

void TMemoTipsTest::balloons_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<int>("scrolled");  // rows the view is scrolled down before

    QTest::newRow("plain words at the caret") << "Zeile 3" << int(Qt::PlainText) << "Zeile 3" << 0;
    QTest::newRow("markup read in words") << "<b>Zeile</b> 3" << int(Qt::AutoText) << "Zeile 3" << 0;
    // Scrolled down 50 rows, the view has the caret's row 2 above its top, and the caret's
    // rectangle is null.
    QTest::newRow("caret out of view") << "Zeile 3" << int(Qt::PlainText) << "Zeile 3" << 50;
}

void TMemoTipsTest::balloons()
{
    QFETCH(QString, text);
    QFETCH(int, format);
    QFETCH(QString, spoken);
    QFETCH(int, scrolled);
    view_->scrollRows(scrolled);
    // Has to exist before the balloon is shown, to catch what is said then.
    const TAnnouncements announcements;
    TMemoTips tips(box_.get(), *view_);
    QVERIFY(!tips.balloon());
    tips.showAtCaret(text, Qt::TextFormat(format), spoken);
    const TBalloon* balloon = tips.balloon();
    QVERIFY(balloon && balloon->isVisible());
    // The balloon keeps its markup, while its accessible name and the one announcement carry the
    // spoken words.
    QCOMPARE(balloon->text(), text);
    QCOMPARE(balloon->accessibleName(), spoken);
    QCOMPARE(announcements.said(), QStringList{spoken});
    const QPoint viewport = box_->viewport()->mapToGlobal(QPoint());
    const QRect caret = view_->caretRect();
    QCOMPARE(caret.isNull(), scrolled > 0);
    // QRect's bottom is its last pixel row, so one is added: a caret with top 34 and height 16
    // ends at 49, and the balloon starts at 50. Without a caret in view, the viewport's top left
    // corner stands in for that last pixel.
    const QPoint below = caret.isNull() ? viewport + QPoint(0, 1) : viewport + caret.bottomLeft() + QPoint(0, 1);
    QCOMPARE(tips.globalCaretRect().bottomLeft() + QPoint(0, 1), below);
    QCOMPARE(balloon->pos(), below);
}

// A line's tooltip hides the balloon, and a screen reader reads its words, not its markup.
void TMemoTipsTest::toolTipTakesTheBalloonsPlace()
{
    TMemoTips tips(box_.get(), *view_);
    tips.showAtCaret(QStringLiteral("Zeile 3"), Qt::PlainText, QStringLiteral("Zeile 3"));
    const QRect row(0, 0, box_->viewport()->width(), view_->rowHeight());
    tips.showToolTip(box_->viewport()->mapToGlobal(QPoint(10, 5)), QStringLiteral("<b>Zeile</b> 1"),
                     QStringLiteral("Zeile 1"), row);
    // The balloon is hidden, not deleted, so the pointer still holds.
    QVERIFY(!tips.balloon()->isVisible());
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("<b>Zeile</b> 1"));
    // QToolTip gives no access to its label, so it is looked up by the object name Qt gives it;
    // hidden labels are passed over.
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto label = std::find_if(windows.begin(), windows.end(), [](const QWidget* widget) {
        return widget->objectName() == QLatin1String("qtooltip_label") && widget->isVisible();
    });
    QVERIFY(label != windows.end());
    QCOMPARE((*label)->accessibleName(), QStringLiteral("Zeile 1"));
}

QTEST_MAIN(TMemoTipsTest)
#include "TMemoTipsTest.moc"
