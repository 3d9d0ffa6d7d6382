/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef DAEMONLINK_H
#define DAEMONLINK_H

#include <QDBusAbstractInterface>
#include <QDBusConnection>
#include <QString>

/// What the three interface singletons share: the daemon's service name,
/// building a proxy on the session bus and the "not connected" test.
namespace DaemonLink {
QString serviceName();

/// Reply time-out for every proxy in milliseconds: the bus default (-1)
/// unless VELKOR_DBUS_TIMEOUT_MS asks for a shorter one.
int replyTimeout();

/// Throws the "not connected" text, built from the proxy's service and the
/// accessor's suffix, when the proxy's bus connection is down.
void ensureConnected(const QDBusAbstractInterface &proxy, const char *suffix);

template<typename Proxy> Proxy *makeProxy(const char *path)
{
    auto *proxy = new Proxy(serviceName(), QString::fromLatin1(path), QDBusConnection::sessionBus());
    proxy->setTimeout(replyTimeout());
    return proxy;
}
} // namespace DaemonLink

#endif // DAEMONLINK_H
