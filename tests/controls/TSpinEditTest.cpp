/*
 * Sends key, mouse, wheel and focus events to a spin field and checks the text that results, its
 * integer value, its signals and what accessibility reports. Qt Test runs init and cleanup around
 * each table row, so text or a part-turned wheel can't carry over from one row to the next. A
 * _data function fills a table, and the function of the same name fetches one row, sets the text,
 * sends the input and compares. Keyboard tests go through typeInto first, since they need the
 * focus and a known cursor position. Except in accessibleValue, no range is set, so the expected
 * limits of 1 and 100 are the field's own.
 */
#include "TSpinEdit.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The locale's decimal separator, and one that the field must refuse.
QString separator() { return QLocale().decimalPoint(); }
// Chosen against the locale so that the "another separator" row holds anywhere: "." where the
// decimal separator is a comma, otherwise ",".
QString otherSeparator() { return separator() == QStringLiteral(",") ? QStringLiteral(".") : QStringLiteral(","); }

// Takes the keys that the field passes on, to show which ones it keeps to itself.
class TKeyCatcher : public QWidget {
public:
    // Qt hands a key press that a child widget ignores on to its parent. As the field sits
    // directly in this window, a count of 0 means that the field accepted the keys, even those it
    // refused as text.
    int caught = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++caught; }
};

}  // namespace

// The field alone, in a shown window with a second control to take the focus.
class TSpinEditTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typing_data();
    void typing();
    void enterIsRefusedAndKept();
    void paste_data();
    void paste();
    void stepping_data();
    void stepping();
    void stepButtons();
    void wheel_data();
    void wheel();
    void fineWheel_data();
    void fineWheel();
    void leaving_data();
    void leaving();
    void value_data();
    void value();
    void accessibleValue_data();
    void accessibleValue();
    void accessibleValueSetByAReader();
    void everyTextChangeIsSignalled();

private:
    void typeInto(const QString& start);

    // Owns both controls below through Qt's parent-child tree, so the two raw pointers are valid
    // only between init and cleanup.
    std::unique_ptr<TKeyCatcher> window_;
    TSpinEdit* field_ = nullptr;
    QLineEdit* other_ = nullptr;
};

void TSpinEditTest::init()
{
    window_ = std::make_unique<TKeyCatcher>();
    auto* layout = new QVBoxLayout(window_.get());
    field_ = new TSpinEdit;
    other_ = new QLineEdit;
    // The controls are created without a parent; adding them to the window's layout makes them its
    // children, which is why deleting the window deletes them too.
    layout->addWidget(field_);
    layout->addWidget(other_);
    // The limit behind the rows that drop or cut characters. Three still leaves room for the
    // maximum, "100", and for "999" beyond it.
    field_->setMaxLength(3);
    window_->show();
    // A widget has the keyboard focus only in an active window, so without this wait the focus
    // checks could fail at random.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void TSpinEditTest::cleanup() { window_.reset(); }

// Gives the field the focus with start as its text, the cursor at the end.
void TSpinEditTest::typeInto(const QString& start)
{
    field_->setText(start);
    field_->setFocus();
    QVERIFY(field_->hasFocus());
    // Typed and pasted text is then appended: "-5" pasted into "1" must give "1-5".
    QTest::keyClick(field_, Qt::Key_End);
}

void TSpinEditTest::typing_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::newRow("digits") << "123" << "123";
    QTest::newRow("a fourth character doesn't fit") << "1234" << "123";
    // Characters are judged one at a time, not as a number: "+-" is accepted although it has no
    // value.
    QTest::newRow("signs") << "+-" << "+-";
    QTest::newRow("the locale's decimal separator") << "1" + separator() + "5" << "1" + separator() + "5";
    QTest::newRow("another separator") << "1" + otherSeparator() << "1";
    QTest::newRow("letters") << "a1b" << "1";
    // A refused key doesn't spoil those after it: the blank is dropped and the 5 still goes in.
    // Pasting differs, as one bad character there refuses the whole text.
    QTest::newRow("blank") << " 5" << "5";
    QTest::newRow("umlaut") << QStringLiteral("ä") << "";
}

void TSpinEditTest::typing()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    typeInto(QString());
    // Key by key with the typed text, which QTest::keyClicks gives only for ASCII.
    for (QChar c : keys)
        QTest::sendKeyEvent(QTest::Click, field_, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    QCOMPARE(field_->text(), text);
    // Holds for the refused keys too: a letter or a fourth digit is swallowed, not passed to the
    // window.
    QCOMPARE(window_->caught, 0);
}

