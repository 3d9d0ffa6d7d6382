#!/bin/sh
# Builds and starts the client. Uses the session bus when there is one
# (starting a private one otherwise) and starts velkord-sim, the stand-in
# daemon, when no daemon owns org.velkor.Velkor.
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"

if [ -z "$DBUS_SESSION_BUS_ADDRESS" ]; then
    exec dbus-run-session -- "$top/scripts/session.sh" "$@"
fi
exec "$top/scripts/session.sh" "$@"
