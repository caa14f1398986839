#include "TWrappedLabel.h"
#include "AccessibilityEvents.h"

#include <QAccessible>
#include <QLabel>
#include <QPaintEvent>
#include <QTest>
#include <QVBoxLayout>

namespace {

// What a screen reader would have been told.
QList<QAccessible::Event> told;
void tell(QAccessibleEvent* event) { told.append(event->type()); }

// Counts the layout requests of the widget it watches and keeps the rects its paints covered.
class TWatch : public QObject {
public:
    explicit TWatch(QWidget* widget) { widget->installEventFilter(this); }
    int layoutRequests = 0;
    QList<QRect> painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        layoutRequests += event->type() == QEvent::LayoutRequest;
        if (event->type() == QEvent::Paint)
            painted.append(static_cast<QPaintEvent*>(event)->rect());
        return false;
    }
};

// A line of n words "w1 w2 ...", each word a little longer than the last.
QString words(int count, const QString& between = QStringLiteral(" "))
{
    QStringList all;
    for (int i = 1; i <= count; ++i)
        all.append(QString(u'w').repeated(1 + i % 4) + QString::number(i));
    return all.join(between);
}

}  // namespace

class TWrappedLabelTest : public QObject {
    Q_OBJECT

private slots:
    void heightAsALabels_data();
    void heightAsALabels();
    void accessibleAsALabel();
    void laysOutOnlyWhatChanged();
};

// Wrapped at the same spaces as a word-wrapped plain-text QLabel, the same height for a width.
void TWrappedLabelTest::heightAsALabels_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");  // in average characters
    QTest::newRow("one short line") << QStringLiteral("Noch keine Züge") << 40;
    QTest::newRow("many words, narrow") << words(40) << 20;
    QTest::newRow("many words, wide") << words(40) << 70;
    QTest::newRow("a word wider than the label") << (QString(u'x').repeated(30) + u' ' + words(3)) << 10;
    QTest::newRow("a line break") << (words(3) + u'\n' + words(3)) << 60;
    QTest::newRow("empty lines kept") << (words(2) + QStringLiteral("\n\n") + words(2)) << 60;
}

void TWrappedLabelTest::heightAsALabels()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QWidget window;
    TWrappedLabel label(&window);
    label.setText(text);
    QLabel expected(text, &window);
    expected.setTextFormat(Qt::PlainText);
    expected.setWordWrap(true);
    const int pixels = width * label.fontMetrics().averageCharWidth();
    QCOMPARE(label.heightForWidth(pixels), expected.heightForWidth(pixels));
    // At its own width too, where it answers from the lines it keeps.
    label.resize(pixels, 10);
    QCOMPARE(label.heightForWidth(pixels), expected.heightForWidth(pixels));
}

// Static text named by its words, a name given kept; a change of words told, the same words not.
void TWrappedLabelTest::accessibleAsALabel()
{
    TWrappedLabel label;
    label.setText(QStringLiteral("Zug 1 von 7"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&label);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::StaticText);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Zug 1 von 7"));
    told.clear();
    {
        const TAccessibilityOn on(&tell);
        label.setText(QStringLiteral("Zug 2 von 7"));
        label.setText(QStringLiteral("Zug 2 von 7"));
    }
    QCOMPARE(told, QList<QAccessible::Event>{QAccessible::NameChanged});
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Zug 2 von 7"));
    label.setAccessibleName(QStringLiteral("Stand"));
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Stand"));
}

// Shown in a layout: the same words do nothing; a word changed paints that word only and asks no
// new layout; words that need another line ask one.
void TWrappedLabelTest::laysOutOnlyWhatChanged()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* label = new TWrappedLabel(&window);
    layout->addWidget(label);
    layout->addStretch();
    label->setText(words(30));
    window.resize(30 * label->fontMetrics().averageCharWidth(), 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(20);
    const int lines = label->lineCount();
    QVERIFY(lines >= 3);
    TWatch windowWatch(&window);
    TWatch labelWatch(label);

    label->setText(words(30));
    QCoreApplication::processEvents();
    QCOMPARE(labelWatch.painted.size(), 0);

    // The last word one character longer: still on the last line.
    label->setText(words(30) + u'x');
    QCoreApplication::processEvents();
    QCOMPARE(label->lineCount(), lines);
    QCOMPARE(windowWatch.layoutRequests, 0);
    QCOMPARE(labelWatch.painted.size(), 1);
    const int step = label->height() / lines;
    QVERIFY2(labelWatch.painted[0].height() <= step + 1 && labelWatch.painted[0].top() >= (lines - 1) * step - 1,
             "only the last line painted");
    QVERIFY2(labelWatch.painted[0].width() < label->width() / 2, "only the changed word painted");

    // A longer first word moves those after it: they are painted where they now are.
    labelWatch.painted.clear();
    label->setText(u'x' + words(30) + u'x');
    QCoreApplication::processEvents();
    QCOMPARE(labelWatch.painted.size(), 1);
    QCOMPARE(labelWatch.painted[0].top(), 0);
    QVERIFY(labelWatch.painted[0].right() >= label->fontMetrics().horizontalAdvance(words(30).section(u' ', 0, 2)));

    labelWatch.painted.clear();
    label->setText(words(60));
    QCoreApplication::processEvents();
    QVERIFY(label->lineCount() > lines);
    QVERIFY(windowWatch.layoutRequests > 0);
    QCOMPARE(label->height(), label->heightForWidth(label->width()));
    QVERIFY(!labelWatch.painted.isEmpty());
}

QTEST_MAIN(TWrappedLabelTest)
#include "TWrappedLabelTest.moc"
