#include "Announcements.h"
#include "TApplication.h"
#include "TBalloon.h"
#include "TButton.h"
#include "TFindDialog.h"
#include "TGotoLineDialog.h"
#include "ReadableColour.h"
#include "TLineNumber.h"
#include "TMemo.h"
#include "TSpinEdit.h"
#include "TTowerState.h"
#include "Tower.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>

// The window through the program's own start-up: each case gets a new `Zorvak`, shown and active.
class TZorvakTest : public QObject {
    Q_OBJECT
public:
    explicit TZorvakTest(TApplication& application) : application_(application) {}

private slots:
    void init();

    void startState();
    void runs_data();
    void runs();
    void twoRunsInARow();
    void summaryIsSaid();
    void typedTextGoesWithARun();
    void aRunIsOneChange();
    void clickWithTheFocusInTheField();
    void moveDiscsAppends();
    void backspaceOnTheStartValue();
    void typingOverTheSelection();
    void enterAndLettersAreRefused();
    // Native details: Enter on the button, the field and the window to a screen reader, the
    // refilled start value, the limit of MoveDiscs, the field's looks.
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void accessibleField();
    void accessibleWindow();
    void refilledValueIsSelected_data();
    void refilledValueIsSelected();
    void moveDiscsPastTheLimit_data();
    void moveDiscsPastTheLimit();
    void fieldLooks();
    void summaryStaysInside_data();
    void summaryStaysInside();
    void tabOrder();
    void fixedAndUnmaximisable();
    void colours();
    void digitsReadOnAnyTheme_data();
    void digitsReadOnAnyTheme();
    void fonts_data();
    void fonts();
    void germanContextMenu_data();
    void germanContextMenu();
    // Reaching any line of a run's list: going to it, searching and counting, and what a line's
    // tooltip says of it, by mouse and by key.
    void goToLine_data();
    void goToLine();
    void goToLineOfAnEmptyBox();
    void findTheMiddleMove();
    void findAgainWithTheDialogClosed();
    void selectionFillsTheSearch();
    void countInTheDialog_data();
    void countInTheDialog();
    void searchFindsPastedText();
    void lineToolTip_data();
    void lineToolTip();
    void toolTipAtTheEnd();
    void caretLineByKey();
    void closingEndsTheProgram();

private:
    // Types text over the whole field, then clicks the button as a user would.
    void runWith(const QString& text);
    QString firstLine() const;
    // Ctrl+G in the box, `typed` and Enter in the dialog; the dialog's message, Escape if it
    // stayed open.
    QString goToLineBy(const QString& typed);
    // Ctrl+F in the box, `typed` in the dialog's field; the dialog.
    TFindDialog* openFindWith(const QString& typed);
    // The tooltip of the viewport at the point, as a hover after the tooltip delay asks for it.
    QString toolTipAt(QPoint point);
    QString caretLineText() const;
    // What the box's balloon says while it shows.
    QString balloonText() const;

    TApplication& application_;
};

void TZorvakTest::init()
{
    QToolTip::hideText();
    application_.createForm();
    Zorvak->show();
    QVERIFY(QTest::qWaitForWindowActive(Zorvak));
}

// A screen reader is told the summary of each run, the same text again included.
void TZorvakTest::summaryIsSaid()
{
    TAnnouncements announcements;
    runWith("4");
    runWith("4");
    const QString summary = "Es wurden 15 Scheiben transportiert!";
    QCOMPARE(Zorvak->LabelA->text(), summary);
    QCOMPARE(announcements.said(), QStringList({summary, summary}));
}

void TZorvakTest::runWith(const QString& text)
{
    Zorvak->SpinEditS->setFocus();
    Zorvak->SpinEditS->selectAll();
    QTest::keyClicks(Zorvak->SpinEditS, text);
    QTest::mouseClick(Zorvak->Start, Qt::LeftButton);
}

QString TZorvakTest::firstLine() const { return QString::fromStdString(std::string(Zorvak->Ausgabe->model().document().at(0))); }

void TZorvakTest::startState()
{
    QCOMPARE(Zorvak->SpinEditS->text(), QStringLiteral("4"));
    QCOMPARE(Zorvak->Ausgabe->model().lineCount(), TCount(0));
    QCOMPARE(Zorvak->LabelA->text(), QStringLiteral("Es wurden"));
    QVERIFY(Zorvak->SpinEditS->hasFocus());
    QCOMPARE(Zorvak->windowTitle(), QStringLiteral("Morandel 2007"));
}

