/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef INSTANCE_INTERFACE_SINGLETON_H
#define INSTANCE_INTERFACE_SINGLETON_H

#include "instance_dbus_interface.h"

/// Process-wide access to the daemon's instance object proxy.
class InstanceInterfaceSingleton
{
public:
    /// The one proxy, built on first use; throws the "not connected" text
    /// (a QString) when the session bus is down.
    static InstanceInterface &getInstance();

private:
    InstanceInterfaceSingleton() = delete;
    static InstanceInterface *interface;
};

#endif // INSTANCE_INTERFACE_SINGLETON_H
