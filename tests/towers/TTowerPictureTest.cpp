#include "TTowerPicture.h"

#include <QPainter>
#include <QTest>

#include <array>
#include <optional>
#include <vector>

Q_DECLARE_METATYPE(TCount)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

const QRgb kUntouched = qRgb(0x12, 0x34, 0x56);
const QPoint kOffset(5, 7);

bool isDisc(QRgb pixel)
{
    if (pixel == TowerColours::moved.rgb())
        return true;
    for (const QColor& colour : TowerColours::discs) {
        if (pixel == colour.rgb())
            return true;
    }
    return false;
}

// The picture painted at an offset into a larger image that starts out in a colour of its own.
struct TPainted {
    QImage image;
    QRect rect;

    TPainted(const TTowerState& state, QSize size) : image(size + QSize(20, 20), QImage::Format_RGB32)
    {
        QPainter painter(start(size));
        paintTowers(painter, rect, state);
    }

    // A hand game's position, with its marked and lifted discs.
    TPainted(const TTowerPosition& position, int marked, int lifted, QSize size)
        : image(size + QSize(20, 20), QImage::Format_RGB32)
    {
        QPainter painter(start(size));
        paintTowers(painter, rect, position, marked, lifted);
    }

    QImage* start(QSize size)
    {
        rect = QRect(kOffset, size);
        image.fill(kUntouched);
        return &image;
    }

    QRgb at(int x, int y) const { return image.pixel(x, y); }

    // The pegs' columns, read off the first row of the pegs: one x a little right of each peg,
    // where every disc passes and nothing else does.
    std::vector<int> scanColumns() const
    {
        std::vector<int> columns;
        const int y = rect.top() + 3;
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (at(x, y) == TowerColours::peg.rgb() && at(x + 1, y) != TowerColours::peg.rgb())
                columns.push_back(x + 3);
        }
        return columns;
    }

    // The discs a column shows from the bottom up, as runs of disc colours: their colours and rows.
    struct TRun {
        QRgb colour;
        int bottom, top;
    };
    std::vector<TRun> runs(int x) const
    {
        std::vector<TRun> found;
        for (int y = rect.bottom(); y >= rect.top(); --y) {
            const QRgb pixel = at(x, y);
            if (!isDisc(pixel))
                continue;
            if (!found.empty() && found.back().top == y + 1 && found.back().colour == pixel)
                found.back().top = y;
            else
                found.push_back({pixel, y, y});
        }
        return found;
    }

    // The width of the run of pixel's colour through (x, y).
    int widthAt(int x, int y) const
    {
        const QRgb colour = at(x, y);
        int left = x, right = x;
        while (at(left - 1, y) == colour)
            --left;
        while (at(right + 1, y) == colour)
            ++right;
        return right - left + 1;
    }
};

}  // namespace

// Painted into images and read back pixel by pixel.
class TTowerPictureTest : public QObject {
    Q_OBJECT

private slots:
    void towersShowTheirDiscs_data();
    void towersShowTheirDiscs();
    void handPositionsShowTheirDiscs_data();
    void handPositionsShowTheirDiscs();
    void widthsFollowTheNumbers_data();
    void widthsFollowTheNumbers();
    void everyStateOfFourDiscs();
    void everyDiscCountAtItsOwnSize();
    void nothingOutsideTheRect_data();
    void nothingOutsideTheRect();
    void pegsAreNumbered();
    void imageForAScreen();
};

void TTowerPictureTest::towersShowTheirDiscs_data()
{
    QTest::addColumn<int>("discs");
    QTest::addColumn<TCount>("move");
    QTest::newRow("one disc at the start") << 1 << TCount(0);
    QTest::newRow("one disc moved") << 1 << TCount(1);
    QTest::newRow("four discs, middle move") << 4 << TCount(8);
    QTest::newRow("100 discs at the start") << 100 << TCount(0);
    QTest::newRow("100 discs, first move") << 100 << TCount(1);
    QTest::newRow("100 discs, middle move") << 100 << (TCount(1) << 99);
    QTest::newRow("100 discs, last move") << 100 << ((TCount(1) << 100) - 1);
    QTest::newRow("100 discs, a move of mixed towers") << 100 << absl::MakeUint128(0x5a5a5a5aULL, 0x0123456789abcdefULL);
}

