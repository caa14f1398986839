#include "MemoTestSupport.h"
#include "ReadableColour.h"
#include "TFindDialog.h"

#include <QFontMetrics>
#include <QImage>

#include <map>

// What the box shows: wrapping at its width, the view after a run and after moves, the painted
// pixels, and the line count as the run reads it after the user has typed.
class TMemoViewTest : public TMemoFixture {
    Q_OBJECT
private slots:
    void countAfterEditing_data();
    void countAfterEditing();
    void wrapsAtTheWidth();
    void longWordBreaksAnywhere();
    void lineOfManyPieces();
    void viewAfterRun();
    void ctrlEndInHugeList();
    void viewFollowsCaret();
    void paintsTextOnlyWhereLinesAre();
    void caretBlinksWhileFocused();
    void selectionInHighlightColours();
    void selectionHiddenWithoutFocus();
    void matchSeenWhileTheDialogHasTheFocus();

private:
    int rowHeight() const { return QFontMetrics(memo_->font()).height(); }
    // Pixels other than the background in the image rows [top, bottom).
    int ink(const QImage& image, int top, int bottom) const
    {
        const QColor base = memo_->palette().color(QPalette::Base);
        int pixels = 0;
        for (int y = top; y < bottom && y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                pixels += image.pixelColor(x, y) != base;
        return pixels;
    }
    // Pixels in the highlight colour in the text row `row`.
    int highlighted(const QImage& image, int row) const
    {
        const QColor highlight = memo_->palette().color(QPalette::Highlight);
        int pixels = 0;
        for (int y = 2 + row * rowHeight(); y < 2 + (row + 1) * rowHeight(); ++y)
            for (int x = 0; x < image.width(); ++x)
                pixels += image.pixelColor(x, y) == highlight;
        return pixels;
    }
    // Ends of every row of line 0, found with End and Down from its start.
    QList<TMemoPos> rowEnds();

};

void TMemoViewTest::countAfterEditing_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("count");

    QTest::newRow("as listed") << "" << 7;
    QTest::newRow("typing on the empty last line adds one") << "Ctrl+End :x" << 8;
    QTest::newRow("typing inside a line adds none") << "Down Right :x" << 7;
    QTest::newRow("enter inside a line adds one") << "Down Right Return" << 8;
    QTest::newRow("enter at the end adds one") << "Ctrl+End Return" << 8;
    QTest::newRow("backspace of the last break") << "Ctrl+End Backspace" << 7;
    QTest::newRow("deleting a listed line") << "Shift+Down Del" << 6;
    QTest::newRow("deleting everything") << "Ctrl+A Del" << 0;
    QTest::newRow("typing after deleting everything") << "Ctrl+A Del :x" << 1;
}

void TMemoViewTest::countAfterEditing()
{
    QFETCH(QString, script);
    QFETCH(int, count);
    memo_->clear();
    listMoves(*memo_, 3);
    play(memo_.get(), script);
    QCOMPARE(memo_->model().lineCount(), TCount(count));
}

QList<TMemoPos> TMemoViewTest::rowEnds()
{
    QList<TMemoPos> ends;
    QTest::keySequence(memo_.get(), QKeySequence("Ctrl+Home"));
    for (;;) {
        QTest::keyClick(memo_.get(), Qt::Key_End);
        if (memo_->model().caret().line != 0)
            break;
        ends.append(memo_->model().caret());
        if (ends.size() > 1 && ends.back() == ends[ends.size() - 2])
            break;
        QTest::keyClick(memo_.get(), Qt::Key_Down);
    }
    return ends;
}

// A sentence wider than the box wraps at blanks: each row ends at a word, within the width, and
// Up and Down move by rows inside the one line.
void TMemoViewTest::wrapsAtTheWidth()
{
    const QString sentence = QStringLiteral("Es wurden viele Scheiben von einem Turm auf einen "
                                            "anderen transportiert, immer eine nach der anderen, "
                                            "und keine je auf eine kleinere.");
    memo_->setPlainText(sentence + "\nnext");
    const QList<TMemoPos> ends = rowEnds();
    QVERIFY2(ends.size() >= 3, qPrintable(QString::number(ends.size())));
    for (qsizetype i = 0; i + 1 < ends.size(); ++i)
        QCOMPARE(sentence.at(ends[i].column), u' ');
    QCOMPARE(ends.back().column, sentence.size());
    memo_->setSelection({}, ends[1]);
    QVERIFY(memo_->view().caretRect().right() < memo_->viewport()->width());
    QCOMPARE(memo_->view().caretRect().top(), memo_->view().caretRect().height() + 2);

    memo_->resize(memo_->width() * 3, memo_->height());
    QVERIFY(rowEnds().size() < ends.size());
}

