#include "TTowersView.h"

#include "OnScreen.h"

#include <QApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include <optional>
#include <vector>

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

// The regions of the paint events a widget gets.
class TPaintedRegions : public QObject {
public:
    explicit TPaintedRegions(QWidget* widget) { widget->installEventFilter(this); }
    QRegion takeAll() { return std::exchange(painted_, QRegion()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted_ += static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(watched, event);
    }

private:
    QRegion painted_;
};

// One picture asked of the view: the towers after `move`; with `progress`, the next move's disc
// that far on its way; with `liftFrom`, a hand position with the top disc of that tower taken up
// (-1 for none, 0 for a hand position with nothing lifted).
struct TAsked {
    TCount move;
    std::optional<double> progress = std::nullopt;
    int liftFrom = -1;
};
using TAskedList = std::vector<TAsked>;

void ask(TTowersView& view, int discs, const TAsked& asked)
{
    const TTowerState state(discs, asked.move);
    if (asked.liftFrom >= 0) {
        const TTowerPosition position(state);
        const int lifted = asked.liftFrom > 0 ? position.top(asked.liftFrom) : 0;
        view.showHand({position, lifted == 0 && state.lastMove() ? state.lastMove()->disc : 0, lifted});
    } else if (asked.progress) {
        view.showTowers(state, TTowerFlight{*TTowerState(discs, asked.move + 1).lastMove(), *asked.progress});
    } else {
        view.showTowers(state);
    }
}

// The view in a window at an offset, as a layout puts it there.
struct TShownView {
    QWidget window;
    TTowersView* view = new TTowersView(&window);

    TShownView(QSize size, int offset)
    {
        // No focus frame over the picture: it is compared with a view that never had the focus.
        view->setFocusPolicy(Qt::NoFocus);
        view->setGeometry(QRect(QPoint(offset, offset), size));
        window.resize(size + 2 * QSize(offset, offset));
    }

    // What the window's backing store holds where the view is, after the paints the event loop
    // would make.
    QImage onScreen()
    {
        QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
        return ::onScreen(view);
    }

    // The view painted whole where it is: at an offset that falls between two device pixels its
    // text is drawn there, not as in an image of its own.
    QImage wholeOnScreen()
    {
        view->update();
        return onScreen();
    }

