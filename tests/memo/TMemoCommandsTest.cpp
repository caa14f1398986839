#include "KeySchemes.h"
#include "MemoTestSupport.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

#include <set>

// The box's command table: under every platform's key scheme no key runs two commands and the
// menu shows only keys that run their command; the owner's commands join the table.
class TMemoCommandsTest : public TMemoFixture {
    Q_OBJECT
private slots:
    void keySchemes_data();
    void keySchemes();
    void gnomeFindsNextByF3();
    void ownerCommandInTheMenu();
    void ownerCommandRunsByItsKey();
    void ownerLosesTakenKeys();
    void disabledOwnerCommandRunsNot();
};

namespace {

// The key a menu entry shows after its tab, none where it shows none.
std::optional<QKeyCombination> shownKey(const QAction* action)
{
    const QString shown = action->text().section(u'\t', 1);
    if (shown.isEmpty())
        return std::nullopt;
    const QKeySequence keys = QKeySequence::fromString(shown, QKeySequence::NativeText);
    return keys.count() == 1 ? std::optional(keys[0]) : std::nullopt;
}

const char* const kCommands[] = {
    "undo", "redo", "cut", "copy", "paste", "delete-selection", "select-all", "go-to-line", "find", "find-next",
    "find-previous", "which-line", "delete-word-back", "delete-word-forward", "delete-forward", "new-line",
    "char-left", "char-right", "word-left", "word-right", "row-up", "row-down", "row-start", "row-end",
    "page-up", "page-down", "text-start", "text-end", "select-char-left", "select-char-right",
    "select-word-left", "select-word-right", "select-row-up", "select-row-down", "select-row-start",
    "select-row-end", "select-page-up", "select-page-down", "select-text-start", "select-text-end",
    "delete-back", "menu"};

}  // namespace

void TMemoCommandsTest::keySchemes_data()
{
    QTest::addColumn<int>("scheme");
    QTest::newRow("windows") << int(QPlatformTheme::WindowsKeyboardScheme);
    QTest::newRow("mac") << int(QPlatformTheme::MacKeyboardScheme);
    QTest::newRow("x11") << int(QPlatformTheme::X11KeyboardScheme);
    QTest::newRow("kde") << int(QPlatformTheme::KdeKeyboardScheme);
    QTest::newRow("gnome") << int(QPlatformTheme::GnomeKeyboardScheme);
    QTest::newRow("cde") << int(QPlatformTheme::CdeKeyboardScheme);
}

void TMemoCommandsTest::keySchemes()
{
    QFETCH(int, scheme);
    const TSchemeInUse inUse(scheme);
    TMemo box;
    TMemoCommands& commands = box.control().commands();
    std::set<int> bound;
    for (const char* id : kCommands) {
        const QList<QKeyCombination> keys = commands.keysOf(id);
        for (QKeyCombination key : keys) {
            QVERIFY2(bound.insert(key.toCombined()).second, qPrintable(QKeySequence(key).toString() + " twice"));
            QCOMPARE(commands.commandOf(key), id);
        }
    }
    QVERIFY(!commands.keysOf("undo").isEmpty());
    std::unique_ptr<QMenu> menu(box.createContextMenu());
    int shown = 0;
    for (const QAction* action : menu->actions()) {
        if (const std::optional<QKeyCombination> key = shownKey(action)) {
            QCOMPARE(commands.commandOf(*key), action->objectName().toLatin1());
            ++shown;
        }
    }
    QVERIFY(shown >= 10);
}

// GNOME's scheme binds Find Next to Ctrl+G, which goes to a line here: the menu shows F3 for it.
void TMemoCommandsTest::gnomeFindsNextByF3()
{
    const TSchemeInUse inUse(QPlatformTheme::GnomeKeyboardScheme);
    TMemo box;
    QCOMPARE(box.control().commands().keysOf("find-next").first(), QKeyCombination(Qt::Key_F3));
    QCOMPARE(box.control().commands().commandOf(Qt::CTRL | Qt::Key_G), "go-to-line");
}

void TMemoCommandsTest::ownerCommandInTheMenu()
{
    QAction towers(QStringLiteral("Tü&rme anzeigen"));
    towers.setShortcut(Qt::CTRL | Qt::Key_T);
    memo_->addCommand(&towers);
    std::unique_ptr<QMenu> menu(memo_->createContextMenu());
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.last(), &towers);
    QVERIFY(actions.at(actions.size() - 2)->isSeparator());
    QCOMPARE(towers.shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
}

// Once, whether or not its window binds the same action.
void TMemoCommandsTest::ownerCommandRunsByItsKey()
{
    setMarked(*memo_, "a|b");
    QAction towers(QStringLiteral("Tü&rme anzeigen"));
    towers.setShortcut(Qt::CTRL | Qt::Key_T);
    memo_->addAction(&towers);
    memo_->addCommand(&towers);
    QSignalSpy triggered(&towers, &QAction::triggered);
    QTest::keyClick(memo_.get(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(marked(*memo_), "a|b");
    // A key the owner gives it later runs it instead.
    towers.setShortcut(Qt::CTRL | Qt::Key_U);
    QTest::keyClick(memo_.get(), Qt::Key_U, Qt::ControlModifier);
    QCOMPARE(triggered.count(), 2);
}

// A key the box's own commands hold stays theirs, and the owner's action no longer shows it.
void TMemoCommandsTest::ownerLosesTakenKeys()
{
    QAction owned(QStringLiteral("Anderes"));
    owned.setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_G), QKeySequence(Qt::CTRL | Qt::Key_T)});
    memo_->addCommand(&owned);
    QSignalSpy triggered(&owned, &QAction::triggered);
    std::unique_ptr<QMenu> menu(memo_->createContextMenu());
    QCOMPARE(owned.shortcuts(), QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_T)});
    QTest::keyClick(memo_.get(), Qt::Key_G, Qt::ControlModifier);  // an empty text: no dialog
    QCOMPARE(triggered.count(), 0);
    QTest::keyClick(memo_.get(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(triggered.count(), 1);
}

// Its key is still the box's: it neither runs the action nor types.
void TMemoCommandsTest::disabledOwnerCommandRunsNot()
{
    setMarked(*memo_, "a|b");
    QAction owned(QStringLiteral("Anderes"));
    owned.setShortcut(Qt::ALT | Qt::Key_T);
    owned.setEnabled(false);
    memo_->addCommand(&owned);
    QSignalSpy triggered(&owned, &QAction::triggered);
    QTest::sendKeyEvent(QTest::Click, memo_.get(), Qt::Key_T, QStringLiteral("t"), Qt::AltModifier);
    QCOMPARE(triggered.count(), 0);
    QCOMPARE(marked(*memo_), "a|b");
}

QTEST_MAIN(TMemoCommandsTest)
#include "TMemoCommandsTest.moc"