void TZorvakTest::runs_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("first");
    QTest::newRow("start value") << "4" << "4" << "Es wurden 15 Scheiben transportiert!"
                                 << "verschiebe Scheibe 1 von Turm1 nach Turm2";
    QTest::newRow("one disc") << "1" << "1" << "Es wurden 1 Scheiben transportiert!"
                              << "verschiebe Scheibe 1 von Turm1 nach Turm3";
    QTest::newRow("zero discs") << "0" << "1" << "Es wurden 1 Scheiben transportiert!"
                                << "verschiebe Scheibe 1 von Turm1 nach Turm3";
    QTest::newRow("negative") << "-7" << "1" << "Es wurden 1 Scheiben transportiert!"
                              << "verschiebe Scheibe 1 von Turm1 nach Turm3";
    QTest::newRow("lone minus") << "-" << "-" << "Es wurden 1 Scheiben transportiert!"
                                << "verschiebe Scheibe 1 von Turm1 nach Turm3";
    QTest::newRow("past the maximum") << "999" << "100"
                                      << "Es wurden 1267650600228229401496703205375 Scheiben transportiert!"
                                      << "verschiebe Scheibe 1 von Turm1 nach Turm2";
}

void TZorvakTest::runs()
{
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(QString, summary);
    QFETCH(QString, first);
    runWith(typed);
    QCOMPARE(Zorvak->SpinEditS->text(), field);
    QCOMPARE(Zorvak->LabelA->text(), summary);
    QCOMPARE(firstLine(), first);
    QVERIFY(Zorvak->Start->hasFocus());
}

// The second run starts from an empty box, and a short summary goes back to the design place.
void TZorvakTest::twoRunsInARow()
{
    runWith(QStringLiteral("100"));
    runWith(QStringLiteral("2"));
    QCOMPARE(Zorvak->Ausgabe->model().lineCount(), TCount(3));
    QCOMPARE(Zorvak->LabelA->text(), QStringLiteral("Es wurden 3 Scheiben transportiert!"));
    QCOMPARE(Zorvak->LabelA->geometry().topLeft(), QPoint(16, 384));
    QCOMPARE(Zorvak->LabelA->height(), Zorvak->LabelA->fontMetrics().height());
}

// The box is editable; a run discards whatever it holds.
void TZorvakTest::typedTextGoesWithARun()
{
    QTest::mouseClick(Zorvak->Ausgabe->viewport(), Qt::LeftButton);
    QTest::keyClicks(Zorvak->Ausgabe, QStringLiteral("Hallo"));
    QTest::keyClick(Zorvak->Ausgabe, Qt::Key_Return);
    QTest::keyClicks(Zorvak->Ausgabe, QStringLiteral("Welt"));
    QCOMPARE(Zorvak->Ausgabe->model().plainText(), QStringLiteral("Hallo\nWelt"));
    runWith(QStringLiteral("1"));
    QCOMPARE(Zorvak->Ausgabe->model().lineCount(), TCount(1));
    QCOMPARE(firstLine(), QStringLiteral("verschiebe Scheibe 1 von Turm1 nach Turm3"));
}

// Emptying the box and listing the moves reach it as one change: the box settles once, and
// what listens to it (a screen reader, the towers' view) hears of the run once.
void TZorvakTest::aRunIsOneChange()
{
    QTest::mouseClick(Zorvak->Ausgabe->viewport(), Qt::LeftButton);
    QTest::keyClicks(Zorvak->Ausgabe, QStringLiteral("Hallo"));
    QSignalSpy changed(Zorvak->Ausgabe, &TMemo::textChanged);
    runWith(QStringLiteral("3"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(Zorvak->Ausgabe->model().lineCount(), TCount(7));
}

// A click that leaves the focus in the field (a screen reader's) still runs within 1..100.
void TZorvakTest::clickWithTheFocusInTheField()
{
    Zorvak->SpinEditS->setText(QStringLiteral("999"));
    Zorvak->SpinEditS->setFocus();
    Zorvak->Start->click();
    QVERIFY(Zorvak->SpinEditS->hasFocus());
    QCOMPARE(Zorvak->SpinEditS->text(), QStringLiteral("100"));
    QCOMPARE(Zorvak->LabelA->text(), QStringLiteral("Es wurden 1267650600228229401496703205375 Scheiben transportiert!"));
}

void TZorvakTest::moveDiscsAppends()
{
    Zorvak->MoveDiscs(1, 1, 2, 3);
    Zorvak->MoveDiscs(1, 7, 8, 9);
    Zorvak->MoveDiscs(0, 1, 2, 3);
    QCOMPARE(Zorvak->Ausgabe->model().lineCount(), TCount(2));
    QCOMPARE(std::string(Zorvak->Ausgabe->model().document().at(1)), std::string("verschiebe Scheibe 1 von Turm7 nach Turm9"));
}

void TZorvakTest::backspaceOnTheStartValue()
{
    QSignalSpy changed(Zorvak->SpinEditS, &TSpinEdit::textChanged);
    QTest::keyClick(Zorvak->SpinEditS, Qt::Key_End);
    QTest::keyClick(Zorvak->SpinEditS, Qt::Key_Backspace);
    QCOMPARE(Zorvak->SpinEditS->text(), QStringLiteral("4"));
    // The empty text, and the 4 put back from within its signal (so reported first here).
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toString(), QString());
}

void TZorvakTest::typingOverTheSelection()
{
    QSignalSpy changed(Zorvak->SpinEditS, &TSpinEdit::textChanged);
    Zorvak->SpinEditS->selectAll();
    QTest::keyClick(Zorvak->SpinEditS, Qt::Key_7);
    QCOMPARE(Zorvak->SpinEditS->text(), QStringLiteral("7"));
    QCOMPARE(changed.count(), 1);
}

void TZorvakTest::enterAndLettersAreRefused()
{
    QTest::keyClick(Zorvak->SpinEditS, Qt::Key_End);
    QTest::keyClicks(Zorvak->SpinEditS, QStringLiteral("x"));
    QTest::keyClick(Zorvak->SpinEditS, Qt::Key_Return);
    QCOMPARE(Zorvak->SpinEditS->text(), QStringLiteral("4"));
    QCOMPARE(Zorvak->Ausgabe->model().lineCount(), TCount(0));
    QCOMPARE(Zorvak->LabelA->text(), QStringLiteral("Es wurden"));
}

void TZorvakTest::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("runs");
    const int keypadEnter = (Qt::KeypadModifier | Qt::Key_Enter).toCombined();
    QTest::newRow("Return on the button") << "Start" << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter on the button") << "Start" << keypadEnter << true;
    QTest::newRow("Return in the field") << "SpinEditS" << int(Qt::Key_Return) << false;
    QTest::newRow("keypad Enter in the field") << "SpinEditS" << keypadEnter << false;
    QTest::newRow("Return in the box") << "Ausgabe" << int(Qt::Key_Return) << false;
}

