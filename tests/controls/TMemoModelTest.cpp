/*
 * Applies each random edit twice, to a TMemo by keys and clipboard and to a TModel by offsets, and
 * stops at the first step where text or line count differ. TModel knows no caret: the test places
 * a selection in the memo, turns its ends into offsets and only then presses the key. The seed
 * comes from the data row, so a failing sequence can be run again.
 */
#include "MemoTestSupport.h"

#include <QClipboard>
#include <QRandomGenerator>

// A seeded random sequence of edits, checked after every step against a plain string with a
// list of its earlier versions for undo and redo.
class TMemoModelTest : public QObject {
    Q_OBJECT
private slots:
    void randomEdits_data();
    void randomEdits();
};

namespace {

// Holds text == history[done] after each edit, undo and redo. Entries before done can be undone
// to, those after it redone.
struct TModel {
    QString text;
    // The empty text the memo starts with is the first entry, so done = 0 is valid and undo ends
    // there.
    QStringList history{QString()};
    qsizetype done = 0;  // history[done] is the current text

    qsizetype offsetOf(TMemoPos pos) const
    {
        qsizetype offset = 0;
        for (TCount line = 0; line < pos.line; ++line)
            offset = text.indexOf(u'\n', offset) + 1;
        return offset + pos.column;
    }
    // Replaces from up to but not including to, and drops the redo entries first: with four
    // entries and done at 1, two are kept, the new text becomes the third and done 2.
    void edit(qsizetype from, qsizetype to, const QString& with)
    {
        text.replace(from, to - from, with);
        history.resize(done + 1);
        history.append(text);
        ++done;
    }
    // Lines as the run counts them: the empty remainder after the last break not counted.
    int count() const
    {
        // So "" gives 0, "a" and "a\n" give 1, and "a\n\nb" gives 3.
        const qsizetype entries = text.count(u'\n') + 1;
        return int(text.endsWith(u'\n') || text.isEmpty() ? entries - 1 : entries);
    }
};

QString randomText(QRandomGenerator& random)
{
    // The ä takes two bytes in UTF-8 but one place in a QString, so a mix-up of byte and character
    // columns shows.
    static const QString letters = QStringLiteral("ab c\nä");
    QString text;
    for (int n = int(random.bounded(4)); n > 0; --n)
        text += letters.at(random.bounded(int(letters.size())));
    return text;
}

// The column may equal the length, which is the place behind the last character. The length is
// taken after decoding, so a line "ä" has the places 0 and 1, not three.
TMemoPos randomPos(QRandomGenerator& random, const TMemo& memo)
{
    const TCount line = random.bounded(int(memo.document().size()));
    const int length = int(QString::fromStdString(std::string(memo.document().at(line))).size());
    return {line, int(random.bounded(length + 1))};
}

}  // namespace

void TMemoModelTest::randomEdits_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::newRow("seed 1") << 1u;
    QTest::newRow("seed 2") << 2u;
    QTest::newRow("seed 3") << 3u;
}

void TMemoModelTest::randomEdits()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    TMemo memo;
    showFocused(memo);
    TModel model;
    for (int step = 0; step < 2000; ++step) {
        // Placing the selection first ends any typing run, so each step is one undo step.
        memo.setSelection(randomPos(random, memo), randomPos(random, memo));
        // Read before the key is sent, as the edit moves both ends.
        const qsizetype a = model.offsetOf(memo.anchor());
        const qsizetype c = model.offsetOf(memo.caret());
        const qsizetype from = std::min(a, c);
        const qsizetype to = std::max(a, c);
        const bool selected = from != to;
        const int op = int(random.bounded(7));
        switch (op) {
        case 0: {
            const QString typed = randomText(random).remove(u'\n');
            typeText(&memo, typed);
            // Without a letter typed the selection stays and no undo step arises, so the model
            // gets none either.
            if (!typed.isEmpty())
                model.edit(from, to, typed);
            break;
        }
        case 1:
            QTest::keyClick(&memo, Qt::Key_Return);
            model.edit(from, to, "\n");
            break;
        case 2:
            QTest::keyClick(&memo, Qt::Key_Backspace);
            // Without a selection the character before the caret goes, which may be a break and
            // joins two lines. At the start of the text nothing happens, and no step may be
            // recorded.
            if (selected || from > 0)
                model.edit(selected ? from : from - 1, to, QString());
            break;
        case 3:
            QTest::keyClick(&memo, Qt::Key_Delete);
            if (selected || to < model.text.size())
                model.edit(from, selected ? to : to + 1, QString());
            break;
        case 4: {
            const QString pasted = randomText(random);
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keySequence(&memo, QKeySequence::Paste);
            // Pasting an empty text over a selection still deletes it, and that counts as a step.
            if (!pasted.isEmpty() || selected)
                model.edit(from, to, pasted);
            break;
        }
        case 5:
            QTest::keySequence(&memo, QKeySequence("Ctrl+Z"));
            // The entry left behind stays in the history for redo until the next edit() cuts it
            // off.
            if (model.done > 0)
                model.text = model.history[--model.done];
            break;
        case 6:
            QTest::keySequence(&memo, QKeySequence("Ctrl+Y"));
            if (model.done + 1 < model.history.size())
                model.text = model.history[++model.done];
            break;
        }
        QCOMPARE(memo.plainText().value(), model.text);
        QCOMPARE(memo.lineCount(), TCount(model.count()));
    }
    QVERIFY(memo.document().isValid());
}

QTEST_MAIN(TMemoModelTest)
#include "TMemoModelTest.moc"
