/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef CONFIGURATIONSKELETON_H
#define CONFIGURATIONSKELETON_H

#include "kcfg_settings.h"

/**
 * The one settings object of the process. The preferences live in the
 * daemon: readConfig() fills every item from the daemon's configuration
 * manager and writeConfig() sends them back, then reads them all again. The
 * configuration object underneath is in memory only, so nothing reaches a
 * settings file; the two preferences the daemon does not keep (the SIP port
 * and the PulseAudio muting option) last until the program ends.
 */
class ConfigurationSkeleton : public ConfigurationSkeletonBase
{
    Q_OBJECT

public:
    /// The store, built (and read from the daemon) on first use. Throws the
    /// "not connected" text when the bus is down; the next call tries again.
    static ConfigurationSkeleton *self();
    ~ConfigurationSkeleton() override;

    /// Where the ringtone is taken from when the daemon names none.
    static QString defaultRingtonePath();

public Q_SLOTS:
    virtual void readConfig();
    /// Stores the items in memory and sends them to the daemon (usrSave()).
    virtual void writeConfig();

protected:
    /// The library's read and write end up here, so that they too go to the
    /// daemon rather than to a file.
    void usrRead() override;
    bool usrSave() override;

private:
    ConfigurationSkeleton();

    static ConfigurationSkeleton *instance;
};

#endif // CONFIGURATIONSKELETON_H
