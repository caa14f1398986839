/*
 * Drives the hand game through short text scripts and compares what it says, which disc stays
 * lifted and the lines it would show. The table-driven cases each start a fresh game, feed it a
 * script through one helper and check the state left after the last command. Further tests check
 * the closing message at the goal, the hint with counts near 2^99, and that nothing of an old game
 * survives an end and a new start. A game has to be started before a script is run on it.
 */
#include "TTowersHand.h"

#include <QTest>

// Makes the count type known to Qt's meta-type system, so that the tables below can hold it in a
// column and QFETCH can read it back.
Q_DECLARE_METATYPE(TCount)

namespace {

// Runs a script of commands, blank-separated: 1, 2, 3 choose a tower; p1 and r1 press and
// release the mouse on tower 1; esc, z, y and tipp drop the pick, undo, redo and hint. Returns
// what the last command said.
QString run(TTowersHand& hand, const QString& script)
{
    // Overwritten by each command, so replies before the last are lost; a script without commands
    // returns an empty string.
    QString said;
    for (const QString& command : script.split(u' ', Qt::SkipEmptyParts)) {
        // The last character carries the tower for both "3" and "p3". For a letter digitValue()
        // gives -1, and splitting with SkipEmptyParts means there is always a last character to
        // read.
        const int tower = command.back().digitValue();
        // The test for a tower above 0 keeps the one-letter commands z and y out of this branch.
        // An unknown command falls through to qFatal, so a mistyped script aborts the run instead
        // of passing unnoticed.
        if (command.size() == 1 && tower > 0)
            said = hand.choose(tower);
        else if (command.startsWith(u'p'))
            said = hand.press(tower);
        else if (command.startsWith(u'r'))
            said = hand.release(tower);
        else if (command == QLatin1String("esc"))
            said = hand.drop();
        else if (command == QLatin1String("z"))
            said = hand.undo();
        else if (command == QLatin1String("y"))
            said = hand.redo();
        else if (command == QLatin1String("tipp"))
            said = hand.hint();
        else
            qFatal("no such command in a script");
    }
    return said;
}

// First line of the words for every game started at move 0, whatever has been played since.
const QString kFromStart = QStringLiteral("Selbst spielen ab Zug 0: die Türme folgen der Ausgabe nicht mehr.");

}  // namespace

// The hand game's commands as the window's keys and mouse give them, with no window: what each
// says, what stays lifted, and the words under the picture.
class TTowersHandTest : public QObject {
    Q_OBJECT
private slots:
    void commands_data();
    void commands();
    void goalAgainstTheFewest_data();
    void goalAgainstTheFewest();
    void hintAt100Discs();
    void endsAndStartsAnew();
};

