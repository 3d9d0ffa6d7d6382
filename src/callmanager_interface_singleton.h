/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef CALLMANAGER_INTERFACE_SINGLETON_H
#define CALLMANAGER_INTERFACE_SINGLETON_H

#include "callmanager_dbus_interface.h"

/// Process-wide access to the daemon's call manager proxy.
class CallManagerInterfaceSingleton
{
public:
    /// The one proxy, built on first use; throws the "not connected" text
    /// (a QString) when the session bus is down.
    static CallManagerInterface &getInstance();

private:
    CallManagerInterfaceSingleton() = delete;
    static CallManagerInterface *interface;
};

#endif // CALLMANAGER_INTERFACE_SINGLETON_H