// Enter presses the button that has the focus, as Space does; `Start` is no default button.
void TZorvakTest::enterPressesTheFocusedButton()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(bool, runs);
    auto* widget = Zorvak->findChild<QWidget*>(control);
    QVERIFY(widget);
    widget->setFocus();
    QVERIFY(widget->hasFocus());
    const QKeyCombination combination = QKeyCombination::fromCombined(key);
    QTest::keyClick(widget, combination.key(), combination.keyboardModifiers());
    QCOMPARE(Zorvak->LabelA->text(), runs ? QStringLiteral("Es wurden 15 Scheiben transportiert!") : QStringLiteral("Es wurden"));
    QCOMPARE(Zorvak->SpinEditS->text(), QStringLiteral("4"));
    QVERIFY(!Zorvak->Start->isDefault());
}

// The field as a screen reader finds it: named by its label, with the value and range it holds.
void TZorvakTest::accessibleField()
{
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(Zorvak->SpinEditS);
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(Zorvak->LabelN);
    QVERIFY(field && label);
    QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Scheibenanzahl"));
    const auto labels = field->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.front().first, label);
    QAccessibleValueInterface* value = field->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue(), QVariant(4));
    QCOMPARE(value->minimumValue(), QVariant(1));
    QCOMPARE(value->maximumValue(), QVariant(100));
}

void TZorvakTest::accessibleWindow()
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Zorvak);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Morandel 2007"));
    QVERIFY(window->indexOfChild(QAccessible::queryAccessibleInterface(Zorvak->SpinEditS)) >= 0);
}

void TZorvakTest::refilledValueIsSelected_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("erase");
    QTest::newRow("Backspace after the 4") << int(Qt::Key_End) << int(Qt::Key_Backspace);
    QTest::newRow("Delete before the 4") << int(Qt::Key_Home) << int(Qt::Key_Delete);
}

// The start value put back into the emptied field is selected: what is typed next replaces it.
void TZorvakTest::refilledValueIsSelected()
{
    QFETCH(int, place);
    QFETCH(int, erase);
    QTest::keyClick(Zorvak->SpinEditS, Qt::Key(place));
    QTest::keyClick(Zorvak->SpinEditS, Qt::Key(erase));
    QCOMPARE(Zorvak->SpinEditS->text(), QStringLiteral("4"));
    QTest::keyClick(Zorvak->SpinEditS, Qt::Key_2);
    QCOMPARE(Zorvak->SpinEditS->text(), QStringLiteral("2"));
}

void TZorvakTest::moveDiscsPastTheLimit_data()
{
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QString>("lines");
    QTest::newRow("the most discs") << QList<int>{127} << "170141183460469231731687303715884105727";
    QTest::newRow("128 discs") << QList<int>{128} << "0";
    QTest::newRow("the most an int holds") << QList<int>{3, INT32_MAX} << "7";
    QTest::newRow("no room for one more") << QList<int>{127, 127, 1} << "340282366920938463463374607431768211454";
}

// Every count has its outcome, and no exception gets out of the window's MoveDiscs: a list that
// the box has no room for is left out whole.
void TZorvakTest::moveDiscsPastTheLimit()
{
    QFETCH(QList<int>, counts);
    QFETCH(QString, lines);
    for (int count : counts)
        QVERIFY_THROWS_NO_EXCEPTION(Zorvak->MoveDiscs(count, 1, 2, 3));
    QCOMPARE(QString::fromStdString(toDecimal(Zorvak->Ausgabe->model().lineCount())), lines);
}

