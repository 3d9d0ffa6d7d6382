/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// Runs the real client binary: how it starts with no bus, with no daemon and
// with velkord-sim, as seen in its debug log, its exit status and the
// daemon's journal.

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include "simfixture.h"

// Starts the client as a child process under three conditions and judges it from outside. Each
// test prepares an environment, launches the client, and then waits for its exit, a log line or a
// call in the daemon's journal. Tests whose client keeps running end it through stopClient().
class StartupTest : public QObject
{
    Q_OBJECT

private:
    // Keeps the surrounding environment, which includes the session bus address, and adds the
    // offscreen platform so that the client needs no display.
    static QProcessEnvironment clientEnvironment()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

    // Gathers standard error into log until the text appears, the client ends or the time runs
    // out. Since the wait also succeeds when the client has ended, the text is looked for once
    // more before reporting success.
    static bool waitForLog(QProcess &client, QByteArray &log, const QByteArray &text, int timeoutMs = 10000)
    {
        return QTest::qWaitFor(
                   [&] {
                       log += client.readAllStandardError();
                       return log.contains(text) || client.state() == QProcess::NotRunning;
                   },
                   timeoutMs)
            && log.contains(text);
    }

    // Asks the client to end first and kills it only if it is still there after 5 seconds.
    static void stopClient(QProcess &client)
    {
        client.terminate();
        if (!client.waitForFinished(5000)) {
            client.kill();
            client.waitForFinished(5000);
        }
    }

private Q_SLOTS:
    void withoutSessionBusLogsNotConnectedAndExitsZero()
    {
        QProcess client;
        QProcessEnvironment env = clientEnvironment();
        // Nothing listens at this path, so the connection to the bus fails in the child while the
        // test's own environment is left alone.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/velkor-test-bus"));
        client.setProcessEnvironment(env);
        client.start(QStringLiteral(VELKOR_CLIENT_BIN), QStringList());
        QVERIFY(client.waitForFinished(20000));

        QCOMPARE(client.exitStatus(), QProcess::NormalExit);
        QCOMPARE(client.exitCode(), 0);
        const QByteArray log = client.readAllStandardError();
        // The inner quotes and the newline are part of the text, so the message must be the end of
        // a log line as the debug stream prints it.
        QVERIFY2(log.contains("\"Error : velkord not connected. Service org.velkor.Velkor not connected. From instance interface.\"\n"), log.constData());
        // It ended before building any window.
        QVERIFY2(!log.contains("KGlobal::dirs"), log.constData());
    }

    void withoutDaemonStillStarts()
    {
        QProcess client;
        client.setProcessEnvironment(clientEnvironment());
        client.start(QStringLiteral(VELKOR_CLIENT_BIN), QStringList());
        QByteArray log;
        // The same line that the test above requires to be absent serves here as the sign that
        // startup got past the connection check.
        QVERIFY2(waitForLog(client, log, "KGlobal::dirs"), log.constData());
        // Every awaited reply has read as its default by now; the client lives on.
        QTest::qWait(1500);
        QCOMPARE(client.state(), QProcess::Running);
        stopClient(client);
    }

    void registerIsTheFirstCallTheDaemonReceives()
    {
        SimFixture sim;
        QVERIFY(sim.start());
        QVERIFY(sim.loadState(SimFixture::oneAccountState()));
        // Clears what the fixture's own setup may have recorded, so that the first entry comes
        // from the client.
        sim.clearJournal();

        QProcess client;
        client.setProcessEnvironment(clientEnvironment());
        client.start(QStringLiteral(VELKOR_CLIENT_BIN), QStringList());
        QVERIFY(client.waitForStarted());
        QVERIFY(sim.waitForCall(QStringLiteral("Register"), 15000));

        const QJsonArray journal = sim.journal();
        QVERIFY(!journal.isEmpty());
        const QJsonObject first = journal.first().toObject();
        QCOMPARE(first.value(QStringLiteral("interface")).toString(), QStringLiteral("Instance"));
        QCOMPARE(first.value(QStringLiteral("member")).toString(), QStringLiteral("Register"));
        const QJsonArray args = first.value(QStringLiteral("args")).toArray();
        QCOMPARE(args.size(), 2);
        QCOMPARE(args.at(0).toInt(), int(client.processId()));
        QCOMPARE(args.at(1).toString(), QStringLiteral("Velkor KDE Client"));
        stopClient(client);
    }
};

// The test itself shows no widgets, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(StartupTest)

#include "tst_startup.moc"
