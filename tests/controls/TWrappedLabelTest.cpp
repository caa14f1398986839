#include "TWrappedLabel.h"
#include "AccessibilityEvents.h"
#include "OnScreen.h"

#include <QAccessible>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>

namespace {

// What a screen reader would have been told.
QList<QAccessible::Event> told;
void tell(QAccessibleEvent* event) { told.append(event->type()); }

// Counts the layout requests of the widget it watches and keeps the rects and regions its
// paints covered.
class TWatch : public QObject {
public:
    explicit TWatch(QWidget* widget) { widget->installEventFilter(this); }
    int layoutRequests = 0;
    QList<QRect> painted;
    QRegion region;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        layoutRequests += event->type() == QEvent::LayoutRequest;
        if (event->type() == QEvent::Paint) {
            painted.append(static_cast<QPaintEvent*>(event)->rect());
            region += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

// A label alone in a shown window of `width` average characters, as wide as it is, at a place
// whole in device pixels at the ratios the suite runs at.
struct TShown {
    QWidget window;
    TWrappedLabel* label = new TWrappedLabel(&window);

    explicit TShown(int width, QChar lineEnd = QChar())
    {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(10, 10, 10, 10);
        layout->addWidget(label);
        layout->addStretch();
        label->setLineEndAfter(lineEnd);
        window.resize(width * label->fontMetrics().averageCharWidth(), 300);
    }

    bool show(const QString& text)
    {
        label->setText(text);
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    // What changed painted as the event loop paints it.
    void paint() { QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest); }
};

// The window's backing store where the label is, against the label painted whole.
bool onScreenAsWhole(QWidget* label)
{
    const QImage shown = onScreen(label);
    return !shown.isNull() && shown == paintedWhole(label);
}

// Where each glyph begins, in device pixels from the left: the columns where ink starts after
// one without, ink being darker than halfway between ground and text.
QList<int> glyphStarts(const QImage& picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    QList<int> starts;
    bool inkBefore = false;
    for (int x = 0; x < grey.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < grey.height() && !ink; ++y)
            ink = grey.constScanLine(y)[x] < 128;
        if (ink && !inkBefore)
            starts.append(x);
        inkBefore = ink;
    }
    return starts;
}

// Whether each of `starts` is within `slack` of one of `others`.
bool near(const QList<int>& starts, const QList<int>& others, int slack)
{
    return std::all_of(starts.begin(), starts.end(), [&](int start) {
        return std::any_of(others.begin(), others.end(), [&](int other) { return std::abs(other - start) <= slack; });
    });
}

// A line of n words "w1 w2 ...", each word a little longer than the last.
QString words(int count, const QString& between = QStringLiteral(" "))
{
    QStringList all;
    for (int i = 1; i <= count; ++i)
        all.append(QString(u'w').repeated(1 + i % 4) + QString::number(i));
    return all.join(between);
}

}  // namespace

class TWrappedLabelTest : public QObject {
    Q_OBJECT

private slots:
    void heightAsALabels_data();
    void heightAsALabels();
    void accessibleAsALabel();
    void laysOutOnlyWhatChanged();
    void linesEndAfter_data();
    void linesEndAfter();
    void paintsOnlyTheChangedPieces_data();
    void paintsOnlyTheChangedPieces();
    void onScreenAsAWholePaint_data();
    void onScreenAsAWholePaint();
    void piecesWhereTheWholeWordIs_data();
    void piecesWhereTheWholeWordIs();
    void roomHoldsTheHeight();
};

// Wrapped at the same spaces as a word-wrapped plain-text QLabel, the same height for a width.
void TWrappedLabelTest::heightAsALabels_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");  // in average characters
    QTest::newRow("one short line") << QStringLiteral("Noch keine Züge") << 40;
    QTest::newRow("many words, narrow") << words(40) << 20;
    QTest::newRow("many words, wide") << words(40) << 70;
    QTest::newRow("a word wider than the label") << (QString(u'x').repeated(30) + u' ' + words(3)) << 10;
    QTest::newRow("a line break") << (words(3) + u'\n' + words(3)) << 60;
    QTest::newRow("empty lines kept") << (words(2) + QStringLiteral("\n\n") + words(2)) << 60;
}

