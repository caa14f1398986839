#include "MemoMarks.h"
#include "ReadableColour.h"
#include "TMemoPainter.h"
#include "TMemoView.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

// The view alone, over a model, with no widget: wrapped rows, hit-testing both ways, places the
// text doesn't have, and the painted rows.
class TMemoViewRowsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void rowsOfAWrappedLine();
    void hitTestingRoundTrip();
    void anyPlaceIsSafe_data();
    void anyPlaceIsSafe();
    void paintsRowsAndSelection_data();
    void paintsRowsAndSelection();
    void repaintsInNewColours_data();
    void repaintsInNewColours();
    void copiedTextsShowInTheirRows();
    void paintsMarksOnTheirRows_data();
    void paintsMarksOnTheirRows();

private:
    QImage painted(const TMemoLook& look, qreal ratio = 1) const;
    int ink(const QImage& image, int row, QColor colour, bool equal) const;

    std::unique_ptr<TMemoModel> model_;
    std::unique_ptr<TMemoView> view_;
    QFont font_;
    const QSize size_{293, 309};
};

namespace {

const QString kSentence = QStringLiteral("Es wurden viele Scheiben von einem Turm auf einen anderen "
                                         "transportiert, immer eine nach der anderen.");

}  // namespace

void TMemoViewRowsTest::init()
{
    model_ = std::make_unique<TMemoModel>();
    view_ = std::make_unique<TMemoView>(*model_);
    font_ = QFont(QStringLiteral("Liberation Serif"));
    font_.setPixelSize(13);
    view_->setFont(font_);
    view_->setSize(size_);
}

// The rows of one line follow each other, each within the width, the last ending the line.
void TMemoViewRowsTest::rowsOfAWrappedLine()
{
    model_->setPlainText(kSentence + "\nnext");
    QList<TMemoPos> starts;
    for (TMemoRow row; row.line == 0; row = view_->stepRows(row, 1))
        starts.append(view_->posInRow(row, 0));
    QVERIFY(starts.size() >= 2);
    for (qsizetype k = 1; k < starts.size(); ++k) {
        QVERIFY(starts[k - 1].column < starts[k].column);
        QCOMPARE(kSentence.at(starts[k].column - 1), u' ');
    }
    const TMemoRow last = view_->stepRows(TMemoRow(), qint64(starts.size()) - 1);
    QCOMPARE(view_->moved({0, 0}, TMemoView::RowMove::Down, 0), view_->posInRow(view_->stepRows({}, 1), 0));
    QCOMPARE(view_->posInRow(last, 1e6), (TMemoPos{0, int(kSentence.size())}));
    QCOMPARE(view_->stepRows(last, 1), (TMemoRow{1, 0, 0}));
    QCOMPARE(view_->lastRow(), (TMemoRow{1, 0, 0}));
    QCOMPARE(view_->stepRows(TMemoRow{1, 0, 0}, 5), view_->lastRow());
    QCOMPARE(view_->stepRows(TMemoRow{1, 0, 0}, -100), TMemoRow());
}

// A caret's rectangle leads back to its place, row by row.
void TMemoViewRowsTest::hitTestingRoundTrip()
{
    model_->setPlainText(kSentence + "\nzwei\n\ndrei");
    for (const TMemoPos pos : {TMemoPos{0, 0}, TMemoPos{0, 7}, TMemoPos{0, 70}, TMemoPos{1, 2}, TMemoPos{2, 0},
                               TMemoPos{3, 4}}) {
        const QRect rect = view_->rectAt(pos);
        QVERIFY(!rect.isEmpty());
        QCOMPARE(view_->positionAt(rect.center()), pos);
    }
    QCOMPARE(view_->positionAt(QPoint(-50, -50)), TMemoPos());
    QCOMPARE(view_->positionAt(QPoint(2000, 2000)), (TMemoPos{3, 4}));
}

// Places past a line's end or the text's, with or without a composition whose cursor lies past
// what the line holds: every question gets an answer within the text, nothing crashes.
void TMemoViewRowsTest::anyPlaceIsSafe_data()
{
    QTest::addColumn<TMemoPos>("pos");
    QTest::addColumn<QString>("preedit");
    QTest::addColumn<int>("cursor");
    QTest::newRow("past the line's end") << TMemoPos{0, 1000} << "" << 0;
    QTest::newRow("before the line's start") << TMemoPos{0, -5} << "" << 0;
    QTest::newRow("past the last line") << TMemoPos{TCount(1) << 100, 3} << "" << 0;
    QTest::newRow("a composition at the caret") << TMemoPos{0, 1} << "abcde" << 5;
    QTest::newRow("a composition cursor past its text") << TMemoPos{0, 1} << "abc" << 50;
}