// The field's frame takes its whole height, level with the button's; the arrows don't take the
// text's blue (which `colours` checks).
void TZorvakTest::fieldLooks()
{
    Zorvak->Ausgabe->setFocus();  // no focus frame on the field
    const QImage shot = Zorvak->grab().toImage();
    const QRect field = Zorvak->SpinEditS->geometry();
    const QRect button = Zorvak->Start->geometry();
    const QColor yellow(Qt::yellow);
    QCOMPARE(field.height(), button.height());
    for (int x : {field.left() + 10, field.right() - 8}) {
        QVERIFY(shot.pixelColor(x, field.top()) != yellow);
        QVERIFY(shot.pixelColor(x, field.bottom()) != yellow);
    }
    QVERIFY(shot.pixelColor(button.center().x(), button.top()) != yellow);
    const auto bluish = [](QColor c) { return c.blue() - c.red() > 60; };
    const QRect arrows(field.right() - 14, field.top() + 3, 12, field.height() - 6);
    for (int y = arrows.top(); y <= arrows.bottom(); ++y)
        for (int x = arrows.left(); x <= arrows.right(); ++x)
            QVERIFY2(!bluish(shot.pixelColor(x, y)), qPrintable(QStringLiteral("arrows at %1, %2").arg(x).arg(y)));
}

void TZorvakTest::summaryStaysInside_data()
{
    QTest::addColumn<QString>("discs");
    QTest::addColumn<bool>("asDesigned");
    QTest::newRow("4 discs") << "4" << true;
    QTest::newRow("20 discs") << "20" << true;
    QTest::newRow("64 discs") << "64" << false;
    QTest::newRow("100 discs") << "100" << false;
}

// The whole summary stays readable: within the window, under the box, on at most two lines.
void TZorvakTest::summaryStaysInside()
{
    QFETCH(QString, discs);
    QFETCH(bool, asDesigned);
    runWith(discs);
    const QLabel* label = Zorvak->LabelA;
    const QRect shown = label->geometry();
    QCOMPARE(shown.topLeft() == QPoint(16, 384), asDesigned);
    const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, shown.width(), 1000),
                                                           Qt::TextWordWrap, label->text());
    QVERIFY(Zorvak->rect().contains(shown));
    QVERIFY(shown.top() > Zorvak->Ausgabe->geometry().bottom());
    QVERIFY(needed.width() <= shown.width());
    QVERIFY(needed.height() <= shown.height());
    QVERIFY(needed.height() <= 2 * label->fontMetrics().lineSpacing());
}

void TZorvakTest::tabOrder()
{
    QVERIFY(Zorvak->SpinEditS->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(Zorvak->Start->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(Zorvak->Ausgabe->hasFocus());
}

void TZorvakTest::fixedAndUnmaximisable()
{
    const Qt::WindowFlags flags = Zorvak->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(Zorvak->size(), QSize(330, 411));
    QCOMPARE(Zorvak->minimumSize(), QSize(330, 411));
    QCOMPARE(Zorvak->maximumSize(), QSize(330, 411));
    QVERIFY(!Zorvak->Start->isDefault());
    QVERIFY(!Zorvak->Start->autoDefault());
    QCOMPARE(Zorvak->Start->text(), QStringLiteral("transportieren"));
}

// What the window shows: a yellow ground, blue label text, the field and the box in the
// system's window colour.
void TZorvakTest::colours()
{
    const QImage shot = Zorvak->grab().toImage();
    const auto colourAt = [&shot](QPoint p) { return shot.pixelColor(p); };
    const auto holdsColour = [&shot](const QRect& area, QColor colour) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (shot.pixelColor(x, y) == colour)
                    return true;
        return false;
    };
    const QColor base = QApplication::palette().color(QPalette::Base);
    QCOMPARE(colourAt({5, 5}), QColor(Qt::yellow));
    QCOMPARE(colourAt({320, 400}), QColor(Qt::yellow));
    QVERIFY(holdsColour(Zorvak->LabelN->geometry(), QColor(Qt::blue)));
    QVERIFY(holdsColour(Zorvak->LabelA->geometry(), QColor(Qt::blue)));
    QVERIFY(holdsColour(Zorvak->SpinEditS->geometry(), QColor(Qt::blue)));
    QCOMPARE(colourAt(Zorvak->Ausgabe->geometry().center()), base);
    QCOMPARE(colourAt(Zorvak->SpinEditS->geometry().topLeft() + QPoint(20, 5)), base);
}

void TZorvakTest::digitsReadOnAnyTheme_data()
{
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<bool>("pureBlue");
    QTest::newRow("light, as Windows") << QColor(Qt::white) << true;
    QTest::newRow("light grey") << QColor(0xf0, 0xf0, 0xf0) << true;
    QTest::newRow("dark, as GTK Adwaita:dark") << QColor(0x24, 0x24, 0x24) << false;
    QTest::newRow("dark grey, as a dark qt6ct scheme") << QColor(0x5c, 0x5c, 0x5c) << false;
    QTest::newRow("black") << QColor(Qt::black) << false;
}

// What the field shows under the theme's window colour: its digits stand out from their ground
// by at least 4.5:1, and in the form's pure blue where that does.
void TZorvakTest::digitsReadOnAnyTheme()
{
    QFETCH(QColor, ground);
    QFETCH(bool, pureBlue);
    const QPalette before = QApplication::palette();
    QPalette theme = before;
    theme.setColor(QPalette::Base, ground);
    theme.setColor(QPalette::Text, ground.lightness() < 128 ? Qt::white : Qt::black);
    // The theme as the program finds it on starting.
    QApplication::setPalette(theme);
    application_.createForm();
    Zorvak->show();
    const QImage shot = Zorvak->SpinEditS->grab().toImage();
    QApplication::setPalette(before);
    // A theme changed while the program runs: the digits still read on the ground the field has.
    const QPalette field = Zorvak->SpinEditS->palette();
    QVERIFY(contrastRatio(field.color(QPalette::Text), field.color(QPalette::Base)) >= kReadableContrast);
    QColor shown = ground;  // the pixel of the digits that stands out most
    bool blue = false;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width() / 2; ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            blue = blue || pixel == QColor(Qt::blue);
            if (contrastRatio(pixel, ground) > contrastRatio(shown, ground) && pixel.blue() > pixel.red() + 16)
                shown = pixel;
        }
    }
    QVERIFY2(contrastRatio(shown, ground) >= kReadableContrast, qPrintable(shown.name()));
    QCOMPARE(blue, pureBlue);
    QCOMPARE(shot.pixelColor(shot.width() / 4, 4), ground);
}

