/*
 * Checks a find dialog from outside: the tests type, click and press mnemonics, then read the
 * signals it sends and the message it shows. A search leaves the dialog as a TFindQuery in
 * findNext or countAll; the outcome comes back through showNotFound or showCount, which the tests
 * connect to those signals, so the message stands once the emission is over. Return and direct
 * clicks act at once, but Alt mnemonics act later and have to be waited for. Options, text and
 * connections would carry over from one case to the next, so each case gets a dialog of its own.
 */
#include "TFindDialog.h"

#include "MarkupPicture.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Lets a count be a column of a data table: addColumn and QFETCH carry their values by meta type.
Q_DECLARE_METATYPE(TCount)

// The dialog shown and driven by keys and clicks; a spy stands in for the box that searches.
class TFindDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void looksLikeNotepads();
    void emptyTextAsksNothing();
    void enterAsksForTheNextMatch();
    void optionsGoIntoTheQuery_data();
    void optionsGoIntoTheQuery();
    void countIsShownInFullDigits_data();
    void countIsShownInFullDigits();
    void notFoundStaysUntilTheQueryChanges();
    void escapeAndCancelClose();
    // The user's text in a message is drawn as typed, and however long, keeps the dialog on the
    // screen; the direction is entered where it stands.
    void searchTextIsShownAsTyped_data();
    void searchTextIsShownAsTyped();
    void longTextKeepsTheDialogOnScreen_data();
    void longTextKeepsTheDialogOnScreen();
    void tabEntersTheCheckedDirection_data();
    void tabEntersTheCheckedDirection();

private:
    QLabel* messageLabel() const;
    void askNotFound(const QString& text);
    // Made anew by init for each test function and each data row, and null again after cleanup.
    std::unique_ptr<TFindDialog> dialog_;
};

void TFindDialogTest::init()
{
    dialog_ = std::make_unique<TFindDialog>();
    dialog_->show();
    dialog_->activateWindow();
    // Focus and mnemonics need an active window; if it does not become active, the failure here
    // keeps the test function from running.
    QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
}

// Destroying the dialog also ends the connections made on it, so no answer wired up by one test
// replies in the next.
void TFindDialogTest::cleanup() { dialog_.reset(); }

// The ampersands matter beyond the looks: they set the Alt keys that later tests press, G for
// case, M for wrap, O for up and Z for counting.
void TFindDialogTest::looksLikeNotepads()
{
    QCOMPARE(dialog_->windowTitle(), QStringLiteral("Suchen"));
    QVERIFY(!dialog_->isModal());
    QCOMPARE(QApplication::focusWidget(), dialog_->field());
    QCOMPARE(dialog_->caseBox()->text(), QStringLiteral("&Groß-/Kleinschreibung beachten"));
    QCOMPARE(dialog_->wrapBox()->text(), QStringLiteral("U&mbruch"));
    QCOMPARE(dialog_->upButton()->text(), QStringLiteral("Nach &oben"));
    QCOMPARE(dialog_->downButton()->text(), QStringLiteral("Nach &unten"));
    QCOMPARE(dialog_->findNextButton()->text(), QStringLiteral("&Weitersuchen"));
    QCOMPARE(dialog_->countButton()->text(), QStringLiteral("Alle &zählen"));
    QCOMPARE(dialog_->cancelButton()->text(), QStringLiteral("Abbrechen"));
    QVERIFY(dialog_->findNextButton()->isDefault());
    // An untouched dialog gives the default query: no text, case ignored, downwards, no wrap. The
    // tables below build on these defaults.
    QCOMPARE(dialog_->query(), TFindQuery{});
}

void TFindDialogTest::emptyTextAsksNothing()
{
    QSignalSpy asked(dialog_.get(), &TFindDialog::findNext);
    QVERIFY(!dialog_->findNextButton()->isEnabled());
    QVERIFY(!dialog_->countButton()->isEnabled());
    // Return would press the default button, but that is disabled while the field is empty; it
    // must not close the dialog instead.
    QTest::keyClick(dialog_->field(), Qt::Key_Return);
    QCOMPARE(asked.count(), 0);
    QVERIFY(dialog_->isVisible());
    QTest::keyClicks(dialog_->field(), QStringLiteral("a"));
    QVERIFY(dialog_->findNextButton()->isEnabled());
    QVERIFY(dialog_->countButton()->isEnabled());
}

