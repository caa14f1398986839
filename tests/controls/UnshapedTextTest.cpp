#include "UnshapedText.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

// Text laid out unshaped: where the font draws some characters alike so, and that texts of them
// then look the same, at whole and fractional pixel ratios.
class UnshapedTextTest : public QObject {
    Q_OBJECT
private slots:
    void alikeWhereTheFontKernsNothing_data();
    void alikeWhereTheFontKernsNothing();
    void looksTheSame_data();
    void looksTheSame();
    void shapingChangedAlone();
};

namespace {

// The text drawn in that font at that pixel ratio.
QImage drawn(const QString& text, const QFont& font, qreal ratio)
{
    QImage image(QSize(420, 30) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(QPointF(3.25, 20), text);
    painter.end();
    return image;
}

}  // namespace

void UnshapedTextTest::alikeWhereTheFontKernsNothing_data()
{
    QTest::addColumn<QString>("characters");
    QTest::newRow("digits and dots") << "0123456789.";
    // Most fonts kern these (not every font Wine has).
    QTest::newRow("letters that kern") << "AVTo";
    QTest::newRow("digits and letters that kern") << "0123456789.AV";
}

// Alike exactly where each pair of the characters is drawn with the same pixels both ways, at 4x,
// where a kerning shows.
void UnshapedTextTest::alikeWhereTheFontKernsNothing()
{
    QFETCH(QString, characters);
    const QFont font = QApplication::font();
    bool pixelsAlike = true;
    for (QChar first : characters) {
        for (QChar second : characters) {
            const QString pair = QString(first) + second;
            pixelsAlike = pixelsAlike && drawn(pair, withShaping(font, false), 4) == drawn(pair, font, 4);
        }
    }
    QCOMPARE(drawnAlikeUnshaped(font, characters), pixelsAlike);
}

void UnshapedTextTest::looksTheSame_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("ratio");
    for (qreal ratio : {1.0, 1.5, 1.75, 2.0}) {
        QTest::addRow("30 digits grouped at %gx", ratio) << "633.825.300.114.114.700.748.351.602.689" << ratio;
        QTest::addRow("31 digits grouped at %gx", ratio) << "1.267.650.600.228.229.401.496.703.205.375" << ratio;
        QTest::addRow("every digit after every other at %gx", ratio)
            << "0012233445566778899.0.1.2.3.4.5.6.7.8.9.9876543210.02468.13579.97531" << ratio;
    }
}

void UnshapedTextTest::looksTheSame()
{
    QFETCH(QString, text);
    QFETCH(qreal, ratio);
    const QFont font = QApplication::font();
    QVERIFY(drawnAlikeUnshaped(font, u"0123456789."));
    QCOMPARE(drawn(text, withShaping(font, false), ratio), drawn(text, font, ratio));
}

// The font is the same but for its shaping, both ways, whatever else its strategy says.
void UnshapedTextTest::shapingChangedAlone()
{
    QFont font = QApplication::font();
    font.setStyleStrategy(QFont::PreferAntialias);
    const QFont unshaped = withShaping(font, false);
    QCOMPARE(unshaped.styleStrategy(), QFont::PreferAntialias | QFont::PreferNoShaping);
    QCOMPARE(withShaping(unshaped, true), font);
    QCOMPARE(withShaping(font, true), font);
}

QTEST_MAIN(UnshapedTextTest)
#include "UnshapedTextTest.moc"
