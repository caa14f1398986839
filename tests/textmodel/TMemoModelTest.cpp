#include "LinesVector.h"
#include "MemoMarks.h"
#include "MemoModelScript.h"
#include "MoveList.h"

#include <QRandomGenerator>

#include <algorithm>
#include <deque>

// The text model with no window at all: edits and steps by script, undo and what clears it, the
// copy bound, and seeded random edits checked against a plain string.
class TMemoModelTest : public QObject {
    Q_OBJECT
private slots:
    void edits_data();
    void edits();
    void stepsInPieces_data();
    void stepsInPieces();
    void replaceRange();
    void programmaticChangeClearsHistory_data();
    void programmaticChangeClearsHistory();
    void hugeDeletion();
    void copyBound_data();
    void copyBound();
    void bytesOfAListExactly();
    void keepsLoneSurrogates_data();
    void keepsLoneSurrogates();
    void reportsWhatChanged_data();
    void reportsWhatChanged();
    void randomEdits_data();
    void randomEdits();
    void splitsAndJoinsLongLines_data();
    void splitsAndJoinsLongLines();
    void randomSplitsAndJoins_data();
    void randomSplitsAndJoins();
    void longLinesAreRopes_data();
    void longLinesAreRopes();
};

namespace {

const QString kEmoji = QStringLiteral("\U0001F600");

}  // namespace

void TMemoModelTest::edits_data()
{
    // clang-format off
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("after");

    QTest::newRow("typing into a line") << "ab|c" << ":xy" << "abxy|c";
    QTest::newRow("typing replaces the selection") << "a^bc|d" << ":x" << "ax|d";
    QTest::newRow("a pasted line break splits the line") << "ab|cd" << "+~" << "ab\n|cd";
    QTest::newRow("paste over lines") << "a^b\ncd\ne|f" << "+x~y" << "ax\ny|f";
    QTest::newRow("backspace joins lines") << "ab\n|cd" << "Backspace" << "ab|cd";
    QTest::newRow("delete joins lines") << "ab|\ncd" << "Del" << "ab|cd";
    QTest::newRow("ctrl backspace takes a word") << "eins zwei|" << "Ctrl+Backspace" << "eins |";
    QTest::newRow("ctrl delete takes a word") << "|eins zwei" << "Ctrl+Del" << "|zwei";
    QTest::newRow("word right to the next word") << "|eins zwei" << "Ctrl+Right" << "eins |zwei";
    QTest::newRow("word left to the word start") << "eins zw|ei" << "Ctrl+Left" << "eins |zwei";
    QTest::newRow("word right at the line end") << "eins|\nzwei" << "Ctrl+Right" << "eins\n|zwei";
    QTest::newRow("cut") << "a^bc|d" << "Ctrl+X" << "a|d";
    QTest::newRow("cut and undo") << "a^b\nc|d" << "Ctrl+X Ctrl+Z" << "a^b\nc|d";
    QTest::newRow("a typing burst is one step") << "x|" << ":a :b :c Ctrl+Z" << "x|";
    QTest::newRow("moving ends the burst") << "|" << ":ab Left :x Ctrl+Z" << "a|b";
    QTest::newRow("redo after undo") << "|" << ":ab Left :x Ctrl+Z Ctrl+Z Ctrl+Y Ctrl+Y" << "ax|b";

    QTest::newRow("backspace after an emoji") << "a" + kEmoji + "|b" << "Backspace" << "a|b";
    QTest::newRow("delete before an emoji") << "a|" + kEmoji + "b" << "Del" << "a|b";
    QTest::newRow("left over an emoji") << "a" + kEmoji + "|b" << "Left" << "a|" + kEmoji + "b";
    QTest::newRow("right over an emoji") << "a|" + kEmoji + "b" << "Right" << "a" + kEmoji + "|b";
    QTest::newRow("shift right selects an emoji") << "|" + kEmoji << "Shift+Right" << "^" + kEmoji + "|";
    QTest::newRow("word right past an emoji") << "|eins" + kEmoji + " zwei" << "Ctrl+Right" << "eins" + kEmoji + " |zwei";
    QTest::newRow("word left past an emoji") << "eins " + kEmoji + "|" << "Ctrl+Left" << "|eins " + kEmoji;
    QTest::newRow("ctrl backspace after an emoji") << "eins " + kEmoji + kEmoji + "|" << "Ctrl+Backspace" << "|";
    // clang-format on
}

void TMemoModelTest::edits()
{
    QFETCH(QString, before);
    QFETCH(QString, script);
    QFETCH(QString, after);
    TMemoModel model;
    setMarked(model, before);
    play(model, script);
    QCOMPARE(marked(model), after);
    QVERIFY(model.document().isValid());
}

