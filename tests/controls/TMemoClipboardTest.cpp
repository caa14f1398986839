/*
 * Plays copy, cut and paste on a TMemo and compares the clipboard, the text and the caret with
 * what each data row expects. Texts are written with | for the caret and ^ for the other end of
 * the selection, which setMarked() reads and marked() writes. The clipboard is shared by all tests
 * here, so prepare() puts a known text on it, which some of them count on. The menu tests look at
 * the actions of createContextMenu() without showing them, and only menuOpens() brings up a real
 * popup.
 */
#include "MemoTestSupport.h"

#include <QClipboard>
#include <QLibraryInfo>
#include <QMenu>
#include <QTranslator>

// Copy, cut and paste by every key, the refused oversized copy, and the context menu.
class TMemoClipboardTest : public TMemoFixture {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void pastesLineBreaksOfAnyKind_data();
    void pastesLineBreaksOfAnyKind();
    void pastesLargeText();
    void refusesOversizedCopy_data();
    void refusesOversizedCopy();
    void menuTextsAreGerman();
    void menuEnabledWhereItApplies_data();
    void menuEnabledWhereItApplies();
    void menuOpens_data();
    void menuOpens();

private:
    // refusesOversizedCopy() finds this word again when a copy was refused, and the menu rows with
    // clipboardText set have it as the text to paste.
    void prepare() override { QGuiApplication::clipboard()->setText(QStringLiteral("vorher")); }
    QClipboard* clipboard() const { return QGuiApplication::clipboard(); }
};

void TMemoClipboardTest::roundTrip_data()
{
    QTest::addColumn<QString>("take");
    QTest::addColumn<QString>("paste");
    QTest::addColumn<QString>("after");

    // All rows take "b\nc" out of "a^b\nc|d\nxy" and paste it between x and y. A copy leaves the
    // first lines as they were, while a cut joins the rest of them to "ad".
    QTest::newRow("ctrl c, ctrl v") << "Ctrl+C" << "Ctrl+V" << "ab\ncd\nxb\nc|y";
    QTest::newRow("ctrl insert, shift insert") << "Ctrl+Ins" << "Shift+Ins" << "ab\ncd\nxb\nc|y";
    QTest::newRow("ctrl x, ctrl v") << "Ctrl+X" << "Ctrl+V" << "ad\nxb\nc|y";
    QTest::newRow("shift delete, shift insert") << "Shift+Del" << "Shift+Ins" << "ad\nxb\nc|y";
}

void TMemoClipboardTest::roundTrip()
{
    QFETCH(QString, take);
    QFETCH(QString, paste);
    QFETCH(QString, after);
    setMarked(*memo_, "a^b\nc|d\nxy");
    QTest::keySequence(memo_.get(), QKeySequence(take));
    QCOMPARE(clipboard()->text(), "b\nc");
    // Ctrl+End Left drops the selection that a copy leaves and sets the caret between x and y, so
    // the paste inserts there and replaces nothing.
    play(memo_.get(), "Ctrl+End Left " + paste);
    QCOMPARE(marked(*memo_), after);
}

void TMemoClipboardTest::pastesLineBreaksOfAnyKind_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::newRow("unix") << "1\n2\n";
    QTest::newRow("windows") << "1\r\n2\r\n";
    // A lone \r has to count as a break too, and \r\n as one break, not two: each row must end as
    // the same "a1\n2\n|b".
    QTest::newRow("old mac") << "1\r2\r";
}

void TMemoClipboardTest::pastesLineBreaksOfAnyKind()
{
    QFETCH(QString, pasted);
    setMarked(*memo_, "a|b");
    clipboard()->setText(pasted);
    memo_->paste();
    QCOMPARE(marked(*memo_), "a1\n2\n|b");
}

// A pasted text of a few MB arrives whole, line by line.
void TMemoClipboardTest::pastesLargeText()
{
    const QString line = QStringLiteral("verschiebe Scheibe 1 von Turm1 nach Turm3\n");
    clipboard()->setText(line.repeated(50000));
    memo_->paste();
    QCOMPARE(memo_->lineCount(), TCount(50000));
    QCOMPARE(memo_->model().caret(), (TMemoPos{50000, 0}));
    QCOMPARE(memo_->plainText(), line.repeated(50000));
    QVERIFY(memo_->document().isValid());
}

// Too many lines for the bound, or fewer lines of too many bytes: the clipboard keeps what it had
// and the text stays whole.
void TMemoClipboardTest::refusesOversizedCopy_data()
{
    QTest::addColumn<int>("discs");
    QTest::addColumn<QString>("take");
    QTest::newRow("copy of 2^100 lines") << 100 << "Ctrl+C";
    QTest::newRow("cut of 2^100 lines") << 100 << "Ctrl+X";
    // 21 discs take 2^21 - 1 = 2097151 moves, and at about 42 bytes a line that makes 88 MB. Here
    // the bytes are too many, in the rows above the lines.
    QTest::newRow("copy of 2^21 lines, 88 MB") << 21 << "Ctrl+C";
    QTest::newRow("cut of 2^21 lines, 88 MB") << 21 << "Shift+Del";
}