void TWrappedLabelTest::heightAsALabels()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QWidget window;
    TWrappedLabel label(&window);
    label.setText(text);
    QLabel expected(text, &window);
    expected.setTextFormat(Qt::PlainText);
    expected.setWordWrap(true);
    const int pixels = width * label.fontMetrics().averageCharWidth();
    QCOMPARE(label.heightForWidth(pixels), expected.heightForWidth(pixels));
    // At its own width too, where it answers from the lines it keeps.
    label.resize(pixels, 10);
    QCOMPARE(label.heightForWidth(pixels), expected.heightForWidth(pixels));
}

// Static text named by its words, a name given kept; a change of words told, the same words not.
void TWrappedLabelTest::accessibleAsALabel()
{
    TWrappedLabel label;
    label.setText(QStringLiteral("Zug 1 von 7"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&label);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::StaticText);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Zug 1 von 7"));
    told.clear();
    {
        const TAccessibilityOn on(&tell);
        label.setText(QStringLiteral("Zug 2 von 7"));
        label.setText(QStringLiteral("Zug 2 von 7"));
    }
    QCOMPARE(told, QList<QAccessible::Event>{QAccessible::NameChanged});
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Zug 2 von 7"));
    label.setAccessibleName(QStringLiteral("Stand"));
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Stand"));
}

// Shown in a layout: the same words do nothing; a word changed paints that word only and asks no
// new layout; words that need another line ask one.
void TWrappedLabelTest::laysOutOnlyWhatChanged()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* label = new TWrappedLabel(&window);
    layout->addWidget(label);
    layout->addStretch();
    label->setText(words(30));
    window.resize(30 * label->fontMetrics().averageCharWidth(), 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(20);
    const int lines = label->lineCount();
    QVERIFY(lines >= 3);
    TWatch windowWatch(&window);
    TWatch labelWatch(label);

    label->setText(words(30));
    QCoreApplication::processEvents();
    QCOMPARE(labelWatch.painted.size(), 0);

    // The last word one character longer: still on the last line.
    label->setText(words(30) + u'x');
    QCoreApplication::processEvents();
    QCOMPARE(label->lineCount(), lines);
    QCOMPARE(windowWatch.layoutRequests, 0);
    QCOMPARE(labelWatch.painted.size(), 1);
    const int step = label->height() / lines;
    QVERIFY2(labelWatch.painted[0].height() <= step + 1 && labelWatch.painted[0].top() >= (lines - 1) * step - 1,
             "only the last line painted");
    QVERIFY2(labelWatch.painted[0].width() < label->width() / 2, "only the changed word painted");

    // A longer first word moves those after it: they are painted where they now are.
    labelWatch.painted.clear();
    label->setText(u'x' + words(30) + u'x');
    QCoreApplication::processEvents();
    QCOMPARE(labelWatch.painted.size(), 1);
    QCOMPARE(labelWatch.painted[0].top(), 0);
    QVERIFY(labelWatch.painted[0].right() >= label->fontMetrics().horizontalAdvance(words(30).section(u' ', 0, 2)));

    labelWatch.painted.clear();
    label->setText(words(60));
    QCoreApplication::processEvents();
    QVERIFY(label->lineCount() > lines);
    QVERIFY(windowWatch.layoutRequests > 0);
    QCOMPARE(label->height(), label->heightForWidth(label->width()));
    QVERIFY(!labelWatch.painted.isEmpty());
}