// clang-format off
void TTowersHandTest::commands_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("said");
    QTest::addColumn<int>("picked");
    // The words come in a fixed order: where the game was taken over, the moves made, the towers,
    // then the note on the last action if there is one, and last the hint's two lines.
    QTest::addColumn<QStringList>("words");
    const QString start = QStringLiteral("Turm 1: 3, 2, 1; Turm 2: leer; Turm 3: leer");
    const QString oneOn3 = QStringLiteral("Turm 1: 3, 2; Turm 2: leer; Turm 3: 1");
    const QString made0 = QStringLiteral("Eigene Züge: 0");
    const QString made1 = QStringLiteral("Eigene Züge: 1");
    const QString oneTo3 = QStringLiteral("Scheibe 1 von Turm 1 nach Turm 3");
    const QString lifted = QStringLiteral("Scheibe 1 von Turm 1 aufgenommen");
    const QString twoOnOne = QStringLiteral("Scheibe 2 darf nicht auf Scheibe 1 liegen.");
    const QString empty2 = QStringLiteral("Auf Turm 2 liegt keine Scheibe, sie kann nicht genommen werden.");

    QTest::newRow("a key picks") << "1" << lifted << 1 << QStringList{kFromStart, made0, start, lifted};
    QTest::newRow("the next key puts") << "1 3" << oneTo3 + "; eigene Züge: 1" << 0 << QStringList{kFromStart, made1, oneOn3, oneTo3};
    QTest::newRow("its own tower puts it back") << "1 1" << "Scheibe 1 zurück auf Turm 1" << 0 << QStringList{kFromStart, made0, start};
    QTest::newRow("esc puts it back") << "1 esc" << "Scheibe 1 zurück auf Turm 1" << 0 << QStringList{kFromStart, made0, start};
    QTest::newRow("esc with nothing lifted says nothing") << "esc" << "" << 0 << QStringList{kFromStart, made0, start};
    QTest::newRow("an empty tower is refused") << "2" << empty2 << 0 << QStringList{kFromStart, made0, start, empty2};
    // The first pair puts disc 1 on tower 3, the second lifts disc 2 and tries to put it there
    // too. The refusal leaves the count at 1 and replaces the note of the move before, and nothing
    // stays lifted.
    QTest::newRow("a larger disc on a smaller is refused and dropped") << "1 3 1 3" << twoOnOne << 0 << QStringList{kFromStart, made1, oneOn3, twoOnOne};
    QTest::newRow("pressed on one, released on another") << "p1 r3" << oneTo3 + "; eigene Züge: 1" << 0 << QStringList{kFromStart, made1, oneOn3, oneTo3};
    // The release says nothing because the press has already lifted the disc; the disc stays
    // lifted so that a second click can put it down.
    QTest::newRow("a click lifts") << "p1 r1" << "" << 1 << QStringList{kFromStart, made0, start, lifted};
    QTest::newRow("a click, then a click on another") << "p1 r1 p3 r3" << oneTo3 + "; eigene Züge: 1" << 0 << QStringList{kFromStart, made1, oneOn3, oneTo3};
    // Here the second release speaks: the disc goes back only when the button comes up on its own
    // tower.
    QTest::newRow("a click, then a click on the same") << "p1 r1 p1 r1" << "Scheibe 1 zurück auf Turm 1" << 0 << QStringList{kFromStart, made0, start};
    // The refusal was the press's reply, so the release returns nothing, but the note still stands
    // in the words.
    QTest::newRow("pressed on an empty tower") << "p2 r3" << "" << 0 << QStringList{kFromStart, made0, start, empty2};
    QTest::newRow("dragged onto a smaller") << "1 3 p1 r3" << twoOnOne << 0 << QStringList{kFromStart, made1, oneOn3, twoOnOne};
    QTest::newRow("undo") << "1 3 z" << "Zurückgenommen: " + oneTo3 + "; eigene Züge: 0" << 0 << QStringList{kFromStart, made0, start, "Zurückgenommen: " + oneTo3};
    // Disc 2 is in hand when the undo comes; it goes back, and the undo still takes back the whole
    // move of disc 1.
    QTest::newRow("undo drops the pick") << "1 3 1 z" << "Zurückgenommen: " + oneTo3 + "; eigene Züge: 0" << 0 << QStringList{kFromStart, made0, start, "Zurückgenommen: " + oneTo3};
    QTest::newRow("redo") << "1 3 z y" << "Wiederholt: " + oneTo3 + "; eigene Züge: 1" << 0 << QStringList{kFromStart, made1, oneOn3, "Wiederholt: " + oneTo3};
    QTest::newRow("nothing to undo") << "z" << "Kein Zug zum Zurücknehmen" << 0 << QStringList{kFromStart, made0, start};
    // Moving disc 1 to tower 2 after the undo discards the undone move to tower 3, so there is
    // nothing left to redo.
    QTest::newRow("nothing to redo after a new move") << "1 3 z 1 2 y" << "Kein Zug zum Wiederholen" << 0 << QStringList{kFromStart, made1, "Turm 1: 3, 2; Turm 2: 1; Turm 3: leer", "Scheibe 1 von Turm 1 nach Turm 2"};
    QTest::newRow("a hint") << "tipp" << "Tipp: Scheibe 1 von Turm 1 nach Turm 3; Kürzeste Lösung von hier: 7 Züge" << 0 << QStringList{kFromStart, made0, start, "Tipp: Scheibe 1 von Turm 1 nach Turm 3", "Kürzeste Lösung von hier: 7 Züge"};
    // Still 7: disc 1 to tower 3, disc 2 to tower 2, disc 1 onto it and disc 3 across make 4, and
    // the two smaller discs need 3 more.
    QTest::newRow("a hint off the way") << "1 2 tipp" << "Tipp: Scheibe 1 von Turm 2 nach Turm 3; Kürzeste Lösung von hier: 7 Züge" << 0 << QStringList{kFromStart, made1, "Turm 1: 3, 2; Turm 2: 1; Turm 3: leer", "Scheibe 1 von Turm 1 nach Turm 2", "Tipp: Scheibe 1 von Turm 2 nach Turm 3", "Kürzeste Lösung von hier: 7 Züge"};
    QTest::newRow("a hint holds while a disc is lifted") << "tipp 1" << lifted << 1 << QStringList{kFromStart, made0, start, lifted, "Tipp: Scheibe 1 von Turm 1 nach Turm 3", "Kürzeste Lösung von hier: 7 Züge"};
    QTest::newRow("a move ends the hint") << "tipp 1 3" << oneTo3 + "; eigene Züge: 1" << 0 << QStringList{kFromStart, made1, oneOn3, oneTo3};
    // Six moves, one for each pair of digits, bring discs 3 and 2 to tower 3 and leave disc 1 on
    // tower 1. The count of one takes the singular "Zug".
    QTest::newRow("one move left") << "1 3 1 2 3 2 1 3 2 1 2 3 tipp" << "Tipp: Scheibe 1 von Turm 1 nach Turm 3; Kürzeste Lösung von hier: 1 Zug" << 0 << QStringList{kFromStart, "Eigene Züge: 6", "Turm 1: 1; Turm 2: leer; Turm 3: 3, 2", "Scheibe 2 von Turm 2 nach Turm 3", "Tipp: Scheibe 1 von Turm 1 nach Turm 3", "Kürzeste Lösung von hier: 1 Zug"};
}
// clang-format on