// With pieces of four units, steps and edits cross piece boundaries, one of them inside an
// emoji (which moves that boundary on by a unit), and a line of three units and an emoji is one
// piece.
void TMemoModelTest::stepsInPieces_data()
{
    // clang-format off
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("after");

    QTest::newRow("right over a piece boundary") << "abc|defgh" << "Right Right" << "abcde|fgh";
    QTest::newRow("left over a piece boundary") << "abcde|fgh" << "Left Left" << "abc|defgh";
    QTest::newRow("right over an emoji on a boundary") << "abc|" + kEmoji + "defgh" << "Right" << "abc" + kEmoji + "|defgh";
    QTest::newRow("left over an emoji on a boundary") << "abc" + kEmoji + "|defgh" << "Left" << "abc|" + kEmoji + "defgh";
    QTest::newRow("backspace of an emoji on a boundary") << "abc" + kEmoji + "|defgh" << "Backspace" << "abc|defgh";
    QTest::newRow("delete of an emoji on a boundary") << "abc|" + kEmoji + "defgh" << "Del" << "abc|defgh";
    QTest::newRow("three units then an emoji") << "abc|" + kEmoji << "Right" << "abc" + kEmoji + "|";
    QTest::newRow("word right across pieces") << "|ab cdefgh ij" << "Ctrl+Right Ctrl+Right Ctrl+Right" << "ab cdefg|h ij";
    QTest::newRow("typing after a boundary") << "abcd|efgh" << ":x" << "abcdx|efgh";
    // clang-format on
}

void TMemoModelTest::stepsInPieces()
{
    QFETCH(QString, before);
    QFETCH(QString, script);
    QFETCH(QString, after);
    TMemoModel model(TMemoCapacity{1000, 4});
    setMarked(model, before);
    play(model, script);
    QCOMPARE(marked(model), after);
}

// A range given by its two ends in either order, clamped to the text; its undo brings back the
// range selected.
void TMemoModelTest::replaceRange()
{
    TMemoModel model;
    model.setPlainText("eins zwei\ndrei");
    QVERIFY(model.replace({1, 2}, {0, 5}, "vier\r\nfü"));
    QCOMPARE(marked(model), "eins vier\nfü|ei");
    QVERIFY(model.undo());
    QCOMPARE(marked(model), "eins |zwei\ndr^ei");
    QVERIFY(model.replace({0, 4}, {7, 99}, QString()));
    QCOMPARE(marked(model), "eins|");
}

void TMemoModelTest::programmaticChangeClearsHistory_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("clears");
    QTest::newRow("clear") << 0 << true;
    QTest::newRow("add") << 1 << true;
    QTest::newRow("set text") << 2 << true;
    QTest::newRow("adding no lines changes nothing") << 3 << false;
}

void TMemoModelTest::programmaticChangeClearsHistory()
{
    QFETCH(int, change);
    QFETCH(bool, clears);
    TMemoModel model;
    play(model, ":ab +~ :cd Ctrl+Z");
    QVERIFY(model.canUndo());
    QVERIFY(model.canRedo());
    const quint64 version = model.version();
    if (change == 0)
        model.clear();
    else if (change == 1)
        model.add(moveList(2, 1, 2, 3));
    else if (change == 2)
        model.setPlainText("x");
    else
        model.add(TLines());
    QCOMPARE(model.canUndo(), !clears);
    QCOMPARE(model.canRedo(), !clears);
    QCOMPARE(model.version() != version, clears);
    if (!clears)
        return;
    const std::optional<QString> text = model.plainText();
    QVERIFY(!model.undo());
    QCOMPARE(model.plainText(), text);
}

// Deleting all 2^100 - 1 listed lines and getting them back is a matter of tree slices.
void TMemoModelTest::hugeDeletion()
{
    TMemoModel model;
    model.add(moveList(100, 1, 2, 3));
    const TCount all = model.lineCount();
    model.setSelection({1, 0}, model.end());
    model.deleteSelection();
    QCOMPARE(model.lineCount(), TCount(1));
    QCOMPARE(model.plainText(), "verschiebe Scheibe 1 von Turm1 nach Turm2\n");
    QVERIFY(model.undo());
    QCOMPARE(model.lineCount(), all);
    QCOMPARE(model.anchor(), (TMemoPos{1, 0}));
    QCOMPARE(model.caret(), model.end());
    QVERIFY(model.redo());
    QCOMPARE(model.lineCount(), TCount(1));
    QVERIFY(model.document().isValid());
}

