#include "KeySchemes.h"
#include "MemoTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>

#include <set>

// The box's command table: under every platform's key scheme no key runs two commands and the
// menu shows only keys that run their command; the owner's commands join the table.
class TMemoCommandsTest : public TMemoFixture {
    Q_OBJECT
private slots:
    void keySchemes_data();
    void keySchemes();
    void everyKeyRunsItsCommand_data();
    void everyKeyRunsItsCommand();
    void keysOfTheSchemes_data();
    void keysOfTheSchemes();
    void standardEditKeys_data();
    void standardEditKeys();
    void gnomeFindsNextByF3();
    void ownerCommandInTheMenu();
    void ownerCommandRunsByItsKey();
    void ownerLosesTakenKeys();
    void disabledOwnerCommandRunsNot();
    void ownerKeyGoesWithItsAction();
    void ownerKeyChangedLater();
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

// The ids of the table's rows, in its order: each row's action is the table's child, named so.
QList<QByteArray> commandIds(const TMemoCommands& commands)
{
    QList<QByteArray> ids;
    for (const QAction* action : commands.findChildren<QAction*>(Qt::FindDirectChildrenOnly))
        ids.append(action->objectName().toLatin1());
    return ids;
}

const std::pair<const char*, int> kSchemes[] = {
    {"windows", QPlatformTheme::WindowsKeyboardScheme}, {"mac", QPlatformTheme::MacKeyboardScheme},
    {"x11", QPlatformTheme::X11KeyboardScheme},         {"kde", QPlatformTheme::KdeKeyboardScheme},
    {"gnome", QPlatformTheme::GnomeKeyboardScheme},     {"cde", QPlatformTheme::CdeKeyboardScheme}};

void addSchemeColumn()
{
    QTest::addColumn<int>("scheme");
    for (const auto& [name, scheme] : kSchemes)
        QTest::newRow(name) << scheme;
}

QClipboard* clipboard() { return QGuiApplication::clipboard(); }

// Forty lines with the caret in the middle one, something to undo and to redo, and text to paste.
void prepareBox(TMemo& box, bool selected)
{
    QString text;
    for (int line = 0; line < 40; ++line)
        text += QStringLiteral("Zeile %1 eins zwei drei\n").arg(line);
    box.setPlainText(text);
    box.setSelection({10, 0}, {10, 0});
    typeText(&box, QStringLiteral("a"));
    box.setSelection({11, 0}, {11, 0});
    typeText(&box, QStringLiteral("b"));
    box.undo();
    box.setSelection({20, selected ? 9 : 13}, {20, 13});
    clipboard()->setText(QStringLiteral("Ablage"));
}

// What a command did to a box: its text and selection, the clipboard, the owner's commands run,
// and the dialog, menu, window or balloon it opened, closed again.
QString outcome(TMemo& box, const QSignalSpy& ownerRuns, const std::function<void()>& command)
{
    QString opened;
    QTimer closeModal;
    closeModal.setInterval(0);
    QObject::connect(&closeModal, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened += QLatin1String(modal->metaObject()->className()) + u' ';
            modal->close();
        }
    });
    closeModal.start();
    const qsizetype ranBefore = ownerRuns.count();
    command();
    closeModal.stop();
    if (QWidget* popup = QApplication::activePopupWidget()) {
        opened += QLatin1String(popup->metaObject()->className()) + u' ';
        popup->close();
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != &box && window->isVisible() && window != box.balloon()) {
            opened += QLatin1String(window->metaObject()->className()) + u' ';
            window->close();
        }
    }
    const QString balloon = balloonText(box);
    if (box.balloon())
        box.balloon()->dismiss();
    box.activateWindow();
    box.setFocus();
    const TMemoModel& model = box.model();
    const auto place = [](TMemoPos pos) { return QStringLiteral("%1:%2").arg(qint64(pos.line)).arg(pos.column); };
    QStringList lines;
    for (TCount line : {10, 11, 20, 21})
        lines.append(model.lineText(line));
    return QStringLiteral("%1 lines, \"%2\", %3 to %4 | %5 | %6| %7 | owner ran %8")
        .arg(qint64(model.lines()))
        .arg(lines.join(u'/'), place(model.anchor()), place(model.caret()), clipboard()->text(), opened, balloon)
        .arg(ownerRuns.count() - ranBefore);
}

}  // namespace

void TMemoCommandsTest::keySchemes_data() { addSchemeColumn(); }

