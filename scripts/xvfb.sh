# Sourced by the scripts that start a virtual display (Xvfb) of their own. Xvfb writes its display
# number to a pipe once it takes clients, so nothing waits a guessed while.

# Usage: xvfb_start SCREEN [DISPLAY [LOG]], e.g. xvfb_start 1024x768x24 :97 "$out/xvfb.log".
# SCREEN is the screen's width x height x depth; DISPLAY (":N") the display to take, or a free one
# where it is empty; LOG where Xvfb's output goes (none where it is empty). Exports DISPLAY and
# sets xvfb_pid; xvfb_stop ends it. Fails, printing the log, when Xvfb does not start in 30 s.
xvfb_start() {
    local screen=$1 display=${2:-} log=${3:-/dev/null} ready number
    ready=$(mktemp -u)
    mkfifo "$ready"
    Xvfb ${display:+"$display"} -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$ready" >"$log" 2>&1 &
    xvfb_pid=$!
    if ! read -r -t 30 number <"$ready" || ! kill -0 "$xvfb_pid" 2>/dev/null; then
        rm -f "$ready"
        echo "Xvfb did not start${display:+ on $display}" >&2
        [ "$log" = /dev/null ] || cat "$log" >&2
        xvfb_stop
        return 1
    fi
    rm -f "$ready"
    export DISPLAY=${display:-":$number"}
    unset WAYLAND_DISPLAY
}

xvfb_stop() {
    [ -z "${xvfb_pid:-}" ] || kill "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
}