// Enter presses "Weitersuchen"; the dialog stays open for the next one.
void TFindDialogTest::enterAsksForTheNextMatch()
{
    QSignalSpy asked(dialog_.get(), &TFindDialog::findNext);
    QTest::keyClicks(dialog_->field(), QStringLiteral("Scheibe 1 "));
    QTest::keyClick(dialog_->field(), Qt::Key_Return);
    // The keypad's Enter is a key code of its own, so it is tried beside Return; together they
    // make the two requests counted below.
    QTest::keyClick(dialog_->field(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(asked.count(), 2);
    // The space at the end is part of the search text and must not be trimmed.
    QCOMPARE(asked.at(0).at(0).value<TFindQuery>(), (TFindQuery{QStringLiteral("Scheibe 1 ")}));
    QVERIFY(dialog_->isVisible());
}

// A row changes one option at most, so a wrong query points to the option that caused it.
void TFindDialogTest::optionsGoIntoTheQuery_data()
{
    QTest::addColumn<int>("key");  // the option's Alt key, none for 0
    QTest::addColumn<bool>("byCount");
    QTest::addColumn<TFindQuery>("query");
    const QString text = QStringLiteral("Turm");
    QTest::newRow("defaults") << 0 << false << TFindQuery{text};
    QTest::newRow("case") << int(Qt::Key_G) << false << TFindQuery{text, Qt::CaseSensitive};
    // The third value is the direction, true for down, and the fourth is the wrap; the default
    // direction is spelled out here just to reach the fourth.
    QTest::newRow("wrap") << int(Qt::Key_M) << false << TFindQuery{text, Qt::CaseInsensitive, true, true};
    QTest::newRow("up") << int(Qt::Key_O) << false << TFindQuery{text, Qt::CaseInsensitive, false};
    QTest::newRow("counted") << int(Qt::Key_G) << true << TFindQuery{text, Qt::CaseSensitive};
}

void TFindDialogTest::optionsGoIntoTheQuery()
{
    QFETCH(int, key);
    QFETCH(bool, byCount);
    QFETCH(TFindQuery, query);
    QSignalSpy found(dialog_.get(), &TFindDialog::findNext);
    QSignalSpy counted(dialog_.get(), &TFindDialog::countAll);
    QTest::keyClicks(dialog_->field(), query.text);
    if (key != 0) {
        // A mnemonic clicks its button animated, a moment later.
        const TFindQuery before = dialog_->query();
        QTest::keyClick(dialog_->field(), Qt::Key(key), Qt::AltModifier);
        // Each of the options changes the query, so one wait serves all the rows. Clicking the
        // button before the change would send the old query.
        QTRY_VERIFY(dialog_->query() != before);
    }
    QTest::mouseClick(byCount ? dialog_->countButton() : dialog_->findNextButton(), Qt::LeftButton);
    QSignalSpy& spy = byCount ? counted : found;
    // Counting both spies together shows that the other button's signal was not sent as well.
    QCOMPARE(found.count() + counted.count(), 1);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<TFindQuery>(), query);
}

// The wording has three cases: 0 gives the not-found message, 1 gives "einmal", and from 2 on the
// number stands in digits, grouped in threes by dots. The last row is the largest value a TCount
// holds.
void TFindDialogTest::countIsShownInFullDigits_data()
{
    QTest::addColumn<TCount>("count");
    QTest::addColumn<QString>("message");
    QTest::newRow("none") << TCount(0) << QStringLiteral("„Scheibe 1 “ wurde nicht gefunden.");
    QTest::newRow("one") << TCount(1) << QStringLiteral("„Scheibe 1 “ kommt einmal vor.");
    QTest::newRow("two") << TCount(2) << QStringLiteral("„Scheibe 1 “ kommt 2-mal vor.");
    // The 1 is made a TCount before the shift, as an int has too few bits for a shift by 99.
    QTest::newRow("2^99") << (TCount(1) << 99)
                          << QStringLiteral("„Scheibe 1 “ kommt 633.825.300.114.114.700.748.351.602.688-mal vor.");
    QTest::newRow("2^128 - 1") << absl::Uint128Max()
                               << QStringLiteral("„Scheibe 1 “ kommt 340.282.366.920.938.463.463.374.607.431.768.211.455-mal vor.");
}

void TFindDialogTest::countIsShownInFullDigits()
{
    QFETCH(TCount, count);
    QFETCH(QString, message);
    QSignalSpy counted(dialog_.get(), &TFindDialog::countAll);
    // Answers with the row's count instead of a real search. The slot runs within the signal's
    // emission, so the message is set by the time the wait below sees the signal.
    connect(dialog_.get(), &TFindDialog::countAll, dialog_.get(), [&] { dialog_->showCount(count); });
    QTest::keyClicks(dialog_->field(), QStringLiteral("Scheibe 1 "));
    QTest::keyClick(dialog_->field(), Qt::Key_Z, Qt::AltModifier);
    QTRY_COMPARE(counted.count(), 1);
    QCOMPARE(dialog_->message(), message);
    QVERIFY(dialog_->isVisible());
}

// An outcome belongs to the query it answered: any change of the query takes it away.
void TFindDialogTest::notFoundStaysUntilTheQueryChanges()
{
    connect(dialog_.get(), &TFindDialog::findNext, dialog_.get(), &TFindDialog::showNotFound);
    const auto ask = [this] {
        QTest::keyClick(dialog_->field(), Qt::Key_Return);
        QCOMPARE(dialog_->message(), QStringLiteral("„xy“ wurde nicht gefunden."));
    };
    dialog_->setSearchText(QStringLiteral("xy"));
    QCOMPARE(dialog_->field()->selectedText(), QStringLiteral("xy"));
    // Asked twice, because repeating an unchanged query must end with the same message.
    ask();
    ask();
    dialog_->caseBox()->click();
    QCOMPARE(dialog_->message(), QString());
    ask();
    dialog_->upButton()->click();
    QCOMPARE(dialog_->message(), QString());
    ask();
    dialog_->wrapBox()->click();
    QCOMPARE(dialog_->message(), QString());
    ask();
    // End drops the selection that setSearchText made, so Backspace takes just the last letter:
    // "xy" becomes "x". With the selection left, the field would be emptied, which is a different
    // case from an edit.
    QTest::keyClick(dialog_->field(), Qt::Key_End);
    QTest::keyClick(dialog_->field(), Qt::Key_Backspace);
    QCOMPARE(dialog_->message(), QString());
}

void TFindDialogTest::escapeAndCancelClose()
{
    QTest::keyClick(dialog_->field(), Qt::Key_Escape);
    QVERIFY(!dialog_->isVisible());
    // Closing only hides the dialog; the same object is shown again for the second way out.
    dialog_->show();
    QVERIFY(dialog_->isVisible());
    QTest::mouseClick(dialog_->cancelButton(), Qt::LeftButton);
    QVERIFY(!dialog_->isVisible());
}

// Finds the label by its text, as the dialog gives out the message's words but not its widget.
// Empty labels are passed over, or one could match an empty message. Null when no label holds
// exactly the message, so callers check it first.
QLabel* TFindDialogTest::messageLabel() const
{
    for (QLabel* label : dialog_->findChildren<QLabel*>()) {
        if (!label->text().isEmpty() && label->text() == dialog_->message())
            return label;
    }
    return nullptr;
}

// Searches for text, as typed, and has the search come back empty.
void TFindDialogTest::askNotFound(const QString& text)
{
    // A test may call this several times on one dialog; the unique connection keeps the answer
    // from being given once more for each earlier call.
    connect(dialog_.get(), &TFindDialog::findNext, dialog_.get(), &TFindDialog::showNotFound,
            Qt::UniqueConnection);
    dialog_->setSearchText(text);
    QTest::keyClick(dialog_->field(), Qt::Key_Return);
}

// Each text would look different if read as markup: tags would vanish, "&szlig;" would turn into
// one letter, and the last row would read "<Turm>". The picture's name is the one TMarkupPicture
// saves.
void TFindDialogTest::searchTextIsShownAsTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("bold and italic") << QStringLiteral("<b>fett</b> & <i>x</i>");
    QTest::newRow("heading and a local picture") << QStringLiteral("<h1>Gro&szlig;</h1><img src=p.png>");
    QTest::newRow("entity") << QStringLiteral("&lt;Turm&gt;");
}