// Each tower shows as many discs as it holds, the moved one red and on top of its new tower.
void TTowerPictureTest::towersShowTheirDiscs()
{
    QFETCH(int, discs);
    QFETCH(TCount, move);
    const TTowerState state(discs, move);
    const TPainted painted(state, towerPictureSize(discs));
    const std::vector<int> columns = painted.scanColumns();
    QCOMPARE(columns.size(), size_t(3));
    int redRuns = 0;
    for (int tower = 1; tower <= 3; ++tower) {
        const auto runs = painted.runs(columns[tower - 1]);
        QCOMPARE(runs.size(), state.tower(tower).size());
        for (size_t level = 0; level < runs.size(); ++level) {
            const int disc = state.tower(tower)[level];
            const bool moved = state.lastMove() && state.lastMove()->disc == disc;
            const QColor expected = moved ? TowerColours::moved : TowerColours::discs[(disc - 1) % 4];
            QCOMPARE(runs[level].colour, expected.rgb());
            redRuns += moved;
        }
    }
    QCOMPARE(redRuns, state.lastMove() ? 1 : 0);
    if (state.lastMove()) {
        const auto onTarget = painted.runs(columns[state.lastMove()->toTower - 1]);
        QCOMPARE(onTarget.back().colour, TowerColours::moved.rgb());
    }
}

void TTowerPictureTest::handPositionsShowTheirDiscs_data()
{
    QTest::addColumn<std::vector<int>>("towerOfDisc");
    QTest::addColumn<int>("marked");
    QTest::addColumn<int>("lifted");
    QTest::newRow("off the run's way, nothing marked") << std::vector<int>{2, 1, 3, 3} << 0 << 0;
    QTest::newRow("the last move's disc marked") << std::vector<int>{2, 1, 3, 3} << 1 << 0;
    QTest::newRow("a disc lifted off a stack") << std::vector<int>{3, 1, 3, 3} << 0 << 1;
    QTest::newRow("the largest lifted off its own tower") << std::vector<int>{3, 3, 3, 2} << 0 << 4;
    QTest::newRow("100 discs, one lifted") << std::vector<int>(100, 1) << 0 << 1;
}

// Each tower's discs from the bottom up, the marked one red; a lifted disc is off its stack and
// hangs red above its tower at the pegs' tops, above every stack.
void TTowerPictureTest::handPositionsShowTheirDiscs()
{
    QFETCH(std::vector<int>, towerOfDisc);
    QFETCH(int, marked);
    QFETCH(int, lifted);
    const TTowerPosition position(towerOfDisc);
    const QSize size = towerPictureSize(position.discs());
    // The lifted disc hides its peg's top, where the columns are read: read them at rest.
    const std::vector<int> columns = TPainted(position, 0, 0, size).scanColumns();
    QCOMPARE(columns.size(), size_t(3));
    const TPainted painted(position, marked, lifted, size);
    int highestStack = painted.rect.bottom();
    for (int tower = 1; tower <= 3; ++tower) {
        std::vector<int> stack = position.tower(tower);
        if (lifted != 0 && position.towerOf(lifted) == tower)
            stack.pop_back();
        const auto runs = painted.runs(columns[tower - 1]);
        QCOMPARE(runs.size(), stack.size() + (lifted != 0 && position.towerOf(lifted) == tower));
        for (size_t level = 0; level < stack.size(); ++level) {
            const int disc = stack[level];
            const QColor expected = disc == marked ? TowerColours::moved : TowerColours::discs[(disc - 1) % 4];
            QCOMPARE(runs[level].colour, expected.rgb());
        }
        if (!stack.empty())
            highestStack = std::min(highestStack, runs[stack.size() - 1].top);
    }
    if (lifted == 0)
        return;
    const auto hanging = painted.runs(columns[position.towerOf(lifted) - 1]).back();
    QCOMPARE(hanging.colour, TowerColours::moved.rgb());
    QVERIFY2(hanging.bottom < highestStack, "the lifted disc hangs above every stack");
    QVERIFY2(hanging.top - painted.rect.top() <= 4, "the lifted disc is up at the pegs' tops");
}

void TTowerPictureTest::widthsFollowTheNumbers_data()
{
    QTest::addColumn<int>("discs");
    QTest::newRow("4 discs") << 4;
    QTest::newRow("100 discs") << 100;
}

