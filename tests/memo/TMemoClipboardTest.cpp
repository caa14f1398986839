/*
 * Drives a memo box by key sequences, direct calls and its context menu, then compares the system
 * clipboard and the text with what is expected. Texts are written with marks: ^ is the fixed end
 * of a selection and | the caret, so setMarked puts a state in and marked reads it back in the
 * same form. The clipboard is state shared by the tests and the box, so a known word is put there
 * first and a refused copy is recognised by that word still being there. Scripts for play are
 * blank-separated keys, with a colon before text to type.
 */
#include "MemoTestSupport.h"

#include <QClipboard>
#include <QLibraryInfo>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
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
    void menuRefusesOversizedCopy_data();
    void menuRefusesOversizedCopy();
    void keepsLoneSurrogates();
    void menuTextsAreGerman();
    void menuEnabledWhereItApplies_data();
    void menuEnabledWhereItApplies();
    void menuOpens_data();
    void menuOpens();

private:
    // The refusal tests compare with exactly this word, and the menu row with something to paste
    // needs the clipboard to hold some text.
    void prepare() override { QGuiApplication::clipboard()->setText(QStringLiteral("vorher")); }
    QClipboard* clipboard() const { return QGuiApplication::clipboard(); }
};

void TMemoClipboardTest::roundTrip_data()
{
    QTest::addColumn<QString>("take");
    QTest::addColumn<QString>("paste");
    QTest::addColumn<QString>("after");

    // The selection "b\nc" goes in between x and y. After a copy the first two lines stay
    // "ab\ncd"; after a cut they join to "ad".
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
    // Other programs ask for bytes: after a cut too, the version before it still gives them.
    QCOMPARE(clipboard()->mimeData()->data("text/plain;charset=utf-8"), QByteArray("b\nc"));
    // Ctrl+End also drops the selection that a copy leaves standing; without it the paste would
    // replace the selected text instead of adding to it.
    play(memo_.get(), "Ctrl+End Left " + paste);
    QCOMPARE(marked(*memo_), after);
}

void TMemoClipboardTest::pastesLineBreaksOfAnyKind_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::newRow("unix") << "1\n2\n";
    QTest::newRow("windows") << "1\r\n2\r\n";
    QTest::newRow("old mac") << "1\r2\r";
}

void TMemoClipboardTest::pastesLineBreaksOfAnyKind()
{
    QFETCH(QString, pasted);
    setMarked(*memo_, "a|b");
    clipboard()->setText(pasted);
    memo_->paste();
    // The three rows share this result, so "\r\n" must count as one break. Taken as two it would
    // leave an empty line after 1 and after 2.
    QCOMPARE(marked(*memo_), "a1\n2\n|b");
}

// A pasted text of a few MB arrives whole, line by line.
void TMemoClipboardTest::pastesLargeText()
{
    const QString line = QStringLiteral("verschiebe Scheibe 1 von Turm1 nach Turm3\n");
    clipboard()->setText(line.repeated(50000));
    memo_->paste();
    QCOMPARE(memo_->model().lineCount(), TCount(50000));
    QCOMPARE(memo_->model().caret(), (TMemoPos{50000, 0}));
    QCOMPARE(memo_->model().plainText(), line.repeated(50000));
    QVERIFY(memo_->model().document().isValid());
}

// Too many lines for the bound, or fewer lines of too many bytes: the clipboard keeps what it had
// and the text stays whole, and a balloon at the caret says what was selected and what fits.
void TMemoClipboardTest::refusesOversizedCopy_data()
{
    QTest::addColumn<int>("discs");
    QTest::addColumn<QString>("take");
    QTest::addColumn<QString>("selected");
    const QString all = QStringLiteral("1.267.650.600.228.229.401.496.703.205.375 Zeilen, "
                                       "53.243.801.089.664.205.623.411.332.874.198 Bytes");
    // 21 discs take 2^21 - 1 = 2,097,151 moves. At 42 bytes a line, break included, that is
    // 88,080,342, and the 4,095 moves of discs 10 to 21 have one digit more: 88,084,437.
    const QString twentyOne = QStringLiteral("2.097.151 Zeilen, 88.084.437 Bytes");
    QTest::newRow("copy of 2^100 lines") << 100 << "Ctrl+C" << all;
    QTest::newRow("cut of 2^100 lines") << 100 << "Ctrl+X" << all;
    QTest::newRow("copy of 2^21 lines, 88 MB") << 21 << "Ctrl+C" << twentyOne;
    QTest::newRow("cut of 2^21 lines, 88 MB") << 21 << "Shift+Del" << twentyOne;
}

void TMemoClipboardTest::refusesOversizedCopy()
{
    QFETCH(int, discs);
    QFETCH(QString, take);
    QFETCH(QString, selected);
    listMoves(*memo_, discs);
    // Taken before the keys, so that a refused cut can be shown to have removed nothing.
    const TCount count = memo_->model().lineCount();
    play(memo_.get(), "Ctrl+A " + take);
    QCOMPARE(clipboard()->text(), "vorher");
    QCOMPARE(memo_->model().lineCount(), count);
    QVERIFY(memo_->model().hasSelection());
    // The model has a selection but gives no text for it, so a missing text must not be read as
    // "nothing is selected".
    QVERIFY(!memo_->model().selectedText());
    QCOMPARE(balloonText(*memo_), "Die Auswahl ist zu groß zum Kopieren: " + selected
                                     + ". Höchstens 67.108.864 Bytes lassen sich kopieren.");
}

