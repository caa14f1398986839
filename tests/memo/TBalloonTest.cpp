#include "MarkupPicture.h"
#include "MemoTestSupport.h"

#include <QPainter>
#include <QScreen>
#include <QTest>

// The box's notes at the caret: the user's text in them as typed, a long one wrapped beside the
// caret, and gone with the user's next key or click.
class TBalloonTest : public TMemoFixture {
    Q_OBJECT
private slots:
    void searchTextIsShownAsTyped();
    void longNoteWrapsBesideTheCaret();
    void keysAndClicksDismiss_data();
    void keysAndClicksDismiss();
    void pictureShownWhole_data();
    void pictureShownWhole();

private:
    TBalloon* refuseCopy();
};

// A search with markup for a picture that exists, with the find dialog closed: the not-found
// note quotes it, and no picture is drawn.
void TBalloonTest::searchTextIsShownAsTyped()
{
    const TMarkupPicture picture;
    memo_->setPlainText(QStringLiteral("Turm\n"));
    const QString text = QStringLiteral("<b>fett</b> &amp; <img src=p.png>");
    QVERIFY(!memo_->reach().find(TFindQuery{text}));
    QCOMPARE(balloonText(*memo_), QStringLiteral("„%1“ wurde nicht gefunden.").arg(text));
    QVERIFY(!TMarkupPicture::drawnIn(memo_->balloon()->grab().toImage()));
}

// Refuses a copy of a long text over a bound of ten bytes: the box's longest note.
TBalloon* TBalloonTest::refuseCopy()
{
    memo_ = std::make_unique<TMemo>(TMemoCapacity{10, TMemoPieces::kDefaultLength});
    memo_->move(40, 40);
    showFocused(*memo_);
    memo_->setPlainText(QStringLiteral("eine Zeile, die länger ist als zehn Bytes\n"));
    memo_->setSelection({0, 0}, {0, 5});
    QTest::keySequence(memo_.get(), QKeySequence(QStringLiteral("Shift+End")));
    QTest::keySequence(memo_.get(), QKeySequence::Copy);
    return memo_->balloon();
}

// In lines of a readable length, the first beside the caret: just below it, from its left.
void TBalloonTest::longNoteWrapsBesideTheCaret()
{
    const TBalloon* balloon = refuseCopy();
    QVERIFY(balloon && balloon->isVisible());
    QVERIFY(balloon->text().startsWith(QStringLiteral("Die Auswahl ist zu groß zum Kopieren")));
    const QRect screen = balloon->screen()->availableGeometry();
    QVERIFY2(balloon->width() <= screen.width() / 2, qPrintable(QString::number(balloon->width())));
    QVERIFY(balloon->height() >= 2 * balloon->fontMetrics().lineSpacing());
    QVERIFY(screen.contains(balloon->geometry()));
    const QRect caret = memo_->view().caretRect().translated(memo_->viewport()->mapToGlobal(QPoint()));
    QCOMPARE(balloon->pos(), QPoint(caret.left(), caret.bottom() + 1));
}

void TBalloonTest::keysAndClicksDismiss_data()
{
    QTest::addColumn<int>("key");  // none: a click into the box
    QTest::addColumn<bool>("shown");
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << true;
    QTest::newRow("Ctrl alone") << int(Qt::Key_Control) << true;
    QTest::newRow("a letter") << int(Qt::Key_X) << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    QTest::newRow("an arrow") << int(Qt::Key_Left) << false;
    QTest::newRow("a click") << 0 << false;
}

void TBalloonTest::keysAndClicksDismiss()
{
    QFETCH(int, key);
    QFETCH(bool, shown);
    const TBalloon* balloon = refuseCopy();
    QVERIFY(balloon && balloon->isVisible());
    if (key == 0)
        QTest::mouseClick(memo_->viewport(), Qt::LeftButton);
    else
        QTest::keyClick(memo_.get(), Qt::Key(key));
    QCOMPARE(balloon->isVisible(), shown);
}

namespace {

const QColor kPicture(0xC0, 0x10, 0x10);
const QColor kRightEdge(0x10, 0xC0, 0x10);

// A note whose picture is so many pixels wide, its right quarter in a colour of its own.
class TWidePicture : public TMemoLineProvider {
public:
    explicit TWidePicture(int width) : width_(width) {}

    std::optional<TNote> noteOn(TCount, qreal devicePixelRatio) const override
    {
        QImage picture(QSize(width_, 80) * devicePixelRatio, QImage::Format_RGB32);
        picture.setDevicePixelRatio(devicePixelRatio);
        picture.fill(kPicture);
        QPainter(&picture).fillRect(QRectF(width_ * 0.75, 0, width_ * 0.25 + 1, 80), kRightEdge);
        return TNote{QStringLiteral("Ein Bild"), picture};
    }

private:
    int width_;
};

// The columns of an image in which a colour shows, as device-independent pixels.
int columnsWith(const QImage& image, const QColor& colour)
{
    int columns = 0;
    for (int x = 0; x < image.width(); ++x) {
        bool found = false;
        for (int y = 0; y < image.height() && !found; ++y)
            found = image.pixelColor(x, y) == colour;
        columns += found;
    }
    return int(columns / image.devicePixelRatio());
}

}  // namespace

void TBalloonTest::pictureShownWhole_data()
{
    QTest::addColumn<double>("share");  // of the screen's width
    QTest::newRow("narrow") << 0.2;
    QTest::newRow("wider than half the screen") << 0.7;
    QTest::newRow("wider than the screen") << 1.5;
}

// A picture in a note is never cut: as wide as it is where the screen has room, else as wide as
// the screen, smaller in proportion; its right edge always shows, within the screen.
void TBalloonTest::pictureShownWhole()
{
    QFETCH(double, share);
    const QRect screen = memo_->screen()->availableGeometry();
    const int width = int(screen.width() * share);
    memo_->setPlainText(QStringLiteral("eins\nzwei\n"));
    memo_->setLineProvider(std::make_unique<TWidePicture>(width));
    memo_->reach().showCaretLine();
    TBalloon* balloon = memo_->balloon();
    QVERIFY(balloon && balloon->isVisible());
    // The offscreen platform frames even a tooltip's window: its size, not its frame, is the balloon's.
    QVERIFY(balloon->width() <= screen.width());
    const QImage shot = balloon->grab().toImage();
    const int shown = columnsWith(shot, kPicture) + columnsWith(shot, kRightEdge);
    const int room = std::min(width, screen.width() - 2 * balloon->margin() - 2 * balloon->indent());
    QVERIFY2(shown >= room - 4 && shown <= width + 1, qPrintable(QStringLiteral("%1 of %2").arg(shown).arg(width)));
    QVERIFY(std::abs(columnsWith(shot, kRightEdge) - shown / 4) <= 2);
}

QTEST_MAIN(TBalloonTest)
#include "TBalloonTest.moc"
