/*
 * Drives a go-to-line dialog with key events and mouse clicks and checks what it accepts, what it
 * refuses and how it looks. Most tests get their dialog from open(), which shows it for a line
 * count and keeps it in dialog_ until cleanup() destroys it. The _data slots fill the tables whose
 * rows the slots of the same name fetch. The modal test instead lets ask() make the dialog and
 * acts on it from a timer.
 */
#include "TGotoLineDialog.h"

#include "TLineNumber.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>

// Lets a TCount travel in a QVariant, which the addColumn<TCount> and QFETCH calls below rely on.
Q_DECLARE_METATYPE(TCount)

namespace {

// The 1 is made a TCount before the shift, since shifting a plain int by 100 is undefined.
const TCount kDiscs100 = (TCount(1) << 100) - 1;

// Types text key by key with the text each key gives, which QTest::keyClicks does only for ASCII.
void type(QWidget* widget, const QString& text)
{
    // Qt's key codes for Latin letters are those of the capitals, so 'z' goes out as Key_Z with
    // the text "z". The loop sends one event per UTF-16 unit.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

QPushButton* button(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    return dialog.findChild<QDialogButtonBox*>()->button(which);
}

// The label that names the field, found as the one whose buddy it is.
QLabel* fieldLabel(TGotoLineDialog& dialog)
{
    // The message is shown in a QLabel too, so the type alone would not tell the two apart.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->buddy() == dialog.field())
            return label;
    }
    return nullptr;
}

}  // namespace

// The dialog shown and driven by keys, as the user would, for a box of a given line count.
class TGotoLineDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and every data row, so a row that fails early
    // leaves no dialog open for the next.
    void cleanup();

    void looksLikeAWindowsDialog();
    void enterConfirms_data();
    void enterConfirms();
    void escapeCancels();
    void cancelButtonCancels();
    void refusedTextStaysSelected_data();
    void refusedTextStaysSelected();
    void typingAfterARefusalHidesTheMessage();
    void askRunsModally();
    // Whatever the desktop's font size (and, run again with QT_SCALE_FACTOR, its scale), a
    // refusal's message is laid out whole.
    void messageIsShownWhole_data();
    void messageIsShownWhole();

private:
    // The reference holds only until the next open() or cleanup().
    TGotoLineDialog& open(TCount lineCount);

    std::unique_ptr<TGotoLineDialog> dialog_;
};

TGotoLineDialog& TGotoLineDialogTest::open(TCount lineCount)
{
    dialog_ = std::make_unique<TGotoLineDialog>(lineCount);
    dialog_->show();
    dialog_->activateWindow();
    // QVERIFY returns without a value on failure, which a function returning a reference can't do,
    // so it sits in a lambda. A failure is recorded, but open() still goes on to return the
    // dialog.
    [&] { QVERIFY(QTest::qWaitForWindowActive(dialog_.get())); }();
    return *dialog_;
}

void TGotoLineDialogTest::cleanup() { dialog_.reset(); }