void TMemoCommandsTest::keySchemes()
{
    QFETCH(int, scheme);
    const TSchemeInUse inUse(scheme);
    TMemo box;
    TMemoCommands& commands = box.control().commands();
    std::set<int> bound;
    const QList<QByteArray> ids = commandIds(commands);
    QVERIFY(ids.contains("undo") && ids.contains("menu"));
    for (const QByteArray& id : ids) {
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

void TMemoCommandsTest::everyKeyRunsItsCommand_data() { addSchemeColumn(); }

// Each key bound to a command, the owner's included, does in the box what the command's action
// does, with a selection and without.
void TMemoCommandsTest::everyKeyRunsItsCommand()
{
    QFETCH(int, scheme);
    const TSchemeInUse inUse(scheme);
    memo_ = std::make_unique<TMemo>();
    showFocused(*memo_);
    QAction towers(QStringLiteral("Tü&rme anzeigen"));
    towers.setObjectName(QStringLiteral("towers"));
    towers.setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_G), QKeySequence(Qt::CTRL | Qt::Key_T)});
    memo_->addCommand(&towers);
    const QSignalSpy ownerRuns(&towers, &QAction::triggered);
    TMemoCommands& commands = memo_->control().commands();
    QList<QAction*> actions = commands.findChildren<QAction*>(Qt::FindDirectChildrenOnly);
    actions.append(&towers);
    int keys = 0;
    for (QAction* action : actions) {
        const QByteArray id = action->objectName().toLatin1();
        for (QKeyCombination key : commands.keysOf(id)) {
            for (bool selected : {true, false}) {
                prepareBox(*memo_, selected);
                const QString byAction = outcome(*memo_, ownerRuns, [&] { action->trigger(); });
                prepareBox(*memo_, selected);
                const QString byKey = outcome(*memo_, ownerRuns, [&] { QTest::keySequence(memo_.get(), key); });
                QVERIFY2(byKey == byAction,
                         qPrintable(QStringLiteral("%1 for %2: %3 instead of %4")
                                        .arg(QKeySequence(key).toString(), id, byKey, byAction)));
            }
            ++keys;
        }
    }
    QCOMPARE(commands.keysOf("towers"), QList<QKeyCombination>{Qt::CTRL | Qt::Key_T});
    QVERIFY(keys > 40);
}

void TMemoCommandsTest::keysOfTheSchemes_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QByteArray>("command");
    const int windows = QPlatformTheme::WindowsKeyboardScheme;
    const int mac = QPlatformTheme::MacKeyboardScheme;
    const int x11 = QPlatformTheme::X11KeyboardScheme;
    const int kde = QPlatformTheme::KdeKeyboardScheme;
    const int gnome = QPlatformTheme::GnomeKeyboardScheme;
    QTest::newRow("windows: Ctrl+Y redoes") << windows << QKeySequence("Ctrl+Y") << QByteArray("redo");
    QTest::newRow("windows: Ctrl+Shift+Z redoes") << windows << QKeySequence("Ctrl+Shift+Z") << QByteArray("redo");
    QTest::newRow("windows: Shift+Del cuts") << windows << QKeySequence("Shift+Del") << QByteArray("cut");
    QTest::newRow("windows: Ctrl+Ins copies") << windows << QKeySequence("Ctrl+Ins") << QByteArray("copy");
    QTest::newRow("windows: Shift+Ins pastes") << windows << QKeySequence("Shift+Ins") << QByteArray("paste");
    QTest::newRow("windows: Ctrl+G goes to a line") << windows << QKeySequence("Ctrl+G") << QByteArray("go-to-line");
    QTest::newRow("windows: F3 finds on") << windows << QKeySequence("F3") << QByteArray("find-next");
    QTest::newRow("windows: Shift+F3 finds back") << windows << QKeySequence("Shift+F3") << QByteArray("find-previous");
    QTest::newRow("windows: Ctrl+I says the line") << windows << QKeySequence("Ctrl+I") << QByteArray("which-line");
    QTest::newRow("windows: Shift+F10 opens the menu") << windows << QKeySequence("Shift+F10") << QByteArray("menu");
    QTest::newRow("mac: Ctrl+Y redoes") << mac << QKeySequence("Ctrl+Y") << QByteArray("redo");
    QTest::newRow("mac: Shift+Ins pastes") << mac << QKeySequence("Shift+Ins") << QByteArray("paste");
    QTest::newRow("mac: Ctrl+I says the line") << mac << QKeySequence("Ctrl+I") << QByteArray("which-line");
    QTest::newRow("x11: Ctrl+Y redoes") << x11 << QKeySequence("Ctrl+Y") << QByteArray("redo");
    QTest::newRow("x11: Ctrl+Shift+Z redoes") << x11 << QKeySequence("Ctrl+Shift+Z") << QByteArray("redo");
    QTest::newRow("kde: Ctrl+G goes to a line") << kde << QKeySequence("Ctrl+G") << QByteArray("go-to-line");
    QTest::newRow("kde: Ctrl+Shift+Z redoes") << kde << QKeySequence("Ctrl+Shift+Z") << QByteArray("redo");
    QTest::newRow("gnome: Ctrl+G goes to a line") << gnome << QKeySequence("Ctrl+G") << QByteArray("go-to-line");
    QTest::newRow("gnome: F3 finds on") << gnome << QKeySequence("F3") << QByteArray("find-next");
    QTest::newRow("gnome: Shift+Del cuts") << gnome << QKeySequence("Shift+Del") << QByteArray("cut");
}

