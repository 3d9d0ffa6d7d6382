/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef SIMOBJECT_H
#define SIMOBJECT_H

#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QVariant>

#include <type_traits>

#include "simfaults.h"

class SimJournal;
class SimState;

/// Base of the daemon's exported objects. Each daemon method starts with
/// enter() (journal, error fault) and ends with leave() (wrong-type and delay
/// faults); the generated adaptor calls the methods by name.
class SimObject : public QObject, protected QDBusContext
{
    Q_OBJECT

public:
    SimObject(const QString &shortName,
              const QString &path,
              const QString &interface,
              SimState *state,
              SimJournal *journal,
              SimFaults *faults,
              QObject *parent);

    QString shortName() const;
    QString path() const;
    QString interfaceName() const;

    /// Sends a signal of this object's interface with the arguments as they
    /// are, whatever the interface declares.
    void sendSignal(const QString &name, const QVariantList &arguments);

protected:
    /// Journals the call being handled. False when an error fault answered
    /// it: the method then returns at once without acting.
    bool enter();

    template<typename T> T leave(const T &value)
    {
        const bool numeric = std::is_arithmetic<T>::value;
        answer(QVariant::fromValue(value), numeric);
        return value;
    }
    void leave();

    SimState *state_;

private:
    void answer(const QVariant &value, bool numeric);

    QString shortName_;
    QString path_;
    QString interface_;
    SimJournal *journal_;
    SimFaults *faults_;
    SimFaults::Fault fault_;
};

#endif // SIMOBJECT_H