// What the message shows is what a plain-text label of the same words shows, pixel for pixel.
void TFindDialogTest::searchTextIsShownAsTyped()
{
    QFETCH(QString, text);
    // Made before the search and kept until the grabs are done: the relative name p.png leads to
    // the file only while its folder is the current one.
    const TMarkupPicture picture;
    askNotFound(text);
    QLabel* shown = messageLabel();
    QVERIFY(shown);
    const QString expected = QStringLiteral("„%1“ wurde nicht gefunden.").arg(text);
    QCOMPARE(dialog_->message(), expected);
    QLabel plain(expected);
    // A label guesses the format by default and could take the reference text for markup too.
    // Wrap, font, palette and size are matched as well, so that a difference in pixels can come
    // only from how the text is read.
    plain.setTextFormat(Qt::PlainText);
    plain.setWordWrap(true);
    plain.setFont(shown->font());
    plain.setPalette(shown->palette());
    plain.resize(shown->size());
    const QImage expectedImage = plain.grab().toImage();
    // Images of different pixel formats do not compare equal even if they look the same, so one is
    // converted to the other's format first.
    QCOMPARE(shown->grab().toImage().convertToFormat(expectedImage.format()), expectedImage);
}

// 600 letters without a place to break press on the width, 1500 characters with spaces wrap and
// press on the height.
void TFindDialogTest::longTextKeepsTheDialogOnScreen_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("one long word") << QString(600, u'q');
    QTest::newRow("many words") << QStringLiteral("Turm ").repeated(300);
}