// With a line's end after ';', each "; " ends a line, and the lines wrap at spaces within: as
// tall as a word-wrapped QLabel of the text with a '\n' after each ';'.
void TWrappedLabelTest::linesEndAfter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");  // in average characters
    QTest::addColumn<int>("lines");
    const QString towers = QStringLiteral("Turm 1: 4, 3; Turm 2: leer; Turm 3: 2, 1");
    QTest::newRow("three towers, wide") << towers << 80 << 3;
    QTest::newRow("three towers, narrow") << towers << 8 << 6;
    QTest::newRow("a ';' inside a word ends no line") << QStringLiteral("a;b c; d") << 80 << 2;
    QTest::newRow("many words on the first")
        << (words(30, QStringLiteral(", ")) + QStringLiteral("; Turm 2: leer")) << 30 << 0;
}

void TWrappedLabelTest::linesEndAfter()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, lines);
    QWidget window;
    TWrappedLabel label(&window);
    label.setLineEndAfter(u';');
    label.setText(text);
    QLabel expected(QString(text).replace(QStringLiteral("; "), QStringLiteral(";\n")), &window);
    expected.setTextFormat(Qt::PlainText);
    expected.setWordWrap(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int pixels = width * label.fontMetrics().averageCharWidth();
    label.resize(pixels, 10);
    QCOMPARE(label.heightForWidth(pixels), expected.heightForWidth(pixels));
    if (lines > 0)
        QCOMPARE(label.lineCount(), lines);
    QCOMPARE(label.text(), text);
}

// A text changed in a few pieces paints those (and a little either side for the glyphs that
// reach out) on the label's own ground: not the rest of their words, nor the lines after them,
// nor anything under the label.
void TWrappedLabelTest::paintsOnlyTheChangedPieces_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // Where it may paint: the text before the change and up to its end, a line after each "; ".
    QTest::addColumn<QStringList>("changed");
    const QString last = QStringLiteral(" von 1.267.650.600.228");
    QTest::newRow("the last group of a number")
        << (QStringLiteral("Zug 633.825.300.114") + last) << (QStringLiteral("Zug 633.825.300.115") + last)
        << QStringList{QStringLiteral("Zug 633.825.300."), QStringLiteral("Zug 633.825.300.115")};
    QTest::newRow("a carry over two groups")
        << (QStringLiteral("Zug 633.825.299.999") + last) << (QStringLiteral("Zug 633.825.300.000") + last)
        << QStringList{QStringLiteral("Zug 633.825."), QStringLiteral("Zug 633.825.300.000")};
    QTest::newRow("a piece put on the first line, taken from the last")
        << QStringLiteral("Turm 1: 5, 4, 3; Turm 2: leer; Turm 3: 2, 1")
        << QStringLiteral("Turm 1: 5, 4, 3, 1; Turm 2: leer; Turm 3: 2")
        << QStringList{QStringLiteral("Turm 1: 5, 4, "), QStringLiteral("Turm 1: 5, 4, 3, 1;"),
                       QStringLiteral("Turm 1: 5, 4, 3, 1; Turm 2: leer; Turm 3: "),
                       QStringLiteral("Turm 1: 5, 4, 3, 1; Turm 2: leer; Turm 3: 2, 1")};
}

void TWrappedLabelTest::paintsOnlyTheChangedPieces()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QStringList, changed);
    TShown shown(80, u';');
    QVERIFY(shown.show(before));
    QTest::qWait(20);
    TWatch windowWatch(&shown.window);
    TWatch labelWatch(shown.label);
    shown.label->setText(after);
    shown.paint();

    const QFontMetricsF metrics(shown.label->font());
    const int step = shown.label->height() / shown.label->lineCount();
    QRegion allowed;
    for (qsizetype i = 0; i < changed.size(); i += 2) {
        const int line = int(changed[i].count(u';'));
        const qreal lineLeft = metrics.horizontalAdvance(changed[i].section(QStringLiteral("; "), -1));
        const qreal left = std::floor(lineLeft) - 3;
        const qreal right = std::ceil(metrics.horizontalAdvance(changed[i + 1].section(QStringLiteral("; "), -1))) + 3;
        const QRect part(int(left), line * step - 1, int(right - left), step + 2);
        QVERIFY2(labelWatch.region.intersects(part), qPrintable(changed[i + 1] + " painted"));
        allowed += part;
    }
    QVERIFY2((labelWatch.region - allowed).isEmpty(), "nothing else painted");
    QCOMPARE(windowWatch.region, QRegion());
}

