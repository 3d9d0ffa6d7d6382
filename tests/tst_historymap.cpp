/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// The call history against velkord-sim: records read into every model,
// handed back as the history map, a failed read told apart from an empty
// one, and the history tree listed again and again without losing rows.

#include <QTest>

#include "calltreefixture.h"
#include "configurationmanager_interface_singleton.h"
#include "dbus/metatypes.h"

using namespace CallTreeFixture;

// QTest::addColumn and QFETCH below carry both enums inside a QVariant, which only works for types
// the meta-type system knows. The macro specialises a Qt template, so it has to stay outside any
// namespace and ahead of the first use.
Q_DECLARE_METATYPE(CallModel::ModelType)
Q_DECLARE_METATYPE(history_state)

namespace {
QJsonObject historyState(const QJsonObject &history)
{
    return daemonState({}, {}, history);
}

// Flattens the simulator's JSON history so it can be compared directly with a model's map. A value
// that isn't a string becomes an empty string.
MapStringString toMap(const QJsonObject &object)
{
    MapStringString map;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        map.insert(it.key(), it.value().toString());
    }
    return map;
}

/// Lets tests count the receivers of another object's signal.
struct SignalPeek : public Call
{
    // QObject::receivers() is protected, so it can't be called on a Call from outside. Naming it
    // through a derived class passes the access check, and the resulting pointer is still a
    // QObject member pointer, so it works on a plain Call. No SignalPeek object is ever created.
    static int isOverReceivers(Call *call)
    {
        return (call->*(&SignalPeek::receivers))(SIGNAL(isOver(Call *)));
    }
};
} // namespace

// Each test loads a state into the simulator first and builds its CallModel afterwards, because
// the model picks up the history while it is being constructed. Results are then checked through
// getHistory(), getHistoryMap() and historyReadFailed().
class HistoryMapTest : public QObject
{
    Q_OBJECT

private:
    // One simulator serves the whole run, so whatever a test leaves in it is still there until
    // init() replaces it.
    SimFixture sim;

private Q_SLOTS:
    void initTestCase()
    {
        registerMapTypes();
        QVERIFY(sim.start());
    }

    void init()
    {
        // Runs before every test and every data row. A getHistory fault injected by an earlier
        // test would otherwise make the next model's read fail too.
        sim.clearFaults();
        QVERIFY(sim.loadState(daemonState()));
    }

    // The key is the start stamp, and the value holds type, number, name, a second stamp and
    // account, split by bars. The written columns hold what getHistoryMap() must give back, which
    // differs from the input wherever reading normalises it.
    void recordIsReadAndWrittenBack_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("writtenKey");
        QTest::addColumn<QString>("writtenValue");
        QTest::addColumn<QString>("name");
        QTest::addColumn<history_state>("historyState");

