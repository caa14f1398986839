#include "TTowerPicture.h"
#include "TowersSeen.h"

#include <QPainter>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

Q_DECLARE_METATYPE(TCount)
using TVisionMatrix = std::array<std::array<double, 3>, 3>;
Q_DECLARE_METATYPE(TVisionMatrix)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

const QRgb kUntouched = qRgb(0x12, 0x34, 0x56);
const QPoint kOffset(5, 7);

// How the colour-vision deficiencies see a colour: the simulations of Machado, Oliveira and
// Fernandes (2009) at full severity, on linear RGB.
using TVision = TVisionMatrix;

double linearChannel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

std::array<double, 3> seenAs(const QColor& colour, const TVision& vision)
{
    const std::array<double, 3> rgb{linearChannel(colour.redF()), linearChannel(colour.greenF()),
                                    linearChannel(colour.blueF())};
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(vision[i][0] * rgb[0] + vision[i][1] * rgb[1] + vision[i][2] * rgb[2], 0.0, 1.0);
    return out;
}

// CIE L*a*b* (D65) of a linear RGB colour.
std::array<double, 3> lab(const std::array<double, 3>& rgb)
{
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// How far apart two colours look to that vision: the CIE 1976 colour difference.
double apart(const QColor& a, const QColor& b, const TVision& vision)
{
    const auto la = lab(seenAs(a, vision));
    const auto lb = lab(seenAs(b, vision));
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

// The contrast ratio of two colours as that vision sees their lightness.
double contrastSeen(const QColor& a, const QColor& b, const TVision& vision)
{
    const auto luminance = [&vision](const QColor& c) {
        const auto rgb = seenAs(c, vision);
        return 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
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
    void arrowFromTheTowerLeft_data();
    void arrowFromTheTowerLeft();
    void tallDiscsCarryTheirNumbers();
    void coloursStayApart_data();
    void coloursStayApart();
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
            QCOMPARE(runs[level].colour, TowerColours::discs[(disc - 1) % 4].rgb());
        }
    }
    const QImage image = painted.image.copy(painted.rect);
    const TSeen seen = ::seen(image);
    QCOMPARE(seen.marked, state.lastMove() ? state.lastMove()->toTower : 0);
    if (state.lastMove() && discs < 10) {
        const auto onTarget = painted.runs(columns[state.lastMove()->toTower - 1]);
        QCOMPARE(painted.at(columns[state.lastMove()->toTower - 1], onTarget.back().top - 1), TowerColours::mark.rgb());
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

// Each tower's discs from the bottom up in their own colours, the marked one too; a lifted disc is
// off its stack and hangs above its tower at the pegs' tops, above every stack.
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
            QCOMPARE(runs[level].colour, TowerColours::discs[(disc - 1) % 4].rgb());
        }
        if (!stack.empty())
            highestStack = std::min(highestStack, runs[stack.size() - 1].top);
    }
    if (lifted == 0)
        return;
    const auto hanging = painted.runs(columns[position.towerOf(lifted) - 1]).back();
    QCOMPARE(hanging.colour, TowerColours::discs[(lifted - 1) % 4].rgb());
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
    QCOMPARE(seen(image).marked, TTowerState(4, 3).lastMove()->toTower);
}

void TTowerPictureTest::arrowFromTheTowerLeft_data()
{
    QTest::addColumn<int>("discs");
    QTest::addColumn<TCount>("move");
    QTest::newRow("1 to 2, right") << 4 << TCount(1);
    QTest::newRow("1 to 3, over the middle") << 4 << TCount(2);
    QTest::newRow("3 to 2, left") << 4 << TCount(3);
    QTest::newRow("2 to 1, left") << 4 << TCount(5);
    QTest::newRow("100 discs, 1 to 2") << 100 << TCount(1);
    QTest::newRow("100 discs, the last, 2 to 3") << 100 << TTowerState::movesOf(100);
}

