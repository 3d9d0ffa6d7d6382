/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef SIMCONTROL_H
#define SIMCONTROL_H

#include <QDBusContext>
#include <QHash>
#include <QObject>
#include <QVariantList>

class SimCallManager;
class SimFaults;
class SimJournal;
class SimObject;
class SimState;

/// The tests' handle on the stand-in daemon: state in and out, the journal
/// of calls received, injected faults, signals on demand. Its own calls are
/// not journaled.
class SimControl : public QObject, protected QDBusContext
{
    Q_OBJECT

public:
    SimControl(SimState *state, SimJournal *journal, SimFaults *faults, SimCallManager *callManager, QObject *parent = nullptr);

    /// Makes an object's signals reachable through EmitSignal under its short name.
    void addObject(SimObject *object);

public Q_SLOTS:
    bool LoadState(const QString &json);
    bool LoadStateFile(const QString &path);
    QString DumpState();
    QString Journal();
    void ClearJournal();
    void EmitSignal(const QString &object, const QString &name, const QVariantList &args);
    void InjectFault(const QString &member, const QString &kind, int delayMs);
    void ClearFaults();
    void SetLively(bool on);
    QString RingIncoming(const QString &accountId, const QString &number, const QString &name);
    void Quit();

private:
    SimState *state_;
    SimJournal *journal_;
    SimFaults *faults_;
    SimCallManager *callManager_;
    QHash<QString, SimObject *> objects_;
};

#endif // SIMCONTROL_H
