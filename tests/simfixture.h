/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef SIMFIXTURE_H
#define SIMFIXTURE_H

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QVariantList>

class QDBusMessage;

/// Runs velkord-sim ($VELKORD_SIM) on the test's session bus and talks to
/// its control object. Control calls block until the sim answers, which is
/// safe because the sim is another process.
///
/// A signal sent with emitSignal() has left the sim when the call returns,
/// but reaches this process's receivers only once events are processed:
/// check its effects with QTRY_COMPARE / QTRY_VERIFY or QTest::qWait.
class SimFixture : public QObject
{
    Q_OBJECT

public:
    explicit SimFixture(QObject *parent = nullptr);
    ~SimFixture() override; // stops the sim

    /// Starts the sim and waits (at most 10 s) until it owns "org.velkor.Velkor".
    bool start(const QStringList &extraArgs = {});
    /// Asks the sim to quit (killing it when it does not) and waits until the
    /// name is free again.
    void stop();

    bool loadState(const QJsonObject &state);
    bool loadStateFile(const QString &path);
    QJsonObject state();
    QJsonArray journal();
    /// The member names of the journaled calls, in order.
    QStringList journalMembers();
    /// The argument arrays of every journaled call of that member, in order.
    QJsonArray callsTo(const QString &member);
    void clearJournal();
    void emitSignal(const QString &object, const QString &name, const QVariantList &args);
    void injectFault(const QString &member, const QString &kind, int delayMs = 0);
    void clearFaults();
    QString ringIncoming(const QString &accountId, const QString &number, const QString &name);
    /// Waits, processing events, until the journal holds a call of that member.
    bool waitForCall(const QString &member, int timeoutMs = 5000);

    /// A ready state: one registered SIP account "acc1" with alias "Alice".
    static QJsonObject oneAccountState();

private:
    QDBusMessage control(const QString &method, const QVariantList &args = {});

    QProcess process_;
};

#endif // SIMFIXTURE_H