// On the start tower, every disc is wider than the one above it.
void TTowerPictureTest::widthsFollowTheNumbers()
{
    QFETCH(int, discs);
    const TPainted painted(TTowerState(discs, 0), towerPictureSize(discs));
    const int x = painted.scanColumns().at(0);
    const auto runs = painted.runs(x);
    QCOMPARE(runs.size(), size_t(discs));
    for (size_t level = 1; level < runs.size(); ++level) {
        const int below = painted.widthAt(x, runs[level - 1].top);
        const int above = painted.widthAt(x, runs[level].top);
        QVERIFY2(above < below, qPrintable(QStringLiteral("level %1: %2 >= %3").arg(level).arg(above).arg(below)));
    }
}

void TTowerPictureTest::everyStateOfFourDiscs()
{
    for (int move = 0; move < 16; ++move) {
        const TTowerState state(4, move);
        const TPainted painted(state, towerPictureSize(4));
        const std::vector<int> columns = painted.scanColumns();
        QCOMPARE(columns.size(), size_t(3));
        for (int tower = 1; tower <= 3; ++tower)
            QCOMPARE(painted.runs(columns[tower - 1]).size(), state.tower(tower).size());
    }
}

// The size made for a disc count leaves every disc a row of its own, on whichever tower.
void TTowerPictureTest::everyDiscCountAtItsOwnSize()
{
    for (int discs = 1; discs <= TTowerState::kMaxDiscs; ++discs) {
        const TTowerState state(discs, (TCount(1) << (discs - 1)) - 1);
        const TPainted painted(state, towerPictureSize(discs));
        const std::vector<int> columns = painted.scanColumns();
        QCOMPARE(columns.size(), size_t(3));
        for (int tower = 1; tower <= 3; ++tower)
            QCOMPARE(painted.runs(columns[tower - 1]).size(), state.tower(tower).size());
    }
}

void TTowerPictureTest::nothingOutsideTheRect_data()
{
    QTest::addColumn<int>("discs");
    QTest::addColumn<QSize>("size");
    QTest::newRow("4 discs, own size") << 4 << towerPictureSize(4);
    QTest::newRow("100 discs, own size") << 100 << towerPictureSize(100);
    QTest::newRow("100 discs, thinner than a pixel") << 100 << QSize(150, 60);
    QTest::newRow("128 discs, wide and flat") << 128 << QSize(900, 40);
    QTest::newRow("too small for anything") << 4 << QSize(12, 9);
    QTest::newRow("one pixel") << 4 << QSize(1, 1);
}

void TTowerPictureTest::nothingOutsideTheRect()
{
    QFETCH(int, discs);
    QFETCH(QSize, size);
    const TPainted painted(TTowerState(discs, TCount(1) << (discs - 1)), size);
    int inside = 0;
    for (int y = 0; y < painted.image.height(); ++y) {
        for (int x = 0; x < painted.image.width(); ++x) {
            if (painted.rect.contains(x, y))
                inside += painted.at(x, y) != kUntouched;
            else
                QVERIFY2(painted.at(x, y) == kUntouched, qPrintable(QStringLiteral("at %1, %2").arg(x).arg(y)));
        }
    }
    QCOMPARE(inside, size.width() * size.height());
}

// Under each peg, below its yellow foot, the number's light pixels.
void TTowerPictureTest::pegsAreNumbered()
{
    const TPainted painted(TTowerState(4, 0), towerPictureSize(4));
    const std::vector<int> columns = painted.scanColumns();
    QCOMPARE(columns.size(), size_t(3));
    for (int x : columns) {
        int foot = painted.rect.bottom();
        while (painted.at(x, foot) != TowerColours::peg.rgb())
            --foot;
        int light = 0;
        for (int y = foot + 1; y <= painted.rect.bottom(); ++y) {
            for (int dx = -12; dx <= 6; ++dx)
                light += qGray(painted.at(x + dx, y)) > 128;
        }
        QVERIFY2(light > 0, qPrintable(QStringLiteral("no number under the peg at %1").arg(x)));
    }
}

void TTowerPictureTest::imageForAScreen()
{
    const QImage image = towerImage(TTowerState(4, 3), 2);
    QCOMPARE(image.size(), towerPictureSize(4) * 2);
    QCOMPARE(image.devicePixelRatio(), 2.0);
    bool red = false;
    for (int y = 0; y < image.height() && !red; ++y) {
        for (int x = 0; x < image.width() && !red; ++x)
            red = image.pixel(x, y) == TowerColours::moved.rgb();
    }
    QVERIFY(red);
}

QTEST_MAIN(TTowerPictureTest)
#include "TTowerPictureTest.moc"