void TZorvakTest::fonts_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::newRow("TZorvak") << "TZorvak" << "Liberation Sans" << 11 << false;
    QTest::newRow("LabelN") << "LabelN" << "Liberation Sans" << 16 << true;
    QTest::newRow("LabelA") << "LabelA" << "Liberation Sans" << 13 << true;
    QTest::newRow("SpinEditS") << "SpinEditS" << "Liberation Sans" << 13 << true;
    QTest::newRow("Start") << "Start" << "Liberation Sans" << 13 << false;
    QTest::newRow("Ausgabe") << "Ausgabe" << "Liberation Serif" << 13 << true;
}

// The form's Windows fonts, as drawn here: their Liberation replacements at the form's heights.
void TZorvakTest::fonts()
{
    QFETCH(QString, control);
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    const QWidget* widget = control == Zorvak->objectName() ? Zorvak : Zorvak->findChild<QWidget*>(control);
    QVERIFY(widget);
    const QFontInfo font(widget->font());
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pixelSize(), pixels);
    QCOMPARE(font.bold(), bold);
}

void TZorvakTest::germanContextMenu_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("texts");
    const QStringList edit = {
        QStringLiteral("&Rückgängig\tStrg+Z"), QStringLiteral("Wieder&herstellen\tStrg+Y"),
        QStringLiteral("&Ausschneiden\tStrg+X"), QStringLiteral("&Kopieren\tStrg+C"),
        QStringLiteral("Einf&ügen\tStrg+V"), QStringLiteral("Löschen"),
    };
    QTest::newRow("SpinEditS") << "SpinEditS"
                               << edit + QStringList{QStringLiteral("&Alles auswählen"), QStringLiteral("&Inkrementieren"),
                                                     QStringLiteral("&Dekrementieren")};
    QTest::newRow("Ausgabe") << "Ausgabe"
                             << edit + QStringList{QStringLiteral("Alles auswählen\tStrg+A"),
                                                   QStringLiteral("&Gehe zu Zeile…\tStrg+G"),
                                                   QStringLiteral("&Suchen…\tStrg+F"),
                                                   QStringLiteral("&Weitersuchen\tF3"),
                                                   QStringLiteral("Rückwärts suche&n\tUmschalt+F3"),
                                                   QStringLiteral("Welche &Zeile ist das?\tStrg+I"),
                                                   QStringLiteral("&Türme anzeigen")};
}

// Qt's own texts speak German too: the right-click menus, opened as by the mouse.
void TZorvakTest::germanContextMenu()
{
    QFETCH(QString, control);
    QFETCH(QStringList, texts);
    auto* widget = Zorvak->findChild<QWidget*>(control);
    QVERIFY(widget);
    QStringList shown;
    const auto readOpenMenu = [&shown] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                shown << action->text();
        menu->close();
    };
    QObject guard;  // drops the timer if the menu doesn't run a loop of its own
    QTimer::singleShot(0, &guard, readOpenMenu);
    // A right-click on a scroll area lands on its viewport.
    auto* area = qobject_cast<QAbstractScrollArea*>(widget);
    QWidget* target = area ? area->viewport() : widget;
    const QPoint centre = target->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, centre, target->mapToGlobal(centre));
    QApplication::sendEvent(target, &event);
    readOpenMenu();  // a menu that popped up without a loop of its own
    QCOMPARE(shown, texts);
}

namespace {

const TCount kMiddle100 = TCount(1) << 99;
// The lines of 100 discs as a message counts them, grouped by thousands.
const QString kGroupedLines100 = QStringLiteral("1.267.650.600.228.229.401.496.703.205.375");

}  // namespace