void TMemoViewTest::longWordBreaksAnywhere()
{
    memo_->setPlainText(QString(300, u'W'));
    const QList<TMemoPos> ends = rowEnds();
    QVERIFY(ends.size() > 2);
    for (const TMemoPos& end : ends) {
        memo_->setSelection(end, end);
        QVERIFY(memo_->view().caretRect().right() <= memo_->viewport()->width());
    }
}

// A line far longer than a piece reads, moves, edits and paints like any other; pieces of 64
// units make it a short line.
void TMemoViewTest::lineOfManyPieces()
{
    constexpr int kPiece = 64;
    memo_ = std::make_unique<TMemo>(TMemoCapacity{TMemoCapacity().copyBytes, kPiece});
    showFocused(*memo_);
    const QString line = QString("wort ").repeated(20 * kPiece / 5);
    memo_->setPlainText(line + "\nnext");
    QTest::keySequence(memo_.get(), QKeySequence("End"));
    int column = 0;
    for (int page = 0; memo_->model().caret().line == 0 && page < 1000; ++page) {
        QVERIFY(memo_->model().caret().column >= column);
        QVERIFY(!memo_->view().caretRect().isEmpty());
        column = memo_->model().caret().column;
        QTest::keyClick(memo_.get(), Qt::Key_PageDown);
    }
    QCOMPARE(memo_->model().caret().line, TCount(1));
    QTest::keySequence(memo_.get(), QKeySequence("Up"));
    QTest::keySequence(memo_.get(), QKeySequence("End"));
    QCOMPARE(memo_->model().caret(), (TMemoPos{0, int(line.size())}));
    typeText(memo_.get(), "x");
    play(memo_.get(), "Ctrl+A Ctrl+C");
    QCOMPARE(memo_->model().selectedText(), line + "x\nnext");
    QTest::keySequence(memo_.get(), QKeySequence("Ctrl+Home"));
    for (int i = 0; i < kPiece; ++i)
        QTest::keyClick(memo_.get(), Qt::Key_Right);
    QCOMPARE(memo_->model().caret(), (TMemoPos{0, kPiece}));
    QTest::keyClick(memo_.get(), Qt::Key_Backspace);
    QCOMPARE(memo_->model().plainText()->size(), line.size() + 5);

    // Rows on both sides of a piece boundary show text: no gap, no overlap.
    memo_->clearFocus();
    const QImage image = memo_->viewport()->grab().toImage();
    for (int row = 0; row < memo_->view().visibleRows() - 1; ++row)
        QVERIFY2(ink(image, 2 + row * rowHeight(), 2 + (row + 1) * rowHeight()) > 50,
                 qPrintable(QString::number(row)));
}

void TMemoViewTest::viewAfterRun()
{
    memo_->setPlainText(QString("x\n").repeated(100));
    QTest::keySequence(memo_.get(), QKeySequence("Ctrl+End"));
    QVERIFY(memo_->view().topRow().line > 0);
    memo_->clear();
    listMoves(*memo_, 100);
    QCOMPARE(memo_->view().topRow(), TMemoRow());
    QCOMPARE(toDecimal(memo_->model().lineCount()), "1267650600228229401496703205375");
}

// The end of a 2^100-line list is one key away, and the view shows its last lines.
void TMemoViewTest::ctrlEndInHugeList()
{
    listMoves(*memo_, 100);
    QTest::keySequence(memo_.get(), QKeySequence("Ctrl+End"));
    const TCount last = memo_->model().document().size() - 1;
    QCOMPARE(memo_->model().caret(), (TMemoPos{last, 0}));
    const QRect caret = memo_->view().caretRect();
    QVERIFY(!caret.isEmpty());
    QVERIFY(caret.bottom() < memo_->viewport()->height());
    QCOMPARE(memo_->view().topRow().line, last + 1 - TCount((memo_->viewport()->height() - 2) / rowHeight()));
    QTest::keyClick(memo_.get(), Qt::Key_Up);
    QVERIFY(!memo_->model().hasSelection());
    QTest::keySequence(memo_.get(), QKeySequence("Shift+End"));
    QCOMPARE(memo_->model().selectedText().value(), QString::fromStdString(std::string(memo_->model().document().at(last - 1))));
}

void TMemoViewTest::viewFollowsCaret()
{
    memo_->setPlainText(QString("x\n").repeated(100));
    const int rows = memo_->view().visibleRows();
    for (int i = 0; i < rows + 5; ++i)
        QTest::keyClick(memo_.get(), Qt::Key_Down);
    QVERIFY(memo_->view().topRow().line > 0);
    QVERIFY(memo_->view().caretRect().bottom() < memo_->viewport()->height());
    QTest::keyClick(memo_.get(), Qt::Key_PageUp);
    QVERIFY(!memo_->view().caretRect().isEmpty());
    QTest::keySequence(memo_.get(), QKeySequence("Ctrl+Home"));
    QCOMPARE(memo_->view().topRow(), TMemoRow());
}