    QImage whole() const { return view->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// The picture as a view that showed nothing before draws it.
QImage drawnAnew(int discs, const TAsked& asked, QSize size)
{
    TTowersView view;
    view.resize(size);
    ask(view, discs, asked);
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

qint64 areaOf(const QRegion& region)
{
    qint64 area = 0;
    for (const QRect& rect : region)
        area += qint64(rect.width()) * rect.height();
    return area;
}

const TCount kMiddle = TCount(1) << 99;

}  // namespace

Q_DECLARE_METATYPE(TCount)
Q_DECLARE_METATYPE(TAskedList)

// The picture's widget: every pixel of it painted at any scale, and its focus frame gone when the
// focus goes.
class TTowersViewTest : public QObject {
    Q_OBJECT
private slots:
    void fillsTheViewAtAnyScale_data();
    void fillsTheViewAtAnyScale();
    void repaintsWhenTheFocusGoes();
    void leavesWhatAWholePaintLeaves_data();
    void leavesWhatAWholePaintLeaves();
    void aStepRepaintsLittle_data();
    void aStepRepaintsLittle();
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

void TTowersViewTest::leavesWhatAWholePaintLeaves_data()
{
    QTest::addColumn<int>("discs");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<TAskedList>("asked");
    const TAskedList middle = {{kMiddle - 1}, {kMiddle},     {kMiddle + 1}, {kMiddle},
                               {kMiddle - 1}, {kMiddle + 2}, {kMiddle + 3}, {kMiddle + 4}};
    QTest::newRow("steps around the middle of 100 discs") << 100 << QSize(600, 400) << middle;
    QTest::newRow("steps around the middle, odd size") << 100 << QSize(301, 201) << middle;
    const TCount last = TTowerState::movesOf(100);
    QTest::newRow("jumps") << 100 << QSize(301, 201) << TAskedList{{kMiddle}, {1}, {last - 1}, {last}, {0}, {kMiddle}};
    QTest::newRow("a flight") << 5 << QSize(301, 201)
                              << TAskedList{{5}, {5, 0.0}, {5, 0.2}, {5, 0.45}, {5, 0.7}, {5, 1.0}, {6}, {6, 0.5}};
    QTest::newRow("a hand with a lifted disc")
        << 5 << QSize(301, 201)
        << TAskedList{{6}, {6, std::nullopt, 0}, {6, std::nullopt, 1}, {6, std::nullopt, 3}, {6, std::nullopt, 0}, {7}};
    QTest::newRow("one disc") << 1 << QSize(301, 201) << TAskedList{{0}, {1}, {0}, {0, 0.5}, {1}};
    QTest::newRow("three discs") << 3 << QSize(300, 200)
                                 << TAskedList{{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {3}, {4, 0.3}, {5}};
    QTest::newRow("too small for pegs") << 3 << QSize(28, 20) << TAskedList{{0}, {1}, {2}};
}

// Shown one after another and painted only where each changed, the pictures are those a view
// that showed nothing before draws, and they leave in the window's backing store what a whole
// paint leaves, at the screen's pixel ratio: at an offset of whole device pixels what the view's
// own image shows, and at the offset of the towers' window's layout (between two device pixels at
// 1.5) what it shows painted whole there.
void TTowersViewTest::leavesWhatAWholePaintLeaves()
{
    QFETCH(int, discs);
    QFETCH(QSize, size);
    QFETCH(TAskedList, asked);
    for (const int offset : {8, 9}) {
        TShownView shown(size, offset);
        ask(*shown.view, discs, asked.front());
        shown.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        const bool aligned = offset % 2 == 0;
        for (size_t i = 0; i < asked.size(); ++i) {
            ask(*shown.view, discs, asked[i]);
            const QImage onScreen = shown.onScreen();
            QVERIFY(!onScreen.isNull());
            if (shown.whole() != drawnAnew(discs, asked[i], size))
                QFAIL(qPrintable(QStringLiteral("Picture %1 differs from one drawn anew").arg(i)));
            const QImage whole = aligned ? shown.whole() : shown.wholeOnScreen();
            if (onScreen != whole)
                QFAIL(qPrintable(
                    QStringLiteral("At offset %1, picture %2 differs from a whole paint").arg(offset).arg(i)));
        }
    }
}

void TTowersViewTest::aStepRepaintsLittle_data()
{
    QTest::addColumn<TCount>("from");
    QTest::addColumn<TCount>("to");
    QTest::newRow("onto the middle") << kMiddle - 1 << kMiddle;
    QTest::newRow("past the middle") << kMiddle << kMiddle + 1;
    QTest::newRow("back from past the middle") << kMiddle + 1 << kMiddle;
}

// A step moves one disc and turns the arrow: what is painted again is a small share of the view.
void TTowersViewTest::aStepRepaintsLittle()
{
    QFETCH(TCount, from);
    QFETCH(TCount, to);
    TShownView shown(QSize(600, 400), 8);
    shown.view->showTowers(TTowerState(100, from));
    shown.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    TPaintedRegions painted(shown.view);
    shown.onScreen();
    painted.takeAll();
    shown.view->showTowers(TTowerState(100, to));
    const QImage onScreen = shown.onScreen();
    const QRegion region = painted.takeAll();
    QVERIFY(onScreen == shown.whole());
    QVERIFY(!region.isEmpty());
    const qint64 viewArea = qint64(shown.view->width()) * shown.view->height();
    QVERIFY2(areaOf(region) * 10 < viewArea,
             qPrintable(QStringLiteral("%1 of %2 pixels painted again").arg(areaOf(region)).arg(viewArea)));
}

QTEST_MAIN(TTowersViewTest)
#include "TTowersViewTest.moc"
