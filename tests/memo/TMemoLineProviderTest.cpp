#include "MemoTestSupport.h"
#include "TMemoLineProvider.h"


#include <functional>

Q_DECLARE_METATYPE(std::function<void(TMemo&)>)

namespace {

// Says of every line which it is, and counts how often it was asked.
class TNumberNotes : public TMemoLineProvider {
public:
    explicit TNumberNotes(int& asked) : asked_(asked) {}

    std::optional<TNote> noteOn(TCount line, qreal) const override
    {
        ++asked_;
        QImage picture(QSize(40, 20) * 2, QImage::Format_RGB32);
        picture.setDevicePixelRatio(2);
        picture.fill(Qt::red);
        return TNote{QStringLiteral("note on %1").arg(QString::fromStdString(toDecimal(line))), picture};
    }

private:
    int& asked_;
};

}  // namespace

// What a line provider adds to a line's tooltip, and for how long the box believes it.
class TMemoLineProviderTest : public TMemoFixture {
    Q_OBJECT
private slots:
    void noteWhileClean_data();
    void noteWhileClean();
    void programmaticChangeLetsItGo_data();
    void programmaticChangeLetsItGo();

private:
    void prepare() override
    {
        memo_->setPlainText(QStringLiteral("a\nb\nc\n"));
        memo_->setLineProvider(std::make_unique<TNumberNotes>(asked_));
        asked_ = 0;
    }
    // The caret line's tooltip, as Ctrl+I shows it.
    QString caretTip();

    int asked_ = 0;
};

QString TMemoLineProviderTest::caretTip()
{
    memo_->reach().showCaretLine();
    return balloonText(*memo_);
}

void TMemoLineProviderTest::noteWhileClean_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("noted");
    QTest::newRow("as it was filled") << "Down" << true;
    QTest::newRow("typed") << "Down :x" << false;
    QTest::newRow("typed and undone") << "Down :x Ctrl+Z" << true;
    QTest::newRow("undone and redone") << "Down :x Ctrl+Z Ctrl+Y" << false;
    QTest::newRow("backspace at the start changes nothing") << "Backspace Down" << true;
}

// The note stands beneath the line's number while the text is as it was filled, or undone back
// to that; the number alone otherwise, and then the provider isn't asked.
void TMemoLineProviderTest::noteWhileClean()
{
    QFETCH(QString, script);
    QFETCH(bool, noted);
    play(memo_.get(), script);
    const QString tip = caretTip();
    QCOMPARE(memo_->model().caret().line, TCount(1));
    QVERIFY2(tip.contains(QLatin1String("Zeile 2 von 3")), qPrintable(tip));
    QCOMPARE(tip.contains(QLatin1String("note on 1")), noted);
    QCOMPARE(tip.contains(QLatin1String("<img src=\"data:image/png;base64,")), noted);
    QCOMPARE(tip.contains(QLatin1String("width=\"40\" height=\"20\"")), noted);
    QCOMPARE(asked_, noted ? 1 : 0);
}

void TMemoLineProviderTest::programmaticChangeLetsItGo_data()
{
    QTest::addColumn<std::function<void(TMemo&)>>("change");
    QTest::addColumn<bool>("noted");
    QTest::newRow("nothing") << std::function<void(TMemo&)>([](TMemo&) {}) << true;
    QTest::newRow("no lines added") << std::function<void(TMemo&)>([](TMemo& memo) { memo.add(TLines()); }) << true;
    QTest::newRow("lines added") << std::function<void(TMemo&)>([](TMemo& memo) { memo.add(moveList(1, 1, 2, 3)); })
                                 << false;
    QTest::newRow("the same text set anew")
        << std::function<void(TMemo&)>([](TMemo& memo) { memo.setPlainText(QStringLiteral("a\nb\nc\n")); }) << false;
    QTest::newRow("cleared and filled") << std::function<void(TMemo&)>([](TMemo& memo) {
        memo.clear();
        memo.setPlainText(QStringLiteral("a\nb\nc\n"));
    }) << false;
    QTest::newRow("the provider taken back")
        << std::function<void(TMemo&)>([](TMemo& memo) { memo.setLineProvider(nullptr); }) << false;
}

// A provider speaks of the text it was installed for: any programmatic change of the text lets
// it go, even one that leaves the text clean and as it was.
void TMemoLineProviderTest::programmaticChangeLetsItGo()
{
    QFETCH(std::function<void(TMemo&)>, change);
    QFETCH(bool, noted);
    change(*memo_);
    QVERIFY(memo_->model().isClean());
    QCOMPARE(caretTip().contains(QLatin1String("note on 0")), noted);
}

QTEST_MAIN(TMemoLineProviderTest)
#include "TMemoLineProviderTest.moc"
