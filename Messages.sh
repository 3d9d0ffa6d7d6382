#! /usr/bin/env bash
# Extracts the translatable texts into the "velkor-client-kde" catalog
# (run by KDE's translation scripts, which provide $EXTRACTRC and $XGETTEXT).
$EXTRACTRC $(find src data -name '*.ui' -o -name '*.rc' -o -name '*.kcfg') >> rc.cpp
$XGETTEXT $(find src -name '*.cpp' -o -name '*.h') rc.cpp -o $podir/velkor-client-kde.pot
rm -f rc.cpp
