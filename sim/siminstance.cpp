/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "siminstance.h"

// Keeps the registered process ids in memory, and each slot does its work between enter() and
// leave().
SimInstance::SimInstance(SimState *state, SimJournal *journal, SimFaults *faults, QObject *parent)
    : SimObject(QStringLiteral("Instance"),
                QStringLiteral("/org/velkor/Velkor/Instance"),
                QStringLiteral("org.velkor.Velkor.Instance"),
                state,
                journal,
                faults,
                parent)
{
}

void SimInstance::Register(int pid, const QString &name)
{
    Q_UNUSED(name)
    if (!enter()) {
        return;
    }
    // A set counts a repeated pid once: registering 7, 7 and 8 gives 2.
    clients_.insert(pid);
    leave();
}

void SimInstance::Unregister(int pid)
{
    if (!enter()) {
        return;
    }
    // Removing a pid that was never registered changes nothing.
    clients_.remove(pid);
    leave();
}

int SimInstance::getRegistrationCount()
{
    if (!enter()) {
        return {};
    }
    return leave(int(clients_.size()));
}