// Text pixels in each line's row, none below the last one.
void TMemoViewTest::paintsTextOnlyWhereLinesAre()
{
    memo_->clear();
    listMoves(*memo_, 2);
    memo_->clearFocus();
    const QImage image = memo_->viewport()->grab().toImage();
    const auto inkInRows = [&](int top, int bottom) { return ink(image, top, bottom); };
    const int h = rowHeight();
    for (int row = 0; row < 3; ++row)
        QVERIFY2(inkInRows(2 + row * h, 2 + (row + 1) * h) > 50, qPrintable(QString::number(row)));
    QCOMPARE(inkInRows(2 + 3 * h, image.height()), 0);
}

void TMemoViewTest::caretBlinksWhileFocused()
{
    setMarked(*memo_, "ab  |");
    QVERIFY(memo_->hasFocus());
    const QRect caret = memo_->view().caretRect().adjusted(-1, 0, 1, 0);
    const auto caretInk = [&] { return ink(memo_->viewport()->grab().toImage().copy(caret), 0, caret.height()); };
    QVERIFY(caretInk() > 0);
    QTRY_VERIFY_WITH_TIMEOUT(caretInk() == 0, 3000);
    QTRY_VERIFY_WITH_TIMEOUT(caretInk() > 0, 3000);
    memo_->clearFocus();
    QCOMPARE(caretInk(), 0);
}

// The selected text of the first line on the highlight colour; the second line untouched.
void TMemoViewTest::selectionInHighlightColours()
{
    setMarked(*memo_, "^eins zwei|\ndrei");
    const QImage image = memo_->viewport()->grab().toImage();
    QVERIFY(highlighted(image, 0) > 10 * rowHeight());
    QCOMPARE(highlighted(image, 1), 0);
    QVERIFY(ink(image, 2 + rowHeight(), 2 + 2 * rowHeight()) > 0);
}

// As a Windows memo: while another control has the focus the selection is hidden, and it shows
// again on return; the box's own menu doesn't hide it.
void TMemoViewTest::selectionHiddenWithoutFocus()
{
    TBoxAndField box;
    QVERIFY(QTest::qWaitForWindowActive(&box.window));
    TMemo* memo = box.memo;
    QLineEdit* other = box.field;
    setMarked(*memo, "^eins zwei|\ndrei");
    const auto shown = [&] { return highlighted(memo->viewport()->grab().toImage(), 0) > 10 * rowHeight(); };
    QVERIFY(shown());
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QVERIFY(!shown());
    memo->setFocus();
    QTRY_VERIFY(memo->hasFocus());
    QVERIFY(shown());
    QTest::keySequence(memo, QKeySequence("Shift+F10"));
    QTRY_VERIFY(QApplication::activePopupWidget());
    QVERIFY(shown());
    QApplication::activePopupWidget()->close();
}

// The match the find dialog selects shows while the dialog has the focus, the box's window then
// inactive: on its ground at least 3:1, also where the style's inactive highlight is Wine's grey
// next to white.
void TMemoViewTest::matchSeenWhileTheDialogHasTheFocus()
{
    TBoxAndField box;
    QVERIFY(QTest::qWaitForWindowActive(&box.window));
    TMemo* memo = box.memo;
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    memo->setPalette(palette);
    setMarked(*memo, "|eins zwei\ndrei");
    QTest::keyClick(memo, Qt::Key_F, Qt::ControlModifier);
    TFindDialog* dialog = memo->reach().findDialog();
    QVERIFY(dialog);
    QTRY_COMPARE(QApplication::activeWindow(), dialog);
    QVERIFY(memo->reach().find(TFindQuery{QStringLiteral("eins zwei")}));
    QCOMPARE(marked(*memo), QStringLiteral("^eins zwei|\ndrei"));
    // The selection's ground: the colour of most pixels in the selected row that the next row lacks.
    const QImage image = memo->viewport()->grab().toImage();
    const auto colours = [&](int row) {
        std::map<QRgb, int> counts;
        for (int y = 2 + row * rowHeight(); y < 2 + (row + 1) * rowHeight(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ++counts[image.pixel(x, y)];
        return counts;
    };
    const std::map<QRgb, int> selected = colours(0), next = colours(1);
    QRgb ground = 0;
    int most = 0;
    for (const auto& [colour, count] : selected)
        if (!next.count(colour) && count > most)
            std::tie(ground, most) = std::tie(colour, count);
    QVERIFY2(most > 10 * rowHeight(), qPrintable(QString::number(most)));
    const double contrast = contrastRatio(QColor(ground), Qt::white);
    QVERIFY2(contrast >= 3.0, qPrintable(QStringLiteral("%1 at %2:1").arg(QColor(ground).name()).arg(contrast)));
}

QTEST_MAIN(TMemoViewTest)
#include "TMemoViewTest.moc"
