#!/bin/sh
# Runs on a session bus: starts velkord-sim when no daemon is there, then the
# client (under Xvfb when there is no display).
top=$(cd "$(dirname "$0")/.." && pwd)
bin="$top/build/bin"

sim_pid=""
owner=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner string:org.velkor.Velkor 2>/dev/null | tail -n 1)
case "$owner" in
*true*) echo "Using the telephony daemon on the session bus." ;;
*)
    state="${XDG_DATA_HOME:-$HOME/.local/share}/velkord-sim/state.json"
    mkdir -p "$(dirname "$state")"
    echo "No telephony daemon on the bus: starting velkord-sim (state in $state)."
    "$bin/velkord-sim" --lively --ring-after 15 --state "$state" &
    sim_pid=$!
    i=0
    until dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
          org.freedesktop.DBus.NameHasOwner string:org.velkor.Velkor 2>/dev/null | grep -q true; do
        i=$((i + 1))
        [ $i -gt 50 ] && { echo "velkord-sim did not start" >&2; exit 1; }
        sleep 0.1
    done
    ;;
esac

cleanup() { [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null; }
trap cleanup EXIT INT TERM

# The menu description is looked up next to the build's bin/ folder.
cd "$bin"
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ]; then
    echo "No display: running under Xvfb."
    xvfb-run -a ./velkor-client-kde "$@"
else
    ./velkor-client-kde "$@"
fi