// Above the stacks the mark's pixels reach from the tower the moved disc left to the one it went
// to and no further, and the arrow's point, its lowest pixel, is at the tower it went to.
void TTowerPictureTest::arrowFromTheTowerLeft()
{
    QFETCH(int, discs);
    QFETCH(TCount, move);
    const TTowerState state(discs, move);
    const TPainted painted(state, towerPictureSize(discs));
    const std::vector<int> columns = painted.scanColumns();
    QCOMPARE(columns.size(), size_t(3));
    int highestDisc = painted.rect.bottom();
    for (int x : columns) {
        for (const auto& run : painted.runs(x))
            highestDisc = std::min(highestDisc, run.top);
    }
    int left = painted.rect.right(), right = painted.rect.left(), point = -1, pointX = 0;
    for (int y = painted.rect.top(); y < highestDisc - 2; ++y) {
        for (int x = painted.rect.left(); x <= painted.rect.right(); ++x) {
            if (painted.at(x, y) != TowerColours::mark.rgb())
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            if (y > point) {
                point = y;
                pointX = x;
            }
        }
    }
    QVERIFY(point >= 0);
    const TTowerMove moved = *state.lastMove();
    const int column = painted.rect.width() / 3;
    const auto near = [column](int x, int peg) { return std::abs(x - peg) < column / 3; };
    const int from = columns[moved.fromTower - 1], to = columns[moved.toTower - 1];
    QVERIFY2(near(left, std::min(from, to)) && near(right, std::max(from, to)),
             qPrintable(QStringLiteral("from %1 to %2").arg(left).arg(right)));
    QVERIFY2(near(pointX, to), qPrintable(QString::number(pointX)));
}

// Discs tall and wide enough carry their numbers left of the peg: on the start tower of four discs
// in a window's picture, each disc's colour is broken by the number's pixels there; of 100 discs,
// none is.
void TTowerPictureTest::tallDiscsCarryTheirNumbers()
{
    for (int discs : {4, 100}) {
        const TPainted painted(TTowerState(discs, 0), QSize(600, 400));
        const int x = painted.scanColumns().at(0);
        const auto runs = painted.runs(x);
        QCOMPARE(runs.size(), size_t(discs));
        for (const auto& run : runs) {
            int broken = 0;
            for (int y = run.top; y <= run.bottom; ++y) {
                // Leftwards from the column, to where the disc ends: a break in its colour with
                // its colour again beyond it.
                bool gap = false;
                for (int left = x, outside = 0; outside < 3 && left > painted.rect.left(); --left) {
                    const bool own = painted.at(left, y) == run.colour;
                    broken += own && gap;
                    gap = gap || !own;
                    outside = own ? 0 : outside + 1;
                }
            }
            QVERIFY2((broken > 0) == (discs == 4),
                     qPrintable(QStringLiteral("%1 discs, at %2").arg(discs).arg(run.bottom)));
        }
    }
}

void TTowerPictureTest::coloursStayApart_data()
{
    QTest::addColumn<TVisionMatrix>("vision");
    QTest::newRow("common vision") << TVisionMatrix{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    QTest::newRow("protanopia") << TVisionMatrix{
        {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
    QTest::newRow("deuteranopia") << TVisionMatrix{
        {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
    QTest::newRow("tritanopia") << TVisionMatrix{
        {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
}

// Each disc colour stands out 3:1 against the black and stays apart from every other disc colour,
// the mark and the pegs as these visions see them.
void TTowerPictureTest::coloursStayApart()
{
    QFETCH(TVisionMatrix, vision);
    constexpr double kLeastApart = 20;
    for (size_t a = 0; a < std::size(TowerColours::discs); ++a) {
        const QColor& disc = TowerColours::discs[a];
        QVERIFY2(contrastSeen(disc, TowerColours::background, vision) >= 3.0, qPrintable(disc.name()));
        QVERIFY2(apart(disc, TowerColours::mark, vision) >= kLeastApart, qPrintable(disc.name()));
        QVERIFY2(apart(disc, TowerColours::peg, vision) >= kLeastApart, qPrintable(disc.name()));
        for (size_t b = a + 1; b < std::size(TowerColours::discs); ++b) {
            QVERIFY2(apart(disc, TowerColours::discs[b], vision) >= kLeastApart,
                     qPrintable(disc.name() + " " + TowerColours::discs[b].name()));
        }
    }
}

QTEST_MAIN(TTowerPictureTest)
#include "TTowerPictureTest.moc"
