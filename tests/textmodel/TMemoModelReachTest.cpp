#include "MemoMarks.h"
#include "MemoModelScript.h"
#include "MoveList.h"

#include <QRandomGenerator>

#include <array>
#include <map>
#include <tuple>

// Reaching lines through the text model, with no window: going to a line, searching and counting
// over the 100-disc list and over edited texts (against a plain scan of the text), and the clean
// state that lets a line stand for what a line provider says of it.
class TMemoModelReachTest : public QObject {
    Q_OBJECT
private slots:
    void goToLine_data();
    void goToLine();
    void findInTheList_data();
    void findInTheList();
    void countInTheList_data();
    void countInTheList();
    void searchAfterEdits();
    void searchAgainstAScan_data();
    void searchAgainstAScan();
    void cleanState_data();
    void cleanState();
};

namespace {

const TCount kMiddle100 = TCount(1) << 99;
const QString kMiddleMove = QStringLiteral("verschiebe Scheibe 100 von Turm1 nach Turm3");

// 2^power + offset, or just the offset for a negative power.
TCount lineFrom(int power, qint64 offset)
{
    const TCount base = power < 0 ? TCount(0) : TCount(1) << power;
    return offset < 0 ? base - TCount(-offset) : base + TCount(offset);
}

TFindQuery query(const QString& text, bool forward = true, bool wrap = false,
                 Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive)
{
    return {text, sensitivity, forward, wrap};
}

// Lines "von TurmA nach TurmB" in the list of n discs from `from` to `to`, by the listing's own
// recursion counting instead of writing lines: independent of any rule about which tower a disc
// goes to.
TCount movesBetween(int n, int from, int via, int to, int a, int b)
{
    static std::map<std::tuple<int, int, int, int, int, int>, TCount> memo;
    if (n <= 0)
        return 0;
    const auto key = std::tuple(n, from, via, to, a, b);
    if (const auto found = memo.find(key); found != memo.end())
        return found->second;
    const TCount count = movesBetween(n - 1, from, to, via, a, b) + TCount(from == a && to == b ? 1 : 0)
        + movesBetween(n - 1, via, from, to, a, b);
    return memo[key] = count;
}

TMemoModel listOf(int discs, TMemoCapacity capacity = {})
{
    TMemoModel model(capacity);
    model.add(moveList(discs, 1, 2, 3));
    return model;
}

}  // namespace

void TMemoModelReachTest::goToLine_data()
{
    QTest::addColumn<int>("discs");      // 0: the text "a\nb" instead of a list
    QTest::addColumn<int>("power");      // the line asked for: 2^power + offset
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<QString>("lineTo");  // the caret's line index, as 2^power + offset
    QTest::newRow("first line") << 4 << -1 << qint64(1) << "0";
    QTest::newRow("middle of 4 discs") << 4 << 3 << qint64(0) << "7";
    QTest::newRow("last of 4 discs") << 4 << 4 << qint64(-1) << "14";
    QTest::newRow("0 goes to the first") << 4 << -1 << qint64(0) << "0";
    QTest::newRow("past the last goes to the last") << 4 << 4 << qint64(0) << "14";
    QTest::newRow("middle of 100 discs") << 100 << 99 << qint64(0) << "633825300114114700748351602687";
    QTest::newRow("last of 100 discs") << 100 << 100 << qint64(-1) << "1267650600228229401496703205374";
    QTest::newRow("a last line without a break") << 0 << -1 << qint64(2) << "1";
}

// The caret goes to the start of the line, the selection gone; lines count from 1, as a run does.
void TMemoModelReachTest::goToLine()
{
    QFETCH(int, discs);
    QFETCH(int, power);
    QFETCH(qint64, offset);
    QFETCH(QString, lineTo);
    TMemoModel model = discs > 0 ? listOf(discs) : TMemoModel();
    if (discs == 0)
        model.setPlainText("a\nb");
    model.setSelection({0, 3}, {1, 2});
    model.goToLine(lineFrom(power, offset));
    QCOMPARE(QString::fromStdString(toDecimal(model.caret().line)), lineTo);
    QCOMPARE(model.caret().column, 0);
    QVERIFY(!model.hasSelection());
}

void TMemoModelReachTest::findInTheList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<bool>("fromEnd");
    QTest::addColumn<bool>("found");
    QTest::newRow("down from the top") << "Scheibe 100 " << true << false << false << true;
    QTest::newRow("up from the end") << "Scheibe 100 " << false << false << true << true;
    QTest::newRow("down from the end") << "Scheibe 100 " << true << false << true << false;
    QTest::newRow("down from the end, wrapping") << "Scheibe 100 " << true << true << true << true;
    QTest::newRow("up from the top, wrapping") << "Scheibe 100 " << false << true << false << true;
    QTest::newRow("without case") << "SCHEIBE 100 " << true << false << false << true;
    QTest::newRow("not in the list") << "Scheibe 101" << true << true << false << false;
}