void TTowersHandTest::commands()
{
    QFETCH(QString, script);
    QFETCH(QString, said);
    QFETCH(int, picked);
    QFETCH(QStringList, words);
    TTowersHand hand;
    // Every row plays three discs from move 0, which the expected towers and counts rely on.
    QCOMPARE(hand.start(3, 0), QStringLiteral("Selbst spielen ab Zug 0; Tasten 1, 2, 3 nehmen und legen"));
    QCOMPARE(run(hand, script), said);
    QCOMPARE(hand.picked(), picked);
    QCOMPARE(hand.words(), words);
}

// clang-format off
void TTowersHandTest::goalAgainstTheFewest_data()
{
    QTest::addColumn<int>("discs");
    QTest::addColumn<TCount>("from");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("done");
    QTest::newRow("the fewest from the start") << 2 << TCount(0) << "1 2 1 3 2 3" << "Geschafft: 3 Züge (kürzeste Lösung: 3 Züge)";
    // Disc 1 goes to tower 3 first and has to step aside to tower 2, which costs one move more
    // than the 2^2 - 1 = 3 needed.
    QTest::newRow("a detour") << 2 << TCount(0) << "1 3 3 2 1 3 2 3" << "Geschafft: 4 Züge (kürzeste Lösung: 3 Züge)";
    QTest::newRow("one disc") << 1 << TCount(0) << "1 3" << "Geschafft: 1 Zug (kürzeste Lösung: 1 Zug)";
    // Both fewest counts are named: 2^3 - 1 = 7 for the whole game and 7 - 6 = 1 from the
    // takeover.
    QTest::newRow("taken over at a move") << 3 << TCount(6) << "1 3" << "Geschafft: 1 Zug ab Zug 6 (kürzeste Lösung: 7 Züge, ab Zug 6: 1 Zug)";
    QTest::newRow("taken over at the end") << 3 << TCount(7) << "" << "Geschafft: 0 Züge ab Zug 7 (kürzeste Lösung: 7 Züge, ab Zug 7: 0 Züge)";
}
// clang-format on

