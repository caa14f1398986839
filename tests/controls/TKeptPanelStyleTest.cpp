#include "TKeptPanelStyle.h"

#include "OnScreen.h"

#include <QApplication>
#include <QLineEdit>
#include <QLinearGradient>
#include <QTest>

#include <memory>

// A line edit whose panel is kept: it looks as the application's style draws it, in any colours
// and state and after they change, the screen ends as a whole paint leaves it, and a new text
// paints the edit alone.
class TKeptPanelStyleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void looksAsTheStyleDrawsIt_data();
    void looksAsTheStyleDrawsIt();
    void newTextPaintsNothingUnderIt_data();
    void newTextPaintsNothingUnderIt();

private:
    // The window's pixels as its backing store holds them.
    void show();
    // In the colours named (paletteNamed()), the edit focused or not, painted whole.
    void setLook(const QString& colours, bool focused);

    std::unique_ptr<QWidget> window_;
    QWidget* holder_ = nullptr;
    QLineEdit* edit_ = nullptr;
};

namespace {

// The application's colours ("light"), dark ones, and the application's with another ground and
// highlight in the edit but the window's background as it was ("tinted").
QPalette paletteNamed(const QString& name)
{
    if (name == QLatin1String("dark")) {
        QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
        return dark;
    }
    QPalette palette = QApplication::palette();
    if (name == QLatin1String("tinted")) {
        palette.setColor(QPalette::Base, QColor(0xff, 0xf4, 0xd0));
        palette.setColor(QPalette::Highlight, QColor(0xc0, 0x40, 0x20));
    }
    return palette;
}

// Counts the paint events a widget is sent.
class TPaints : public QObject {
public:
    explicit TPaints(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

// A caret that blinks would make two paints of the same edit differ.
void TKeptPanelStyleTest::initTestCase() { QApplication::setCursorFlashTime(0); }

// The edit in a holder that paints nothing, in a window, at places whole at every pixel ratio and
// not (7 at 1.5).
void TKeptPanelStyleTest::init()
{
    window_ = std::make_unique<QWidget>();
    window_->resize(260, 80);
    holder_ = new QWidget(window_.get());
    holder_->setGeometry(7, 5, 240, 40);
    edit_ = new QLineEdit(QStringLiteral("633.825.300.114.114.700"), holder_);
    edit_->setGeometry(4, 6, 193, 23);
    // Where the focus goes when the edit has none.
    (new QLineEdit(QStringLiteral("daneben"), window_.get()))->setGeometry(7, 50, 120, 23);
}

void TKeptPanelStyleTest::cleanup() { window_.reset(); }

void TKeptPanelStyleTest::show()
{
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void TKeptPanelStyleTest::setLook(const QString& colours, bool focused)
{
    window_->setPalette(paletteNamed(colours));
    if (focused)
        edit_->setFocus();
    else
        window_->findChildren<QLineEdit*>().constLast()->setFocus();
    QVERIFY(QTest::qWaitFor([this, focused] { return edit_->hasFocus() == focused; }));
    window_->repaint();
}

void TKeptPanelStyleTest::looksAsTheStyleDrawsIt_data()
{
    QTest::addColumn<QString>("colours");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("enabled");
    // The look it had when first painted kept, before it changed to the one compared.
    QTest::addColumn<QString>("coloursBefore");
    QTest::addColumn<bool>("focusedBefore");
    // Where the edit is in its holder, which is at (7, 5): at 1.5x and 1.75x, on whole device
    // pixels or not.
    QTest::addColumn<QRect>("place");
    const QRect place(4, 6, 193, 23);
    QTest::newRow("light") << "light" << false << true << "light" << false << place;
    QTest::newRow("light, focused") << "light" << true << true << "light" << true << place;
    QTest::newRow("dark") << "dark" << false << true << "dark" << false << place;
    QTest::newRow("dark, focused") << "dark" << true << true << "dark" << true << place;
    QTest::newRow("disabled") << "light" << false << false << "light" << false << place;
    QTest::newRow("focused after a paint without") << "light" << true << true << "light" << false << place;
    QTest::newRow("no longer focused") << "light" << false << true << "light" << true << place;
    QTest::newRow("dark after a light paint") << "dark" << false << true << "light" << false << place;
    QTest::newRow("light after a dark paint, focused") << "light" << true << true << "dark" << true << place;
    QTest::newRow("tinted after a light paint, focused") << "tinted" << true << true << "light" << true << place;
    QTest::newRow("whole pixels at 1.5x") << "light" << true << true << "light" << false << QRect(5, 7, 194, 24);
}

void TKeptPanelStyleTest::looksAsTheStyleDrawsIt()
{
    QFETCH(QString, colours);
    QFETCH(bool, focused);
    QFETCH(bool, enabled);
    QFETCH(QString, coloursBefore);
    QFETCH(bool, focusedBefore);
    QFETCH(QRect, place);
    edit_->setGeometry(place);
    edit_->setEnabled(enabled);
    show();
    setLook(colours, focused);
    const QImage drawn = onScreen(window_.get());
    QVERIFY(!drawn.isNull());

    TKeptPanelStyle::keepPanelOf(edit_);
    setLook(coloursBefore, focusedBefore);
    setLook(colours, focused);
    QCOMPARE(onScreen(window_.get()), drawn);

    // New texts, each painted alone as the event loop paints them, and the old one again.
    for (const QString& text : {QStringLiteral("1"), QStringLiteral("2^100-1"), edit_->text()}) {
        edit_->setText(text);
        QCoreApplication::sendPostedEvents(window_.get(), QEvent::UpdateRequest);
    }
    QCOMPARE(onScreen(window_.get()), drawn);
    QCOMPARE(onScreen(window_.get()), paintedWhole(window_.get()));
}

void TKeptPanelStyleTest::newTextPaintsNothingUnderIt_data()
{
    QTest::addColumn<QBrush>("ground");
    QTest::addColumn<bool>("paintedUnder");
    QTest::newRow("one colour") << QBrush(QColor(0xef, 0xef, 0xef)) << false;
    QLinearGradient gradient(0, 0, 0, 60);
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, Qt::gray);
    // The ground is painted under it, as under any edit.
    QTest::newRow("a gradient") << QBrush(gradient) << true;
}

void TKeptPanelStyleTest::newTextPaintsNothingUnderIt()
{
    QFETCH(QBrush, ground);
    QFETCH(bool, paintedUnder);
    TKeptPanelStyle::keepPanelOf(edit_);
    show();
    QPalette palette = window_->palette();
    palette.setBrush(QPalette::Window, ground);
    window_->setPalette(palette);
    window_->repaint();
    const TPaints window(window_.get()), holder(holder_), edit(edit_);
    edit_->setText(QStringLiteral("2^99"));
    QCoreApplication::sendPostedEvents(window_.get(), QEvent::UpdateRequest);
    QCOMPARE(edit.count, 1);
    QCOMPARE(window.count > 0, paintedUnder);
    QCOMPARE(holder.count > 0, paintedUnder);
    QCOMPARE(onScreen(window_.get()), paintedWhole(window_.get()));
}

QTEST_MAIN(TKeptPanelStyleTest)
#include "TKeptPanelStyleTest.moc"
