#!/usr/bin/env python3
"""What a blind user hears: runs the program with the Orca screen reader on a display and an
accessibility bus of its own, plays keys, and checks what Orca says after each step.

Orca logs every utterance as a "SPEECH OUTPUT:" line of its debug file; each step waits, by
reading that file again and again, until what it expects was said or its time is up, so a slow
machine makes the test slower, not red. Where Orca is not installed the test says "skipped:".

Usage: OrcaSpeechTest.py PROGRAM [--explore]   (--explore prints what each step heard, checks nothing)
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# Generous: Orca under a loaded CI machine takes seconds for an event.
STEP_SECONDS = 30
START_SECONDS = 90
# An utterance may run over several lines of the log; the voice follows it on its last.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\S+)?\s*(?:\{[^\n]*\})?\n", re.DOTALL)

# Orca started as its command starts it (debug file, settings, main loop), with two differences:
# the debug file is written line by line, since the test reads it while Orca runs; and there is
# no check for other Orcas of the user, which would refuse to start beside another test's, each
# on a bus of its own (--replace would kill those instead). Arguments: debug file, settings folder.
ORCA_STARTER = """
import sys
import orca.debug as debug
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1)
from orca import orca
manager = orca.getSettingsManager()
manager.activate(sys.argv[2], {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
"""


def find_bus_launcher():
    for path in ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher"):
        if os.access(path, os.X_OK):
            return path
    return shutil.which("at-spi-bus-launcher")


def orca_interpreter():
    """The Python that Orca's command names in its first line: the one its modules are installed for."""
    with open(shutil.which("orca"), encoding="utf-8") as command:
        first = command.readline()
    return first[2:].strip().split()[0] if first.startswith("#!") else sys.executable


class Session:
    """Xvfb, the accessibility bus, Orca and the program; everything it starts it ends."""

    def __init__(self, program, workdir):
        self.program = program
        self.workdir = workdir
        self.log = os.path.join(workdir, "orca.log")
        self.processes = []
        self.env = dict(os.environ)
        for name in ("HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
            path = os.path.join(workdir, name.lower())
            os.makedirs(path, mode=0o700, exist_ok=True)
            self.env[name] = path
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env["LANG"] = "C.UTF-8"
        # Orca logs what it would say; no speech server is started, so none is left behind.
        self.env["SPEECHD_CMD"] = "/nonexistent/speech-dispatcher"

    def start(self, args, **kwargs):
        process = subprocess.Popen(args, env=self.env, stdout=kwargs.pop("stdout", subprocess.DEVNULL),
                                   stderr=subprocess.STDOUT, start_new_session=True, **kwargs)
        self.processes.append(process)
        return process

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGTERM)
        for process in reversed(self.processes):
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)

    def start_display(self):
        read, write = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                   pass_fds=(write,))
        os.close(write)
        number = b""
        deadline = time.time() + START_SECONDS
        while not number.endswith(b"\n") and time.time() < deadline:
            chunk = os.read(read, 16)
            if not chunk:
                break
            number += chunk
        os.close(read)
        if not number.strip():
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number.decode().strip()

    def wait_for(self, what, test, seconds=START_SECONDS):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if test():
                return
            time.sleep(0.2)
        raise RuntimeError("timed out waiting for " + what)

    def quiet(self, args):
        return subprocess.run(args, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                              text=True).returncode == 0

    def start_accessibility(self):
        self.start([find_bus_launcher(), "--launch-immediately"])
        self.wait_for("the accessibility bus", lambda: self.quiet(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"]))
        self.start([orca_interpreter(), "-c", ORCA_STARTER, self.log, os.path.join(self.workdir, "orca-prefs")])
        self.wait_for("Orca", lambda: self.spoken())

    def start_program(self):
        env = dict(self.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        self.processes.append(subprocess.Popen([self.program], env=env, stdout=subprocess.DEVNULL,
                                               stderr=open(os.path.join(self.workdir, "program.log"), "w"),
                                               start_new_session=True))
        window = []

        def shown():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Morandel"], env=self.env,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout.split()
            window[:] = found[:1]
            return bool(found)

        self.wait_for("the program's window", shown)
        # No window manager: the window gets the keyboard focus from us, and with it is active.
        subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], env=self.env, check=True)

    def spoken(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                return [" ".join(m.group(1).split()) for m in SPEECH.finditer(log.read())]
        except FileNotFoundError:
            return []

    def keys(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "150", *keys], env=self.env, check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "120", text], env=self.env, check=True)