// Painted bit by bit as its text changes, the label looks as painted whole: at the pixel ratio
// the suite runs at, on a light and a dark ground.
void TWrappedLabelTest::onScreenAsAWholePaint_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("room");
    QTest::addColumn<bool>("italic");
    const QStringList counting{
        QStringLiteral("Zug 998 von 1.267.650"),        QStringLiteral("Zug 999 von 1.267.650"),
        QStringLiteral("Zug 1.000 von 1.267.650"),      QStringLiteral("Zug 1.001 von 1.267.650"),
        QStringLiteral("Zug 11.111.111 von 1.267.650"), QStringLiteral("Zug 1 von 1.267.650")};
    const QStringList moving{QStringLiteral("Turm 1: 4, 3, 2, 1; Turm 2: leer; Turm 3: leer"),
                             QStringLiteral("Turm 1: 4, 3, 2; Turm 2: 1; Turm 3: leer"),
                             QStringLiteral("Turm 1: 4, 3; Turm 2: 1; Turm 3: 2"),
                             QStringLiteral("Turm 1: 4, 3; Turm 2: leer; Turm 3: 2, 1"),
                             QStringLiteral("Turm 1: 4; Turm 2: 3; Turm 3: 2, 1")};
    const QStringList lines{words(3), words(40), words(12), words(40) + u'x', words(3)};
    QTest::newRow("counting on, light") << counting << false << QString() << false;
    QTest::newRow("counting on, dark") << counting << true << QString() << false;
    // Slanted, the glyphs reach past their advance into the pieces beside them.
    QTest::newRow("counting on, italic") << counting << false << QString() << true;
    QTest::newRow("moving between lines, italic") << moving << false << QString() << true;
    QTest::newRow("moving between lines, light") << moving << false << QString() << false;
    QTest::newRow("moving between lines, dark") << moving << true << QString() << false;
    QTest::newRow("lines coming and going") << lines << false << QString() << false;
    QTest::newRow("lines coming and going in the room kept") << lines << false << words(40) << false;
    // More words than are kept laid out: those not in use are let go, those in use stay.
    QStringList many;
    for (int count = 1; count <= 1300; ++count)
        many.append(QStringLiteral("Zug %1 von 7").arg(count));
    QTest::newRow("more words than are kept") << many << false << QString() << false;
}

void TWrappedLabelTest::onScreenAsAWholePaint()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, dark);
    QFETCH(QString, room);
    QFETCH(bool, italic);
    TShown shown(30, u';');
    QFont font = shown.label->font();
    font.setItalic(italic);
    shown.label->setFont(font);
    shown.label->setRoom(room);
    if (dark) {
        QPalette palette = shown.window.palette();
        palette.setColor(QPalette::Window, QColor(0x20, 0x20, 0x28));
        palette.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
        shown.window.setPalette(palette);
    }
    QVERIFY(shown.show(texts.first()));
    QTest::qWait(20);
    for (const QString& text : texts) {
        shown.label->setText(text);
        QCoreApplication::processEvents();
        shown.paint();
        QVERIFY2(onScreenAsWhole(shown.label), qPrintable(text));
    }
}

