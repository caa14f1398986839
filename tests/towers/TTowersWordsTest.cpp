#include "TTowersWords.h"
#include "OnScreen.h"
#include "TLineNumber.h"
#include "TTowersMoment.h"
#include "TWrappedLabel.h"

#include <QLayout>
#include <QPaintEvent>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Keeps what the paints of the widgets it watches covered, each in its own coordinates.
class TPainted : public QObject {
public:
    void watch(QWidget* widget) { widget->installEventFilter(this); }
    QHash<QObject*, QRegion> regions;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            regions[watched] += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// The words under a stand-in picture, in a shown window of a given width.
struct TShownWords {
    QWidget window;
    QWidget* picture = new QWidget(&window);
    TTowersWords* words = new TTowersWords(picture, &window);

    explicit TShownWords(int width)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(picture, 1);
        layout->addWidget(words);
        window.resize(width, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // After `move` of a run of `discs`, given as the field "Zug" takes it ("2^99+1"), laid out.
    void show(int discs, const QString& move)
    {
        const TCount last = TTowerState::movesOf(discs);
        const TLineNumber number = TLineNumber::parse(move.toStdString(), last, 0);
        QVERIFY2(number.ok(), qPrintable(move));
        words->show({TTowerState(discs, number.line()), last, std::nullopt, true});
        // A label's new height goes up one layout at a time.
        for (int round = 0; round < 3; ++round)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    TWrappedLabel* towers() const
    {
        for (TWrappedLabel* label : words->findChildren<TWrappedLabel*>()) {
            if (label->text().startsWith(QStringLiteral("Turm 1:")))
                return label;
        }
        return nullptr;
    }
};

}  // namespace

class TTowersWordsTest : public QObject {
    Q_OBJECT

private slots:
    void aTowerALine_data();
    void aTowerALine();
    void steadyThroughARun_data();
    void steadyThroughARun();
    void roomFollowsTheDiscCount();
    void paintsNothingUnderTheWords();
    void onScreenAsAWholePaint_data();
    void onScreenAsAWholePaint();
};

// Each tower's words on a line of their own, while what they say is one sentence, as the
// picture's description says it too.
void TTowersWordsTest::aTowerALine_data()
{
    QTest::addColumn<QString>("move");
    QTest::addColumn<QString>("towers");
    QTest::newRow("the start") << QStringLiteral("0") << QStringLiteral("Turm 1: 3, 2, 1; Turm 2: leer; Turm 3: leer");
    QTest::newRow("two moves on") << QStringLiteral("2") << QStringLiteral("Turm 1: 3; Turm 2: 2; Turm 3: 1");
    QTest::newRow("a disc on each") << QStringLiteral("5") << QStringLiteral("Turm 1: 1; Turm 2: 2; Turm 3: 3");
    QTest::newRow("the end") << QStringLiteral("7") << QStringLiteral("Turm 1: leer; Turm 2: leer; Turm 3: 3, 2, 1");
}

void TTowersWordsTest::aTowerALine()
{
    QFETCH(QString, move);
    QFETCH(QString, towers);
    TShownWords shown(640);
    shown.show(3, move);
    QVERIFY(shown.towers());
    QCOMPARE(shown.towers()->text(), towers);
    QCOMPARE(shown.towers()->lineCount(), 3);
    QVERIFY(shown.picture->accessibleDescription().contains(u'\n' + towers + u'\n'));
}

// Shown through a run, the words keep the height they had at its start, so the picture above
// them holds still: whichever tower the discs stand on, whatever the move's number.
void TTowersWordsTest::steadyThroughARun_data()
{
    QTest::addColumn<int>("discs");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("move");
    for (int width : {640, 420}) {
        const auto row = [width](const char* name) { return &QTest::addRow("%s, %d pixels", name, width); };
        *row("disc 1 moved") << 100 << width << QStringLiteral("1");
        *row("a third of the way") << 100 << width << QStringLiteral("422550200076076467165567735125");
        *row("two thirds of the way") << 100 << width << QStringLiteral("845100400152152934331135470250");
        *row("the middle") << 100 << width << QStringLiteral("2^99");
        *row("after the middle") << 100 << width << QStringLiteral("2^99+1");
        *row("a quarter of the way") << 100 << width << QStringLiteral("2^98+12345");
        *row("the end") << 100 << width << QStringLiteral("2^100-1");
    }
    QTest::newRow("10 discs, narrow, a third of the way") << 10 << 120 << QStringLiteral("341");
    QTest::newRow("10 discs, narrow, the middle") << 10 << 120 << QStringLiteral("512");
}

void TTowersWordsTest::steadyThroughARun()
{
    QFETCH(int, discs);
    QFETCH(int, width);
    QFETCH(QString, move);
    TShownWords shown(width);
    shown.show(discs, QStringLiteral("0"));
    const int height = shown.words->height();
    const int pictureHeight = shown.picture->height();
    shown.show(discs, move);
    QCOMPARE(shown.words->height(), height);
    QCOMPARE(shown.picture->height(), pictureHeight);
}

// A run of other discs measures its room anew: fewer discs, fewer lines.
void TTowersWordsTest::roomFollowsTheDiscCount()
{
    TShownWords shown(640);
    shown.show(100, QStringLiteral("2^99"));
    const int many = shown.words->height();
    shown.show(3, QStringLiteral("4"));
    const int few = shown.words->height();
    QVERIFY2(few < many, qPrintable(QStringLiteral("%1 for 3 discs, %2 for 100").arg(few).arg(many)));
    shown.show(100, QStringLiteral("1"));
    QCOMPARE(shown.words->height(), many);
}

// Played on, the words paint what changed on their own ground: neither the window nor the
// words' container under them is painted again.
void TTowersWordsTest::paintsNothingUnderTheWords()
{
    TShownWords shown(640);
    shown.show(100, QStringLiteral("2^99"));
    QTest::qWait(20);
    TPainted painted;
    painted.watch(&shown.window);
    painted.watch(shown.words);
    painted.watch(shown.towers());
    for (const char* move : {"2^99+1", "2^99+2", "2^99+3", "2^99+4"}) {
        shown.show(100, QString::fromLatin1(move));
        QCoreApplication::sendPostedEvents(&shown.window, QEvent::UpdateRequest);
    }
    QVERIFY(!painted.regions.value(shown.towers()).isEmpty());
    QCOMPARE(painted.regions.value(shown.words), QRegion());
    QCOMPARE(painted.regions.value(&shown.window), QRegion());
}

// Painted bit by bit through moves of a run, the window looks as painted whole at the end, at
// the scale the suite runs at (where the words may stand between device pixels).
void TTowersWordsTest::onScreenAsAWholePaint_data()
{
    QTest::addColumn<int>("discs");
    QTest::addColumn<QStringList>("moves");
    QTest::newRow("100 discs at the middle")
        << 100 << QStringList{QStringLiteral("2^99"),   QStringLiteral("2^99+1"), QStringLiteral("2^99+2"),
                              QStringLiteral("2^99+3"), QStringLiteral("2^99+4"), QStringLiteral("2^99-1")};
    QTest::newRow("100 discs, a count carried over")
        << 100
        << QStringList{QStringLiteral("999"), QStringLiteral("1000"), QStringLiteral("1001"), QStringLiteral("7")};
    QTest::newRow("5 discs, start to end")
        << 5 << QStringList{QStringLiteral("0"),  QStringLiteral("1"),  QStringLiteral("2"),
                            QStringLiteral("16"), QStringLiteral("30"), QStringLiteral("31")};
}

void TTowersWordsTest::onScreenAsAWholePaint()
{
    QFETCH(int, discs);
    QFETCH(QStringList, moves);
    TShownWords shown(640);
    for (const QString& move : moves) {
        shown.show(discs, move);
        QCoreApplication::sendPostedEvents(&shown.window, QEvent::UpdateRequest);
    }
    const QImage onWindow = onScreen(&shown.window);
    QVERIFY(!onWindow.isNull());
    QVERIFY(onWindow == paintedWhole(&shown.window));
}

QTEST_MAIN(TTowersWordsTest)
#include "TTowersWordsTest.moc"