// A bound of ten bytes: UTF-8 bytes and line breaks count, exactly; a refused cut leaves the text.
void TMemoModelTest::copyBound_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    QTest::newRow("ten letters") << "^abcdefghij|" << true;
    QTest::newRow("eleven letters") << "^abcdefghijk|" << false;
    QTest::newRow("ten with line breaks") << "^abcd\nefgh\n|" << true;
    QTest::newRow("eleven with line breaks") << "^abcd\nefghi\n|" << false;
    QTest::newRow("umlauts are two bytes") << "^äääääa|" << false;
    QTest::newRow("five umlauts") << "^ääääß|" << true;
    QTest::newRow("an emoji is four") << "^ab" + kEmoji + kEmoji + "|" << true;
    QTest::newRow("part of long lines") << "xxxxxxxx^xx\nabcdefg|xxxxxx" << true;
    QTest::newRow("backwards") << "|abcdefghijk^" << false;
}

void TMemoModelTest::copyBound()
{
    QFETCH(QString, text);
    QFETCH(bool, fits);
    TMemoModel model(TMemoCapacity{10, 4});
    setMarked(model, text);
    QCOMPARE(model.selectionFitsCopy(), fits);
    QCOMPARE(model.selectedText().has_value(), fits);
    const std::optional<QString> cut = model.cut();
    QCOMPARE(cut.has_value(), fits);
    if (!fits)
        QCOMPARE(marked(model), text);
}

// The bytes of a whole 21-disc list, line breaks counted, from the moves each disc makes: disc d
// moves 2^(21 - d) times, in a line of 40 bytes, its number and a break.
void TMemoModelTest::bytesOfAListExactly()
{
    TMemoModel model;
    model.add(moveList(21, 1, 2, 3));
    model.selectAll();
    TCount expected = 0;
    for (int d = 1; d <= 21; ++d)
        expected += (TCount(1) << (21 - d)) * TCount(41 + (d < 10 ? 1 : 2));
    QCOMPARE(toDecimal(model.selectedBytes()), toDecimal(expected));
    QVERIFY(!model.selectedText());
    QVERIFY(!model.selectionFitsCopy());
}

// Text the store's UTF-8 cannot hold as such comes back unit for unit.
void TMemoModelTest::keepsLoneSurrogates_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("a lone high surrogate") << QString(QChar(0xD83D));
    QTest::newRow("a lone low surrogate") << QString(QChar(0xDE00));
    QTest::newRow("a pair the wrong way round") << QString(QChar(0xDE00)) + QChar(0xD83D);
    QTest::newRow("among lines") << "a" + QString(QChar(0xDBFF)) + "\nb" + kEmoji + QChar(0xDC00) + "\n";
}

void TMemoModelTest::keepsLoneSurrogates()
{
    QFETCH(QString, text);
    TMemoModel model;
    model.type("x");
    model.insert(text);
    QCOMPARE(model.plainText(), "x" + text);
    model.selectAll();
    QCOMPARE(model.cut(), "x" + text);
    model.type(text);
    QCOMPARE(model.plainText(), text);
}

namespace {

// The model's text as a plain string, with the versions it went through for undo and redo.
struct TStringModel {
    QString text;
    QStringList history{QString()};
    qsizetype done = 0;  // history[done] is the current text

    qsizetype offsetOf(TMemoPos pos) const
    {
        qsizetype offset = 0;
        for (TCount line = 0; line < pos.line; ++line)
            offset = text.indexOf(u'\n', offset) + 1;
        return offset + pos.column;
    }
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
        const qsizetype entries = text.count(u'\n') + 1;
        return int(text.endsWith(u'\n') || text.isEmpty() ? entries - 1 : entries);
    }

    // Whether text[at] and text[at + 1] are a surrogate pair: Backspace and Delete take both.
    bool pairAt(qsizetype at) const
    {
        return at >= 0 && at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate();
    }
};

// The lines as the model reads them, so that a line it holds as a rope stays one.
std::vector<std::string> linesOf(const TMemoModel& model)
{
    std::vector<std::string> lines;
    for (TCount line = 0; line < model.lines(); ++line)
        lines.push_back(MemoText::toStore(model.lineText(line)));
    return lines;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text = lines.front();
    for (size_t k = 1; k < lines.size(); ++k)
        text += '\n' + lines[k];
    return text;
}

// The lines of an earlier version, to check what the model says changed since.
struct TVersion {
    quint64 number;
    std::vector<std::string> lines;
};

// Whether the change the model reports since `version` leaves every line outside it as it was:
// those before it in place, those after it moved by what it added less what it removed.
bool changeExplains(const TMemoModel& model, const TVersion& version)
{
    const std::optional<TMemoChange> change = model.changeSince(version.number);
    if (!change)
        return false;
    const std::vector<std::string> now = linesOf(model);
    const auto first = size_t(change->first);
    if (first + size_t(change->removed) > version.lines.size() || first + size_t(change->added) > now.size())
        return false;
    const auto before = version.lines.size() - first - size_t(change->removed);
    const auto after = now.size() - first - size_t(change->added);
    if (before != after)
        return false;
    return std::equal(now.begin(), now.begin() + qsizetype(first), version.lines.begin())
        && std::equal(now.end() - qsizetype(after), now.end(), version.lines.end() - qsizetype(before));
}

