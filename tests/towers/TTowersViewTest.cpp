#include "TTowersView.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

namespace {

const QRgb kUntouched = qRgb(0x12, 0x34, 0x56);

// Counts the paint events a widget gets.
class TPaints : public QObject {
public:
    explicit TPaints(QWidget* widget) { widget->installEventFilter(this); }
    int count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        count_ += event->type() == QEvent::Paint;
        return QObject::eventFilter(watched, event);
    }

private:
    int count_ = 0;
};

}  // namespace

// The picture's widget: every pixel of it painted at any scale, and its focus frame gone when the
// focus goes.
class TTowersViewTest : public QObject {
    Q_OBJECT
private slots:
    void fillsTheViewAtAnyScale_data();
    void fillsTheViewAtAnyScale();
    void repaintsWhenTheFocusGoes();
};

void TTowersViewTest::fillsTheViewAtAnyScale_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("odd sizes") << QSize(301, 201);
    QTest::newRow("even sizes") << QSize(300, 200);
}

// At the screen's pixel ratio (its runs at 1.5 and 2 set it), the picture reaches every pixel of
// the view, the last row and column too.
void TTowersViewTest::fillsTheViewAtAnyScale()
{
    QFETCH(QSize, size);
    TTowersView view;
    view.resize(size);
    view.showTowers(TTowerState(4, 5));
    const qreal ratio = view.devicePixelRatioF();
    QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(kUntouched);
    view.render(&image);
    int untouched = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            untouched += image.pixel(x, y) == kUntouched;
    }
    QCOMPARE(untouched, 0);
    QCOMPARE(image.pixel(image.width() - 1, image.height() - 1), TowerColours::background.rgb());
}

// The frame that shows where the keys go is painted away once another control takes the focus.
void TTowersViewTest::repaintsWhenTheFocusGoes()
{
    QWidget window;
    auto* view = new TTowersView(&window);
    auto* other = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(view);
    layout->addWidget(other);
    view->showTowers(TTowerState(4, 0));
    window.show();
    view->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY(view->hasFocus());
    const TPaints paints(view);
    QTest::qWait(50);
    const int before = paints.count();
    other->setFocus();
    QTRY_VERIFY(paints.count() > before);
    const QImage shown = view->grab().toImage();
    QCOMPARE(shown.pixel(0, 0), TowerColours::background.rgb());
}

QTEST_MAIN(TTowersViewTest)
#include "TTowersViewTest.moc"
