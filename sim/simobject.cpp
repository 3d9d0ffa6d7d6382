/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "simobject.h"

#include <QDBusConnection>
#include <QTimer>

#include "simjournal.h"

// Frames each exported method that is called over D-Bus: enter() journals the call and looks up
// its fault, the method acts, and answer() shapes the reply to fit that fault. fault_ carries the
// choice from enter() to answer(), so both belong to the same call, in that order. The object
// keeps the state, journal and fault pointers without deleting them.
SimObject::SimObject(const QString &shortName,
                     const QString &path,
                     const QString &interface,
                     SimState *state,
                     SimJournal *journal,
                     SimFaults *faults,
                     QObject *parent)
    : QObject(parent), state_(state), shortName_(shortName), path_(path), interface_(interface), journal_(journal), faults_(faults)
{
}

QString SimObject::shortName() const
{
    return shortName_;
}

QString SimObject::path() const
{
    return path_;
}

QString SimObject::interfaceName() const
{
    return interface_;
}

void SimObject::sendSignal(const QString &name, const QVariantList &arguments)
{
    QDBusMessage signal = QDBusMessage::createSignal(path_, interface_, name);
    signal.setArguments(arguments);
    QDBusConnection::sessionBus().send(signal);
}

bool SimObject::enter()
{
    // Cleared before the D-Bus check, so a fault left by an earlier call cannot reach this one.
    fault_ = SimFaults::Fault();
    if (!calledFromDBus()) {
        return true;
    }
    const QDBusMessage call = message();
    journal_->record(shortName_, call.member(), call.arguments());
    fault_ = faults_->find(call.member());
    if (fault_.kind == SimFaults::Error) {
        sendErrorReply(QStringLiteral("org.velkor.Velkor.Error.Injected"), QStringLiteral("Injected fault for ") + call.member());
        return false;
    }
    return true;
}

void SimObject::leave()
{
    // An invalid variant stands for a method without a return value.
    answer(QVariant(), false);
}

void SimObject::answer(const QVariant &value, bool numeric)
{
    if (!calledFromDBus()) {
        return;
    }
    switch (fault_.kind) {
    case SimFaults::WrongType: {
        // An integer where a text, list or map is declared; a text where a
        // number, a truth value or nothing is declared.
        const bool textual = value.isValid() && !numeric;
        // A delayed reply keeps QtDBus from answering with the method's own return value, which
        // would be a second reply.
        setDelayedReply(true);
        connection().send(message().createReply(textual ? QVariant(42) : QVariant(QStringLiteral("wrong"))));
        break;
    }
    case SimFaults::Delay: {
        setDelayedReply(true);
        // The reply is built now, because message() belongs to the call being handled and the
        // timer fires after it.
        const QDBusMessage reply = value.isValid() ? message().createReply(value) : message().createReply();
        QDBusConnection bus = connection();
        QTimer::singleShot(fault_.delayMs, this, [bus, reply]() mutable { bus.send(reply); });
        break;
    }
    case SimFaults::None:
    case SimFaults::Error:
        break;
    }
    fault_ = SimFaults::Fault();
}
