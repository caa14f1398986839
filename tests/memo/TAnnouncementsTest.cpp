#include "Announcements.h"
#include "MemoTestSupport.h"
#include "TAnnouncer.h"
#include "TBalloon.h"
#include "TFindDialog.h"
#include "TGotoLineDialog.h"
#include "TMemoLineProvider.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>

namespace {

// A line's note with a picture, as the towers' is.
class TPictureNotes : public TMemoLineProvider {
public:
    std::optional<TNote> noteOn(TCount, qreal) const override
    {
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::black);
        return TNote{QStringLiteral("Turm 1: 2, 1; Turm 2: leer; Turm 3: leer"), picture};
    }
};

}  // namespace

// What a screen reader is told of outcomes that show away from the focus: each is a notification
// with its text; a refused line number is also a label of its field while it shows; a balloon's
// text for a screen reader is words, its picture included.
class TAnnouncementsTest : public TMemoFixture {
    Q_OBJECT
private slots:
    void eachTextIsSaidAnew();
    void refusedLineIsAnAlertOfItsField();
    void findOutcomesAreSaid();
    void balloonsAreSaidInWords();
};

void TAnnouncementsTest::eachTextIsSaidAnew()
{
    TAnnouncements events;
    QWidget window;
    auto* child = new QWidget(&window);
    window.show();
    TAnnouncer::sayIn(child, "eins");
    TAnnouncer::sayIn(&window, "eins");
    TAnnouncer::sayIn(child, "zwei");
    QCOMPARE(events.said(), QStringList({"eins", "eins", "zwei"}));
    const QList<TAnnouncer*> announcers = window.findChildren<TAnnouncer*>();
    QCOMPARE(announcers.size(), 1);
    QVERIFY(announcers.first()->size().isEmpty());
    QCOMPARE(announcers.first()->focusPolicy(), Qt::NoFocus);
}

void TAnnouncementsTest::refusedLineIsAnAlertOfItsField()
{
    TAnnouncements events;
    TGotoLineDialog dialog(15);
    dialog.show();
    dialog.field()->setText("99");
    dialog.accept();
    QVERIFY(!dialog.message().isEmpty());
    QCOMPARE(events.said(), QStringList{dialog.message()});
    const auto labelNames = [&] {
        QStringList names;
        const auto relations = QAccessible::queryAccessibleInterface(dialog.field())->relations(QAccessible::Label);
        for (const auto& [label, relation] : relations)
            names.append(label->text(QAccessible::Name));
        return names;
    };
    QVERIFY(labelNames().contains(dialog.message()));
    QTest::keyClick(dialog.field(), Qt::Key_1);
    QVERIFY(dialog.message().isEmpty());
    QCOMPARE(labelNames().size(), 1);
}

void TAnnouncementsTest::findOutcomesAreSaid()
{
    TAnnouncements events;
    TFindDialog dialog;
    connect(&dialog, &TFindDialog::countAll, &dialog, [&] { dialog.showCount(2); });
    connect(&dialog, &TFindDialog::findNext, &dialog, [&] { dialog.showNotFound(); });
    dialog.show();
    dialog.setSearchText("Scheibe 3");
    dialog.countButton()->click();
    const QString count = dialog.message();
    dialog.findNextButton()->click();
    QCOMPARE(events.said(), QStringList({count, dialog.message()}));
    QVERIFY(count.contains("2-mal"));
}

// Ctrl+I's balloon is said, and names its picture in words.
void TAnnouncementsTest::balloonsAreSaidInWords()
{
    memo_->setPlainText("a\nb\nc\n");
    memo_->setLineProvider(std::make_unique<TPictureNotes>());
    TAnnouncements events;
    QTest::keySequence(memo_.get(), QKeySequence("Ctrl+I"));
    const QString spoken = "Zeile 1 von 3\nTurm 1: 2, 1; Turm 2: leer; Turm 3: leer";
    QCOMPARE(events.said(), QStringList{spoken});
    TBalloon* balloon = memo_->balloon();
    QVERIFY(balloon && balloon->isVisible());
    QVERIFY(balloon->text().contains("<img"));
    QCOMPARE(QAccessible::queryAccessibleInterface(balloon)->text(QAccessible::Name), spoken);
}

QTEST_MAIN(TAnnouncementsTest)
#include "TAnnouncementsTest.moc"
