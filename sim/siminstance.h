/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef SIMINSTANCE_H
#define SIMINSTANCE_H

#include <QSet>

#include "simobject.h"

/// The instance object: counts the clients registered with the daemon.
class SimInstance : public SimObject
{
    Q_OBJECT

public:
    SimInstance(SimState *state, SimJournal *journal, SimFaults *faults, QObject *parent = nullptr);

public Q_SLOTS:
    void Register(int pid, const QString &name);
    void Unregister(int pid);
    int getRegistrationCount();

private:
    QSet<int> clients_;
};

#endif // SIMINSTANCE_H
