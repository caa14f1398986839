#include "TTowerPicture.h"
#include "TowersSeen.h"

#include <QPainter>
#include <QTest>

#include <array>
#include <optional>
#include <vector>

Q_DECLARE_METATYPE(TCount)

namespace {

const QRgb kUntouched = qRgb(0x12, 0x34, 0x56);
const QPoint kOffset(5, 7);

// The picture painted at an offset into a larger image that starts out in a colour of its own.
struct TPainted {
    QImage image;
    QRect rect;

    TPainted(const TTowerState& state, QSize size) : image(size + QSize(20, 20), QImage::Format_RGB32)
    {
        rect = QRect(kOffset, size);
        image.fill(kUntouched);
        QPainter painter(&image);
        paintTowers(painter, rect, state);
    }

    QRgb at(int x, int y) const { return image.pixel(x, y); }

    // The pegs' columns, read off the first row of the pegs: one x a little right of each peg,
    // where every disc passes and nothing else does.
    std::vector<int> scanColumns() const
    {
        std::vector<int> columns;
        const int y = rect.top() + 3;
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (at(x, y) == TTowerColours::peg.rgb() && at(x + 1, y) != TTowerColours::peg.rgb())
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

// Each tower shows as many discs as it holds, each in its own colour; the moved one, on top of its
// new tower, outlined in the mark's colour, and the arrow's head above that tower.
void TTowerPictureTest::towersShowTheirDiscs()
{
    QFETCH(int, discs);
    QFETCH(TCount, move);
    const TTowerState state(discs, move);
    const TPainted painted(state, towerPictureSize(discs));
    const std::vector<int> columns = painted.scanColumns();
    QCOMPARE(columns.size(), size_t(3));
    for (int tower = 1; tower <= 3; ++tower) {
        const auto runs = painted.runs(columns[tower - 1]);
        QCOMPARE(runs.size(), state.tower(tower).size());
        for (size_t level = 0; level < runs.size(); ++level) {
            const int disc = state.tower(tower)[level];
            QCOMPARE(runs[level].colour, TTowerColours::discs[(disc - 1) % 4].rgb());
        }
    }
    const QImage image = painted.image.copy(painted.rect);
    const TSeen seen = ::seen(image);
    QCOMPARE(seen.marked, state.lastMove() ? state.lastMove()->toTower : 0);
    if (state.lastMove() && discs < 10) {
        const auto onTarget = painted.runs(columns[state.lastMove()->toTower - 1]);
        QCOMPARE(painted.at(columns[state.lastMove()->toTower - 1], onTarget.back().top - 1),
                 TTowerColours::mark.rgb());
    }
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
        while (painted.at(x, foot) != TTowerColours::peg.rgb())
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
    QCOMPARE(seen(image).marked, TTowerState(4, 3).lastMove()->toTower);
}

QTEST_MAIN(TTowerPictureTest)
#include "TTowerPictureTest.moc"