// Letters, a line break, an emoji, and its halves apart, so that edits join and cut pairs and
// random places fall inside them.
QString randomText(QRandomGenerator& random)
{
    static const QStringList letters{"a", "b", " ", "c", "\n", "ä", "\U0001F600", QChar(0xD83D), QChar(0xDE00)};
    QString text;
    for (int n = int(random.bounded(4)); n > 0; --n)
        text += letters.at(random.bounded(int(letters.size())));
    return text;
}

// What a range of the model says of itself agrees with the plain string: its text, its bytes as
// the store's UTF-8 counts them, and an empty range as empty wherever it lies.
void checkRange(const TMemoModel& model, const TStringModel& expected)
{
    const auto [from, to] = model.selection();
    const qsizetype begin = expected.offsetOf(from);
    const QString text = expected.text.mid(begin, expected.offsetOf(to) - begin);
    QCOMPARE(model.selectedText(), text);
    QCOMPARE(QString::fromStdString(toDecimal(model.selectedBytes())), QString::number(MemoText::storedSize(text)));
    QCOMPARE(model.text(to, to), QString());
}

}  // namespace

void TMemoModelTest::reportsWhatChanged_data()
{
    // clang-format off
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("script");
    QTest::addColumn<TMemoChange>("change");

    QTest::newRow("a typed key, its line") << "a\nb|c" << ":x" << TMemoChange{1, 1, 1};
    QTest::newRow("a moving caret, nothing") << "a\nb|c" << "Left" << TMemoChange{};
    QTest::newRow("a line break, one line for two") << "a\nb|c\nd" << "+~" << TMemoChange{1, 1, 2};
    QTest::newRow("joining lines, two for one") << "a\n|b\nc" << "Backspace" << TMemoChange{0, 2, 1};
    QTest::newRow("a join and its undo, the two lines") << "a\n|b\nc" << "Backspace Ctrl+Z" << TMemoChange{0, 2, 2};
    QTest::newRow("keys in two lines, both and between") << "a|\nb\nc" << ":x Right Right Right :y"
                                                         << TMemoChange{0, 3, 3};
    QTest::newRow("a paste of lines over lines") << "a^b\nc\nd|e" << "+x~y~z~w" << TMemoChange{0, 3, 4};
    // clang-format on
}

// What a command reports is as narrow as what it did, so that a view redoes only that.
void TMemoModelTest::reportsWhatChanged()
{
    QFETCH(QString, before);
    QFETCH(QString, script);
    QFETCH(TMemoChange, change);
    TMemoModel model;
    setMarked(model, before);
    const quint64 version = model.version();
    play(model, script);
    const std::optional<TMemoChange> reported = model.changeSince(version);
    QVERIFY(reported);
    QCOMPARE(*reported, change);
}

void TMemoModelTest::randomEdits_data()
{
    QTest::addColumn<quint32>("seed");
    // Lines of more than four bytes are held as ropes of 16-byte chunks: edits cross chunks.
    QTest::addColumn<int>("pieceLength");
    for (const int length : {TMemoPieces::kDefaultLength, 4}) {
        for (const unsigned seed : RandomSoak::seeds({1, 2, 3}))
            QTest::addRow("seed %u, pieces of %d", seed, length) << quint32(seed) << length;
    }
}