// Drawn piece by piece at the sum of the advances before them, the glyphs of a long number stand
// where the whole line's glyphs would, to within a pixel, in the faces the program draws with.
void TWrappedLabelTest::piecesWhereTheWholeWordIs_data()
{
    QTest::addColumn<QString>("family");  // the application's where empty
    QTest::addColumn<int>("pixels");
    QTest::newRow("the application's face") << QString() << 0;
    QTest::newRow("Liberation Sans, 11 pixels") << QStringLiteral("Liberation Sans") << 11;
    QTest::newRow("Liberation Sans, 13 pixels") << QStringLiteral("Liberation Sans") << 13;
    QTest::newRow("DejaVu Sans, 12 pixels") << QStringLiteral("DejaVu Sans") << 12;
    QTest::newRow("Liberation Serif, 13 pixels") << QStringLiteral("Liberation Serif") << 13;
}

void TWrappedLabelTest::piecesWhereTheWholeWordIs()
{
    QFETCH(QString, family);
    QFETCH(int, pixels);
    const QString text = QStringLiteral("Zug 633.825.300.114.114.700.748.351.602.689 von 1.267.650.600.228,5");
    QWidget window;
    TWrappedLabel label(&window);
    QFont font = label.font();
    if (!family.isEmpty()) {
        font.setFamily(family);
        font.setPixelSize(pixels);
    }
    label.setFont(font);
    label.setText(text);
    const int width = int(std::ceil(QFontMetricsF(label.font()).horizontalAdvance(text))) + 10;
    label.resize(width, label.heightForWidth(width));
    const QImage pieces = label.grab().toImage();
    QCOMPARE(label.lineCount(), 1);

    QImage whole(pieces.size(), QImage::Format_RGB32);
    whole.setDevicePixelRatio(pieces.devicePixelRatio());
    whole.fill(label.palette().color(QPalette::Window));
    {
        QPainter painter(&whole);
        painter.setFont(label.font());
        painter.setPen(label.palette().color(QPalette::WindowText));
        painter.drawText(QPointF(0, QFontMetricsF(label.font()).ascent()), text);
    }
    const QList<int> piecesStart = glyphStarts(pieces);
    const QList<int> wholeStart = glyphStarts(whole);
    QVERIFY(wholeStart.size() > text.size() / 2);
    const int slack = int(std::ceil(pieces.devicePixelRatio()));
    const auto listed = [](const QList<int>& starts) {
        QStringList all;
        for (int start : starts)
            all.append(QString::number(start));
        return all.join(u' ');
    };
    QVERIFY2(
        near(piecesStart, wholeStart, slack) && near(wholeStart, piecesStart, slack),
        qPrintable(
            QStringLiteral("glyphs begin at %1 in pieces, at %2 whole").arg(listed(piecesStart), listed(wholeStart))));
}

// Room for the lines a text can take holds the label's height while shorter texts are shown; a
// longer one makes more room, kept until the room is given again; the lines stand at its top.
void TWrappedLabelTest::roomHoldsTheHeight()
{
    TShown shown(30);
    QVERIFY(shown.show(words(3)));
    const int oneLine = shown.label->height();
    shown.label->setRoom(words(20));
    QCoreApplication::processEvents();
    const int room = shown.label->height();
    QVERIFY(room > 2 * oneLine);
    QCOMPARE(shown.label->heightForWidth(shown.label->width()), room);

    for (const QString& text : {words(1), words(12), words(20), QStringLiteral("a")}) {
        shown.label->setText(text);
        QCoreApplication::processEvents();
        QVERIFY2(shown.label->height() == room, qPrintable(text));
    }
    const QImage picture = shown.label->grab().toImage();
    QVERIFY2(!glyphStarts(picture.copy(0, 0, picture.width(), oneLine * picture.devicePixelRatio())).isEmpty(),
             "the line at the top");

    shown.label->setText(words(40));
    QCoreApplication::processEvents();
    const int more = shown.label->height();
    QVERIFY(more > room);
    shown.label->setText(words(3));
    QCoreApplication::processEvents();
    QCOMPARE(shown.label->height(), more);

    shown.label->setRoom(words(4));
    QCoreApplication::processEvents();
    QCOMPARE(shown.label->height(), oneLine);
}

QTEST_MAIN(TWrappedLabelTest)
#include "TWrappedLabelTest.moc"