// At the goal the words end with the moves made against the fewest, and saying the last move says
// it too; a hint has nothing more to tell.
void TTowersHandTest::goalAgainstTheFewest()
{
    QFETCH(int, discs);
    QFETCH(TCount, from);
    QFETCH(QString, script);
    QFETCH(QString, done);
    TTowersHand hand;
    hand.start(discs, from);
    const QString said = run(hand, script);
    QVERIFY(hand.game().solved());
    QCOMPARE(hand.words().last(), done);
    // With an empty script no command has spoken, so there is no reply to check; the words alone
    // must show the result.
    if (!script.isEmpty())
        QVERIFY2(said.endsWith(QStringLiteral(". ") + done), qPrintable(said));
    QCOMPARE(hand.hint(), QStringLiteral("Alle Scheiben liegen schon auf Turm 3"));
    // Asking for a hint at the goal must not push the result off the end of the words.
    QCOMPARE(hand.words().last(), done);
}

// From move 2^99 of 100 discs, the shortest way on is the run's, with its count grouped; disc 1
// put on the other tower than the run's is as far from the goal, and goes on from there.
void TTowersHandTest::hintAt100Discs()
{
    TTowersHand hand;
    // At this move the largest disc has just reached tower 3 and the other 99 lie on tower 2, so
    // 2^99 - 1 moves remain.
    hand.start(100, TCount(1) << 99);
    QCOMPARE(hand.hint(),
             QStringLiteral("Tipp: Scheibe 1 von Turm 2 nach Turm 3; Kürzeste Lösung von hier: "
                            "633.825.300.114.114.700.748.351.602.687 Züge"));
    run(hand, QStringLiteral("2 1 tipp"));
    // Skips the takeover line, the move count and the long list of towers, leaving the note and
    // the hint.
    QCOMPARE(hand.words().mid(3),
             (QStringList{QStringLiteral("Scheibe 1 von Turm 2 nach Turm 1"),
                          QStringLiteral("Tipp: Scheibe 1 von Turm 1 nach Turm 3"),
                          QStringLiteral("Kürzeste Lösung von hier: "
                                         "633.825.300.114.114.700.748.351.602.687 Züge")}));
    QCOMPARE(hand.words().first(),
             QStringLiteral("Selbst spielen ab Zug 633.825.300.114.114.700.748.351.602.688: "
                            "die Türme folgen der Ausgabe nicht mehr."));
}

// A new start forgets the old game, its pick, hint and note; ended, there are no words.
void TTowersHandTest::endsAndStartsAnew()
{
    TTowersHand hand;
    QVERIFY(!hand.on());
    hand.start(3, 0);
    // Leaves a move made, a hint given and disc 2 lifted, so that each of them could show up in
    // the next game if it were kept.
    run(hand, QStringLiteral("1 3 tipp 1"));
    hand.end();
    QVERIFY(!hand.on());
    QCOMPARE(hand.words(), QStringList());
    // Dropping after the end is allowed and says nothing, even though a disc was lifted when the
    // game ended.
    QCOMPARE(hand.drop(), QString());
    // Starting at a move other than 0 shows that the position comes from the run: after two moves
    // disc 1 is on tower 3 and disc 2 on tower 2.
    hand.start(3, 2);
    QCOMPARE(hand.picked(), 0);
    QCOMPARE(hand.game().made(), 0u);
    QCOMPARE(hand.game().position(), TTowerPosition(TTowerState(3, 2)));
    QCOMPARE(hand.words(),
             (QStringList{QStringLiteral("Selbst spielen ab Zug 2: die Türme folgen der Ausgabe nicht mehr."),
                          QStringLiteral("Eigene Züge: 0"), QStringLiteral("Turm 1: 3; Turm 2: 2; Turm 3: 1")}));
}

QTEST_MAIN(TTowersHandTest)
#include "TTowersHandTest.moc"
