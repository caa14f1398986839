/*
 * Checks contrastRatio, readableOn and withVisibleSelection against tables of colours. Qt Test
 * runs each slot once per row of the slot with the same name plus _data. The second and third
 * tests measure their results with contrastRatio itself, so they mean little unless the first one
 * passes.
 */
#include "ReadableColour.h"

#include <QTest>

// WCAG 2 contrast, and the shade of a text colour that reads on any ground.
class ReadableColourTest : public QObject {
    Q_OBJECT

private slots:
    void contrastAsWcagGivesIt_data();
    void contrastAsWcagGivesIt();
    void shadeReadsOnAnyGround_data();
    void shadeReadsOnAnyGround();
    void selectionSeenInEitherWindow_data();
    void selectionSeenInEitherWindow();
};

void ReadableColourTest::contrastAsWcagGivesIt_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    // WCAG divides the lighter luminance plus 0.05 by the darker plus 0.05: 1.05 / 0.05 = 21.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    // The order of the arguments must not matter, as the lighter colour goes on top of the
    // division.
    QTest::newRow("either way round") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("same colour") << QColor(0x80, 0x40, 0x20) << QColor(0x80, 0x40, 0x20) << 1.0;
    // Pure blue has a luminance of 0.0722, so white gives 1.05 / 0.1222 = 8.59 and black, below,
    // 0.1222 / 0.05 = 2.44.
    QTest::newRow("blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
    QTest::newRow("blue on black") << QColor(Qt::blue) << QColor(Qt::black) << 2.44;
    QTest::newRow("blue on a dark grey") << QColor(Qt::blue) << QColor(0x24, 0x24, 0x24) << 1.80;
    QTest::newRow("grey #767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
}

void ReadableColourTest::contrastAsWcagGivesIt()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    // The table rounds to two decimals (2.444 stands as 2.44), so an exact comparison would fail.
    QVERIFY2(qAbs(contrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(contrastRatio(a, b))));
}

void ReadableColourTest::shadeReadsOnAnyGround_data()
{
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<bool>("unchanged");
    QTest::newRow("white, the Windows window colour") << QColor(Qt::white) << true;
    QTest::newRow("a light grey") << QColor(0xf0, 0xf0, 0xf0) << true;
    // Pure blue reaches about 4.33:1 here, just short of 4.5:1, which pins the point where the
    // shade must start to change.
    QTest::newRow("a grey a shade too dark for pure blue") << QColor(0xb8, 0xb8, 0xb8) << false;
    QTest::newRow("middle grey") << QColor(0x80, 0x80, 0x80) << false;
    QTest::newRow("a dark scheme's grey") << QColor(0x5c, 0x5c, 0x5c) << false;
    QTest::newRow("a dark theme's field") << QColor(0x24, 0x24, 0x24) << false;
    QTest::newRow("black") << QColor(Qt::black) << false;
    QTest::newRow("dark blue") << QColor(0x00, 0x00, 0x60) << false;
    // Text and ground are the same colour, 1:1, so the shade has to move away from its own
    // starting point.
    QTest::newRow("pure blue itself") << QColor(Qt::blue) << false;
}

// Whatever the ground, the digits reach 4.5:1; where pure blue does, it stays; the shade is
// a blue, mixed with as little white or black as reaches it.
void ReadableColourTest::shadeReadsOnAnyGround()
{
    QFETCH(QColor, ground);
    QFETCH(bool, unchanged);
    const QColor blue(Qt::blue);
    const QColor shade = readableOn(blue, ground);
    QVERIFY2(contrastRatio(shade, ground) >= kReadableContrast, qPrintable(shade.name()));
    // Compared in both directions: a needless change on a light ground fails just as a missing one
    // on a dark ground does.
    QCOMPARE(shade == blue, unchanged);
    // Mixing blue with white raises red and green equally, and mixing it with black leaves both at
    // 0; unequal values would mean a shift in hue.
    QCOMPARE(shade.red(), shade.green());
    QVERIFY(shade.blue() >= shade.red());
    // A red above 0 means the shade was lightened, so the step back takes 3 from red and green:
    // #8080ff becomes #7d7dff. A darkened shade has red 0 and gets 3 more blue instead.
    if (!unchanged) {
        // A few steps nearer to pure blue no longer reads.
        const QColor nearer = shade.red() > 0 ? QColor(shade.red() - 3, shade.green() - 3, 255)
                                              : QColor(0, 0, shade.blue() + 3);
        QVERIFY2(contrastRatio(nearer, ground) < kReadableContrast, qPrintable(shade.name()));
    }
}

void ReadableColourTest::selectionSeenInEitherWindow_data()
{
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<QColor>("highlight");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<bool>("unchanged");
    // The highlight is only about 1.14:1 against white, far below the 3:1 asked for.
    QTest::newRow("Wine's inactive grey on white")
        << QColor(Qt::white) << QColor(0xf0, 0xf0, 0xf0) << QColor(Qt::black) << false;
    QTest::newRow("a pale blue on white")
        << QColor(Qt::white) << QColor(0xcc, 0xe8, 0xff) << QColor(Qt::black) << false;
    QTest::newRow("a dark theme's grey, white text")
        << QColor(0x24, 0x24, 0x24) << QColor(0x3a, 0x3a, 0x3a) << QColor(Qt::white) << false;
    QTest::newRow("Windows' blue, white text")
        << QColor(Qt::white) << QColor(0x00, 0x78, 0xd7) << QColor(Qt::white) << true;
    // White text on this blue is about 3.7:1, yet it stays, because the highlight itself already
    // stands out from the ground.
    QTest::newRow("Fusion's blue, white text")
        << QColor(Qt::white) << QColor(0x30, 0x8c, 0xc6) << QColor(Qt::white) << true;
}

// The highlight stands 3:1 on its ground in the active and the inactive window, and its text,
// where it had to change, reads on it; colours that stand out already are kept as they are.
void ReadableColourTest::selectionSeenInEitherWindow()
{
    QFETCH(QColor, ground);
    QFETCH(QColor, highlight);
    QFETCH(QColor, text);
    QFETCH(bool, unchanged);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        // A fresh palette for each group, so that colours set for the active one can't help the
        // inactive one pass.
        QPalette palette;
        palette.setColor(QPalette::Base, ground);
        palette.setColor(group, QPalette::Highlight, highlight);
        palette.setColor(group, QPalette::HighlightedText, text);
        // A new palette's current group is Active; setting another one lets the last check notice
        // if the function resets it.
        palette.setCurrentColorGroup(QPalette::Inactive);
        const QPalette seen = withVisibleSelection(palette);
        const QColor shownHighlight = seen.color(group, QPalette::Highlight);
        const QColor shownText = seen.color(group, QPalette::HighlightedText);
        QVERIFY2(contrastRatio(shownHighlight, ground) >= kMarkContrast, qPrintable(shownHighlight.name()));
        QCOMPARE(shownHighlight == highlight && shownText == text, unchanged);
        // Kept colours are exempt, since text the function left alone may lie below the readable
        // contrast, as in the Fusion row.
        if (!unchanged)
            QVERIFY2(contrastRatio(shownText, shownHighlight) >= kReadableContrast, qPrintable(shownText.name()));
        QCOMPARE(seen.currentColorGroup(), QPalette::Inactive);
    }
}

// Colours and palettes need no application object, so the test runs without one.
QTEST_APPLESS_MAIN(ReadableColourTest)
#include "ReadableColourTest.moc"