void TMemoViewRowsTest::anyPlaceIsSafe()
{
    QFETCH(TMemoPos, pos);
    QFETCH(QString, preedit);
    QFETCH(int, cursor);
    model_->setPlainText("ab");
    model_->setSelection({0, 1}, {0, 1});
    view_->setPreedit({preedit, cursor});
    QVERIFY(view_->xOf(pos) >= 0);
    QCOMPARE(view_->rowOf(pos).line, TCount(0));
    QVERIFY(!view_->rectAt(pos).isEmpty());
    for (const auto move : {TMemoView::RowMove::Up, TMemoView::RowMove::Down, TMemoView::RowMove::End})
        QVERIFY(view_->moved(pos, move, 0).column <= 2);
    view_->ensureVisible(pos);
    const QPalette palette;
    QVERIFY(ink(painted({palette, true, true}), 0, palette.color(QPalette::Base), false) > 20);
}

QImage TMemoViewRowsTest::painted(const TMemoLook& look, qreal ratio) const
{
    QImage image(size_ * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(look.palette.color(QPalette::Base));
    QPainter painter(&image);
    painter.setFont(font_);
    TMemoPainter(*view_).paint(painter, image.rect(), look);
    return image;
}

// Pixels of text row `row` that are (or, with !equal, are not) the colour.
int TMemoViewRowsTest::ink(const QImage& image, int row, QColor colour, bool equal) const
{
    int pixels = 0;
    const int h = view_->rowHeight();
    for (int y = 2 + row * h; y < 2 + (row + 1) * h; ++y)
        for (int x = 0; x < image.width(); ++x)
            pixels += (image.pixelColor(x, y) == colour) == equal;
    return pixels;
}

void TMemoViewRowsTest::paintsRowsAndSelection_data()
{
    QTest::addColumn<bool>("selectionShown");
    QTest::newRow("selection shown") << true;
    QTest::newRow("selection hidden") << false;
}

// Text in each line's row and none below; the selection in the highlight colour when shown.
void TMemoViewRowsTest::paintsRowsAndSelection()
{
    QFETCH(bool, selectionShown);
    setMarked(*model_, "^eins zwei|\ndrei\nvier");
    const TMemoLook look{QPalette(), false, selectionShown};
    const QImage image = painted(look);
    const QColor base = look.palette.color(QPalette::Base);
    const QColor highlight = look.palette.color(QPalette::Highlight);
    for (int row = 0; row < 3; ++row)
        QVERIFY2(ink(image, row, base, false) > 20, qPrintable(QString::number(row)));
    QCOMPARE(ink(image, 3, base, false) + ink(image, 4, base, false), 0);
    QCOMPARE(ink(image, 0, highlight, true) > 10 * view_->rowHeight(), selectionShown);
    QCOMPARE(ink(image, 1, highlight, true), 0);
}

void TMemoViewRowsTest::repaintsInNewColours_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("base");
    QTest::newRow("the text's colour") << QColor(Qt::red) << QColor(Qt::white);
    QTest::newRow("the background's colour") << QColor(Qt::black) << QColor(Qt::yellow);
    QTest::newRow("both") << QColor(Qt::red) << QColor(Qt::yellow);
}

// Rows painted before are copied on later paints: a change of either colour paints them anew, as
// a view that never painted them in the old colours paints them.
void TMemoViewRowsTest::repaintsInNewColours()
{
    QFETCH(QColor, text);
    QFETCH(QColor, base);
    model_->setPlainText("eins\nzwei");
    TMemoLook look{QPalette(), false, true};
    look.palette.setColor(QPalette::Text, Qt::black);
    look.palette.setColor(QPalette::Base, Qt::white);
    for (int paint = 0; paint < 3; ++paint)
        painted(look);
    look.palette.setColor(QPalette::Text, text);
    look.palette.setColor(QPalette::Base, base);
    const QImage image = painted(look);
    for (int row = 0; row < 2; ++row)
        QVERIFY2(ink(image, row, base, false) > 20, qPrintable(QString::number(row)));
    init();
    model_->setPlainText("eins\nzwei");
    QCOMPARE(image, painted(look));
}

