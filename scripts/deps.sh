#!/bin/sh
# Installs the Debian 12 packages the build, the client and the tests need,
# skipping the install when every one of them is already there.
set -e

PACKAGES="cmake make g++ qtbase5-dev libqt5svg5-dev extra-cmake-modules \
libkf5coreaddons-dev libkf5i18n-dev libkf5config-dev libkf5configwidgets-dev \
libkf5xmlgui-dev libkf5notifications-dev libkf5kio-dev libkf5completion-dev \
libkf5widgetsaddons-dev libkf5iconthemes-dev libkf5textwidgets-dev \
libkf5contacts-dev libkf5dbusaddons-dev breeze-icon-theme dbus xvfb xauth"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