// With a bound of ten bytes: a selection over it can't be cut or copied from the menu either,
// one within it can; a single line says so in the singular.
void TMemoClipboardTest::menuRefusesOversizedCopy_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("copyable");
    QTest::addColumn<QString>("balloon");
    // The bound is inclusive: 4 + 1 + 4 + 1 = 10 bytes still fit, breaks counted, and the 11 bytes
    // of the next row don't.
    QTest::newRow("within the bound") << "^abcd\nefgh\n|" << true << "";
    QTest::newRow("over it by a break") << "^abcd\nefghi\n|" << false
                                        << "Die Auswahl ist zu groß zum Kopieren: 2 Zeilen, 11 Bytes. "
                                           "Höchstens 10 Bytes lassen sich kopieren.";
    QTest::newRow("one long line") << "x^abcdefghijk|" << false
                                   << "Die Auswahl ist zu groß zum Kopieren: 1 Zeile, 11 Bytes. "
                                      "Höchstens 10 Bytes lassen sich kopieren.";
}

void TMemoClipboardTest::menuRefusesOversizedCopy()
{
    QFETCH(QString, text);
    QFETCH(bool, copyable);
    QFETCH(QString, balloon);
    // This destroys the fixture's box, so the new one has to be shown and focused again before it
    // gets keys.
    memo_ = std::make_unique<TMemo>(TMemoCapacity{10, TMemoPieces::kDefaultLength});
    showFocused(*memo_);
    setMarked(*memo_, text);
    // Watching starts after setMarked, so the signal for making the selection is not counted.
    QSignalSpy available(memo_.get(), &TMemo::copyAvailable);
    std::unique_ptr<QMenu> menu(memo_->createContextMenu());
    const QList<QAction*> actions = menu->actions();
    // The positions count separators too: Undo, Redo and a separator come before Cut, and Paste
    // lies between Copy and Delete.
    QCOMPARE(actions.at(3)->isEnabled(), copyable);  // Cut
    QCOMPARE(actions.at(4)->isEnabled(), copyable);  // Copy
    QVERIFY(actions.at(6)->isEnabled());             // Delete
    QTest::keySequence(memo_.get(), QKeySequence("Ctrl+C"));
    // The index of ^ in the marked text serves for the unmarked one as well, because no other mark
    // stands before it. The selection must therefore run from ^ to the end of the text, as it does
    // in these rows.
    QCOMPARE(clipboard()->text(), copyable ? unmarked(text).mid(text.indexOf(u'^')) : QString("vorher"));
    QCOMPARE(balloonText(*memo_), balloon);
    memo_->setSelection({}, {});
    // Dropping a selection that could be copied reports the change once. One over the bound never
    // made copying available, so there is no change to report.
    QCOMPARE(available.count(), copyable ? 1 : 0);
}

// Text the store's UTF-8 cannot hold as such, lone surrogates, comes back from a copy as pasted.
void TMemoClipboardTest::keepsLoneSurrogates()
{
    // The high surrogate is followed by b and the low one follows a break, so neither finds a
    // partner to form a pair with.
    const QString pasted = "a" + QString(QChar(0xD800)) + "b\n" + QChar(0xDFFF);
    clipboard()->setText(pasted);
    memo_->paste();
    // Without this the pasted text would still be on the clipboard, and the comparison would hold
    // even if the copy did nothing.
    clipboard()->clear();
    play(memo_.get(), "Ctrl+A Ctrl+C");
    QCOMPARE(clipboard()->text(), pasted);
}

void TMemoClipboardTest::menuTextsAreGerman()
{
    QTranslator german;
    QVERIFY(german.load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&german);
    std::unique_ptr<QMenu> menu(memo_->createContextMenu());
    // The entries keep the texts they were built with, so the translator is needed only while the
    // menu is created. Left installed it would reach later tests, and menuOpens looks for the
    // English "Undo".
    QCoreApplication::removeTranslator(&german);
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts.append(action->text().section(u'\t', 0, 0));
    }
    QCOMPARE(texts, (QStringList{"&Rückgängig", "Wieder&herstellen", "&Ausschneiden", "&Kopieren",
                                 "Einf&ügen", "Löschen", "Alles auswählen", "&Gehe zu Zeile…", "&Suchen…",
                                 "&Weitersuchen", "Rückwärts suche&n", "Welche &Zeile ist das?"}));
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
    QTest::newRow("selection") << "a|b" << "Shift+Left" << false << "TCDA";
    QTest::newRow("after an edit") << "a|b" << ":x" << false << "UA";
    QTest::newRow("after an undo") << "a|b" << ":x Ctrl+Z" << false << "RA";
}

void TMemoClipboardTest::menuEnabledWhereItApplies()
{
    QFETCH(QString, text);
    QFETCH(QString, script);
    QFETCH(bool, clipboardText);
    QFETCH(QString, enabled);
    // Otherwise the word from prepare() would still be there and Paste would be enabled.
    if (!clipboardText)
        clipboard()->clear();
    setMarked(*memo_, text);
    play(memo_.get(), script);
    std::unique_ptr<QMenu> menu(memo_->createContextMenu());
    QString letters;
    const QString all = QStringLiteral("URTCPDA");
    int i = 0;
    // The standard edit actions; the box's own commands after them always apply.
    for (const QAction* action : menu->actions()) {
        if (i == all.size())
            break;
        if (action->isSeparator())
            continue;
        if (action->isEnabled())
            letters += all.at(i);
        // Separators skip this step, so i stays in line with the letters in all, which must follow
        // the order of the menu.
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
    // The menu must not block the call that opens it, or the test would never get here to look for
    // it.
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu->actions().first()->text().contains("Undo"));
    menu->close();
    // The popup has to be gone before the next row, which would otherwise find this one and pass
    // without opening its own.
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

QTEST_MAIN(TMemoClipboardTest)
#include "TMemoClipboardTest.moc"