// Enter neither reaches the window (a default button) nor finishes the editing.
void TSpinEditTest::enterIsRefusedAndKept()
{
    // 999 is past the maximum, so if Enter did apply the range as leaving the field does, the text
    // would turn into 100.
    typeInto(QStringLiteral("999"));
    QSignalSpy finished(field_, &QAbstractSpinBox::editingFinished);
    QTest::keyClick(field_, Qt::Key_Return);
    // The keypad's Enter has a key code of its own, so it is tested apart from Return.
    QTest::keyClick(field_, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(field_->text(), QStringLiteral("999"));
    QCOMPARE(window_->caught, 0);
    QCOMPARE(finished.count(), 0);
}

void TSpinEditTest::paste_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text");
    QTest::newRow("a number") << "" << "42" << "42";
    QTest::newRow("after a digit") << "1" << "-5" << "1-5";
    // Valid characters that are too many are cut instead of refused: the first three of "12345"
    // stay.
    QTest::newRow("cut to fit") << "" << "12345" << "123";
    QTest::newRow("a letter refuses it all") << "" << "4x" << "";
    // The 7 makes the refusal visible: had just the line break been dropped, the text would be
    // "71".
    QTest::newRow("a line break refuses it all") << "7" << "1\n" << "7";
    QTest::newRow("a blank refuses it all") << "" << "1 2" << "";
}

void TSpinEditTest::paste()
{
    QFETCH(QString, start);
    QFETCH(QString, clipboard);
    QFETCH(QString, text);
    QGuiApplication::clipboard()->setText(clipboard);
    typeInto(start);
    QTest::keyClick(field_, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field_->text(), text);
}

void TSpinEditTest::stepping_data()
{
    QTest::addColumn<QString>("start");
    // A key and its modifiers packed into one int, which stepping splits again with fromCombined.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("up from 4") << "4" << int(Qt::Key_Up) << "5";
    QTest::newRow("down from 4") << "4" << int(Qt::Key_Down) << "3";
    QTest::newRow("up at the maximum") << "100" << int(Qt::Key_Up) << "100";
    QTest::newRow("down at the minimum") << "1" << int(Qt::Key_Down) << "1";
    // One down from 999 is 998, still past the maximum, so the result is held to 100. Likewise,
    // one up from -5 is -4, which is held to 1.
    QTest::newRow("down from past the maximum") << "999" << int(Qt::Key_Down) << "100";
    QTest::newRow("up from below the minimum") << "-5" << int(Qt::Key_Up) << "1";
    // A text without an integer counts as 1, as the value rows show, so one step up gives 2.
    QTest::newRow("up from a lone minus") << "-" << int(Qt::Key_Up) << "2";
    // A stock Qt spin box steps by ten with Ctrl, which would give 15 here.
    QTest::newRow("ctrl and up by one") << "5" << (Qt::ControlModifier | Qt::Key_Up).toCombined() << "6";
    QTest::newRow("ctrl and down by one") << "5" << (Qt::ControlModifier | Qt::Key_Down).toCombined() << "4";
    QTest::newRow("page up does nothing") << "5" << int(Qt::Key_PageUp) << "5";
    // A stock spin box would go ten down to 40, well inside the range, so an unchanged 50 can't
    // come from the limit.
    QTest::newRow("page down does nothing") << "50" << int(Qt::Key_PageDown) << "50";
}

void TSpinEditTest::stepping()
{
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(QString, text);
    typeInto(start);
    const QKeyCombination combination = QKeyCombination::fromCombined(key);
    QTest::keyClick(field_, combination.key(), combination.keyboardModifiers());
    QCOMPARE(field_->text(), text);
}

void TSpinEditTest::stepButtons()
{
    field_->setText(QStringLiteral("4"));
    // The style, not the field, knows where the buttons are. It is asked with an option filled in
    // by hand, with both buttons shown and enabled, and answers in the field's own coordinates,
    // which mouseClick expects.
    QStyleOptionSpinBox option;
    option.initFrom(field_);
    option.subControls = QStyle::SC_All;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const auto centreOf = [&](QStyle::SubControl part) {
        return field_->style()->subControlRect(QStyle::CC_SpinBox, &option, part, field_).center();
    };
    QTest::mouseClick(field_, Qt::LeftButton, {}, centreOf(QStyle::SC_SpinBoxUp));
    QTest::mouseClick(field_, Qt::LeftButton, {}, centreOf(QStyle::SC_SpinBoxUp));
    QCOMPARE(field_->text(), QStringLiteral("6"));
    QTest::mouseClick(field_, Qt::LeftButton, {}, centreOf(QStyle::SC_SpinBoxDown));
    QCOMPARE(field_->text(), QStringLiteral("5"));
}

