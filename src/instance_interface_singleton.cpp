/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "instance_interface_singleton.h"

#include "daemonlink.h"

InstanceInterface *InstanceInterfaceSingleton::interface = nullptr;

InstanceInterface &InstanceInterfaceSingleton::getInstance()
{
    // Qt 5 cannot open the bus before the application object exists, so the
    // proxy is made on first use instead of during static initialisation.
    if (!interface) {
        interface = DaemonLink::makeProxy<InstanceInterface>("/org/velkor/Velkor/Instance");
    }
    DaemonLink::ensureConnected(*interface, " not connected. From instance interface.");
    return *interface;
}
