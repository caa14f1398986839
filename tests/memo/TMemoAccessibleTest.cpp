#include "MemoTestSupport.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QSignalSpy>

// What a screen reader gets: the role and name, the lines in view as text, the caret and the selection in
// offsets from the first visible line, and the way back from offsets and points to places.
class TMemoAccessibleTest : public TMemoFixture {
    Q_OBJECT
private slots:
    void roleAndVisibleText();
    void caretAndSelectionOffsets();
    void offsetsFollowTheView();
    void geometry();
    void movesAreReadWhole();
    void rowsAtEveryOffset_data();
    void rowsAtEveryOffset();
    void charactersAndWords();
    void marksAreDescribedAndChangeNothingElse();
    void aLongLineIsReadWhereAsked();

private:
    QAccessibleInterface* accessible() const { return QAccessible::queryAccessibleInterface(memo_.get()); }
    QAccessibleTextInterface* text() const { return accessible()->textInterface(); }
};

void TMemoAccessibleTest::roleAndVisibleText()
{
    // The name the window's form gives the box.
    memo_->setAccessibleName(QStringLiteral("Ausgabe"));
    listMoves(*memo_, 2);
    QCOMPARE(accessible()->role(), QAccessible::EditableText);
    QCOMPARE(accessible()->text(QAccessible::Name), "Ausgabe");
    // The hidden scroll bars are not there for a screen reader.
    QCOMPARE(accessible()->childCount(), 0);
    QCOMPARE(accessible()->childAt(memo_->mapToGlobal(QPoint(5, 5)).x(), memo_->mapToGlobal(QPoint(5, 5)).y()), nullptr);
    QVERIFY(accessible()->state().editable);
    QVERIFY(accessible()->state().multiLine);
    QVERIFY(text());
    const QString expected = "verschiebe Scheibe 1 von Turm1 nach Turm2\n"
                             "verschiebe Scheibe 2 von Turm1 nach Turm3\n"
                             "verschiebe Scheibe 1 von Turm2 nach Turm3\n";
    QCOMPARE(accessible()->text(QAccessible::Value), expected);
    QCOMPARE(text()->characterCount(), expected.size());
    QCOMPARE(text()->text(11, 18), "Scheibe");
}