void TSpinEditTest::wheel_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("delta");  // eighths of a degree; a notch is 120
    QTest::addColumn<QString>("text");
    // Without the focus a full notch changes nothing, so scrolling a page past the field can't
    // alter it.
    QTest::newRow("passing over the field") << false << int(Qt::NoModifier) << 120 << "5";
    QTest::newRow("a notch up") << true << int(Qt::NoModifier) << 120 << "6";
    QTest::newRow("a notch down") << true << int(Qt::NoModifier) << -120 << "4";
    QTest::newRow("with ctrl by one") << true << int(Qt::ControlModifier) << 120 << "6";
    // 240 is two notches of 120, so one event makes two steps, 5 to 7. Half a notch, 60, makes
    // none.
    QTest::newRow("two notches at once") << true << int(Qt::NoModifier) << 240 << "7";
    QTest::newRow("half a notch") << true << int(Qt::NoModifier) << 60 << "5";
}

void TSpinEditTest::wheel()
{
    QFETCH(bool, focused);
    QFETCH(int, modifiers);
    QFETCH(int, delta);
    QFETCH(QString, text);
    field_->setText(QStringLiteral("5"));
    (focused ? static_cast<QWidget*>(field_) : other_)->setFocus();
    const QPointF centre = field_->rect().center();
    // The turn goes in the angle delta, with the pixel delta left empty. Sending the event
    // straight to the field makes the test independent of where the real pointer is.
    QWheelEvent event(centre, field_->mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::KeyboardModifiers(modifiers), Qt::NoScrollPhase, false);
    QApplication::sendEvent(field_, &event);
    QCOMPARE(field_->text(), text);
    // Turning the wheel over the unfocused field mustn't draw the focus into it either.
    QCOMPARE(field_->hasFocus(), focused);
}

void TSpinEditTest::fineWheel_data()
{
    QTest::addColumn<QString>("turns");  // deltas in eighths of a degree; "away": the focus leaves and comes back
    QTest::addColumn<QString>("text");
    // clang-format off
    QTest::newRow("eight eighths of a notch") << "15 15 15 15 15 15 15 15" << "6";
    // Seven times 15 is 105, short of the 120 that a step takes; the eighth part in the row above
    // completes it.
    QTest::newRow("seven eighths") << "15 15 15 15 15 15 15" << "5";
    QTest::newRow("two halves down") << "-60 -60" << "4";
    // 60 + 60 makes a step to 6 and leaves 0. The -60 after it is just half a notch back, so the 6
    // stays.
    QTest::newRow("up a notch and back half way") << "60 60 -60" << "6";
    // Parts add up with their signs: 90, then 30, then 120, which is one step. A change of
    // direction doesn't clear the sum.
    QTest::newRow("back and forth adds up") << "90 -60 90" << "6";
    // 100 + 80 is 180: one step, with 60 left over towards the next.
    QTest::newRow("one and a half notches") << "100 80" << "6";
    // The two halves would make a step to 6 if the first were still counted after the focus came
    // back.
    QTest::newRow("leaving forgets a part notch") << "60 away 60" << "5";
    // clang-format on
}

// A high-resolution wheel or touchpad turns by parts of a notch: they add up to steps, and what
// is left over counts towards the next, until the field is left.
void TSpinEditTest::fineWheel()
{
    QFETCH(QString, turns);
    QFETCH(QString, text);
    field_->setText(QStringLiteral("5"));
    field_->setFocus();
    const QPointF centre = field_->rect().center();
    for (const QString& turn : turns.split(u' ')) {
        if (turn == u"away") {
            // The text is 5, within the range, so losing the focus here clears the part notch
            // without changing the text.
            other_->setFocus();
            field_->setFocus();
            continue;
        }
        QWheelEvent event(centre, field_->mapToGlobal(centre), QPoint(), QPoint(0, turn.toInt()), Qt::NoButton,
                          Qt::NoModifier, Qt::ScrollUpdate, false);
        QApplication::sendEvent(field_, &event);
    }
    QCOMPARE(field_->text(), text);
}

void TSpinEditTest::leaving_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero discs") << "0" << "1";
    QTest::newRow("past the maximum") << "999" << "100";
    QTest::newRow("negative") << "-5" << "1";
    // Read as the integer 0, which is below the minimum, so it becomes 1 like a plain 0.
    QTest::newRow("minus zero") << "-0" << "1";
    QTest::newRow("within the range") << "50" << "50";
    // A number within the range isn't written anew, so its plus sign survives.
    QTest::newRow("with a plus sign") << "+5" << "+5";
    // Neither this nor the decimal below is an integer, so there is nothing to hold to the range
    // and the text stays as typed.
    QTest::newRow("lone minus") << "-" << "-";
    QTest::newRow("decimal") << "1" + separator() + "5" << "1" + separator() + "5";
}

