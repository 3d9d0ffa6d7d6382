/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "simfixture.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QJsonDocument>
#include <QTest>

namespace {
const QString serviceName = QStringLiteral("org.velkor.Velkor");
const QString controlPath = QStringLiteral("/org/velkor/Sim/Control");
const QString controlInterface = QStringLiteral("org.velkor.Sim.Control");

// A negative pid asks whether anyone owns the name. With a real pid only that process counts, so a
// daemon left over from elsewhere is not mistaken for the one just started.
bool nameOwnedBy(qint64 pid)
{
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    if (!bus || !bus->isServiceRegistered(serviceName)) {
        return false;
    }
    return pid < 0 || qint64(bus->servicePid(serviceName).value()) == pid;
}
} // namespace

SimFixture::SimFixture(QObject *parent) : QObject(parent)
{
    // Passes the sim's output through to the test's own stdout and stderr.
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
}

SimFixture::~SimFixture()
{
    stop();
}

bool SimFixture::start(const QStringList &extraArgs)
{
    const QString program = qEnvironmentVariable("VELKORD_SIM");
    if (program.isEmpty()) {
        qWarning("SimFixture: VELKORD_SIM is not set");
        return false;
    }
    if (!QDBusConnection::sessionBus().isConnected()) {
        qWarning("SimFixture: no session bus");
        return false;
    }
    // An earlier sim has to give up the bus name before the new one can claim it.
    stop();
    process_.start(program, extraArgs);
    // This only shows that the program runs; the wait for its bus name below shows that it can be
    // reached.
    if (!process_.waitForStarted(10000)) {
        qWarning("SimFixture: velkord-sim did not start");
        return false;
    }
    const qint64 pid = process_.processId();
    // Also ends when the process exits, so a crash at start-up does not cost the full 10 s. up is
    // then true as well, which is why the state is tested again afterwards.
    const bool up = QTest::qWaitFor([&] { return process_.state() != QProcess::Running || nameOwnedBy(pid); }, 10000);
    if (!up || process_.state() != QProcess::Running) {
        qWarning("SimFixture: velkord-sim did not take its name on the bus");
        stop();
        return false;
    }
    return true;
}

void SimFixture::stop()
{
    if (process_.state() != QProcess::NotRunning) {
        // Sent without waiting for a reply; the end of the process is the confirmation. A sim that
        // ignores the request for 5 s is killed.
        QDBusConnection::sessionBus().send(QDBusMessage::createMethodCall(serviceName, controlPath, controlInterface, QStringLiteral("Quit")));
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    // Runs even when this fixture has no process, since the name may have another owner. The bus
    // can drop the name a little after the process ends, so it is polled. A name still taken only
    // gives a warning, and start() goes on regardless.
    const bool released = QTest::qWaitFor([] { return !nameOwnedBy(-1); }, 5000);
    if (!released) {
        qWarning("SimFixture: org.velkor.Velkor is still taken on the bus");
    }
}

// Blocks the calling thread for up to 10 s. A failure is logged and the error message returned
// like any other reply, so a caller that must know the outcome has to check its type, as
// loadState() does.
QDBusMessage SimFixture::control(const QString &method, const QVariantList &args)
{
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, controlPath, controlInterface, method);
    call.setArguments(args);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 10000);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        qWarning("SimFixture: %s failed: %s", qPrintable(method), qPrintable(reply.errorMessage()));
    }
    return reply;
}

bool SimFixture::loadState(const QJsonObject &state)
{
    const QDBusMessage reply = control(QStringLiteral("LoadState"), {QString::fromUtf8(QJsonDocument(state).toJson(QJsonDocument::Compact))});
    // Success needs both a normal reply and a true first argument; value(0) on an empty list gives
    // an invalid variant, which counts as false.
    return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool();
}

bool SimFixture::loadStateFile(const QString &path)
{
    const QDBusMessage reply = control(QStringLiteral("LoadStateFile"), {path});
    return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool();
}

