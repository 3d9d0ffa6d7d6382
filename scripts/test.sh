#!/bin/sh
# Builds everything and runs the test suite; each test gets its own private
# session bus and its own velkord-sim.
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
ctest --test-dir "$top/build" --output-on-failure -j"$(nproc)" "$@"