def step(session, name, action, expected, explore, unexpected=()):
    """Plays action, then waits until every expected text was said after it and Orca has gone
    quiet, so that nothing said late is taken for the next step's; returns a fault or None, and a
    fault too where something unexpected was said."""
    mark = len(session.spoken())
    action()
    deadline = time.time() + (4 if explore else STEP_SECONDS)
    while True:
        heard = session.spoken()[mark:]
        missing = [text for text in expected if not any(text in utterance for utterance in heard)]
        if explore and time.time() > deadline:
            print(f"{name}: " + " | ".join(heard))
            return None
        if not missing and not explore:
            break
        if time.time() > deadline:
            return f"{name}: expected {missing}, heard: {heard!r}"
        time.sleep(0.25)
    quiet_since, count = time.time(), len(heard)
    while time.time() - quiet_since < 1.0 and time.time() < deadline:
        time.sleep(0.25)
        if len(session.spoken()) != count:
            quiet_since, count = time.time(), len(session.spoken())
    heard = session.spoken()[mark:]
    said = [text for text in unexpected if any(text in utterance for utterance in heard)]
    return f"{name}: said {said}, heard: {heard!r}" if said else None


def main():
    program = sys.argv[1]
    explore = "--explore" in sys.argv[2:]
    if not shutil.which("orca"):
        print("skipped: Orca is not installed (scripts/deps.sh test installs it)")
        return 0
    missing = [tool for tool in ("Xvfb", "xdotool", "dbus-run-session", "dbus-send") if not shutil.which(tool)]
    if missing or not find_bus_launcher():
        print("missing for the screen-reader test: " + " ".join(missing or ["at-spi-bus-launcher"]))
        return 1
    if os.environ.get("MORANDEL_ORCA_SESSION") != "1":
        # A session bus of our own, ended with the test.
        os.environ["MORANDEL_ORCA_SESSION"] = "1"
        return subprocess.run(["dbus-run-session", "--", sys.executable, *sys.argv]).returncode

    workdir = tempfile.mkdtemp(prefix="morandel-orca-")
    session = Session(program, workdir)
    faults = []
    try:
        session.start_display()
        session.start_accessibility()
        session.start_program()
        line1 = "verschiebe Scheibe 1 von Turm1 nach Turm2"
        line3 = "verschiebe Scheibe 1 von Turm2 nach Turm3"
        line4 = "verschiebe Scheibe 3 von Turm1 nach Turm2"
        keys = lambda *names: lambda: session.keys(*names)
        go_to = ("Ctrl+G", keys("ctrl+g"), ["Gehe zu Zeile dialog", "Zeilennummer (1 bis 15)"])
        steps = [
            ("run at 4 discs", keys("Tab", "Return"), ["Es wurden 15 Scheiben transportiert!"]),
            ("Tab into the box", keys("Tab"), ["Ausgabe", line1]),
            ("Down", keys("Down"), ["verschiebe Scheibe 2 von Turm1 nach Turm3"]),
            go_to,
            ("3 Enter", keys("3", "Return"), ["Ausgabe", line3]),
            go_to,
            ("Escape out of go-to", keys("Escape"), ["Ausgabe", line3]),
            go_to,
            ("99 Enter", keys("9", "9", "Return"), ["Die Zeilennummer ist zu groß"]),
            ("Escape after the refusal", keys("Escape"), ["Ausgabe", line3]),
            ("Ctrl+I", keys("ctrl+i"), ["Zeile 3 von 15", "Turm 1: 4, 3; Turm 2: leer; Turm 3: 2, 1"]),
            ("Ctrl+F", keys("ctrl+f"), ["Suchen dialog"]),
            ("Scheibe 3, Alt+Z", lambda: (session.type("Scheibe 3"), session.keys("alt+z")),
             ["„Scheibe 3“ kommt 2-mal vor."]),
            ("Enter, the next match", keys("Return"), [line4]),
            ("Escape out of find", keys("Escape"), ["Ausgabe", "Scheibe 3"]),
            ("Home, Shift+End", keys("Home", "shift+End"), [line4, "selected"]),
            ("menu, on its first item", keys("shift+F10"), ["Ausschneiden"]),
            ("Escape out of the menu", keys("Escape"), ["Ausgabe", line4]),
            ("type x at the line's end", keys("End", "x"), ["x"]),
            # Not the whole screen: the undone "x" only.
            ("undo", keys("ctrl+z"), ["undo"], ["verschiebe Scheibe 4"]),
            # The towers' window, on the picture, at the caret's move; a step is said in words.
            # How to read a tower's discs, once: where the towers are met first.
            ("Ctrl+T", keys("ctrl+t"), ["Türme – Morandel 2007", "Zug 4 von 15", "von unten nach oben"]),
            ("Right, a step", keys("Right"), ["Zug 5 von 15", "Scheibe 1 von Turm 3 nach Turm 1",
                                              "Aufruf in Tiefe 4: 1 Scheibe von Turm 3 nach Turm 1 über Turm 2"],
             ["von unten nach oben"]),
            # Playing by hand from there: each change said once, the box left where it was.
            ("Alt+S, playing by hand", keys("alt+s"), ["Selbst spielen ab Zug 5"]),
            ("1 3, a move", keys("1", "3"),
             ["Scheibe 1 von Turm 1 aufgenommen", "Scheibe 1 von Turm 1 nach Turm 3; eigene Züge: 1"]),
            ("2 3, refused", keys("2", "3"), ["Scheibe 3 darf nicht auf Scheibe 1 liegen."]),
            ("Ctrl+Z, taken back", keys("ctrl+z"), ["Zurückgenommen: Scheibe 1 von Turm 1 nach Turm 3"]),
            ("Alt+I, the hint", keys("alt+i"), ["Tipp: Scheibe 2 von Turm 3 nach Turm 2", "Kürzeste Lösung von hier: 10 Züge"]),
            ("Alt+S, back to the run", keys("alt+s"), ["Zug 5 von 15"]),
            ("Escape out of the towers", keys("Escape"), ["Ausgabe", "verschiebe Scheibe 1 von Turm3 nach Turm1"]),
            # Opened again after an edit and its undo: the picture is read, nothing said before.
            ("an edit", keys("End", "x"), ["x"]),
            ("and its undo", keys("ctrl+z"), ["undo"]),
            # The focus where it was, on the toggle for playing by hand.
            ("Ctrl+T again", keys("ctrl+t"), ["Türme – Morandel 2007", "Selbst spielen"], ["notification"]),
            # The speed in words, also as it changes: past the calls, the picture, the buttons and the
            # field.
            ("Tab to the speed", keys(*["Tab"] * 11), ["Tempo: slider", "4 Züge je Sekunde"]),
            ("Right on the speed", keys("Right"), ["5 Züge je Sekunde"]),
            # The calls of move 5, row by row: the innermost first, then the one that called it.
            ("Alt+A into the calls", keys("alt+a"),
             ["Aufrufe", "1 Scheibe von Turm 3 nach Turm 1 über Turm 2: Scheibe 1"]),
            ("Up, the call above", keys("Up"),
             ["2 Scheiben von Turm 3 nach Turm 2 über Turm 1: erste Hälfte"]),
            ("Escape out of the towers again", keys("Escape"), ["Ausgabe", "verschiebe Scheibe 1 von Turm3 nach Turm1"]),
            # The caret's line alone as the text, then four times as long, seven times over: one
            # line of 41 * 4^7 (about 670,000) characters, the caret at its end.
            ("a long line", keys("Home", "shift+End", "ctrl+c", "ctrl+a", "ctrl+v",
                                 *["ctrl+a", "ctrl+c", "ctrl+End", "ctrl+v", "ctrl+v", "ctrl+v"] * 7), []),
            # The typed letter only, none of the line around it.
            ("type x in the long line", keys("x"), ["x"], ["verschiebe", "Scheibe", "Turm"]),
            ("undo in the long line", keys("ctrl+z"), ["undo"], ["verschiebe", "Scheibe", "Turm"]),
        ]
        for name, action, expected, *unexpected in steps:
            fault = step(session, name, action, expected, explore, *unexpected)
            if fault:
                faults.append(fault)
    except RuntimeError as error:
        faults.append(str(error))
    finally:
        session.stop()
    if faults or explore:
        print("Orca's log: " + session.log)
        print("\n".join(faults))
        return 1 if faults else 0
    shutil.rmtree(workdir, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