// Each step places the selection first, which ends any typing burst, so that each step is one
// undo step, except the two typings of a burst, which undo together.
void TMemoModelTest::randomEdits()
{
    QFETCH(quint32, seed);
    QFETCH(int, pieceLength);
    QRandomGenerator random(seed);
    TMemoModel model({TMemoCapacity().copyBytes, pieceLength});
    TStringModel expected;
    std::deque<TVersion> versions;
    for (int step = 0; step < RandomSoak::steps(3000); ++step) {
        versions.push_front({model.version(), linesOf(model)});
        if (versions.size() > 4)
            versions.pop_back();
        model.setSelection(randomPos(random, model), randomPos(random, model));
        const qsizetype a = expected.offsetOf(model.anchor());
        const qsizetype c = expected.offsetOf(model.caret());
        const qsizetype from = std::min(a, c);
        const qsizetype to = std::max(a, c);
        const bool selected = from != to;
        switch (random.bounded(8)) {
        case 0: {
            const QString first = randomText(random).remove(u'\n');
            const QString second = randomText(random).remove(u'\n');
            model.type(first);
            model.type(second);
            if (selected || !(first + second).isEmpty())
                expected.edit(from, to, first + second);
            break;
        }
        case 1:
            model.deleteBy(false, false);
            if (selected || from > 0)
                expected.edit(selected ? from : from - (expected.pairAt(from - 2) ? 2 : 1), to, QString());
            break;
        case 2:
            model.deleteBy(true, false);
            if (selected || to < expected.text.size())
                expected.edit(from, selected ? to : to + (expected.pairAt(to) ? 2 : 1), QString());
            break;
        case 3: {
            const QString pasted = randomText(random);
            model.insert(pasted);
            if (!pasted.isEmpty() || selected)
                expected.edit(from, to, pasted);
            break;
        }
        case 4: {
            const std::optional<QString> cut = model.cut();
            QCOMPARE(cut.has_value(), selected);
            if (selected) {
                QCOMPARE(*cut, expected.text.mid(from, to - from));
                expected.edit(from, to, QString());
            }
            break;
        }
        case 5:
        case 6:
            QCOMPARE(model.undo(), expected.done > 0);
            if (expected.done > 0)
                expected.text = expected.history[--expected.done];
            break;
        case 7:
            QCOMPARE(model.redo(), expected.done + 1 < expected.history.size());
            if (expected.done + 1 < expected.history.size())
                expected.text = expected.history[++expected.done];
            break;
        }
        QCOMPARE(MemoText::fromStore(joined(linesOf(model))), expected.text);
        QCOMPARE(model.lineCount(), TCount(expected.count()));
        for (const TVersion& version : versions)
            QVERIFY(changeExplains(model, version));
        model.setSelection(randomPos(random, model), randomPos(random, model));
        checkRange(model, expected);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(model.plainText().value(), expected.text);
    QVERIFY(model.document().isValid());
}

namespace {

// Every line as the model reads it, which writes none of the ropes it holds to the store; then the
// lines the store holds once document() has written them.
void checkLines(const TMemoModel& model, const QString& text)
{
    const QStringList lines = text.split(u'\n');
    QCOMPARE(model.lines(), TCount(lines.size()));
    for (qsizetype k = 0; k < lines.size(); ++k)
        QCOMPARE(model.lineText(TCount(k)), lines.at(k));
    const std::vector<std::string> stored = toVector(model.document());
    for (qsizetype k = 0; k < lines.size(); ++k)
        QCOMPARE(stored.at(size_t(k)), MemoText::toStore(lines.at(k)));
    QVERIFY(model.document().isValid());
}

const QString kMove = QStringLiteral("verschiebe Scheibe 1 von Turm1 nach Turm3");

// Matches of a search text in a plain text, line by line, each taken before looking on after it.
TCount countIn(const QString& text, const TFindQuery& query)
{
    TCount count = 0;
    for (const QString& line : text.split(u'\n')) {
        for (qsizetype at = line.indexOf(query.text, 0, query.caseSensitivity); at >= 0;
             at = line.indexOf(query.text, at + query.text.size(), query.caseSensitivity))
            ++count;
    }
    return count;
}

// Where a search from a place finds its match in a plain text: forward the first beginning at or
// after it, backward the last ending at or before it; none where there is none.
std::optional<qsizetype> foundIn(const QString& text, qsizetype from, const TFindQuery& query)
{
    const qsizetype at = query.forward ? text.indexOf(query.text, from, query.caseSensitivity)
        : from < query.text.size() ? -1
                                   : text.lastIndexOf(query.text, from - query.text.size(), query.caseSensitivity);
    return at < 0 ? std::nullopt : std::optional(at);
}

// The UTF-8 other programs take for a text: each lone surrogate half as U+FFFD.
QByteArray wellFormedUtf8(QString text)
{
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (text[k].isHighSurrogate() && k + 1 < text.size() && text[k + 1].isLowSurrogate())
            ++k;
        else if (text[k].isSurrogate())
            text[k] = QChar::ReplacementCharacter;
    }
    return text.toUtf8();
}

// Search texts that stand in the soak's lines, cross their chunks, overlap ("aa" in "aaa") or
// differ from them only in case.
TFindQuery randomQuery(QRandomGenerator& random)
{
    static const QStringList texts{"e", "ei", "Scheibe 1 v", "SCHEIBE", "ä", "Ä", "a", "aa", "b c", kEmoji,
                                   "Turm3verschiebe", "1 von Turm1 nach Turm3 ä"};
    return {texts.at(random.bounded(int(texts.size()))), random.bounded(2) ? Qt::CaseSensitive : Qt::CaseInsensitive,
            random.bounded(2) == 0};
}

// The soak's long lines, for a text set anew.
QString randomLongLines(QRandomGenerator& random)
{
    QString text;
    for (int n = int(random.bounded(3)) + 1; n > 0; --n)
        text += (kMove + (random.bounded(2) ? " ä" + kEmoji : QStringLiteral("aaa"))).repeated(int(random.bounded(3)) + 1) + "\n";
    return text.chopped(1);
}

}  // namespace