void TMemoClipboardTest::refusesOversizedCopy()
{
    QFETCH(int, discs);
    QFETCH(QString, take);
    MoveDiscs(*memo_, discs, 1, 2, 3);
    const TCount count = memo_->lineCount();
    play(memo_.get(), "Ctrl+A " + take);
    QCOMPARE(clipboard()->text(), "vorher");
    // A refused cut must delete nothing, or the lines would be gone from the text without being on
    // the clipboard.
    QCOMPARE(memo_->lineCount(), count);
    QVERIFY(memo_->model().hasSelection());
    // The selection is still there, but its text is not handed out at this size.
    QVERIFY(!memo_->model().selectedText());
}

void TMemoClipboardTest::menuTextsAreGerman()
{
    QTranslator german;
    QVERIFY(german.load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    // The translator is needed only while the menu is made, since the actions keep the texts they
    // got then. It is removed before the checks, so that menuOpens() finds the English "Undo".
    QCoreApplication::installTranslator(&german);
    std::unique_ptr<QMenu> menu(memo_->createContextMenu());
    QCoreApplication::removeTranslator(&german);
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        // Separators have no text to compare, and what follows a tab in an action's text is the
        // shortcut, which is cut off.
        if (!action->isSeparator())
            texts.append(action->text().section(u'\t', 0, 0));
    }
    QCOMPARE(texts, (QStringList{"&Rückgängig", "Wieder&herstellen", "&Ausschneiden", "&Kopieren",
                                 "Einf&ügen", "Löschen", "Alles auswählen"}));
}

void TMemoClipboardTest::menuEnabledWhereItApplies_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("clipboardText");
    QTest::addColumn<QString>("enabled");  // one letter per action: Undo Redo cuT Copy Paste Delete All

    QTest::newRow("empty box, empty clipboard") << "|" << "" << false << "";
    QTest::newRow("empty box, text to paste") << "|" << "" << true << "P";
    QTest::newRow("text, no selection") << "a|b" << "" << false << "A";
    // Shift+Left selects the a, so cut, copy and delete apply. Paste stays off as the clipboard is
    // empty, and undo as selecting is no edit.
    QTest::newRow("selection") << "a|b" << "Shift+Left" << false << "TCDA";
    QTest::newRow("after an edit") << "a|b" << ":x" << false << "UA";
    // Undoing the only edit leaves nothing to undo and one step to redo.
    QTest::newRow("after an undo") << "a|b" << ":x Ctrl+Z" << false << "RA";
}

void TMemoClipboardTest::menuEnabledWhereItApplies()
{
    QFETCH(QString, text);
    QFETCH(QString, script);
    QFETCH(bool, clipboardText);
    QFETCH(QString, enabled);
    // prepare() has put a text on the clipboard, so the rows without one have to empty it first.
    if (!clipboardText)
        clipboard()->clear();
    setMarked(*memo_, text);
    play(memo_.get(), script);
    std::unique_ptr<QMenu> menu(memo_->createContextMenu());
    QString letters;
    // The letters stand in the order of the menu's actions, and i counts only those that aren't
    // separators. With actions 2, 3, 5 and 6 enabled the result is "TCDA". An action added or
    // moved in the menu needs the same change here.
    const QString all = QStringLiteral("URTCPDA");
    int i = 0;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        if (action->isEnabled())
            letters += all.at(i);
        ++i;
    }
    QCOMPARE(letters, enabled);
}

void TMemoClipboardTest::menuOpens_data()
{
    QTest::addColumn<QString>("keys");  // none: the right mouse button's context menu event
    QTest::newRow("menu key") << "Menu";
    QTest::newRow("shift f10") << "Shift+F10";
    QTest::newRow("right click") << "";
}

void TMemoClipboardTest::menuOpens()
{
    QFETCH(QString, keys);
    setMarked(*memo_, "a|b");
    if (keys.isEmpty()) {
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), memo_->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(memo_->viewport(), &click);
    } else {
        QTest::keySequence(memo_.get(), QKeySequence(keys));
    }
    // The menu has to open without blocking: if the memo waited for it to close, the lines above
    // would not return and nothing here could close it.
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu->actions().first()->text().contains("Undo"));
    menu->close();
    // The popup must be gone before the next row, which would otherwise find this one and pass
    // without opening its own.
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

QTEST_MAIN(TMemoClipboardTest)
#include "TMemoClipboardTest.moc"
