#include "MarkupPicture.h"
#include "MemoTestSupport.h"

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

private:
    TBalloon* refuseCopy();
};

// A search with markup for a picture that exists, with the find dialog closed: the not-found
// note quotes it, and no picture is drawn.
void TBalloonTest::searchTextIsShownAsTyped()
{
    const TMarkupPicture picture;
    memo_->control().setPlainText(QStringLiteral("Turm\n"));
    const QString text = QStringLiteral("<b>fett</b> &amp; <img src=p.png>");
    QVERIFY(!memo_->control().reach().find(TFindQuery{text}));
    QCOMPARE(balloonText(*memo_), QStringLiteral("„%1“ wurde nicht gefunden.").arg(text));
    QVERIFY(!TMarkupPicture::drawnIn(memo_->control().balloon()->grab().toImage()));
}

// Refuses a copy of a long text over a bound of ten bytes: the box's longest note.
TBalloon* TBalloonTest::refuseCopy()
{
    memo_ = std::make_unique<TMemo>(TMemoCapacity{10, TMemoPieces::kDefaultLength});
    memo_->move(40, 40);
    showFocused(*memo_);
    memo_->control().setPlainText(QStringLiteral("eine Zeile, die länger ist als zehn Bytes\n"));
    memo_->setSelection({0, 0}, {0, 5});
    QTest::keySequence(memo_.get(), QKeySequence(QStringLiteral("Shift+End")));
    QTest::keySequence(memo_.get(), QKeySequence::Copy);
    return memo_->control().balloon();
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
    const QRect caret = memo_->control().view().caretRect().translated(memo_->viewport()->mapToGlobal(QPoint()));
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

QTEST_MAIN(TBalloonTest)
#include "TBalloonTest.moc"
