/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef CONFIGURATIONMANAGER_INTERFACE_SINGLETON_H
#define CONFIGURATIONMANAGER_INTERFACE_SINGLETON_H

#include "configurationmanager_dbus_interface.h"

/// Process-wide access to the daemon's configuration manager proxy.
class ConfigurationManagerInterfaceSingleton
{
public:
    /// The one proxy, built on first use; throws the "not connected" text
    /// (a QString) when the session bus is down.
    static ConfigurationManagerInterface &getInstance();

private:
    ConfigurationManagerInterfaceSingleton() = delete;
    static ConfigurationManagerInterface *interface;
};

#endif // CONFIGURATIONMANAGER_INTERFACE_SINGLETON_H