// "Scheibe 100 " stands once, on line 2^99: found from either end, it is selected with the caret
// at its end; not found, nothing moves.
void TMemoModelReachTest::findInTheList()
{
    QFETCH(QString, text);
    QFETCH(bool, forward);
    QFETCH(bool, wrap);
    QFETCH(bool, fromEnd);
    QFETCH(bool, found);
    TMemoModel model = listOf(100);
    const TMemoPos start = fromEnd ? model.end() : TMemoPos();
    model.setSelection(start, start);
    QCOMPARE(model.find(query(text, forward, wrap)), found);
    const TCount line = kMiddle100 - 1;
    QCOMPARE(model.anchor(), found ? TMemoPos({line, 11}) : start);
    QCOMPARE(model.caret(), found ? TMemoPos({line, 23}) : start);
    if (found)
        QCOMPARE(model.lineText(line), kMiddleMove);
}

void TMemoModelReachTest::countInTheList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QString>("count");
    const TCount oneToThree = movesBetween(100, 1, 2, 3, 1, 3);
    QTest::newRow("the largest disc") << "Scheibe 100 " << true << "1";
    QTest::newRow("the smallest disc") << "Scheibe 1 " << true << "633825300114114700748351602688";
    QTest::newRow("the smallest without case") << "scheibe 1 " << false << "633825300114114700748351602688";
    QTest::newRow("the smallest with the wrong case") << "scheibe 1 " << true << "0";
    QTest::newRow("from tower 1 to tower 3")
        << "von Turm1 nach Turm3" << true << QString::fromStdString(toDecimal(oneToThree));
    QTest::newRow("every line") << "verschiebe" << true << "1267650600228229401496703205375";
    QTest::newRow("an empty text") << "" << true << "0";
}

void TMemoModelReachTest::countInTheList()
{
    QFETCH(QString, text);
    QFETCH(bool, matchCase);
    QFETCH(QString, count);
    TMemoModel model = listOf(100);
    const TCount counted = model.count(query(text, true, false, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive));
    QCOMPARE(QString::fromStdString(toDecimal(counted)), count);
}

// Search and count follow every version of the text: typed, pasted, deleted across 2^99 lines,
// undone; the finder of one search text serves them all.
void TMemoModelReachTest::searchAfterEdits()
{
    TMemoModel model = listOf(100);
    const TFindQuery largest = query("Scheibe 100 ");
    const TFindQuery smallest = query("Scheibe 1 ");
    QCOMPARE(model.count(largest), TCount(1));
    model.setSelection({1, 0}, {1, 0});
    model.type("Scheibe 100 ");
    QCOMPARE(model.count(largest), TCount(2));
    model.setSelection(TMemoPos(), TMemoPos());
    QVERIFY(model.find(largest));
    QCOMPARE(model.selection(), std::pair(TMemoPos{1, 0}, TMemoPos{1, 12}));
    QVERIFY(model.find(largest));
    QCOMPARE(model.caret(), (TMemoPos{kMiddle100 - 1, 23}));

    // Pasted lines at the end.
    model.setSelection(model.end(), model.end());
    model.insert("Scheibe 100 \nx\nScheibe 1 \n");
    QCOMPARE(model.count(largest), TCount(3));
    QCOMPARE(model.count(smallest), kMiddle100 + 1);

    // Whole lines [3, 2^99 + 7) go, the middle move among them, and with them 2^98 + 2 moves of
    // disc 1, which stands on every line of even index.
    model.setSelection({3, 0}, {kMiddle100 + 7, 0});
    model.deleteSelection();
    QCOMPARE(model.count(largest), TCount(2));
    QCOMPARE(model.count(smallest), kMiddle100 + 1 - (TCount(1) << 98) - 2);
    model.setSelection({6, 0}, {6, 0});
    QVERIFY(model.find(query("Scheibe 100 ", true, false)));
    QCOMPARE(model.caret().line, model.document().size() - 4);
    QVERIFY(model.undo());
    QVERIFY(model.undo());
    QVERIFY(model.undo());
    QCOMPARE(model.count(largest), TCount(1));
    QCOMPARE(model.count(smallest), kMiddle100);
}

namespace {

// Where the model should find a query, by a plain scan of its text's lines.
struct TScan {
    QStringList lines;
    TFindQuery query;