// With pieces of four units, every line longer than that is a rope of 16-byte chunks: line breaks
// made and taken at chunk seams, inside chunks and inside an emoji, undone and redone.
void TMemoModelTest::splitsAndJoinsLongLines_data()
{
    // clang-format off
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("after");

    const QString high(QChar(0xD83D));
    const QString low(QChar(0xDE00));
    const QString umlauts = QStringLiteral("äöüßäöüßäöüßäöüß");
    QTest::newRow("Enter at a chunk seam") << "verschiebe Schei|be 1 von Turm1" << "+~" << "verschiebe Schei\n|be 1 von Turm1";
    QTest::newRow("Enter inside a chunk of umlauts") << umlauts + "äö|ü" + umlauts << "+~" << umlauts + "äö\n|ü" + umlauts;
    QTest::newRow("Enter undone") << "verschiebe Scheibe 1 v|on Turm1" << "+~ Ctrl+Z" << "verschiebe Scheibe 1 v|on Turm1";
    QTest::newRow("Enter undone and redone") << "verschiebe Scheibe 1 v|on Turm1" << "+~ Ctrl+Z Ctrl+Y"
                                             << "verschiebe Scheibe 1 v\n|on Turm1";
    QTest::newRow("Enter at a long line's start") << "|" + kMove << "+~" << "\n|" + kMove;
    QTest::newRow("Enter at a long line's end") << kMove + "|" << "+~" << kMove + "\n|";
    QTest::newRow("Enter in two long lines, both undone") << kMove + "\nv|erschiebe Scheibe 2"
                                                          << "+~ Left Left Left Left Left +~ Ctrl+Z Ctrl+Z"
                                                          << kMove + "\nv|erschiebe Scheibe 2";
    QTest::newRow("Backspace joins two long lines") << kMove + "\n|" + kMove << "Backspace" << kMove + "|" + kMove;
    QTest::newRow("Delete joins two long lines") << kMove + "|\n" + kMove << "Del" << kMove + "|" + kMove;
    QTest::newRow("a join undone and redone") << kMove + "\n|" + kMove << "Backspace Ctrl+Z Ctrl+Y Ctrl+Z" << kMove + "\n|" + kMove;
    QTest::newRow("a short line joined to a long one") << "ab\n|" + kMove << "Backspace Ctrl+Z Ctrl+Y" << "ab|" + kMove;
    QTest::newRow("an emoji cut by Enter") << umlauts + high + "|" + low + umlauts << "+~" << umlauts + high + "\n|" + low + umlauts;
    QTest::newRow("an emoji whole again by Backspace") << umlauts + high + "|" + low + umlauts << "+~ Backspace"
                                                       << umlauts + high + "|" + low + umlauts;
    QTest::newRow("an emoji whole again by undo") << umlauts + high + "\n|" + low + umlauts << "Backspace Ctrl+Z"
                                                  << umlauts + high + "\n|" + low + umlauts;
    QTest::newRow("lines pasted into a long line, undone and redone")
        << "verschiebe Sch|eibe 1 von Turm1" << "+ab~cd~ef Ctrl+Z Ctrl+Y" << "verschiebe Schab\ncd\nef|eibe 1 von Turm1";
    QTest::newRow("typing on after a typed line break") << "verschiebe Scheibe |1 von Turm1" << ":a~b :cd"
                                                        << "verschiebe Scheibe a\nbcd|1 von Turm1";
    QTest::newRow("a typed line break and what follows undone as one") << "verschiebe Scheibe |1 von Turm1"
                                                                        << ":a~b :cd Ctrl+Z" << "verschiebe Scheibe |1 von Turm1";
    QTest::newRow("Enter and Backspace over and over") << "verschiebe Scheibe |1 von Turm1" << "+~ Backspace +~ Backspace +~ Backspace Ctrl+Z"
                                                       << "verschiebe Scheibe \n|1 von Turm1";
    QTest::newRow("a selection over long lines replaced and undone")
        << "verschiebe ^Scheibe 1 von Turm1\n" + kMove + "\nverschiebe Sch|eibe 2" << ":x Ctrl+Z Ctrl+Y"
        << "verschiebe x|eibe 2";
    // clang-format on
}

void TMemoModelTest::splitsAndJoinsLongLines()
{
    QFETCH(QString, before);
    QFETCH(QString, script);
    QFETCH(QString, after);
    TMemoModel model(TMemoCapacity{1000, 4});
    setMarked(model, before);
    play(model, script);
    checkLines(model, unmarked(after));
    QCOMPARE(marked(model), after);
}

void TMemoModelTest::randomSplitsAndJoins_data() { addSeedRows(); }

