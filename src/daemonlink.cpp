/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "daemonlink.h"

// Supplies the bus name and reply time-out that makeProxy() gives a new proxy, and the connection
// test to run before using one.
QString DaemonLink::serviceName()
{
    return QStringLiteral("org.velkor.Velkor");
}

int DaemonLink::replyTimeout()
{
    bool ok = false;
    const int timeout = qEnvironmentVariableIntValue("VELKOR_DBUS_TIMEOUT_MS", &ok);
    // Unset, non-numeric, zero or negative input falls back to -1; "500" gives 500.
    return ok && timeout > 0 ? timeout : -1;
}

void DaemonLink::ensureConnected(const QDBusAbstractInterface &proxy, const char *suffix)
{
    if (!proxy.connection().isConnected()) {
        throw QString(QStringLiteral("Error : velkord not connected. Service ") + proxy.service() + QLatin1String(suffix));
    }
}