QJsonObject SimFixture::state()
{
    const QDBusMessage reply = control(QStringLiteral("DumpState"));
    // Text that does not parse as a JSON object gives an empty object, so a failed request looks
    // the same as an empty state.
    return QJsonDocument::fromJson(reply.arguments().value(0).toString().toUtf8()).object();
}

QJsonArray SimFixture::journal()
{
    const QDBusMessage reply = control(QStringLiteral("Journal"));
    return QJsonDocument::fromJson(reply.arguments().value(0).toString().toUtf8()).array();
}

QStringList SimFixture::journalMembers()
{
    QStringList members;
    const QJsonArray entries = journal();
    for (const QJsonValue &entry : entries) {
        members.append(entry.toObject().value(QStringLiteral("member")).toString());
    }
    return members;
}

// Keeps only the arguments, one entry per matching request in journal order, so the size of the
// result is the number of times the member was called.
QJsonArray SimFixture::callsTo(const QString &member)
{
    QJsonArray calls;
    const QJsonArray entries = journal();
    for (const QJsonValue &entry : entries) {
        const QJsonObject object = entry.toObject();
        if (object.value(QStringLiteral("member")).toString() == member) {
            calls.append(object.value(QStringLiteral("args")));
        }
    }
    return calls;
}

void SimFixture::clearJournal()
{
    control(QStringLiteral("ClearJournal"));
}

void SimFixture::emitSignal(const QString &object, const QString &name, const QVariantList &args)
{
    // The signal's arguments travel as one list: for two of them the control method still receives
    // three arguments, the last being a list of two.
    control(QStringLiteral("EmitSignal"), {object, name, QVariant::fromValue(args)});
}

void SimFixture::injectFault(const QString &member, const QString &kind, int delayMs)
{
    control(QStringLiteral("InjectFault"), {member, kind, delayMs});
}

void SimFixture::clearFaults()
{
    control(QStringLiteral("ClearFaults"));
}

QString SimFixture::ringIncoming(const QString &accountId, const QString &number, const QString &name)
{
    return control(QStringLiteral("RingIncoming"), {accountId, number, name}).arguments().value(0).toString();
}

// Searches the whole journal at each poll, so a request made earlier satisfies it at once. To wait
// for a new one, call clearJournal() before the action that triggers it.
bool SimFixture::waitForCall(const QString &member, int timeoutMs)
{
    return QTest::qWaitFor([&] { return journalMembers().contains(member); }, timeoutMs);
}

// Holds accounts only; callers insert calls, conferences or history themselves. The id "acc1" must
// stay in step with the ACCOUNTID that the call-tree fixture gives its calls.
QJsonObject SimFixture::oneAccountState()
{
    const QJsonObject details{
        {QStringLiteral("Account.alias"), QStringLiteral("Alice")},
        {QStringLiteral("Account.type"), QStringLiteral("SIP")},
        {QStringLiteral("Account.enable"), QStringLiteral("true")},
        {QStringLiteral("Account.mailbox"), QStringLiteral("888")},
        {QStringLiteral("hostname"), QStringLiteral("example.org")},
        {QStringLiteral("username"), QStringLiteral("alice")},
        {QStringLiteral("password"), QStringLiteral("secret")},
        {QStringLiteral("Status"), QStringLiteral("REGISTERED")},
    };
    const QJsonObject credential{
        {QStringLiteral("username"), QStringLiteral("alice")},
        {QStringLiteral("password"), QStringLiteral("secret")},
        {QStringLiteral("realm"), QStringLiteral("*")},
    };
    const QJsonObject account{
        {QStringLiteral("id"), QStringLiteral("acc1")},
        {QStringLiteral("details"), details},
        {QStringLiteral("credentials"), QJsonArray{credential}},
        {QStringLiteral("activeCodecs"), QJsonArray{QStringLiteral("0"), QStringLiteral("8")}},
    };
    return QJsonObject{{QStringLiteral("accounts"), QJsonArray{account}}};
}