// Long lines of ropes split and joined at random places, typed into and pasted over, undone and
// redone, against a plain string: each step reads every line without writing any to the store,
// and now and then copies a range, which crosses the seams of earlier splits and joins.
void TMemoModelTest::randomSplitsAndJoins()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    TMemoModel model({TMemoCapacity().copyBytes, 4});
    TStringModel expected;
    expected.text = (kMove + " ä" + kEmoji).repeated(3) + "\n" + kMove.repeated(2);
    expected.history = {expected.text};
    model.setPlainText(expected.text);
    const auto placeIn = [&](TCount line, std::optional<int> column = std::nullopt) {
        const TMemoPos pos{line, column ? *column : int(random.bounded(int(model.lineText(line).size()) + 1))};
        model.setSelection(pos, pos);
        return expected.offsetOf(pos);
    };
    const auto anyLine = [&] { return TCount(random.bounded(int(model.lines()))); };
    const auto anyPlace = [&] {
        const TCount line = anyLine();
        return TMemoPos{line, int(random.bounded(int(model.lineText(line).size()) + 1))};
    };
    // A letter typed into the longest line, so that it is held as a rope when the step after it
    // comes; at `column` (or at random) there.
    const auto typeIntoLongLine = [&] {
        TCount longest = 0;
        for (TCount k = 1; k < model.lines(); ++k)
            longest = model.lineText(k).size() > model.lineText(longest).size() ? k : longest;
        const qsizetype at = placeIn(longest);
        model.type(QStringLiteral("a"));
        expected.edit(at, at, QStringLiteral("a"));
        return longest;
    };
    const auto reset = [&](const QString& text) {
        expected.text = text;
        expected.history = {text};
        expected.done = 0;
    };
    for (int step = 0; step < RandomSoak::steps(1500); ++step) {
        switch (random.bounded(13)) {
        case 0:
        case 1: {
            const qsizetype at = placeIn(anyLine());
            model.insert(QStringLiteral("\n"));
            expected.edit(at, at, QStringLiteral("\n"));
            break;
        }
        case 2:
        case 3: {
            const bool forward = random.bounded(2) == 0;
            if (model.lines() < 2)
                break;
            const TCount line = TCount(random.bounded(int(model.lines()) - 1)) + (forward ? 0 : 1);
            const qsizetype at = placeIn(line, forward ? model.lineText(line).size() : 0);
            model.deleteBy(forward, false);
            expected.edit(forward ? at : at - 1, forward ? at + 1 : at, QString());
            break;
        }
        case 4: {
            const qsizetype at = placeIn(anyLine());
            const QString first = randomText(random);
            const QString second = randomText(random).remove(u'\n');
            model.type(first);
            model.type(second);
            if (!(first + second).isEmpty())
                expected.edit(at, at, first + second);
            break;
        }
        case 5: {
            const TMemoPos anchor{anyLine(), 0};
            const TMemoPos caret{anyLine(), 0};
            model.setSelection({anchor.line, int(random.bounded(int(model.lineText(anchor.line).size()) + 1))},
                               {caret.line, int(random.bounded(int(model.lineText(caret.line).size()) + 1))});
            const qsizetype a = expected.offsetOf(model.anchor());
            const qsizetype c = expected.offsetOf(model.caret());
            const QString pasted = randomText(random);
            model.insert(pasted);
            if (a != c || !pasted.isEmpty())
                expected.edit(std::min(a, c), std::max(a, c), pasted);
            break;
        }
        case 6:
            QCOMPARE(model.undo(), expected.done > 0);
            if (expected.done > 0)
                expected.text = expected.history[--expected.done];
            break;
        case 7:
            QCOMPARE(model.redo(), expected.done + 1 < expected.history.size());
            if (expected.done + 1 < expected.history.size())
                expected.text = expected.history[++expected.done];
            break;
        case 8: {
            // Lines pasted over a range of lines, undone; every line read; then redone.
            model.setSelection(anyPlace(), anyPlace());
            const auto [from, to] = model.selection();
            const QString pasted = randomText(random) + "\n" + randomText(random);
            model.insert(pasted);
            expected.edit(expected.offsetOf(from), expected.offsetOf(to), pasted);
            QVERIFY(model.undo());
            const QStringList before = expected.history[expected.done - 1].split(u'\n');
            QCOMPARE(model.lines(), TCount(before.size()));
            for (qsizetype k = 0; k < before.size(); ++k)
                QCOMPARE(model.lineText(TCount(k)), before.at(k));
            QVERIFY(model.redo());
            break;
        }
        case 9: {
            // The text set anew, or a run's lines listed, right after a key in a long line.
            typeIntoLongLine();
            const QString text = randomLongLines(random);
            if (random.bounded(2)) {
                model.setPlainText(text);
                reset(text);
            } else {
                model.clear();
                model.add(MemoText::linesOf(text));
                reset(text + "\n");
            }
            QVERIFY(!model.canUndo());
            break;
        }
        case 10: {
            // A search from a line the caret went to, away from the long line just typed into.
            typeIntoLongLine();
            const TMemoPos at = anyPlace();
            model.setSelection(at, at);
            const TFindQuery query = randomQuery(random);
            const std::optional<qsizetype> found = foundIn(expected.text, expected.offsetOf(at), query);
            QCOMPARE(model.find(query), found.has_value());
            const auto [from, to] = model.selection();
            QCOMPARE(expected.offsetOf(from), found ? *found : expected.offsetOf(at));
            QCOMPARE(expected.offsetOf(to), found ? *found + query.text.size() : expected.offsetOf(at));
            break;
        }
        case 11: {
            // Matches counted after a key in a long line; now and then again after undoing it.
            typeIntoLongLine();
            const TFindQuery query = randomQuery(random);
            QCOMPARE(model.count(query), countIn(expected.text, query));
            if (random.bounded(2) && model.undo()) {
                expected.text = expected.history[--expected.done];
                QCOMPARE(model.count(query), countIn(expected.text, query));
            }
            break;
        }
        case 12: {
            // The bytes of a selection that crosses a long line just typed into, as another
            // program takes them.
            const TCount line = typeIntoLongLine();
            model.setSelection(model.clamped({line == 0 ? 0 : anyLine() % line, int(random.bounded(60))}),
                               model.clamped({line + TCount(random.bounded(int(model.lines() - line))), int(random.bounded(60))}));
            // Their count first: nothing before it has written the line to the store.
            const auto [from, to] = model.selection();
            const qsizetype begin = expected.offsetOf(from);
            const QString text = expected.text.mid(begin, expected.offsetOf(to) - begin);
            QCOMPARE(QString::fromStdString(toDecimal(model.selectedBytes())),
                     QString::number(MemoText::storedSize(text)));
            QCOMPARE(MemoText::utf8Between(model.document(), from, to), wellFormedUtf8(text));
            checkRange(model, expected);
            break;
        }
        }
        const QStringList lines = expected.text.split(u'\n');
        QCOMPARE(model.lines(), TCount(lines.size()));
        for (qsizetype k = 0; k < lines.size(); ++k)
            QCOMPARE(model.lineText(TCount(k)), lines.at(k));
        if (random.bounded(8) == 0) {
            model.setSelection({anyLine(), 0}, {anyLine(), 0});
            model.setSelection(model.clamped({model.anchor().line, int(random.bounded(60))}),
                               model.clamped({model.caret().line, int(random.bounded(60))}));
            checkRange(model, expected);
        }
        if (QTest::currentTestFailed())
            return;
    }
    checkLines(model, expected.text);
    QCOMPARE(model.plainText().value(), expected.text);
}