    std::optional<std::pair<TMemoPos, TMemoPos>> at(qsizetype line, qsizetype column) const
    {
        if (column < 0)
            return std::nullopt;
        const TMemoPos start{TCount(line), int(column)};
        return std::pair(start, TMemoPos{start.line, int(column + query.text.size())});
    }
    std::optional<std::pair<TMemoPos, TMemoPos>> forward(TMemoPos from) const
    {
        const auto first = qsizetype(from.line);
        if (auto here = at(first, lines[first].indexOf(query.text, from.column, query.caseSensitivity)))
            return here;
        for (qsizetype line = first + 1; line < lines.size(); ++line) {
            if (auto found = at(line, lines[line].indexOf(query.text, 0, query.caseSensitivity)))
                return found;
        }
        for (qsizetype line = 0; query.wrap && line <= first; ++line) {
            if (auto found = at(line, lines[line].indexOf(query.text, 0, query.caseSensitivity)))
                return found;
        }
        return std::nullopt;
    }
    std::optional<std::pair<TMemoPos, TMemoPos>> backward(TMemoPos from) const
    {
        const auto first = qsizetype(from.line);
        const qsizetype width = query.text.size();
        const auto last = [&](qsizetype line, qsizetype end) {
            return end < width ? std::nullopt : at(line, lines[line].lastIndexOf(query.text, end - width, query.caseSensitivity));
        };
        if (auto here = last(first, from.column))
            return here;
        for (qsizetype line = first - 1; line >= 0; --line) {
            if (auto found = last(line, lines[line].size()))
                return found;
        }
        for (qsizetype line = lines.size() - 1; query.wrap && line >= first; --line) {
            if (auto found = last(line, lines[line].size()))
                return found;
        }
        return std::nullopt;
    }
    TCount count() const
    {
        TCount total = 0;
        for (const QString& line : lines) {
            for (qsizetype at = line.indexOf(query.text, 0, query.caseSensitivity); at >= 0;
                 at = line.indexOf(query.text, at + query.text.size(), query.caseSensitivity))
                ++total;
        }
        return total;
    }
};

}  // namespace

void TMemoModelReachTest::searchAgainstAScan_data()
{
    QTest::addColumn<quint32>("seed");
    // With pieces of 4 units, lines are searched in windows of 16 bytes: matches cross their seams.
    QTest::addColumn<int>("pieceLength");
    for (const int length : {TMemoPieces::kDefaultLength, 4}) {
        for (const unsigned seed : RandomSoak::seeds({1, 2, 3}))
            QTest::addRow("seed %u, pieces of %d", seed, length) << quint32(seed) << length;
    }
}

// A 6-disc list under random typing, pastes over lines, deletions and undo; after every step a
// search from a random selection, in a random direction, with or without case and wrap, and a
// count, each against the scan.
void TMemoModelReachTest::searchAgainstAScan()
{
    QFETCH(quint32, seed);
    QFETCH(int, pieceLength);
    QRandomGenerator random(seed);
    static const std::array<QString, 6> texts = {"Scheibe 1 ", "turm", "a", "n Turm2 n", "ä", "1\u00e4"};
    static const std::array<QString, 5> pasted = {"Ä", "von Turm1\nnach", "a\n\nTURM", "scheibe 1 ", "1ä"};
    TMemoModel model = listOf(6, {TMemoCapacity().copyBytes, pieceLength});
    for (int step = 0; step < RandomSoak::steps(400); ++step) {
        model.setSelection(randomPos(random, model), randomPos(random, model));
        switch (random.bounded(4)) {
        case 0: model.type(pasted[random.bounded(int(pasted.size()))].split(u'\n').front()); break;
        case 1: model.insert(pasted[random.bounded(int(pasted.size()))]); break;
        case 2: model.deleteBy(random.bounded(2) == 0, false); break;
        case 3: model.undo(); break;
        }
        const TScan scan{model.plainText().value().split(u'\n'),
                         query(texts[random.bounded(int(texts.size()))], random.bounded(2) == 0,
                               random.bounded(2) == 0, random.bounded(2) ? Qt::CaseSensitive : Qt::CaseInsensitive)};
        QCOMPARE(model.count(scan.query), scan.count());
        model.setSelection(randomPos(random, model), randomPos(random, model));
        const auto [from, to] = model.selection();
        const std::pair<TMemoPos, TMemoPos> before = {model.anchor(), model.caret()};
        const auto expected = scan.query.forward ? scan.forward(to) : scan.backward(from);
        QCOMPARE(model.find(scan.query), expected.has_value());
        QCOMPARE(std::pair(model.anchor(), model.caret()), expected.value_or(before));
    }
}

void TMemoModelReachTest::cleanState_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("clean");
    QTest::newRow("as the run made it") << "" << true;
    QTest::newRow("typed") << ":x" << false;
    QTest::newRow("typed and undone") << ":x Ctrl+Z" << true;
    QTest::newRow("undone and redone") << ":x Ctrl+Z Ctrl+Y" << false;
    QTest::newRow("two edits, one undone") << ":x Right :y Ctrl+Z" << false;
    QTest::newRow("two edits, both undone") << ":x Right :y Ctrl+Z Ctrl+Z" << true;
    QTest::newRow("pasted lines undone") << "+a~b~c Ctrl+Z" << true;
    QTest::newRow("backspace at the start changes nothing") << "Backspace" << true;
    QTest::newRow("typed and taken back by hand") << ":x Backspace" << false;
}

// The text is clean while it is as the run made it, or undone back to that; only then does a
// line stand for the run's move (TMemoLineProvider).
void TMemoModelReachTest::cleanState()
{
    QFETCH(QString, script);
    QFETCH(bool, clean);
    TMemoModel model = listOf(4);
    play(model, script);
    QCOMPARE(model.isClean(), clean);
}

QTEST_GUILESS_MAIN(TMemoModelReachTest)
#include "TMemoModelReachTest.moc"