// The keys users of each platform know, each running the command they know it for.
void TMemoCommandsTest::keysOfTheSchemes()
{
    QFETCH(int, scheme);
    QFETCH(QKeySequence, key);
    QFETCH(QByteArray, command);
    const TSchemeInUse inUse(scheme);
    TMemo box;
    QCOMPARE(box.control().commands().commandOf(key[0]), command);
}

Q_DECLARE_METATYPE(QKeySequence::StandardKey)

void TMemoCommandsTest::standardEditKeys_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<QKeySequence::StandardKey>("standard");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("clipboard");
    using K = QKeySequence;
    for (const auto& [name, scheme] : kSchemes) {
        // clang-format off
        QTest::addRow("%s: redo", name) << scheme << K::Redo << "xab|c" << "Ablage";
        QTest::addRow("%s: cut", name) << scheme << K::Cut << "x|c" << "ab";
        QTest::addRow("%s: copy", name) << scheme << K::Copy << "x^ab|c" << "ab";
        QTest::addRow("%s: paste", name) << scheme << K::Paste << "xAblage|c" << "Ablage";
        // clang-format on
    }
}

// Every key the platform binds to redo, cut, copy and paste does it, under every key scheme.
void TMemoCommandsTest::standardEditKeys()
{
    QFETCH(int, scheme);
    QFETCH(QKeySequence::StandardKey, standard);
    QFETCH(QString, after);
    QFETCH(QString, clipboard);
    const TSchemeInUse inUse(scheme);
    memo_ = std::make_unique<TMemo>();
    showFocused(*memo_);
    int pressed = 0;
    for (const QKeySequence& keys : QKeySequence::keyBindings(standard)) {
        if (keys.count() != 1)
            continue;
        // "ab" typed, undone, and selected again: to redo, to cut, to copy, or to paste over.
        setMarked(*memo_, "x|c");
        typeText(memo_.get(), QStringLiteral("ab"));
        memo_->undo();
        memo_->setSelection({0, 1}, {0, 1});
        if (standard != QKeySequence::Redo) {
            memo_->setPlainText(QStringLiteral("xabc"));
            memo_->setSelection({0, 1}, {0, 3});
        }
        ::clipboard()->setText(QStringLiteral("Ablage"));
        QTest::keySequence(memo_.get(), keys);
        QVERIFY2(marked(*memo_) == after, qPrintable(keys.toString() + ": " + marked(*memo_)));
        QCOMPARE(::clipboard()->text(), clipboard);
        ++pressed;
    }
    QVERIFY(pressed > 0);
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

// Once the owner deletes its action, its key is neither run nor kept from the window's shortcuts.
void TMemoCommandsTest::ownerKeyGoesWithItsAction()
{
    setMarked(*memo_, "a|b");
    QAction windows(QStringLiteral("Fenster"));
    windows.setShortcut(Qt::CTRL | Qt::Key_T);
    memo_->addAction(&windows);
    const QSignalSpy windowRuns(&windows, &QAction::triggered);
    auto owned = std::make_unique<QAction>(QStringLiteral("Tü&rme anzeigen"));
    owned->setObjectName(QStringLiteral("towers"));
    owned->setShortcut(Qt::CTRL | Qt::Key_T);
    memo_->addCommand(owned.get());
    QCOMPARE(memo_->control().commands().keysOf("towers").size(), 1);
    owned.reset();
    QVERIFY(memo_->control().commands().keysOf("towers").isEmpty());
    QTest::keyClick(memo_.get(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(windowRuns.count(), 1);
    QCOMPARE(marked(*memo_), "a|b");
    std::unique_ptr<QMenu> menu(memo_->createContextMenu());
    QVERIFY(!menu->actions().last()->isSeparator());
}

// The owner gives its action another key once the table has bound the first: the new key runs it,
// the old one no longer does.
void TMemoCommandsTest::ownerKeyChangedLater()
{
    setMarked(*memo_, "a|b");
    QAction owned(QStringLiteral("Tü&rme anzeigen"));
    owned.setShortcut(Qt::CTRL | Qt::Key_T);
    memo_->addCommand(&owned);
    const QSignalSpy triggered(&owned, &QAction::triggered);
    QTest::keyClick(memo_.get(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(triggered.count(), 1);
    owned.setShortcut(Qt::CTRL | Qt::Key_U);
    QTest::keyClick(memo_.get(), Qt::Key_U, Qt::ControlModifier);
    QCOMPARE(triggered.count(), 2);
    QTest::keyClick(memo_.get(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(triggered.count(), 2);
    QCOMPARE(owned.shortcut(), QKeySequence(Qt::CTRL | Qt::Key_U));
}

QTEST_MAIN(TMemoCommandsTest)
#include "TMemoCommandsTest.moc"