void TSpinEditTest::leaving()
{
    QFETCH(QString, start);
    QFETCH(QString, text);
    typeInto(start);
    // Losing the focus is what applies the range; until then the field shows the number as
    // entered.
    other_->setFocus();
    QVERIFY(other_->hasFocus());
    QCOMPARE(field_->text(), text);
}

void TSpinEditTest::value_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("start value") << "4" << 4;
    QTest::newRow("plus sign") << "+7" << 7;
    QTest::newRow("negative") << "-5" << -5;
    // Reading the value doesn't apply the range, so a caller can get a number outside 1 to 100
    // while the field is being edited.
    QTest::newRow("past the maximum, not clamped") << "999" << 999;
    // With no integer in the text, 1 is returned, so a caller can't tell "-" or an empty field
    // from a real 1.
    QTest::newRow("lone minus") << "-" << 1;
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("decimal") << "1" + separator() + "5" << 1;
}

void TSpinEditTest::value()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    field_->setText(text);
    QCOMPARE(field_->Value(), value);
}

void TSpinEditTest::accessibleValue_data()
{
    QTest::addColumn<QString>("text");
    // A QVariant, so that an invalid one can stand for "no value" beside real numbers.
    QTest::addColumn<QVariant>("current");
    QTest::newRow("start value") << "4" << QVariant(4);
    QTest::newRow("past the maximum, not clamped") << "999" << QVariant(999);
    QTest::newRow("plus sign") << "+7" << QVariant(7);
    // Unlike Value(), which gives 1 for this text, the accessible interface reports that there is
    // no number.
    QTest::newRow("lone minus") << "-" << QVariant();
    QTest::newRow("decimal") << "1" + separator() + "5" << QVariant();
}

// What a screen reader reads through Qt's accessibility interface: the text's integer, none for
// any other text, and the field's range.
void TSpinEditTest::accessibleValue()
{
    QFETCH(QString, text);
    QFETCH(QVariant, current);
    field_->setMinValue(1);
    field_->setMaxValue(100);
    field_->setText(text);
    // Qt keeps and frees the interface itself, so the test mustn't delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field_);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::SpinBox);
    // The text is reported as it stands, even where it isn't a number or is out of range.
    QCOMPARE(accessible->text(QAccessible::Value), text);
    QAccessibleValueInterface* value = accessible->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue(), current);
    QCOMPARE(value->minimumValue(), QVariant(1));
    QCOMPARE(value->maximumValue(), QVariant(100));
    QCOMPARE(value->minimumStepSize(), QVariant(1));
}

// A value set through the interface is held to the range, as stepping is.
void TSpinEditTest::accessibleValueSetByAReader()
{
    QAccessibleValueInterface* value = QAccessible::queryAccessibleInterface(field_)->valueInterface();
    QVERIFY(value);
    value->setCurrentValue(7);
    QCOMPARE(field_->text(), QStringLiteral("7"));
    value->setCurrentValue(500);
    QCOMPARE(field_->text(), QStringLiteral("100"));
    // Not convertible to a number, so it is ignored and the 100 from the line before stays.
    value->setCurrentValue(QStringLiteral("x"));
    QCOMPARE(field_->text(), QStringLiteral("100"));
}

void TSpinEditTest::everyTextChangeIsSignalled()
{
    QSignalSpy changed(field_, &TSpinEdit::textChanged);
    field_->setText(QStringLiteral("-"));
    field_->setValue(4);
    // Sets the "4" that is already there, so neither this nor the focus and the End key may add a
    // signal.
    typeInto(QStringLiteral("4"));
    QTest::keyClick(field_, Qt::Key_Up);
    QTest::keyClick(field_, Qt::Key_Backspace);
    QTest::keyClicks(field_, QStringLiteral("77"));
    // One entry for each real change, in order: setText, setValue, the step up, the deletion, then
    // one for each 7 typed.
    const QStringList texts = {"-", "4", "5", "", "7", "77"};
    // Compared before the loop, as a mismatch ends the test here and so keeps the index within the
    // recorded signals.
    QCOMPARE(changed.count(), texts.size());
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(changed.at(i).at(0).toString(), texts.at(i));
}

QTEST_MAIN(TSpinEditTest)
#include "TSpinEditTest.moc"
