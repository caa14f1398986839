#include "StoredUnits.h"

#include "MemoText.h"
#include "RandomSoak.h"

#include <QRandomGenerator>
#include <QTest>

#include <string>

// Stored bytes measured in UTF-16 units without converting them, against what a conversion gives.
class StoredUnitsTest : public QObject {
    Q_OBJECT

private slots:
    void randomBytes_data();
    void randomBytes();
    void longRuns_data();
    void longRuns();
};

namespace {

// Bytes are the store's where writing what Qt reads of them gives them back.
std::optional<QString> asStored(const std::string& bytes)
{
    const QString text = MemoText::fromStore(bytes);
    return MemoText::toStore(text) == bytes ? std::optional(text) : std::nullopt;
}

// The start of the code point holding unit `column`, counted on the converted text.
StoredUnits::TPlace placeIn(const QString& text, qsizetype column)
{
    if (column >= text.size())
        return {MemoText::toStore(text).size(), text.size()};
    if (column > 0 && text[column].isLowSurrogate() && text[column - 1].isHighSurrogate())
        --column;
    return {MemoText::toStore(text.left(column)).size(), column};
}

}  // namespace

void StoredUnitsTest::randomBytes_data()
{
    QTest::addColumn<quint32>("seed");
    for (const unsigned seed : RandomSoak::seeds({1, 2, 3}))
        QTest::addRow("seed %u", seed) << quint32(seed);
}

// Mostly letters and umlauts, so that whole blocks of them are read at once, with every other
// kind of sequence, lone halves, halves that make a pair, and broken and overlong forms among
// them at every place; every suffix of each is measured.
void StoredUnitsTest::randomBytes()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    const std::string common[] = {"a", "e", " ", "T", "\xC3\xA4", "\xC3\x9F", "\xD0\x96"};
    const std::string rare[] = {"\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xED\xA0\xBD", "\xED\xB8\x80", "\xEF\xBB\xBF", "\xC0\x80",
                                "\xC1\xBF", "\xE0\x80\x80", "\xF0\x80\x80\x80", "\xF4\x90\x80\x80", "\x80", "\xC3", "\xE2\x82",
                                "\xFF", "\xDF"};
    for (int step = 0; step < RandomSoak::steps(400); ++step) {
        std::string bytes;
        for (int n = int(random.bounded(120)); n > 0; --n) {
            bytes += random.bounded(12) ? common[random.bounded(int(std::size(common)))]
                                        : rare[random.bounded(int(std::size(rare)))];
        }
        for (std::size_t from = 0; from <= bytes.size(); ++from) {
            const std::string suffix = bytes.substr(from);
            const std::optional<QString> text = asStored(suffix);
            const qsizetype units = StoredUnits::unitsOf(suffix);
            QVERIFY2(units == (text ? text->size() : -1),
                     qPrintable(QStringLiteral("step %1, %2: %3").arg(step).arg(QString::fromLatin1(QByteArray::fromStdString(suffix).toHex())).arg(units)));
            if (!text || from > 0)
                continue;
            for (qsizetype column = 0; column <= text->size() + 1; ++column) {
                const StoredUnits::TPlace expected = placeIn(*text, column);
                const std::optional<StoredUnits::TPlace> place = StoredUnits::placeOf(suffix, column);
                QVERIFY(place);
                QCOMPARE(place->byte, expected.byte);
                QCOMPARE(place->column, expected.column);
                // Counted on from an earlier place, the same.
                const StoredUnits::TPlace known = placeIn(*text, column / 2);
                const std::optional<StoredUnits::TPlace> onFrom = StoredUnits::placeOf(suffix, column, known);
                QVERIFY(onFrom);
                QCOMPARE(onFrom->byte, expected.byte);
            }
        }
    }
}

void StoredUnitsTest::longRuns_data()
{
    QTest::addColumn<QByteArray>("unit");
    QTest::addColumn<int>("repeats");
    QTest::addColumn<qsizetype>("units");
    QTest::newRow("ASCII") << QByteArray("Turm") << (1 << 20) << qsizetype(4 << 20);
    QTest::newRow("umlauts") << QByteArray("\xC3\xA4") << (1 << 21) << qsizetype(2 << 20);
    QTest::newRow("words with umlauts") << QByteArray("Gr\xC3\xBC\xC3\x9F" "e ") << (1 << 19) << qsizetype(6 << 19);
}

// Lines of megabytes, as a long line is counted whole: no count may wrap on the way.
void StoredUnitsTest::longRuns()
{
    QFETCH(QByteArray, unit);
    QFETCH(int, repeats);
    QFETCH(qsizetype, units);
    const QByteArray line = unit.repeated(repeats);
    const std::string_view bytes(line.constData(), std::size_t(line.size()));
    QCOMPARE(StoredUnits::unitsOf(bytes), units);
    const std::optional<StoredUnits::TPlace> end = StoredUnits::placeOf(bytes, units);
    QVERIFY(end);
    QCOMPARE(end->byte, bytes.size());
    QCOMPARE(end->column, units);
}

QTEST_GUILESS_MAIN(StoredUnitsTest)
#include "StoredUnitsTest.moc"
