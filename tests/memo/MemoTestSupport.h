#pragma once

#include "KeyScript.h"
#include "MemoMarks.h"
#include "MoveList.h"
#include "TBalloon.h"
#include "TMemo.h"
#include "WindowsFonts.h"

#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QVBoxLayout>

inline char* toString(const TMemoRow& row)
{
    return QTest::toString(QStringLiteral("row %2 of piece %3 of line %1")
                               .arg(QString::fromStdString(toDecimal(row.line)))
                               .arg(row.row)
                               .arg(row.piece));
}

inline QString marked(const TMemo& memo) { return marked(memo.model()); }

// The moves of so many discs added to the box's text.
inline void listMoves(TMemo& memo, int discs) { memo.add(moveList(discs, 1, 2, 3)); }

// The box's font as the window's form gives it: a character height of 13 pixels, bold.
inline void giveFormFont(TMemo& memo)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(13);
    font.setBold(true);
    memo.setFont(font);
}

// What the box's balloon at the caret says while it shows; empty when none shows.
inline QString balloonText(const TMemo& memo)
{
    return memo.balloon() && memo.balloon()->isVisible() ? memo.balloon()->text() : QString();
}

// Types each character as a key press, as a keyboard layout that has it would.
inline void typeText(QWidget* widget, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Plays a script (KeyScript.h) on a widget: typed text as key presses, keys as the keyboard
// sends them. A paste is the clipboard's, by its keys.
inline void play(QWidget* widget, const QString& script)
{
    for (const TScriptStep& step : scriptSteps(script)) {
        if (step.kind == TScriptStep::Kind::Type)
            typeText(widget, step.text);
        else if (step.kind == TScriptStep::Kind::Keys)
            QTest::keySequence(widget, QKeySequence(step.text));
        else
            QFAIL("a box pastes by its keys, not a text of the script's");
    }
}

// A box the size of the window's, shown and focused, so that it lays out and takes keys.
inline void showFocused(TMemo& memo, QSize size = QSize(297, 313))
{
    giveFormFont(memo);
    memo.resize(size);
    memo.show();
    memo.activateWindow();
    memo.setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&memo));
}

// A window with a box and a field after it, shown, the box focused; wait for it to be active.
struct TBoxAndField {
    QWidget window;
    TMemo* memo = new TMemo(&window);
    QLineEdit* field = new QLineEdit(&window);

    TBoxAndField()
    {
        giveFormFont(*memo);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(memo);
        layout->addWidget(field);
        window.show();
        window.activateWindow();
        memo->setFocus();
    }
};

// Tables of scripts: the marked text before, the script, the marked text after.
inline void addScriptColumns()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("after");
}

inline void checkScriptRow(TMemo& memo)
{
    QFETCH(QString, before);
    QFETCH(QString, script);
    QFETCH(QString, after);
    setMarked(memo, before);
    play(&memo, script);
    QCOMPARE(marked(memo.model()), after);
}

// A fresh focused box for every test function.
class TMemoFixture : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The box's font as the program gets it, on a platform without it or an alias for it.
        substituteWindowsFonts();
        memo_ = std::make_unique<TMemo>();
        showFocused(*memo_);
        prepare();
    }
    void cleanup() { memo_.reset(); }

protected:
    // What a test class needs on top of the fresh box.
    virtual void prepare() {}

    std::unique_ptr<TMemo> memo_;
};