// How a long line came to be in the text.
enum class TCame { Pasted, PastedWithLines, SetAsText, ReadWhole, Undone, Redone };
Q_DECLARE_METATYPE(TCame)

void TMemoModelTest::longLinesAreRopes_data()
{
    QTest::addColumn<TCame>("came");
    QTest::newRow("pasted into a short line") << TCame::Pasted;
    QTest::newRow("pasted between lines") << TCame::PastedWithLines;
    QTest::newRow("set as text") << TCame::SetAsText;
    QTest::newRow("read whole after a key") << TCame::ReadWhole;
    QTest::newRow("brought back by undo") << TCame::Undone;
    QTest::newRow("brought back by redo") << TCame::Redone;
}

// However a long line got into the text, it is a rope, and stays one through a key, Enter and
// Backspace in it, so that each costs the chunks it touches, not the line.
void TMemoModelTest::longLinesAreRopes()
{
    QFETCH(TCame, came);
    TMemoModel model(TMemoCapacity{1000, 4});
    const QString line = kMove.repeated(3);
    TCount at = 0;
    switch (came) {
    case TCame::Pasted:
        play(model, "+ab Left +" + QString(line).replace(u' ', u'_'));
        break;
    case TCame::PastedWithLines:
        play(model, "+x~" + QString(line).replace(u' ', u'_') + "~y");
        at = 1;
        break;
    case TCame::SetAsText:
        model.setPlainText(line);
        break;
    case TCame::ReadWhole:
        model.setPlainText(line);
        play(model, ":x");
        QCOMPARE(model.document().at(0), MemoText::toStore("x" + line));
        break;
    case TCame::Undone:
        model.setPlainText(line);
        model.selectAll();
        play(model, "Del Ctrl+Z");
        break;
    case TCame::Redone: play(model, "+" + QString(line).replace(u' ', u'_') + " Ctrl+Z Ctrl+Y"); break;
    }
    const QString text = model.lineText(at);
    QVERIFY(model.line(at).isRope());
    model.setSelection({at, 10}, {at, 10});
    play(model, ":z");
    QVERIFY(model.line(at).isRope());
    play(model, "+~ Backspace");
    QVERIFY(model.line(at).isRope());
    QCOMPARE(model.lineText(at), text.left(10) + "z" + text.mid(10));
}

QTEST_GUILESS_MAIN(TMemoModelTest)
#include "TMemoModelTest.moc"