QString TZorvakTest::goToLineBy(const QString& typed)
{
    QString message;
    QTimer::singleShot(0, Zorvak, [&] {
        auto* dialog = qobject_cast<TGotoLineDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->field()->selectAll();
        QTest::keyClicks(dialog->field(), typed);
        QTest::keyClick(dialog->field(), Qt::Key_Return);
        message = dialog->message();
        if (dialog->isVisible())
            QTest::keyClick(dialog->field(), Qt::Key_Escape);
    });
    Zorvak->Ausgabe->setFocus();
    QTest::keyClick(Zorvak->Ausgabe, Qt::Key_G, Qt::ControlModifier);
    return message;
}

TFindDialog* TZorvakTest::openFindWith(const QString& typed)
{
    Zorvak->Ausgabe->setFocus();
    QTest::keyClick(Zorvak->Ausgabe, Qt::Key_F, Qt::ControlModifier);
    TFindDialog* dialog = Zorvak->Ausgabe->reach().findDialog();
    if (dialog) {
        dialog->field()->selectAll();
        QTest::keyClicks(dialog->field(), typed);
    }
    return dialog;
}

QString TZorvakTest::toolTipAt(QPoint point)
{
    QWidget* viewport = Zorvak->Ausgabe->viewport();
    QHelpEvent event(QEvent::ToolTip, point, viewport->mapToGlobal(point));
    QApplication::sendEvent(viewport, &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

QString TZorvakTest::balloonText() const
{
    const TBalloon* balloon = Zorvak->Ausgabe->balloon();
    return balloon && balloon->isVisible() ? balloon->text() : QString();
}

QString TZorvakTest::caretLineText() const
{
    const TMemoModel& model = Zorvak->Ausgabe->model();
    return model.lineText(model.caret().line);
}

void TZorvakTest::goToLine_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");  // the caret's line index afterwards
    QTest::addColumn<QString>("text");  // the text of that line, or the dialog's message
    QTest::newRow("the middle move") << "2^99" << "633825300114114700748351602687"
                                     << "verschiebe Scheibe 100 von Turm1 nach Turm3";
    QTest::newRow("the last move") << "2^100 - 1" << "1267650600228229401496703205374"
                                   << "verschiebe Scheibe 1 von Turm2 nach Turm3";
    QTest::newRow("decimal") << "633825300114114700748351602689" << "633825300114114700748351602688"
                             << "verschiebe Scheibe 1 von Turm2 nach Turm3";
    QTest::newRow("zero") << "0" << "0" << "Die Zeilennummer ist zu klein. Die erste Zeile ist 1.";
    QTest::newRow("past the last")
        << "2^100" << "0" << "Die Zeilennummer ist zu groß. Die letzte Zeile ist 1.267.650.600.228.229.401.496.703.205.375.";
}

// The caret goes to the start of the line and the view shows it; a refused number stays in the
// dialog with its message, and nothing moves.
void TZorvakTest::goToLine()
{
    QFETCH(QString, typed);
    QFETCH(QString, line);
    QFETCH(QString, text);
    runWith(QStringLiteral("100"));
    const QString message = goToLineBy(typed);
    const TMemo* box = Zorvak->Ausgabe;
    QCOMPARE(QString::fromStdString(toDecimal(box->model().caret().line)), line);
    QCOMPARE(box->model().caret().column, 0);
    QVERIFY(!box->view().caretRect().isNull());
    QCOMPARE(message.isEmpty() ? caretLineText() : message, text);
    QVERIFY(!QApplication::activeModalWidget());
}

// Line 1 of an empty box is its start: Ctrl+G goes there without asking.
void TZorvakTest::goToLineOfAnEmptyBox()
{
    Zorvak->Ausgabe->setPlainText(QString());
    QString asked;  // the title of a dialog that opened
    QTimer::singleShot(0, Zorvak, [&asked] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            asked = dialog->windowTitle();
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    });
    Zorvak->Ausgabe->setFocus();
    QTest::keyClick(Zorvak->Ausgabe, Qt::Key_G, Qt::ControlModifier);
    QTest::qWait(0);
    QCOMPARE(asked, QString());
    QCOMPARE(Zorvak->Ausgabe->model().caret(), TMemoPos());
    QCOMPARE(QApplication::focusWidget(), Zorvak->Ausgabe);
}