// A text painted before is copied wherever it shows next: after the lines traded places, each row
// shows its own text as a view that never painted them draws it, with nothing cut off.
void TMemoViewRowsTest::copiedTextsShowInTheirRows()
{
    const TMemoLook look{QPalette(), false, true};
    const QString hebrew = QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD");
    model_->setPlainText("eins\nzwei\nWWW\n" + kSentence + "\neins\n" + hebrew + "\n" + hebrew);
    for (int paint = 0; paint < 3; ++paint)
        painted(look);
    const QString moved = "zwei\nWWW\n" + kSentence + "\neins\nzwei\n" + hebrew + "\nWWW\neins";
    model_->setPlainText(moved);
    const QImage copied = painted(look);
    init();
    model_->setPlainText(moved);
    QCOMPARE(copied, painted(look));
}

namespace {

QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(30, 30, 30));
    palette.setColor(QPalette::Text, QColor(230, 230, 230));
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    return palette;
}

// The pixels of a row's band, in device pixels, that are the colour; only column x if x >= 0.
int pixelsOf(const QImage& image, int rowHeight, int row, QColor colour, int x = -1)
{
    const qreal ratio = image.devicePixelRatio();
    int pixels = 0;
    for (int y = int((2 + row * rowHeight) * ratio); y < int((2 + (row + 1) * rowHeight) * ratio); ++y)
        for (int at = x < 0 ? 0 : x; at < (x < 0 ? image.width() : x + 1); ++at)
            pixels += image.pixelColor(at, y) == colour;
    return pixels;
}

}  // namespace

void TMemoViewRowsTest::paintsMarksOnTheirRows_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("light, 1x") << QPalette() << qreal(1);
    QTest::newRow("light, 2x") << QPalette() << qreal(2);
    QTest::newRow("dark, 1x") << darkPalette() << qreal(1);
    QTest::newRow("dark, 2x") << darkPalette() << qreal(2);
}

// A line mark frames its row and a range mark tints and bars its rows, whichever were painted
// before; the other rows show neither, and the text shows through both.
void TMemoViewRowsTest::paintsMarksOnTheirRows()
{
    QFETCH(QPalette, palette);
    QFETCH(qreal, ratio);
    model_->setPlainText("eins\nzwei\ndrei\nvier\nfünf\nsechs");
    TMemoLook look{palette, false, true};
    painted(look, ratio);
    look.marks = {{TMemoMark::Look::Line, 1, 1, "Zug"}, {TMemoMark::Look::Range, 3, 4, "Aufruf"}};
    const TMemoMarkColours colours = TMemoMarkColours::of(palette);
    QVERIFY(colours.strong != colours.tint && colours.tint != palette.color(QPalette::Base));
    QVERIFY(contrastRatio(colours.strong, palette.color(QPalette::Base)) >= 3);
    const QImage image = painted(look, ratio);
    const int h = view_->rowHeight();
    const int width = image.width();
    for (int row = 0; row < 6; ++row) {
        const QByteArray at = QByteArray::number(row);
        const int strong = pixelsOf(image, h, row, colours.strong);
        const int tint = pixelsOf(image, h, row, colours.tint);
        const int leftEdge = pixelsOf(image, h, row, colours.strong, 0);
        const int rightEdge = pixelsOf(image, h, row, colours.strong, width - 1);
        switch (row) {
        case 1:
            QVERIFY2(strong >= 4 * ratio * width && rightEdge == int(h * ratio) && leftEdge == int(h * ratio), at);
            QVERIFY2(tint > 0, at);
            break;
        case 3:
        case 4: QVERIFY2(leftEdge == int(h * ratio) && rightEdge == 0 && tint > width, at); break;
        default: QVERIFY2(strong == 0 && tint == 0, at);
        }
        const bool marked = row == 1 || row == 3 || row == 4;
        const int base = pixelsOf(image, h, row, palette.color(QPalette::Base));
        QVERIFY2(!marked || base == 0, at);
        const int ground = marked ? tint : base;
        QVERIFY2(int(h * ratio) * width - ground - strong > 20 * ratio, at);
    }
}

QTEST_MAIN(TMemoViewRowsTest)
#include "TMemoViewRowsTest.moc"
