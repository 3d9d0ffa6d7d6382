/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "simcontrol.h"

#include <QCoreApplication>
#include <QDBusError>
#include <QTimer>

#include "simcallmanager.h"
#include "simfaults.h"
#include "simjournal.h"
#include "simobject.h"
#include "simstate.h"

// Steers the simulation by passing each request on to the state, journal, faults or call manager
// it was given. Those pointers and the objects added later are only borrowed here, so they must
// outlive their use. An object has to go through addObject() before EmitSignal() can find it.
SimControl::SimControl(SimState *state, SimJournal *journal, SimFaults *faults, SimCallManager *callManager, QObject *parent)
    : QObject(parent), state_(state), journal_(journal), faults_(faults), callManager_(callManager)
{
}

void SimControl::addObject(SimObject *object)
{
    // A second object with the same short name replaces the first.
    objects_.insert(object->shortName(), object);
}

bool SimControl::LoadState(const QString &json)
{
    if (!state_->fromJson(json.toUtf8())) {
        return false;
    }
    // Saved only after a successful load, so a rejected text does not lead to a save.
    state_->persist();
    return true;
}

bool SimControl::LoadStateFile(const QString &path)
{
    if (!state_->loadFile(path)) {
        return false;
    }
    state_->persist();
    return true;
}

QString SimControl::DumpState()
{
    return QString::fromUtf8(state_->toJson());
}

QString SimControl::Journal()
{
    return QString::fromUtf8(journal_->toJson());
}

void SimControl::ClearJournal()
{
    journal_->clear();
}

void SimControl::EmitSignal(const QString &object, const QString &name, const QVariantList &args)
{
    // value() gives a null pointer for an unknown name. The slot returns nothing, so an error
    // reply is how the caller learns of it.
    SimObject *target = objects_.value(object);
    if (!target) {
        sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("No object named ") + object);
        return;
    }
    target->sendSignal(name, args);
}

void SimControl::InjectFault(const QString &member, const QString &kind, int delayMs)
{
    // Only the kind is checked; a member name that matches nothing is accepted.
    if (!faults_->inject(member, kind, delayMs)) {
        sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("Unknown fault kind ") + kind);
    }
}

void SimControl::ClearFaults()
{
    faults_->clear();
}

void SimControl::SetLively(bool on)
{
    callManager_->setLively(on);
}

QString SimControl::RingIncoming(const QString &accountId, const QString &number, const QString &name)
{
    return callManager_->ringIncoming(accountId, number, name);
}

void SimControl::Quit()
{
    // Let the reply go out before the connection closes.
    QTimer::singleShot(100, QCoreApplication::instance(), &QCoreApplication::quit);
}
