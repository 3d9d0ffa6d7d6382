/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "simfaults.h"

// Keeps at most one fault per member, the latest one injected. An unknown kind leaves an earlier
// fault in place, and find() does not use a fault up.
bool SimFaults::inject(const QString &member, const QString &kind, int delayMs)
{
    Fault fault;
    if (kind == QLatin1String("error")) {
        fault.kind = Error;
    } else if (kind == QLatin1String("wrongtype")) {
        fault.kind = WrongType;
    } else if (kind == QLatin1String("delay")) {
        fault.kind = Delay;
        // A negative delay becomes 0.
        fault.delayMs = qMax(0, delayMs);
    } else {
        return false;
    }
    faults_.insert(member, fault);
    return true;
}

void SimFaults::clear()
{
    faults_.clear();
}

SimFaults::Fault SimFaults::find(const QString &member) const
{
    // A member without a fault gives kind None.
    return faults_.value(member);
}