void TGotoLineDialogTest::looksLikeAWindowsDialog()
{
    TGotoLineDialog& dialog = open(kDiscs100);
    QVERIFY(fieldLabel(dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Gehe zu Zeile"));
    QCOMPARE(fieldLabel(dialog)->text(), QStringLiteral("&Zeilennummer (1 bis 1.267.650.600.228.229.401.496.703.205.375):"));
    QCOMPARE(QApplication::focusWidget(), dialog.field());
    QVERIFY(button(dialog, QDialogButtonBox::Ok)->isDefault());
    QCOMPARE(button(dialog, QDialogButtonBox::Ok)->text(), QStringLiteral("Gehe zu"));
    QCOMPARE(button(dialog, QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    QCOMPARE(dialog.message(), QString());
}

void TGotoLineDialogTest::enterConfirms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TCount>("lineCount");
    QTest::addColumn<TCount>("line");
    QTest::newRow("decimal") << "15" << TCount(15) << TCount(15);
    QTest::newRow("middle of 100 discs") << " 2^99 " << kDiscs100 << (TCount(1) << 99);
    // The last line itself, so this row also checks that the upper bound is included.
    QTest::newRow("power minus") << QStringLiteral("2^100 \u2212 1") << kDiscs100 << kDiscs100;
    // As the program writes numbers: grouped as in its balloons, typeset, with an en dash.
    QTest::newRow("grouped by dots") << "633.825.300.114.114.700.748.351.602.688" << kDiscs100 << (TCount(1) << 99);
    QTest::newRow("grouped by no-break spaces") << QStringLiteral("1\u00A0023") << TCount(1023) << TCount(1023);
    QTest::newRow("en dash") << QStringLiteral("2^100 \u2013 1") << kDiscs100 << kDiscs100;
}

void TGotoLineDialogTest::enterConfirms()
{
    QFETCH(QString, text);
    QFETCH(TCount, lineCount);
    QFETCH(TCount, line);
    TGotoLineDialog& dialog = open(lineCount);
    type(dialog.field(), text);
    QTest::keyClick(dialog.field(), Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.line() == line);
}

// 7 is a valid line of 15, so the missing result comes from Escape and not from a refusal.
void TGotoLineDialogTest::escapeCancels()
{
    TGotoLineDialog& dialog = open(15);
    type(dialog.field(), QStringLiteral("7"));
    QTest::keyClick(dialog.field(), Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.line());
}

void TGotoLineDialogTest::cancelButtonCancels()
{
    TGotoLineDialog& dialog = open(15);
    type(dialog.field(), QStringLiteral("7"));
    QTest::mouseClick(button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QVERIFY(!dialog.line());
}

void TGotoLineDialogTest::refusedTextStaysSelected_data()
{
    QTest::addColumn<QString>("text");
    // The fault goes through the table as an int, which needs no metatype, and is cast back where
    // the message is compared.
    QTest::addColumn<int>("fault");
    QTest::newRow("zero") << "0" << int(TLineNumber::Fault::BelowFirst);
    QTest::newRow("past the end") << "16" << int(TLineNumber::Fault::PastLast);
    QTest::newRow("garbage") << "zwölf" << int(TLineNumber::Fault::NotANumber);
    QTest::newRow("forty digits") << QString(40, QChar('1')) << int(TLineNumber::Fault::TooLong);
    // type() sends no key for this row, so Return meets an untouched field.
    QTest::newRow("empty") << "" << int(TLineNumber::Fault::Empty);
}

void TGotoLineDialogTest::refusedTextStaysSelected()
{
    QFETCH(QString, text);
    QFETCH(int, fault);
    TGotoLineDialog& dialog = open(15);
    type(dialog.field(), text);
    QTest::keyClick(dialog.field(), Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.line());
    QCOMPARE(dialog.message(), QString::fromStdString(TLineNumber::message(TLineNumber::Fault(fault), 15)));
    QCOMPARE(dialog.field()->text(), text);
    QCOMPARE(dialog.field()->selectedText(), text);
    QCOMPARE(QApplication::focusWidget(), dialog.field());
}

// A refused text is replaced by typing, as it is selected; the new one goes through.
void TGotoLineDialogTest::typingAfterARefusalHidesTheMessage()
{
    TGotoLineDialog& dialog = open(15);
    type(dialog.field(), QStringLiteral("99"));
    QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(dialog.message(), QStringLiteral("Die Zeilennummer ist zu groß. Die letzte Zeile ist 15."));
    type(dialog.field(), QStringLiteral("9"));
    // Had the selection been lost, the new 9 would have joined the old text, as in "999".
    QCOMPARE(dialog.field()->text(), QStringLiteral("9"));
    QCOMPARE(dialog.message(), QString());
    // The keypad's Enter has a key code of its own, apart from the Key_Return used elsewhere.
    QTest::keyClick(dialog.field(), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(dialog.line() == TCount(9));
}

// The modal path: the current line stands selected, so typing replaces it.
void TGotoLineDialogTest::askRunsModally()
{
    QString shownText;
    // Armed before ask(), which blocks until the dialog closes; the timer fires once the dialog's
    // own event loop runs.
    QTimer::singleShot(0, this, [&shownText] {
        auto* dialog = qobject_cast<TGotoLineDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        shownText = dialog->field()->selectedText();
        type(dialog->field(), QStringLiteral("2^3"));
        QTest::keyClick(dialog->field(), Qt::Key_Return);
    });
    const std::optional<TCount> line = TGotoLineDialog::ask(nullptr, 15, 4);
    QCOMPARE(shownText, QStringLiteral("4"));
    // An empty optional is unequal to every value, so a call that gives no line fails here too.
    QVERIFY(line == TCount(8));
}

void TGotoLineDialogTest::messageIsShownWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TCount>("lineCount");
    QTest::addColumn<int>("pointSize");
    const struct {
        const char* name;
        QString text;
        TCount lineCount;
    } refusals[] = {
        {"no number at 10 discs", QStringLiteral("2^99+"), 1023},
        {"too large at 100 discs", QStringLiteral("2^100"), kDiscs100},
    };
    for (const auto& refusal : refusals) {
        for (int pointSize : {9, 14, 24})
            QTest::addRow("%s, %d pt", refusal.name, pointSize) << refusal.text << refusal.lineCount << pointSize;
    }
}

void TGotoLineDialogTest::messageIsShownWhole()
{
    QFETCH(QString, text);
    QFETCH(TCount, lineCount);
    QFETCH(int, pointSize);
    const QFont desktop = QApplication::font();
    QFont font = desktop;
    font.setPointSize(pointSize);
    // Set before open(), so that the dialog is built and laid out with this font. It holds for the
    // whole application, hence the resets below.
    QApplication::setFont(font);
    TGotoLineDialog& dialog = open(lineCount);
    type(dialog.field(), text);
    QTest::keyClick(dialog.field(), Qt::Key_Return);
    QVERIFY(!dialog.message().isEmpty());
    QLabel* message = nullptr;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->isVisible() && label->text() == dialog.message())
            message = label;
    }
    QVERIFY(message);
    // Retried, because the layout may settle only after further events. The label needs at least
    // the height its text takes when wrapped at its present width.
    QTRY_VERIFY(message->height() >= message->heightForWidth(message->width()));
    // Both rectangles are mapped to the dialog's coordinates, as a widget's own position is
    // relative to its parent.
    const QRect inDialog(message->mapTo(&dialog, QPoint()), message->size());
    QVERIFY(dialog.rect().contains(inDialog));
    QVERIFY(!inDialog.intersects(QRect(dialog.field()->mapTo(&dialog, QPoint()), dialog.field()->size())));
#ifdef Q_OS_WIN
    if (!dialog.screen()->availableGeometry().contains(dialog.frameGeometry())) {
        // QSKIP leaves the function, so the font has to be put back first.
        QApplication::setFont(desktop);
        QSKIP("on Windows' offscreen platform (under Wine) the dialog at this size is larger than its screen");
    }
#endif
    QVERIFY(dialog.screen()->availableGeometry().contains(dialog.frameGeometry()));
    QApplication::setFont(desktop);
}

QTEST_MAIN(TGotoLineDialogTest)
#include "TGotoLineDialogTest.moc"
