/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "configurationmanager_interface_singleton.h"

#include "daemonlink.h"

ConfigurationManagerInterface *ConfigurationManagerInterfaceSingleton::interface = nullptr;

ConfigurationManagerInterface &ConfigurationManagerInterfaceSingleton::getInstance()
{
    // Qt 5 cannot open the bus before the application object exists, so the
    // proxy is made on first use instead of during static initialisation.
    if (!interface) {
        interface = DaemonLink::makeProxy<ConfigurationManagerInterface>("/org/velkor/Velkor/ConfigurationManager");
    }
    DaemonLink::ensureConnected(*interface, " not connected. From configuration manager interface.");
    return *interface;
}