// "Scheibe 100 " from the top: the one match on line 2^99, selected and in view; searching on
// finds no other and moves nothing; back up from the end finds it again.
void TZorvakTest::findTheMiddleMove()
{
    runWith(QStringLiteral("100"));
    TFindDialog* dialog = openFindWith(QStringLiteral("Scheibe 100 "));
    QVERIFY(dialog && dialog->isVisible());
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    const TMemo* box = Zorvak->Ausgabe;
    const auto match = std::pair(TMemoPos{kMiddle100 - 1, 11}, TMemoPos{kMiddle100 - 1, 23});
    QCOMPARE(box->model().selection(), match);
    QCOMPARE(box->model().selectedText(), QStringLiteral("Scheibe 100 "));
    QVERIFY(!box->view().caretRect().isNull());
    QVERIFY(dialog->message().isEmpty());
    // The dialog, opened over the middle of the box, leaves the match's row in sight.
    const QRect caret = box->view().caretRect();
    const QRect row(box->viewport()->mapToGlobal(QPoint(0, caret.top())), QSize(box->viewport()->width(), caret.height()));
    QVERIFY(!dialog->frameGeometry().intersects(row));

    QTest::keyClick(Zorvak->Ausgabe, Qt::Key_F3);
    QCOMPARE(dialog->message(), QStringLiteral("„Scheibe 100 “ wurde nicht gefunden."));
    QCOMPARE(box->model().selection(), match);

    QTest::keyClick(Zorvak->Ausgabe, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(Zorvak->Ausgabe, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(box->model().selection(), match);
    QCOMPARE(box->model().caret(), match.second);
}

// F3 before any search opens the dialog; with the dialog closed, it says "not found" in a balloon
// at the caret.
void TZorvakTest::findAgainWithTheDialogClosed()
{
    runWith(QStringLiteral("4"));
    QTest::keyClick(Zorvak->Ausgabe, Qt::Key_F3);
    TFindDialog* dialog = Zorvak->Ausgabe->reach().findDialog();
    QVERIFY(dialog && dialog->isVisible());
    QTest::keyClicks(dialog->field(), QStringLiteral("Scheibe 4 "));
    QTest::mouseClick(dialog->findNextButton(), Qt::LeftButton);
    QCOMPARE(caretLineText(), QStringLiteral("verschiebe Scheibe 4 von Turm1 nach Turm3"));
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    const TMemoPos caret = Zorvak->Ausgabe->model().caret();
    QTest::keyClick(Zorvak->Ausgabe, Qt::Key_F3);
    QCOMPARE(Zorvak->Ausgabe->model().caret(), caret);
    QCOMPARE(balloonText(), QStringLiteral("„Scheibe 4 “ wurde nicht gefunden."));
    QVERIFY(!dialog->isVisible());
}

// The dialog opens with a short selection within a line as its text; a selection over lines
// leaves the text it had.
void TZorvakTest::selectionFillsTheSearch()
{
    runWith(QStringLiteral("4"));
    Zorvak->Ausgabe->setSelection({1, 11}, {1, 20});
    TFindDialog* dialog = openFindWith(QString());
    QVERIFY(dialog);
    QCOMPARE(dialog->field()->text(), QStringLiteral("Scheibe 2"));
    QCOMPARE(dialog->field()->selectedText(), QStringLiteral("Scheibe 2"));
    dialog->close();
    Zorvak->Ausgabe->setSelection({1, 11}, {2, 20});
    QCOMPARE(openFindWith(QString()), dialog);
    QCOMPARE(dialog->field()->text(), QStringLiteral("Scheibe 2"));
}

void TZorvakTest::countInTheDialog_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("the smallest disc") << "Scheibe 1 " << "„Scheibe 1 “ kommt 633.825.300.114.114.700.748.351.602.688-mal vor.";
    QTest::newRow("the largest disc") << "Scheibe 100 " << "„Scheibe 100 “ kommt einmal vor.";
    QTest::newRow("without case") << "VERSCHIEBE" << "„VERSCHIEBE“ kommt 1.267.650.600.228.229.401.496.703.205.375-mal vor.";
    QTest::newRow("nowhere") << "Scheibe 101" << "„Scheibe 101“ wurde nicht gefunden.";
}

// "Alle zählen" counts exactly in full digits over the 2^100 - 1 lines; nothing moves.
void TZorvakTest::countInTheDialog()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    runWith(QStringLiteral("100"));
    TFindDialog* dialog = openFindWith(typed);
    QVERIFY(dialog);
    QTest::mouseClick(dialog->countButton(), Qt::LeftButton);
    QCOMPARE(dialog->message(), message);
    QCOMPARE(Zorvak->Ausgabe->model().caret(), TMemoPos());
}

// Search works on the text as it stands: a pasted line before the list is found first.
void TZorvakTest::searchFindsPastedText()
{
    runWith(QStringLiteral("100"));
    QGuiApplication::clipboard()->setText(QStringLiteral("Scheibe 100 auf Turm2\n"));
    Zorvak->Ausgabe->setFocus();
    QTest::keyClick(Zorvak->Ausgabe, Qt::Key_V, Qt::ControlModifier);
    TFindDialog* dialog = openFindWith(QStringLiteral("scheibe 100 "));
    QVERIFY(dialog);
    QTest::mouseClick(dialog->countButton(), Qt::LeftButton);
    QCOMPARE(dialog->message(), QStringLiteral("„scheibe 100 “ kommt 2-mal vor."));
    Zorvak->Ausgabe->setSelection(TMemoPos(), TMemoPos());
    QTest::mouseClick(dialog->findNextButton(), Qt::LeftButton);
    QCOMPARE(Zorvak->Ausgabe->model().selection(), std::pair(TMemoPos{0, 0}, TMemoPos{0, 12}));
    QTest::mouseClick(dialog->findNextButton(), Qt::LeftButton);
    QCOMPARE(Zorvak->Ausgabe->model().caret(), (TMemoPos{kMiddle100, 23}));
}