        // The word "empty" in the name field stands for no name, and is written back as an empty
        // field rather than as the word.
        QTest::newRow("incoming without a name") << QStringLiteral("1290000000") << QStringLiteral("2|123|empty|1290000060|acc1")
                                                 << QStringLiteral("1290000000") << QStringLiteral("2|123||1290000060|acc1") << QString() << INCOMING;
        QTest::newRow("outgoing") << QStringLiteral("1290000000") << QStringLiteral("1|456|Bob|1290000090|acc2") << QStringLiteral("1290000000")
                                  << QStringLiteral("1|456|Bob|1290000090|acc2") << QStringLiteral("Bob") << OUTGOING;
        QTest::newRow("missed") << QStringLiteral("1290000000") << QStringLiteral("0|789|Carol|1290000000|acc1") << QStringLiteral("1290000000")
                                << QStringLiteral("0|789|Carol|1290000000|acc1") << QStringLiteral("Carol") << MISSED;
        // The match on "empty" is case-sensitive, so a peer called Empty keeps the name.
        QTest::newRow("name that only looks like empty")
            << QStringLiteral("1290000000") << QStringLiteral("2|1|Empty|1290000001|acc1") << QStringLiteral("1290000000")
            << QStringLiteral("2|1|Empty|1290000001|acc1") << QStringLiteral("Empty") << INCOMING;
        QTest::newRow("six fields") << QStringLiteral("1290000000") << QStringLiteral("2|123|Bob|1290000060|acc1|extra") << QStringLiteral("1290000000")
                                    << QStringLiteral("2|123|Bob|1290000060|acc1") << QStringLiteral("Bob") << INCOMING;
        // Both stamps pass through a number, so 0001290000000 comes back as 1290000000.
        QTest::newRow("leading zeros") << QStringLiteral("0001290000000") << QStringLiteral("1|123|Bob|01290000060|acc1") << QStringLiteral("1290000000")
                                       << QStringLiteral("1|123|Bob|1290000060|acc1") << QStringLiteral("Bob") << OUTGOING;
        // Type 7 maps to no history state. The record is still kept, but its type field is written
        // back empty.
        QTest::newRow("unknown type") << QStringLiteral("1290000000") << QStringLiteral("7|123|Bob|1290000060|acc1") << QStringLiteral("1290000000")
                                      << QStringLiteral("|123|Bob|1290000060|acc1") << QStringLiteral("Bob") << NONE;
        // Missing fields read as empty and a missing stamp as 0, so "2|123" grows to "2|123||0|".
        QTest::newRow("fewer than five fields") << QStringLiteral("1290000000") << QStringLiteral("2|123") << QStringLiteral("1290000000")
                                                << QStringLiteral("2|123||0|") << QString() << INCOMING;
        QTest::newRow("one field") << QStringLiteral("1290000000") << QStringLiteral("1") << QStringLiteral("1290000000") << QStringLiteral("1|||0|")
                                   << QString() << OUTGOING;
        // 4294967296 is 2 to the power 32, one more than an unsigned 32-bit number can hold. Like
        // the word "yesterday", it ends up as 0.
        QTest::newRow("stamps that are no numbers") << QStringLiteral("yesterday") << QStringLiteral("0|5|Dan|4294967296|acc1") << QStringLiteral("0")
                                                    << QStringLiteral("0|5|Dan|0|acc1") << QStringLiteral("Dan") << MISSED;
    }

    void recordIsReadAndWrittenBack()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, writtenKey);
        QFETCH(QString, writtenValue);
        QFETCH(QString, name);
        QFETCH(history_state, historyState);
        // The leading colons are needed because QFETCH has just declared a local variable
        // historyState that hides the helper function.
        QVERIFY(sim.loadState(::historyState(QJsonObject{{key, value}})));

        CallModel model(CallModel::ActiveCall);

        const QList<Call *> calls = model.getHistory();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first()->getPeerName(), name);
        QCOMPARE(calls.first()->getHistoryState(), historyState);
        QCOMPARE(calls.first()->getState(), CALL_STATE_OVER);
        QCOMPARE(calls.first()->getStartTimeStamp(), writtenKey);
        QCOMPARE(model.getHistoryMap(), MapStringString({{writtenKey, writtenValue}}));
        QCOMPARE(model.topLevelItemCount(), 0);
        QVERIFY(!model.historyReadFailed());
    }

    // Both keys parse to 1290000000, so the map has room for only one record. The one whose key
    // sorts second as text survives: "01290000000" comes before "1290000000", so Second replaces
    // First.
    void recordsWithTheSameStartKeepTheLaterOne()
    {
        QVERIFY(sim.loadState(historyState(QJsonObject{{QStringLiteral("01290000000"), QStringLiteral("1|111|First|1290000010|acc1")},
                                                       {QStringLiteral("1290000000"), QStringLiteral("2|222|Second|1290000020|acc1")}})));

        CallModel model(CallModel::ActiveCall);

        QCOMPARE(model.getHistoryMap(), MapStringString({{QStringLiteral("1290000000"), QStringLiteral("2|222|Second|1290000020|acc1")}}));
    }

    void everyModelReadsTheHistoryOldestFirst_data()
    {
        QTest::addColumn<CallModel::ModelType>("type");
        QTest::newRow("call list") << CallModel::ActiveCall;
        QTest::newRow("history") << CallModel::History;
        QTest::newRow("address book") << CallModel::Address;
    }

    void everyModelReadsTheHistoryOldestFirst()
    {
        QFETCH(CallModel::ModelType, type);
        // The keys tell numeric order from text order. As numbers they run 20, 999, 1000, giving
        // peers 1, 3, 4; as text 1000 would come first and 999 last.
        QVERIFY(sim.loadState(historyState(QJsonObject{{QStringLiteral("999"), QStringLiteral("1|3|C|1000|acc1")},
                                                       {QStringLiteral("1000"), QStringLiteral("1|4|D|1001|acc1")},
                                                       {QStringLiteral("20"), QStringLiteral("2|1|A|30|acc1")}})));

        CallModel model(type);

        QStringList numbers;
        const QList<Call *> calls = model.getHistory();
        for (const Call *call : calls) {
            numbers << call->getPeerPhoneNumber();
        }
        QCOMPARE(numbers, QStringList({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")}));
        QCOMPARE(model.getHistoryMap().size(), 3);
        // Even the History model starts without rows. Calls read from the daemon enter the tree
        // only when addCall() is called for them.
        QCOMPARE(model.topLevelItemCount(), 0);
        QCOMPARE(model.getCallList().size(), 0);
    }

    void historyIdsAreNotLiveCallIds()
    {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        qsrand(1);
        const QString first = QString::number(qrand());
        // Seeding again with 1 rewinds the generator, so a history id drawn from qrand() while the
        // model is built could come out equal to the live call's id. The checks below fail if the
        // two collide.
        qsrand(1);
        QT_WARNING_POP
        QVERIFY(sim.loadState(daemonState({daemonCall(first, QStringLiteral("1"), QStringLiteral("Live"))},
                                          {},
                                          QJsonObject{{QStringLiteral("1290000000"), QStringLiteral("2|9|Old|1290000060|acc1")}})));

        CallModel model(CallModel::ActiveCall);

        QVERIFY(model.getHistory().first()->getCallId() != first);
        QCOMPARE(model.findCallByCallId(first)->getPeerName(), QStringLiteral("Live"));
    }

    void historyTravelsBackToTheDaemonUnchanged()
    {
        const QJsonObject history{{QStringLiteral("1290000000"), QStringLiteral("2|123|empty|1290000060|acc1")},
                                  {QStringLiteral("1290000100"), QStringLiteral("1|456|Bob|1290000190|acc2")}};
        QVERIFY(sim.loadState(historyState(history)));
        MapStringString written;
        {
            CallModel model(CallModel::ActiveCall);
            written = model.getHistoryMap();
            ConfigurationManagerInterfaceSingleton::getInstance().setHistory(written);
        }
        // The comparison below relies on the simulator having handled setHistory, so this has to
        // stay between sending the map and reading the state.
        syncWithDaemon();

        // Compared with the written map and not with the original JSON, because the first record's
        // "empty" name has already been normalised away.
        QCOMPARE(toMap(sim.state().value(QStringLiteral("history")).toObject()), written);
        CallModel again(CallModel::ActiveCall);
        QCOMPARE(again.getHistoryMap(), written);
        QCOMPARE(written.value(QStringLiteral("1290000000")), QStringLiteral("2|123||1290000060|acc1"));
    }

    // A failed read gives the same empty map, so historyReadFailed() is the only thing that tells
    // the two cases apart.
    void emptyHistoryIsAnEmptyMapToWriteBack()
    {
        CallModel model(CallModel::ActiveCall);

        QCOMPARE(model.getHistory().size(), 0);
        QCOMPARE(model.getHistoryMap(), MapStringString());
        QVERIFY(!model.historyReadFailed());
    }

    void failedReadIsRememberedSoQuitCanKeepTheDaemonsHistory_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("delayMs");
        QTest::newRow("error") << QStringLiteral("error") << 0;
        QTest::newRow("reply of another type") << QStringLiteral("wrongtype") << 0;
        // This row passes only if the model gives up waiting before the answer arrives after 3000
        // ms.
        QTest::newRow("no answer in time") << QStringLiteral("delay") << 3000;
    }

    void failedReadIsRememberedSoQuitCanKeepTheDaemonsHistory()
    {
        QFETCH(QString, fault);
        QFETCH(int, delayMs);
        // The daemon does hold a record here, so an empty map can only come from the failed read.
        QVERIFY(sim.loadState(historyState(QJsonObject{{QStringLiteral("1290000000"), QStringLiteral("2|123|Bob|1290000060|acc1")}})));
        sim.injectFault(QStringLiteral("getHistory"), fault, delayMs);

        CallModel model(CallModel::ActiveCall);

        QVERIFY(model.historyReadFailed());
        QCOMPARE(model.getHistoryMap(), MapStringString());
        QCOMPARE(model.getHistory().size(), 0);
    }

    void clearHistoryLeavesAnEmptyMapMeantToBeWritten()
    {
        QVERIFY(sim.loadState(historyState(QJsonObject{{QStringLiteral("1290000000"), QStringLiteral("2|123|Bob|1290000060|acc1")}})));
        sim.injectFault(QStringLiteral("getHistory"), QStringLiteral("error"));
        CallModel failed(CallModel::ActiveCall);
        // Has to stand between the two models: the first is built while getHistory fails, the
        // second reads the record normally.
        sim.clearFaults();
        CallModel read(CallModel::ActiveCall);

        failed.clearHistory();
        read.clearHistory();

        QCOMPARE(read.getHistoryMap(), MapStringString());
        QCOMPARE(read.getHistory().size(), 0);
        QVERIFY(!read.historyReadFailed());
        // Clearing also resets the failure flag. The empty map is now what the user asked for, no
        // longer a sign that the daemon's history is unknown.
        QVERIFY(!failed.historyReadFailed());
    }

    void historyTreeListedAgainKeepsItsRows()
    {
        QVERIFY(sim.loadState(historyState(QJsonObject{{QStringLiteral("100"), QStringLiteral("2|1|A|110|acc1")},
                                                       {QStringLiteral("200"), QStringLiteral("1|2|B|210|acc1")},
                                                       {QStringLiteral("300"), QStringLiteral("0|3|C|300|acc1")}})));
        CallModel model(CallModel::History);
        const QList<Call *> calls = model.getHistory();

        // The same Call objects are listed in every round, so extractAllItems() must take the rows
        // away without destroying the calls.
        for (int round = 0; round < 3; ++round) {
            model.extractAllItems();
            QCOMPARE(model.topLevelItemCount(), 0);
            QCOMPARE(model.getCurrentItem(), nullptr);
            for (Call *call : calls) {
                model.addCall(call);
            }
            // Lets queued events run before counting, so that work left over from the extraction
            // can't remove a new row unnoticed.
            QCoreApplication::processEvents();

            QCOMPARE(model.topLevelItemCount(), 3);
            // Calls come oldest first and each new row goes on top, so the record of 300 ends up
            // in row 0 and that of 100 in row 2.
            QCOMPARE(rowId(model, model.topLevelItem(0)), calls.last()->getCallId());
            QCOMPARE(rowId(model, model.topLevelItem(2)), calls.first()->getCallId());
            QCOMPARE(model.getCurrentItem(), calls.last());
        }
        for (Call *call : calls) {
            // Each call was added three times. Connecting isOver again on every addCall() would
            // give 3 receivers here instead of 1.
            QCOMPARE(SignalPeek::isOverReceivers(call), 1);
        }

        // Listing only part of it: the others stay out of the tree, still known.
        model.extractAllItems();
        model.addCall(calls.first());
        QCOMPARE(model.topLevelItemCount(), 1);
        QVERIFY(model.selectItem(calls.last()));
    }
};

QTEST_MAIN(HistoryMapTest)

#include "tst_historymap.moc"