// A long search text is cut short in the message; the dialog stays within the screen and takes
// its size back after a short one.
void TFindDialogTest::longTextKeepsTheDialogOnScreen()
{
    QFETCH(QString, text);
    askNotFound(QStringLiteral("ab"));
    // Lets pending layout events run, so that the size read next is the one the dialog settles on
    // for this message.
    QTest::qWait(0);
    const QSize shortSize = dialog_->size();
    askNotFound(text);
    QTest::qWait(0);
    // The cut falls within the quoted text: the closing quote and the words after it must still be
    // there.
    QVERIFY(dialog_->message().contains(u'…'));
    QVERIFY(dialog_->message().endsWith(QStringLiteral("“ wurde nicht gefunden.")));
    const QSize screen = dialog_->screen()->availableGeometry().size();
    QVERIFY2(dialog_->frameGeometry().width() <= screen.width() && dialog_->frameGeometry().height() <= screen.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(dialog_->width()).arg(dialog_->height())));
    QLabel* shown = messageLabel();
    QVERIFY(shown && shown->height() <= 3 * shown->fontMetrics().lineSpacing());
    askNotFound(QStringLiteral("ab"));
    QTest::qWait(0);
    QCOMPARE(dialog_->size(), shortSize);
}

void TFindDialogTest::tabEntersTheCheckedDirection_data()
{
    QTest::addColumn<bool>("up");
    QTest::newRow("down, as it opens") << false;
    QTest::newRow("up, chosen by its key") << true;
}

void TFindDialogTest::tabEntersTheCheckedDirection()
{
    QFETCH(bool, up);
    if (up) {
        QTest::keyClick(dialog_->field(), Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(dialog_->upButton()->isChecked());
        // The walk has to begin at the field, wherever the mnemonic left the focus.
        dialog_->field()->setFocus();
    }
    QRadioButton* checked = up ? dialog_->upButton() : dialog_->downButton();
    QWidget* focused = dialog_->field();
    // Tabs from widget to widget until a radio button has the focus, without fixing how many stops
    // lie between. The bound of 8 ends the walk if none is reached, and the comparison below then
    // fails.
    for (int tab = 0; tab < 8 && !qobject_cast<QRadioButton*>(focused); ++tab) {
        QTest::keyClick(focused, Qt::Key_Tab);
        focused = QApplication::focusWidget();
    }
    QCOMPARE(focused, checked);
}

QTEST_MAIN(TFindDialogTest)
#include "TFindDialogTest.moc"
