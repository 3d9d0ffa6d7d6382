/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// The client's proxies against velkord-sim: replies that fail read as the
// default, dropped calls arrive in order, and only well-typed signals arrive.

#include <QSignalSpy>
#include <QTest>

#include "callmanager_interface_singleton.h"
#include "configurationmanager_interface_singleton.h"
#include "dbus/metatypes.h"
#include "instance_interface_singleton.h"
#include "simfixture.h"

// Checks how the client's two D-Bus proxies behave when the other end is absent, fails to answer
// properly, takes calls whose replies are dropped, or emits signals of the wrong types. Qt Test
// runs the slots in the order they are declared, so the test without a daemon comes before those
// that start a simulator. The later tests start a SimFixture of their own, which injects faults,
// records calls in a journal and emits signals. The proxies are reached through getInstance() and
// are not tied to one fixture.
class DaemonLinkTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Qt D-Bus can only carry custom map types once they are registered, and initTestCase runs
        // before the test slots.
        registerMapTypes();
    }

    void withoutDaemonEveryReplyReadsAsDefault()
    {
        ConfigurationManagerInterface &configurationManager = ConfigurationManagerInterfaceSingleton::getInstance();
        CallManagerInterface &callManager = CallManagerInterfaceSingleton::getInstance();
        // The result is not looked at: the call only has to return although nobody answers it.
        InstanceInterfaceSingleton::getInstance().Register(1, QStringLiteral("Velkor KDE Client"));

        // The explicit conversions give QCOMPARE two operands of one type, and they are also the
        // step under test, since a failed reply must convert to an empty or zero value.
        QCOMPARE(QStringList(configurationManager.getAccountList()), QStringList());
        QCOMPARE(MapStringString(configurationManager.getHistory()), MapStringString());
        QCOMPARE(int(configurationManager.getNotify()), 0);
        QCOMPARE(int(configurationManager.isStartHidden()), 0);
        QCOMPARE(QString(configurationManager.getHistoryEnabled()), QString());
        QCOMPARE(MapStringInt(configurationManager.getAddressbookSettings()), MapStringInt());
        QCOMPARE(QStringList(callManager.getCallList()), QStringList());
        QCOMPARE(double(callManager.getVolume(QStringLiteral("speaker"))), 0.0);
    }

    void droppedCallsArriveInTheOrderSent()
    {
        SimFixture sim;
        QVERIFY(sim.start());
        // Anything recorded during start-up would stand before the five expected names.
        sim.clearJournal();

        CallManagerInterface &callManager = CallManagerInterfaceSingleton::getInstance();
        callManager.playDTMF(QStringLiteral("1"));
        callManager.setVolume(QStringLiteral("speaker"), 0.5);
        callManager.playDTMF(QStringLiteral("2"));
        // This call goes through the other proxy, so the order is checked across both interfaces
        // and not just within one.
        ConfigurationManagerInterfaceSingleton::getInstance().setDialpad(true);
        callManager.hangUp(QStringLiteral("42"));
        // hangUp was sent last. Once it is in the journal, the four calls before it must be there
        // too if the order was kept.
        QVERIFY(sim.waitForCall(QStringLiteral("hangUp")));

        QCOMPARE(
            sim.journalMembers(),
            QStringList(
                {QStringLiteral("playDTMF"), QStringLiteral("setVolume"), QStringLiteral("playDTMF"), QStringLiteral("setDialpad"), QStringLiteral("hangUp")}));
        // One entry per call, each an array of arguments: here [["1"], ["2"]]. The member names
        // alone could not show that the two tones had changed places.
        const QJsonArray tones = sim.callsTo(QStringLiteral("playDTMF"));
        QCOMPARE(tones.at(0).toArray().at(0).toString(), QStringLiteral("1"));
        QCOMPARE(tones.at(1).toArray().at(0).toString(), QStringLiteral("2"));
    }

    void failedReplyReadsAsDefault_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("error") << QStringLiteral("error");
        QTest::newRow("wrong type") << QStringLiteral("wrongtype");
        QTest::newRow("later than the time-out") << QStringLiteral("delay");
    }

    void failedReplyReadsAsDefault()
    {
        QFETCH(QString, kind);
        SimFixture sim;
        QVERIFY(sim.start());
        QVERIFY(sim.loadState(SimFixture::oneAccountState()));

        ConfigurationManagerInterface &configurationManager = ConfigurationManagerInterfaceSingleton::getInstance();
        CallManagerInterface &callManager = CallManagerInterfaceSingleton::getInstance();
        // The sim answers for real before the fault, so the defaults below
        // come from the fault and not from an empty daemon.
        QVERIFY(!QStringList(configurationManager.getAccountList()).isEmpty());

        // Longer than the client's reply time-out set by the test harness.
        const int delay = 3 * qEnvironmentVariableIntValue("VELKOR_DBUS_TIMEOUT_MS");
        // One member for each kind of result: string list, map, integer, string, double and bool.
        // A member added here needs its own comparison below.
        const QStringList members = {QStringLiteral("getAccountList"),
                                     QStringLiteral("getAccountDetails"),
                                     QStringLiteral("getNotify"),
                                     QStringLiteral("getHistoryEnabled"),
                                     QStringLiteral("getVolume"),
                                     QStringLiteral("isMd5CredentialHashing")};
        for (const QString &member : members) {
            // The delay is passed for all kinds. With a time-out of 200 ms it would be 600 ms,
            // well after the client has given up.
            sim.injectFault(member, kind, delay);
        }

        QCOMPARE(QStringList(configurationManager.getAccountList()), QStringList());
        QCOMPARE(MapStringString(configurationManager.getAccountDetails(QStringLiteral("acc1"))), MapStringString());
        QCOMPARE(int(configurationManager.getNotify()), 0);
        QCOMPARE(QString(configurationManager.getHistoryEnabled()), QString());
        QCOMPARE(double(callManager.getVolume(QStringLiteral("speaker"))), 0.0);
        QCOMPARE(bool(configurationManager.isMd5CredentialHashing()), false);
        sim.clearFaults();
    }

    void onlySignalsOfTheDeclaredTypesAreDelivered()
    {
        SimFixture sim;
        QVERIFY(sim.start());

        CallManagerInterface &callManager = CallManagerInterfaceSingleton::getInstance();
        // The spies must exist before the first signal is emitted, or an early delivery would go
        // uncounted.
        QSignalSpy stateChanges(&callManager, &CallManagerInterface::callStateChanged);
        QSignalSpy volumes(&callManager, &CallManagerInterface::volumeChanged);

        // Right name, wrong types: an integer call id, a text volume.
        sim.emitSignal(QStringLiteral("CallManager"), QStringLiteral("callStateChanged"), {7, QStringLiteral("RINGING")});
        sim.emitSignal(QStringLiteral("CallManager"), QStringLiteral("volumeChanged"), {QStringLiteral("speaker"), QStringLiteral("loud")});
        // Well typed: these also show that the two above had their chance to arrive.
        sim.emitSignal(QStringLiteral("CallManager"), QStringLiteral("callStateChanged"), {QStringLiteral("c1"), QStringLiteral("CURRENT")});
        sim.emitSignal(QStringLiteral("CallManager"), QStringLiteral("volumeChanged"), {QStringLiteral("mic"), 0.25});

        // The well-typed volumeChanged is emitted last, so its arrival means the earlier three
        // have had their turn. The count of state changes can then be compared without waiting.
        QTRY_COMPARE(volumes.count(), 1);
        QCOMPARE(stateChanges.count(), 1);
        QCOMPARE(stateChanges.first().at(0).toString(), QStringLiteral("c1"));
        QCOMPARE(stateChanges.first().at(1).toString(), QStringLiteral("CURRENT"));
        QCOMPARE(volumes.first().at(0).toString(), QStringLiteral("mic"));
        QCOMPARE(volumes.first().at(1).toDouble(), 0.25);
    }
};

QTEST_GUILESS_MAIN(DaemonLinkTest)

#include "tst_daemonlink.moc"
