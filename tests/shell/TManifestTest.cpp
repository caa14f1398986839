#include "WindowsResources.h"

#include <QFile>
#include <QTest>
#include <QXmlStreamReader>

namespace {

constexpr quint16 kManifestType = 24;
constexpr quint16 kProgramManifest = 1;  // the one Windows reads when it starts a program

// An element of the manifest with its namespace, attributes and text.
struct TElement {
    QString space, name, text;
    QXmlStreamAttributes attributes;
};

QList<TElement> elementsOf(const QByteArray& xml, QString& error)
{
    QList<TElement> elements;
    QList<qsizetype> open;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            open.append(elements.size());
            elements.append({reader.namespaceUri().toString(), reader.name().toString(), {}, reader.attributes()});
        } else if (reader.isEndElement()) {
            open.removeLast();
        } else if (reader.isCharacters() && !open.isEmpty()) {
            elements[open.last()].text += reader.text().trimmed();
        }
    }
    if (reader.hasError())
        error = reader.errorString();
    return elements;
}

const QString kAsmV1 = QStringLiteral("urn:schemas-microsoft-com:asm.v1");
const QString kAsmV3 = QStringLiteral("urn:schemas-microsoft-com:asm.v3");
const QString kCompatibility = QStringLiteral("urn:schemas-microsoft-com:compatibility.v1");

}  // namespace

// The manifest compiled into the program (or the resource script, outside a Windows build), as
// Windows reads it: well-formed XML with each setting in the namespace Windows looks for it in.
class TManifestTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void setting_data();
    void setting();
    void commonControls();
    void supportedWindows();

private:
    QList<TElement> elements_;
};

void TManifestTest::initTestCase()
{
    QFile file(QStringLiteral(MORANDEL_RESOURCES));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::optional<TWindowsResource> manifest =
        findResource(windowsResources(file.readAll()), kManifestType, kProgramManifest);
    QVERIFY2(manifest, "no manifest (resource type 24, id 1)");
    QString error;
    elements_ = elementsOf(manifest->data, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!elements_.isEmpty());
    QCOMPARE(elements_.first().space, kAsmV1);
    QCOMPARE(elements_.first().name, QStringLiteral("assembly"));
    QCOMPARE(elements_.first().attributes.value(QLatin1String("manifestVersion")), QStringLiteral("1.0"));
}

// An element, and an attribute of it or (with no attribute named) its text: the first of a list
// is the setting a Windows takes where it knows it.
void TManifestTest::setting_data()
{
    QTest::addColumn<QString>("space");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("value");
    const QString settings2016 = QStringLiteral("http://schemas.microsoft.com/SMI/2016/WindowsSettings");
    const QString settings2005 = QStringLiteral("http://schemas.microsoft.com/SMI/2005/WindowsSettings");
    const QString settings2019 = QStringLiteral("http://schemas.microsoft.com/SMI/2019/WindowsSettings");
    QTest::newRow("per-monitor DPI awareness, version 2") << settings2016 << "dpiAwareness" << "" << "PerMonitorV2";
    QTest::newRow("per-monitor DPI, before Windows 10") << settings2005 << "dpiAware" << "" << "true/pm";
    QTest::newRow("UTF-8 as the active code page") << settings2019 << "activeCodePage" << "" << "UTF-8";
    QTest::newRow("runs as the user who starts it") << kAsmV3 << "requestedExecutionLevel" << "level" << "asInvoker";
    QTest::newRow("no access to other programs' windows") << kAsmV3 << "requestedExecutionLevel" << "uiAccess"
                                                           << "false";
}

void TManifestTest::setting()
{
    QFETCH(QString, space);
    QFETCH(QString, element);
    QFETCH(QString, attribute);
    QFETCH(QString, value);
    QStringList found;
    for (const TElement& e : elements_) {
        if (e.space != space || e.name != element)
            continue;
        const QString text = attribute.isEmpty() ? e.text : e.attributes.value(attribute).toString();
        found.append(text.section(QLatin1Char(','), 0, 0).trimmed());
    }
    QCOMPARE(found, QStringList{value});
}

// The one assembly the program depends on: the common controls of version 6, by Microsoft's key.
void TManifestTest::commonControls()
{
    QStringList dependencies;
    for (qsizetype i = 1; i < elements_.size(); ++i) {
        const TElement& e = elements_[i];
        if (elements_[i - 1].name != QLatin1String("dependentAssembly") || e.name != QLatin1String("assemblyIdentity"))
            continue;
        QStringList identity;
        for (const char* attribute : {"type", "name", "version", "publicKeyToken"})
            identity.append(e.attributes.value(QLatin1String(attribute)).toString());
        dependencies.append(identity.join(QLatin1Char(' ')));
    }
    QCOMPARE(dependencies, QStringList{"win32 Microsoft.Windows.Common-Controls 6.0.0.0 6595b64144ccf1df"});
}

// Only the Windows versions Qt 6 runs on: 10 and 11, one id, as Windows gives it. The program
// imports what Windows 8.1 and later have (SHCORE, the WinRT DLLs), and Qt 6 needs Windows 10.
void TManifestTest::supportedWindows()
{
    QStringList ids;
    for (const TElement& e : elements_)
        if (e.space == kCompatibility && e.name == QLatin1String("supportedOS"))
            ids.append(e.attributes.value(QLatin1String("Id")).toString());
    const QStringList expected{QStringLiteral("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}")};
    QCOMPARE(ids, expected);
}

QTEST_APPLESS_MAIN(TManifestTest)
#include "TManifestTest.moc"
