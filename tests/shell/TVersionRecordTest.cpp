#include <QFile>
#include <QTest>
#include <QtEndian>

#include <map>
#include <optional>

namespace {

constexpr quint16 kIconGroupType = 14;
constexpr quint16 kVersionType = 16;

quint16 word(const QByteArray& data, qsizetype at) { return qFromLittleEndian<quint16>(data.constData() + at); }
quint32 dword(const QByteArray& data, qsizetype at) { return qFromLittleEndian<quint32>(data.constData() + at); }
qsizetype aligned(qsizetype at) { return (at + 3) & ~qsizetype(3); }

// A NUL-terminated UTF-16 string at `at`; `at` moves past the NUL.
QString utf16(const QByteArray& data, qsizetype& at)
{
    QString text;
    for (; word(data, at) != 0; at += 2)
        text += QChar(word(data, at));
    at += 2;
    return text;
}

// One resource of a compiled resource file (.res), named by number.
struct TResource {
    quint16 type = 0;
    quint16 language = 0;
    QByteArray data;
};

// The entries of a .res file: each a header (sizes, type, name, flags, language) and its data.
// Types given as strings, not used here, read as 0.
QList<TResource> resourcesOf(const QByteArray& file)
{
    QList<TResource> resources;
    for (qsizetype at = 0; at + 8 <= file.size();) {
        const quint32 dataSize = dword(file, at);
        const quint32 headerSize = dword(file, at + 4);
        const quint16 type = word(file, at + 8) == 0xffff ? word(file, at + 10) : 0;
        const quint16 language = word(file, at + headerSize - 10);
        resources.append({type, language, file.mid(at + headerSize, dataSize)});
        at = aligned(at + headerSize + dataSize);
    }
    return resources;
}

// A node of the version record: a key, a value (binary or text) and child nodes.
struct TNode {
    QString key;
    QByteArray value;
    QString text;
    std::map<QString, TNode> children;
};

TNode nodeAt(const QByteArray& data, qsizetype start)
{
    const quint16 length = word(data, start);
    const quint16 valueLength = word(data, start + 2);
    const bool isText = word(data, start + 4) == 1;
    qsizetype at = start + 6;
    TNode node;
    node.key = utf16(data, at);
    at = aligned(at);
    const qsizetype valueBytes = isText ? 2 * valueLength : valueLength;
    node.value = data.mid(at, valueBytes);
    if (isText)
        node.text = QString::fromUtf16(reinterpret_cast<const char16_t*>(node.value.constData()), valueLength).remove(QChar(0));
    for (at = aligned(at + valueBytes); at < start + length; at = aligned(at + word(data, at))) {
        TNode child = nodeAt(data, at);
        node.children.emplace(child.key, std::move(child));
    }
    return node;
}

QString versionText(quint32 high, quint32 low)
{
    return QStringLiteral("%1.%2.%3.%4").arg(high >> 16).arg(high & 0xffff).arg(low >> 16).arg(low & 0xffff);
}

}  // namespace

// The version record and icon of the compiled Windows resource script, read back field by field.
class TVersionRecordTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fixedPart();
    void strings_data();
    void strings();
    void translation();
    void icon();

private:
    std::optional<TResource> resource(quint16 type) const;

    QList<TResource> resources_;
    TNode record_;
};

void TVersionRecordTest::initTestCase()
{
    QFile file(QStringLiteral(MORANDEL_VERSION_RES));
    QVERIFY(file.open(QIODevice::ReadOnly));
    resources_ = resourcesOf(file.readAll());
    const std::optional<TResource> version = resource(kVersionType);
    QVERIFY(version);
    QCOMPARE(version->language, quint16(0x0407));
    record_ = nodeAt(version->data, 0);
    QCOMPARE(record_.key, QStringLiteral("VS_VERSION_INFO"));
}

std::optional<TResource> TVersionRecordTest::resource(quint16 type) const
{
    for (const TResource& r : resources_)
        if (r.type == type)
            return r;
    return std::nullopt;
}

void TVersionRecordTest::fixedPart()
{
    const QByteArray& fixed = record_.value;
    QCOMPARE(fixed.size(), 52);
    QCOMPARE(dword(fixed, 0), quint32(0xfeef04bd));
    QCOMPARE(versionText(dword(fixed, 8), dword(fixed, 12)), QStringLiteral(MORANDEL_VERSION));
    QCOMPARE(versionText(dword(fixed, 16), dword(fixed, 20)), QStringLiteral(MORANDEL_VERSION));
}

void TVersionRecordTest::strings_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("FileDescription") << "FileDescription" << "Morandel";
    QTest::newRow("FileVersion") << "FileVersion" << MORANDEL_VERSION;
    QTest::newRow("InternalName") << "InternalName" << "Zorvak";
    QTest::newRow("OriginalFilename") << "OriginalFilename" << "Tower.cpp";
    QTest::newRow("ProductName") << "ProductName" << "Morandel";
    QTest::newRow("ProductVersion") << "ProductVersion" << MORANDEL_PRODUCT_VERSION_TEXT;
}

// The texts stand in the German block for code page 1252.
void TVersionRecordTest::strings()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    const auto& blocks = record_.children.at(QStringLiteral("StringFileInfo")).children;
    QCOMPARE(blocks.size(), size_t(1));
    QCOMPARE(blocks.begin()->first, QStringLiteral("040704E4"));
    const auto& values = blocks.begin()->second.children;
    QVERIFY(values.count(key));
    QCOMPARE(values.at(key).text, text);
}

void TVersionRecordTest::translation()
{
    const QByteArray& value =
        record_.children.at(QStringLiteral("VarFileInfo")).children.at(QStringLiteral("Translation")).value;
    QCOMPARE(value.size(), 4);
    QCOMPARE(word(value, 0), quint16(0x0407));
    QCOMPARE(word(value, 2), quint16(1252));
}

// The program's icon: the 32 x 32 picture in 16 colours first, as a Windows shell takes the first
// image where it finds no better fit, then 16, 32, 48 and 256 pixels in 32-bit colour (a 256 is
// written as 0 in the one byte a size has).
void TVersionRecordTest::icon()
{
    const std::optional<TResource> group = resource(kIconGroupType);
    QVERIFY(group);
    constexpr qsizetype kHeader = 6, kEntry = 14;
    QList<QList<int>> entries;
    for (qsizetype i = 0; i < word(group->data, 4); ++i) {
        const qsizetype at = kHeader + i * kEntry;
        entries.append({quint8(group->data.at(at)), quint8(group->data.at(at + 1)), quint8(group->data.at(at + 2)),
                        word(group->data, at + 6)});
    }
    const QList<QList<int>> expected{{32, 32, 16, 4}, {16, 16, 0, 32}, {32, 32, 0, 32}, {48, 48, 0, 32}, {0, 0, 0, 32}};
    QCOMPARE(entries, expected);
}

QTEST_APPLESS_MAIN(TVersionRecordTest)
#include "TVersionRecordTest.moc"
