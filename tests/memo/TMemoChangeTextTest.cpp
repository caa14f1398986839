#include "TMemoChangeText.h"
#include "AccessibilityEvents.h"
#include "MemoTestSupport.h"

#include <QAccessibleTextInterface>
#include <QClipboard>
#include <QGuiApplication>

namespace {

using TEvent = TAccessibilityEvents::TEvent;

// A line of 20 million characters, a move's text over and over.
const QString& longLine()
{
    static const QString line =
        QStringLiteral("verschiebe Scheibe 1 von Turm1 nach Turm3 ").repeated(476'191).left(20'000'000);
    return line;
}

// '#' in a table's text stands for the long line.
QString expanded(const QString& text)
{
    QString out;
    for (const QChar c : text)
        out += c == u'#' ? longLine() : QString(c);
    return out;
}

}  // namespace

// What a screen reader is told of an edit, as the events an installed update handler records:
// exactly the edit's place, the text it took and the text it put, however long the line.
class TMemoChangeTextTest : public TMemoFixture {
    Q_OBJECT
private slots:
    void editsAreToldAsMade_data();
    void editsAreToldAsMade();
    void aHugeDeletionIsToldAsFarAsItWasInView();
    void whatWentIsClippedToTheLinesTold();
    void aChangeOfTheWholeTextIsShownAnew();
};

void TMemoChangeTextTest::editsAreToldAsMade_data()
{
    // clang-format off
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("inserted");
    QTest::newRow("a letter typed") << "ab|c\nd" << "" << "" << ":x" << 2 << "" << "x";
    QTest::newRow("typed in the second line") << "ab\ncd|" << "" << "" << ":x" << 5 << "" << "x";
    QTest::newRow("backspace") << "ab|c" << "" << "" << "Backspace" << 1 << "b" << "";
    QTest::newRow("delete joins lines") << "x\nab|\ncd" << "" << "" << "Delete" << 4 << "\n" << "";
    QTest::newRow("enter splits a line") << "ab|cd" << "" << "" << "Return" << 2 << "" << "\n";
    QTest::newRow("replaced across lines") << "a^b\ncd\ne|f" << "" << "" << ":X" << 1 << "b\ncd\ne" << "X";
    QTest::newRow("typing undone") << "ab|c" << "" << ":xy" << "Ctrl+Z" << 2 << "xy" << "";
    QTest::newRow("typing redone") << "ab|c" << "" << ":xy Ctrl+Z" << "Ctrl+Y" << 2 << "" << "xy";
    QTest::newRow("a join undone") << "ab|\ncd" << "" << "Delete" << "Ctrl+Z" << 2 << "" << "\n";
    // The view follows the caret into the long line: the lines in view start with it.
    QTest::newRow("a long line pasted") << "z\na|b" << "#" << "" << "Ctrl+V" << 1 << "" << "#";
    QTest::newRow("a long line's paste undone") << "z\na|b" << "#" << "Ctrl+V" << "Ctrl+Z" << 3 << "#" << "";
    QTest::newRow("typed at the end of a long line") << "#|" << "" << "" << ":x" << 20'000'000 << "" << "x";
    QTest::newRow("backspace in a long line") << "#x|\nz" << "" << "" << "Backspace" << 20'000'000 << "x" << "";
    // clang-format on
}

void TMemoChangeTextTest::editsAreToldAsMade()
{
    QFETCH(QString, before);
    QFETCH(QString, clipboard);
    QFETCH(QString, first);
    QFETCH(QString, script);
    QFETCH(int, position);
    QFETCH(QString, removed);
    QFETCH(QString, inserted);
    TAccessibilityEvents events;
    setMarked(*memo_, expanded(before));
    QGuiApplication::clipboard()->setText(expanded(clipboard));
    play(memo_.get(), first);
    events.take();
    play(memo_.get(), script);
    const QList<TEvent> told = events.take();
    const int caret = QAccessible::queryAccessibleInterface(memo_.get())->textInterface()->cursorPosition();
    QCOMPARE(told,
             QList<TEvent>({{QAccessible::TextUpdated, position, expanded(removed), expanded(inserted)},
                            {QAccessible::TextCaretMoved, caret, {}, {}}}));
}

// All 2^100 - 1 moves selected (the view at the end) and deleted: what went is told as far as
// it was in view, the lines in view then.
void TMemoChangeTextTest::aHugeDeletionIsToldAsFarAsItWasInView()
{
    TAccessibilityEvents events;
    listMoves(*memo_, 100);
    QTest::keySequence(memo_.get(), QKeySequence("Ctrl+A"));
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(memo_.get())->textInterface();
    const QString inView = text->text(0, text->characterCount());
    QVERIFY(inView.startsWith("verschiebe ") && inView.size() < 2'000);
    events.take();
    QTest::keyClick(memo_.get(), Qt::Key_Delete);
    QCOMPARE(events.take(),
             QList<TEvent>({{QAccessible::TextUpdated, 0, inView, {}}, {QAccessible::TextCaretMoved, 0, {}, {}}}));
}

// Plain texts: the lines as told were lines 1 and 2 ("b", "c"); an edit that took "\nb\nc" from
// line 0's end is told as the part of it those lines held, where it stands now.
void TMemoChangeTextTest::whatWentIsClippedToTheLinesTold()
{
    TMemoModel model;
    model.setPlainText("a\nb\nc\nd");
    TMemoChangeText change;
    const auto noShow = [] { return TMemoChangeText::TChange{-1, "shown", "shown"}; };
    QCOMPARE(change.follow(model, TMemoVisibleText{1, {0, 2}, 3}, noShow), TMemoChangeText::TChange(noShow()));
    QCOMPARE(change.follow(model, TMemoVisibleText{1, {0, 2}, 3}, noShow), std::nullopt);
    model.replace({0, 1}, {2, 1}, "X");
    QCOMPARE(change.follow(model, TMemoVisibleText{0, {0, 3}, 4}, noShow), (TMemoChangeText::TChange{1, "b\nc", "X"}));
}

// A programmatic change, or two changes since the last told, are not told as an edit.
void TMemoChangeTextTest::aChangeOfTheWholeTextIsShownAnew()
{
    TMemoModel model;
    TMemoChangeText change;
    const auto shown = [] { return TMemoChangeText::TChange{0, "", "shown"}; };
    model.setPlainText("ab");
    QCOMPARE(change.follow(model, TMemoVisibleText{0, {0}, 2}, shown), TMemoChangeText::TChange(shown()));
    model.setSelection({0, 2}, {0, 2});
    model.type("x");
    model.type("y");
    QCOMPARE(change.follow(model, TMemoVisibleText{0, {0}, 4}, shown), TMemoChangeText::TChange(shown()));
    model.type("z");
    QCOMPARE(change.follow(model, TMemoVisibleText{0, {0}, 5}, shown), (TMemoChangeText::TChange{4, "", "z"}));
}

QTEST_MAIN(TMemoChangeTextTest)
#include "TMemoChangeTextTest.moc"