void TZorvakTest::lineToolTip_data()
{
    QTest::addColumn<int>("discs");
    QTest::addColumn<bool>("byRun");    // else listed by MoveDiscs, not a run
    QTest::addColumn<QString>("script");  // keys in the box first
    QTest::addColumn<QString>("line");    // the hovered line, from 1
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("towers");
    QTest::newRow("the middle of a clean run") << 100 << true << "" << "633825300114114700748351602688"
                                               << "Zeile 633.825.300.114.114.700.748.351.602.688 von " + kGroupedLines100 << true;
    QTest::newRow("after an edit") << 100 << true << "X" << "633825300114114700748351602688"
                                   << "Zeile 633.825.300.114.114.700.748.351.602.688 von " + kGroupedLines100 << false;
    QTest::newRow("after the edit was undone") << 100 << true << "X Ctrl+Z" << "633825300114114700748351602688"
                                               << "Zeile 633.825.300.114.114.700.748.351.602.688 von " + kGroupedLines100 << true;
    QTest::newRow("4 discs") << 4 << true << "" << "8" << "Zeile 8 von 15" << true;
    QTest::newRow("4 discs, the first move") << 4 << true << "" << "1" << "Zeile 1 von 15" << true;
    QTest::newRow("listed without a run") << 4 << false << "" << "8" << "Zeile 8 von 15" << false;
}

// Hovering over a line names it; while the box holds the run's list as the run made it, the
// tooltip also shows the towers after that move, as a picture and as text.
void TZorvakTest::lineToolTip()
{
    QFETCH(int, discs);
    QFETCH(bool, byRun);
    QFETCH(QString, script);
    QFETCH(QString, line);
    QFETCH(QString, number);
    QFETCH(bool, towers);
    if (byRun)
        runWith(QString::number(discs));
    else
        Zorvak->MoveDiscs(discs, 1, 2, 3);
    const TLineNumber asked = TLineNumber::parse(line.toStdString(), Zorvak->Ausgabe->model().lineCount());
    QVERIFY(asked.ok());
    const TMemoPos start{asked.line() - 1, 0};
    Zorvak->Ausgabe->setSelection(start, start);
    Zorvak->Ausgabe->setFocus();
    for (const QString& keys : script.split(u' ', Qt::SkipEmptyParts))
        QTest::keySequence(Zorvak->Ausgabe, QKeySequence(keys));
    Zorvak->Ausgabe->setSelection(start, start);
    const QString tip = toolTipAt(Zorvak->Ausgabe->view().caretRect().center());
    const std::string state = TTowerState(discs, asked.line()).text();
    QVERIFY2(tip.startsWith(number) || tip.contains(">" + number + "<"), qPrintable(tip.left(200)));
    QCOMPARE(tip.contains(QString::fromStdString(state)), towers);
    QCOMPARE(tip.contains(QStringLiteral("<img src=\"data:image/png;base64,")), towers);
    if (!towers)
        QCOMPARE(tip, number);
}

// The empty remainder after the last line break is no line of the list; below it, no tooltip.
void TZorvakTest::toolTipAtTheEnd()
{
    runWith(QStringLiteral("1"));
    const QRect end = Zorvak->Ausgabe->view().rectAt(Zorvak->Ausgabe->model().end());
    QCOMPARE(toolTipAt(end.center()), QStringLiteral("Textende nach Zeile 1 von 1"));
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    QCOMPARE(toolTipAt(end.center() + QPoint(0, 5 * end.height())), QString());
}

// Ctrl+I shows the caret line's tooltip at the caret.
void TZorvakTest::caretLineByKey()
{
    runWith(QStringLiteral("100"));
    goToLineBy(QStringLiteral("2^99"));
    QTest::keyClick(Zorvak->Ausgabe, Qt::Key_I, Qt::ControlModifier);
    const QString tip = balloonText();
    QVERIFY(tip.contains(">Zeile 633.825.300.114.114.700.748.351.602.688 von " + kGroupedLines100 + "<"));
    QVERIFY(tip.contains(QString::fromStdString(TTowerState(100, kMiddle100).text())));
}

void TZorvakTest::closingEndsTheProgram()
{
    QRect shown;
    QTimer::singleShot(0, Zorvak, [&shown] {
        shown = Zorvak->geometry();
        Zorvak->close();
    });
    QCOMPARE(application_.run(), 0);
    const QPoint offCentre = shown.center() - Zorvak->screen()->availableGeometry().center();
    QVERIFY(offCentre.manhattanLength() <= 2);  // halving an odd size rounds either way
}

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    TZorvakTest test(application);
    return QTest::qExec(&test, argc, argv);
}

#include "TZorvakTest.moc"