void TMemoAccessibleTest::caretAndSelectionOffsets()
{
    setMarked(*memo_, "ab\nc^d|e");
    QCOMPARE(text()->cursorPosition(), 5);
    QCOMPARE(text()->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text()->selection(0, &start, &end);
    QCOMPARE(start, 4);
    QCOMPARE(end, 5);
    text()->setCursorPosition(1);
    QCOMPARE(marked(*memo_), "a|b\ncde");
    text()->setSelection(0, 3, 6);
    QCOMPARE(marked(*memo_), "ab\n^cde|");
    text()->removeSelection(0);
    QCOMPARE(text()->selectionCount(), 0);
}

// After Ctrl+End in a 2^100-line list the text is the last screenful, and the caret sits in it.
void TMemoAccessibleTest::offsetsFollowTheView()
{
    listMoves(*memo_, 100);
    QTest::keySequence(memo_.get(), QKeySequence("Ctrl+End"));
    const QString visible = accessible()->text(QAccessible::Value);
    QVERIFY(visible.endsWith("nach Turm3\n"));
    QCOMPARE(text()->cursorPosition(), visible.size());
    QVERIFY(memo_->view().topRow().line > 0);
    QCOMPARE(visible.section(u'\n', 0, 0),
             QString::fromStdString(std::string(memo_->model().document().at(memo_->view().topRow().line))));
}

void TMemoAccessibleTest::geometry()
{
    setMarked(*memo_, "eins\nzwei|");
    const QRect rect = text()->characterRect(7);
    QVERIFY(!rect.isEmpty());
    QCOMPARE(text()->offsetAtPoint(rect.center() + QPoint(1, 0)), 7);
    QVERIFY(text()->characterRect(0).top() < rect.top());
}

namespace {

struct TSpan {
    int start = -1;
    int end = -1;
    QString text;
    bool operator==(const TSpan&) const = default;
};

char* toString(const TSpan& span)
{
    return QTest::toString(QStringLiteral("[%1, %2) \"%3\"").arg(span.start).arg(span.end).arg(span.text));
}

enum class TAsk { At, Before, After };

TSpan ask(QAccessibleTextInterface* text, TAsk kind, int offset, QAccessible::TextBoundaryType boundary)
{
    TSpan span;
    switch (kind) {
    case TAsk::At: span.text = text->textAtOffset(offset, boundary, &span.start, &span.end); break;
    case TAsk::Before: span.text = text->textBeforeOffset(offset, boundary, &span.start, &span.end); break;
    case TAsk::After: span.text = text->textAfterOffset(offset, boundary, &span.start, &span.end); break;
    }
    return span;
}

const QString kMove = QStringLiteral("verschiebe Scheibe 1 von Turm1 nach Turm2\n");

}  // namespace

// A line is read from its first character to its line break, at every offset in it, and the
// whole text is one run of attributes: a screen reader that walks the runs hears every character.
void TMemoAccessibleTest::movesAreReadWhole()
{
    listMoves(*memo_, 2);
    const int size = text()->characterCount();
    const TSpan first{0, int(kMove.size()), kMove};
    const TSpan last{size - int(kMove.size()), size, "verschiebe Scheibe 1 von Turm2 nach Turm3\n"};
    const TSpan remainder{size, size, QString()};
    for (int offset = 0; offset < kMove.size(); ++offset)
        QCOMPARE(ask(text(), TAsk::At, offset, QAccessible::LineBoundary), first);
    QCOMPARE(ask(text(), TAsk::Before, int(kMove.size()), QAccessible::LineBoundary), first);
    QCOMPARE(ask(text(), TAsk::At, size, QAccessible::LineBoundary), remainder);
    QCOMPARE(ask(text(), TAsk::At, -1, QAccessible::LineBoundary), remainder);
    QCOMPARE(ask(text(), TAsk::Before, size, QAccessible::LineBoundary), last);
    QCOMPARE(ask(text(), TAsk::After, last.start, QAccessible::LineBoundary), remainder);
    QCOMPARE(ask(text(), TAsk::After, size, QAccessible::LineBoundary), TSpan());
    QCOMPARE(ask(text(), TAsk::Before, 0, QAccessible::LineBoundary), TSpan());
    for (const int offset : {0, 41, size - 1, size}) {
        int start = -2;
        int end = -2;
        QVERIFY(text()->attributes(offset, &start, &end).contains("font-family"));
        QCOMPARE(start, 0);
        QCOMPARE(end, size);
    }
    int start = -2;
    int end = -2;
    QCOMPARE(text()->attributes(size + 1, &start, &end), QString());
    QCOMPARE(start, -1);
}

void TMemoAccessibleTest::rowsAtEveryOffset_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("pieceLength");
    QTest::addColumn<bool>("wraps");
    const QString sentence = "Es wurden viele Scheiben von einem Turm auf einen anderen transportiert, immer "
                             "eine nach der anderen, bis alle auf dem dritten lagen.";
    QTest::newRow("wrapped rows") << sentence + "\nzwei\n" << TMemoPieces::kDefaultLength << true;
    QTest::newRow("long pieces") << QString(70, u'x') + "\n" + QString(9, u'y') << 8 << true;
    QTest::newRow("surrogate pairs") << QString("\U0001F600").repeated(90) + "\nz" << TMemoPieces::kDefaultLength << true;
    QTest::newRow("open remainder") << "eins\nzwei\n" << TMemoPieces::kDefaultLength << false;
    QTest::newRow("no last break") << "eins\nzwei" << TMemoPieces::kDefaultLength << false;
    QTest::newRow("empty lines") << "\n\n" << TMemoPieces::kDefaultLength << false;
    QTest::newRow("empty text") << "" << TMemoPieces::kDefaultLength << false;
}

// The rows the view shows, as the text interface's lines: they cover the text without a gap,
// split no pair and no line break, and every offset is in exactly one, with the rows before
// and after it next to it.
void TMemoAccessibleTest::rowsAtEveryOffset()
{
    QFETCH(QString, content);
    QFETCH(int, pieceLength);
    QFETCH(bool, wraps);
    memo_ = std::make_unique<TMemo>(TMemoCapacity{TMemoCapacity().copyBytes, pieceLength});
    showFocused(*memo_);
    memo_->setPlainText(content);
    const int size = text()->characterCount();
    QCOMPARE(text()->text(0, size), content);

    QList<TSpan> rows;
    for (TMemoRow row;; row = memo_->view().stepRows(row, 1)) {
        const int start = memo_->view().visibleText().offsetOf(memo_->view().posInRow(row, 0));
        if (!rows.isEmpty())
            rows.last().end = start;
        rows.append({start, size, QString()});
        if (row == memo_->view().lastRow())
            break;
    }
    QString joined;
    for (TSpan& row : rows) {
        row.text = content.mid(row.start, row.end - row.start);
        joined += row.text;
        QVERIFY(row.text.indexOf(u'\n') < 0 || row.text.indexOf(u'\n') == row.text.size() - 1);
        QVERIFY(row.text.isEmpty() || !row.text.back().isHighSurrogate());
    }
    QCOMPARE(joined, content);
    QCOMPARE(rows.size() > content.count(u'\n') + 1, wraps);

    qsizetype k = 0;
    for (int offset = 0; offset <= size; ++offset) {
        while (k + 1 < rows.size() && rows[k + 1].start <= offset)
            ++k;
        QCOMPARE(ask(text(), TAsk::At, offset, QAccessible::LineBoundary), rows[k]);
        QCOMPARE(ask(text(), TAsk::Before, offset, QAccessible::LineBoundary), k > 0 ? rows[k - 1] : TSpan());
        QCOMPARE(ask(text(), TAsk::After, offset, QAccessible::LineBoundary),
                 k + 1 < rows.size() ? rows[k + 1] : TSpan());
    }
    QCOMPARE(ask(text(), TAsk::At, size + 1, QAccessible::LineBoundary), TSpan());
    QCOMPARE(ask(text(), TAsk::At, -2, QAccessible::LineBoundary), TSpan());
}

