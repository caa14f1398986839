/*
 * Reads the version resource into a tree of nodes and compares its numbers, texts and language
 * with the expected ones. initTestCase() finds the resource and fills record_, which the other
 * cases only read; if it fails, Qt Test runs none of them. One nodeAt() call at offset 0 reads the
 * whole tree, as it calls itself for the children.
 */
#include "WindowsResources.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

#include <map>
#include <optional>

namespace {

constexpr quint16 kVersionType = 16;

quint16 word(const QByteArray& data, qsizetype at) { return qFromLittleEndian<quint16>(data.constData() + at); }
quint32 dword(const QByteArray& data, qsizetype at) { return qFromLittleEndian<quint32>(data.constData() + at); }
// Rounds up to a multiple of 4: 38 becomes 40, and 40 stays 40.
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

// A node of the version record: a key, a value (binary or text) and child nodes.
struct TNode {
    QString key;
    QByteArray value;
    QString text;
    std::map<QString, TNode> children;
};

// A node is three words (length, value length, type), the key, the value and the children, with
// padding to 4 bytes before the value and each child. In the root, 6 bytes and the 32 of
// "VS_VERSION_INFO" with its NUL end at 38, so the 52-byte value starts at 40 and the children at
// 92.
TNode nodeAt(const QByteArray& data, qsizetype start)
{
    const quint16 length = word(data, start);
    const quint16 valueLength = word(data, start + 2);
    const bool isText = word(data, start + 4) == 1;
    qsizetype at = start + 6;
    TNode node;
    node.key = utf16(data, at);
    at = aligned(at);
    // The value length counts UTF-16 units in a text node but bytes in a binary one.
    const qsizetype valueBytes = isText ? 2 * valueLength : valueLength;
    node.value = data.mid(at, valueBytes);
    if (isText)
        node.text = QString::fromUtf16(reinterpret_cast<const char16_t*>(node.value.constData()), valueLength).remove(QChar(0));
    // A node's length includes its children but not the padding after it, hence the rounding
    // before the next sibling. Without children, `at` is already at or past the end.
    for (at = aligned(at + valueBytes); at < start + length; at = aligned(at + word(data, at))) {
        TNode child = nodeAt(data, at);
        // Of two children with the same key, the first stays.
        node.children.emplace(child.key, std::move(child));
    }
    return node;
}

QString versionText(quint32 high, quint32 low)
{
    return QStringLiteral("%1.%2.%3.%4").arg(high >> 16).arg(high & 0xffff).arg(low >> 16).arg(low & 0xffff);
}

}  // namespace

// The version record, read back field by field from the program (a Windows build) or from the
// compiled resource script.
class TVersionRecordTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fixedPart();
    void strings_data();
    void strings();
    void translation();

private:
    TNode record_;
};

void TVersionRecordTest::initTestCase()
{
    QFile file(QStringLiteral(MORANDEL_RESOURCES));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::optional<TWindowsResource> version = findResource(windowsResources(file.readAll()), kVersionType, 1);
    QVERIFY(version);
    QCOMPARE(version->language, quint16(0x0407));
    record_ = nodeAt(version->data, 0);
    QCOMPARE(record_.key, QStringLiteral("VS_VERSION_INFO"));
}

void TVersionRecordTest::fixedPart()
{
    const QByteArray& fixed = record_.value;
    QCOMPARE(fixed.size(), 52);
    // The signature shows that the value was cut out at the right offset.
    QCOMPARE(dword(fixed, 0), quint32(0xfeef04bd));
    // The file version stands at 8 and the product version at 16, each with its high half first.
    QCOMPARE(versionText(dword(fixed, 8), dword(fixed, 12)), QStringLiteral(MORANDEL_VERSION));
    QCOMPARE(versionText(dword(fixed, 16), dword(fixed, 20)), QStringLiteral(MORANDEL_VERSION));
}

void TVersionRecordTest::strings_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("CompanyName") << "CompanyName" << "Die Morandel-Entwickler";
    QTest::newRow("FileDescription") << "FileDescription" << "Morandel";
    QTest::newRow("FileVersion") << "FileVersion" << MORANDEL_VERSION;
    QTest::newRow("InternalName") << "InternalName" << "Zorvak";
    QTest::newRow("LegalCopyright, its © in UTF-16") << "LegalCopyright"
                                                    << "© 2026 Die Morandel-Entwickler, MIT-Lizenz";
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
    // The key is the language and the code page in hexadecimal: 0x04E4 is 1252.
    QCOMPARE(blocks.begin()->first, QStringLiteral("040704E4"));
    const auto& values = blocks.begin()->second.children;
    // Asked first, because at() throws on a missing key instead of failing the case.
    QVERIFY(values.count(key));
    QCOMPARE(values.at(key).text, text);
}

// The same language and code page as in the text block's key, here as two binary words; the two
// must agree for a reader to find the block by them.
void TVersionRecordTest::translation()
{
    const QByteArray& value =
        record_.children.at(QStringLiteral("VarFileInfo")).children.at(QStringLiteral("Translation")).value;
    QCOMPARE(value.size(), 4);
    QCOMPARE(word(value, 0), quint16(0x0407));
    QCOMPARE(word(value, 2), quint16(1252));
}

QTEST_APPLESS_MAIN(TVersionRecordTest)
#include "TVersionRecordTest.moc"
