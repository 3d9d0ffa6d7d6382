/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef DAEMONREPLY_H
#define DAEMONREPLY_H

#include <QDBusPendingCall>
#include <QDBusPendingReply>

#include "dbus/metatypes.h"

/**
 * The pending reply of every daemon method.
 *
 * Awaiting it (converting it to its value) gives the declared type's default
 * when the daemon answered with an error, did not answer in time or answered
 * with another type. A plain QDBusPendingReply would hand out the error's
 * message as the value instead: a text or a one-entry list of texts where
 * the caller expects the daemon's data.
 */
template<typename... Types> class DaemonReply : public QDBusPendingReply<Types...>
{
public:
    DaemonReply() = default;
    DaemonReply(const QDBusPendingCall &call) : QDBusPendingReply<Types...>(call)
    {
    }
};

template<typename T> class DaemonReply<T> : public QDBusPendingReply<T>
{
public:
    DaemonReply() = default;
    DaemonReply(const QDBusPendingCall &call) : QDBusPendingReply<T>(call)
    {
    }

    /// Blocks until the answer or the time-out.
    T value() const
    {
        QDBusPendingCall call(*this); // shares the pending call; waiting is not const
        call.waitForFinished();
        return this->isError() ? T() : QDBusPendingReply<T>::value();
    }

    operator T() const
    {
        return value();
    }
};

#endif // DAEMONREPLY_H