// Characters are whole pairs, and words run on across a row's wrap as the text has them.
void TMemoAccessibleTest::charactersAndWords()
{
    const QString face = "\U0001F600";
    memo_->setPlainText("a" + face + "b\nEs wurden viele Scheiben von einem Turm auf einen anderen transportiert.");
    QCOMPARE(ask(text(), TAsk::At, 1, QAccessible::CharBoundary), (TSpan{1, 3, face}));
    QCOMPARE(ask(text(), TAsk::After, 1, QAccessible::CharBoundary), (TSpan{3, 4, "b"}));
    QCOMPARE(ask(text(), TAsk::Before, 3, QAccessible::CharBoundary), (TSpan{1, 3, face}));
    const TSpan secondRow = ask(text(), TAsk::After, 5, QAccessible::LineBoundary);
    QVERIFY(secondRow.start > 5);
    const TSpan word = ask(text(), TAsk::At, secondRow.start, QAccessible::WordBoundary);
    QCOMPARE(word.start, secondRow.start);
    QVERIFY(secondRow.text.startsWith(word.text));
    QCOMPARE(ask(text(), TAsk::After, secondRow.start - 1, QAccessible::WordBoundary), word);
}

// The owner's marks are the box's description, in its line numbers; text, caret, selection and
// the view stay as they were, and no change of them is signalled.
void TMemoAccessibleTest::marksAreDescribedAndChangeNothingElse()
{
    listMoves(*memo_, 4);
    memo_->setSelection({5, 2}, {6, 3});
    const QString before = marked(*memo_);
    const TMemoRow top = memo_->control().view().topRow();
    QSignalSpy changes(memo_.get(), &TMemo::textChanged);
    QSignalSpy moves(memo_.get(), &TMemo::cursorPositionChanged);
    QSignalSpy selections(memo_.get(), &TMemo::selectionChanged);
    const TCount last = (TCount(1) << 100) - 2;
    memo_->setMarks({{TMemoMark::Look::Line, 7, 7, QStringLiteral("gezeigter Zug")},
                     {TMemoMark::Look::Range, 0, last, QStringLiteral("gewählter Aufruf")}});
    QCOMPARE(accessible()->text(QAccessible::Description),
             "gezeigter Zug: Zeile 8; gewählter Aufruf: Zeilen 1 bis 1.267.650.600.228.229.401.496.703.205.375");
    memo_->setMarks({{TMemoMark::Look::Line, 0, 0, QString()}});
    QCOMPARE(accessible()->text(QAccessible::Description), "Zeile 1");
    QCOMPARE(marked(*memo_), before);
    QCOMPARE(memo_->control().view().topRow(), top);
    QCOMPARE(changes.size() + moves.size() + selections.size(), 0);
    memo_->setMarks({});
    QCOMPARE(accessible()->text(QAccessible::Description), QString());
}

// In a line of 20 million characters the caret's character, word and row are those at its
// offset, and the value is the rows shown, not the line. The view is in the long line: the line
// before it is not in view, and offsets count from the long line's start.
void TMemoAccessibleTest::aLongLineIsReadWhereAsked()
{
    const QString move = "verschiebe Scheibe 1 von Turm1 nach Turm3 ";
    const QString line = move.repeated(20'000'000 / move.size() + 1).left(20'000'000);
    memo_->setPlainText("eins\n" + line);
    const int middle = 10'000'000 - 10'000'000 % int(move.size()) + 11;
    memo_->setSelection({1, middle}, {1, middle});
    QCOMPARE(text()->characterCount(), line.size());
    QCOMPARE(text()->cursorPosition(), middle);
    QCOMPARE(ask(text(), TAsk::At, middle, QAccessible::WordBoundary), (TSpan{middle, middle + 7, "Scheibe"}));
    QCOMPARE(ask(text(), TAsk::After, middle, QAccessible::CharBoundary), (TSpan{middle + 1, middle + 2, "c"}));
    QCOMPARE(ask(text(), TAsk::Before, middle, QAccessible::WordBoundary).text, " ");
    const TSpan row = ask(text(), TAsk::At, middle, QAccessible::LineBoundary);
    QVERIFY(row.start <= middle && middle < row.end && row.text == line.mid(row.start, row.end - row.start));
    const QString shown = accessible()->text(QAccessible::Value);
    QVERIFY(shown.contains(row.text));
    QVERIFY(shown.size() < 5'000);
    QCOMPARE(text()->text(middle, middle + 7), "Scheibe");
}

QTEST_MAIN(TMemoAccessibleTest)
#include "TMemoAccessibleTest.moc"
