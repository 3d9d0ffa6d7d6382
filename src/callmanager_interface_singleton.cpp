/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "callmanager_interface_singleton.h"

#include "daemonlink.h"

CallManagerInterface *CallManagerInterfaceSingleton::interface = nullptr;

CallManagerInterface &CallManagerInterfaceSingleton::getInstance()
{
    // Qt 5 cannot open the bus before the application object exists, so the
    // proxy is made on first use instead of during static initialisation.
    if (!interface) {
        interface = DaemonLink::makeProxy<CallManagerInterface>("/org/velkor/Velkor/CallManager");
    }
    DaemonLink::ensureConnected(*interface, " not connected. From call manager interface.");
    return *interface;
}
