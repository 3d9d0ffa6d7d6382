/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// The call tree against velkord-sim: rows of the daemon's calls, new rows on
// top, rows leaving the tree when their call ends, lookups, row height and
// the ids the client makes up.

#include <QLabel>
#include <QScopedPointer>
#include <QTest>

#include <memory>

#include "calltreefixture.h"
#include "dbus/metatypes.h"

using namespace CallTreeFixture;

// Lets the enum travel in a QVariant, which addColumn and QFETCH need for the "type" column of
// callsAtStartAreRowsOnlyInTheCallList.
Q_DECLARE_METATYPE(CallModel::ModelType)

class CallModelTest : public QObject
{
    Q_OBJECT

private:
    // One simulator serves the whole class: initTestCase starts it once, and init puts it back to
    // the default state, so no test depends on calls another one left behind.
    SimFixture sim;

    /// Relays the daemon's state changes to the model's calls, as the view does.
    static void followStateChanges(CallModel &model)
    {
        // The sender is a singleton that outlives each test. Passing the model as context drops
        // the connection when the model dies, so the captured reference cannot dangle.
        QObject::connect(&CallManagerInterfaceSingleton::getInstance(),
                         &CallManagerInterface::callStateChanged,
                         &model,
                         [&model](const QString &callId, const QString &state) {
                             // A signal for an id the model does not know is ignored, since the
                             // lookup then gives nullptr.
                             if (Call *call = model.findCallByCallId(callId)) {
                                 call->stateChanged(state);
                             }
                         });
    }

private Q_SLOTS:
    void initTestCase()
    {
        registerMapTypes();
        // If this fails, Qt Test skips all the test functions instead of running them without a
        // simulator.
        QVERIFY(sim.start());
    }

    // Qt Test runs this before each test function and again before each data row. Faults go first
    // so that none set earlier can disturb loading the state; the journal goes last so that the
    // test starts with an empty one, whatever the loading caused.
    void init()
    {
        sim.clearFaults();
        QVERIFY(sim.loadState(daemonState()));
        sim.clearJournal();
    }

    void incomingCallsGoOnTopAndBecomeCurrent()
    {
        CallModel model(CallModel::ActiveCall);
        // The model gets its rows here only through this connection, with the daemon's signal
        // supplying the id for addIncomingCall.
        connect(&CallManagerInterfaceSingleton::getInstance(), &CallManagerInterface::incomingCall, &model, [&model](const QString &, const QString &callId) {
            model.addIncomingCall(callId);
        });

        const QString first = sim.ringIncoming(QStringLiteral("acc1"), QStringLiteral("5551"), QStringLiteral("Bob"));
        // The signal arrives through the event loop, which QTRY_COMPARE keeps running. Waiting
        // here before the second ring fixes the order in which the two rows are added.
        QTRY_COMPARE(model.topLevelItemCount(), 1);
        const QString second = sim.ringIncoming(QStringLiteral("acc1"), QStringLiteral("5552"), QStringLiteral("Carol"));
        QTRY_COMPARE(model.topLevelItemCount(), 2);

        // shape() gives the top-level call ids from top to bottom, separated by spaces, so the
        // newer call has to come first.
        QCOMPARE(shape(model), second + QLatin1Char(' ') + first);
        QCOMPARE(model.getCurrentItem()->getCallId(), second);
        QCOMPARE(model.currentItem(), model.topLevelItem(0));
        auto *row = qobject_cast<CallTreeItem *>(model.itemWidget(model.topLevelItem(0), 0));
        QCOMPARE(row->findChild<QLabel *>(QStringLiteral("labelPeerName"))->text(), QStringLiteral("Carol"));
        QCOMPARE(row->findChild<QLabel *>(QStringLiteral("labelCallNumber2"))->text(), QStringLiteral("5552"));
        QCOMPARE(model.getCurrentItem()->getState(), CALL_STATE_INCOMING);
    }

    void callEndingWhileSelectedLeavesTheTreeButIsStillFound()
    {
        QVERIFY(sim.loadState(daemonState(numberedCalls(2))));
        CallModel model(CallModel::ActiveCall);
        followStateChanges(model);
        Call *ending = model.findCallByCallId(QStringLiteral("c1"));
        // The call must be selected before it ends, or the checks for an empty selection further
        // down would prove nothing.
        QVERIFY(model.selectItem(ending));

        // The change takes the full route: signal from the simulator, client interface, the relay
        // of followStateChanges, then Call::stateChanged, which turns HUNGUP into CALL_STATE_OVER.
        sim.emitSignal(QStringLiteral("CallManager"), QStringLiteral("callStateChanged"), {QStringLiteral("c1"), QStringLiteral("HUNGUP")});

        QTRY_COMPARE(shape(model), QStringLiteral("c2"));
        QCOMPARE(model.currentItem(), nullptr);
        QCOMPARE(model.getCurrentItem(), nullptr);
        // Only the row goes. The model still hands out the same Call object, and the ended call
        // still counts in getCallList.
        QCOMPARE(model.findCallByCallId(QStringLiteral("c1")), ending);
        QCOMPARE(ending->getState(), CALL_STATE_OVER);
        QCOMPARE(model.getCallList().size(), 2);
        // Its registrations stay: selecting it again is still possible.
        QVERIFY(model.selectItem(ending));
    }

    void callsAtStartAreRowsOnlyInTheCallList_data()
    {
        QTest::addColumn<CallModel::ModelType>("type");
        QTest::addColumn<QString>("rows");
        // Both calls exist in all three cases; only the expected rows differ. c2 comes after c1
        // and so stands above it.
        QTest::newRow("call list") << CallModel::ActiveCall << QStringLiteral("c2 c1");
        QTest::newRow("history") << CallModel::History << QString();
        QTest::newRow("address book") << CallModel::Address << QString();
    }

    void callsAtStartAreRowsOnlyInTheCallList()
    {
        QFETCH(CallModel::ModelType, type);
        QFETCH(QString, rows);
        QVERIFY(sim.loadState(daemonState(numberedCalls(2))));

        CallModel model(type);

        QCOMPARE(shape(model), rows);
        // Even where the tree is empty, the model knows both calls and can look them up with their
        // peer name and state.
        QCOMPARE(model.size(), 2);
        QCOMPARE(model.getCallList().size(), 2);
        QCOMPARE(model.findCallByCallId(QStringLiteral("c1"))->getPeerName(), QStringLiteral("Peer 1"));
        QCOMPARE(model.findCallByCallId(QStringLiteral("c2"))->getState(), CALL_STATE_CURRENT);
    }

    // The list runs from oldest to newest, the reverse of the tree. With nine entries, a container
    // without a fixed order would hardly produce this sequence by chance.
    void callListKeepsTheOrderCallsCameIn()
    {
        QVERIFY(sim.loadState(daemonState(numberedCalls(8))));
        CallModel model(CallModel::ActiveCall);
        Call *dialing = model.addDialingCall();

        QStringList ids;
        const QList<Call *> calls = model.getCallList();
        for (const Call *call : calls) {
            ids << call->getCallId();
        }
        QCOMPARE(ids,
                 QStringList({QStringLiteral("c1"),
                              QStringLiteral("c2"),
                              QStringLiteral("c3"),
                              QStringLiteral("c4"),
                              QStringLiteral("c5"),
                              QStringLiteral("c6"),
                              QStringLiteral("c7"),
                              QStringLiteral("c8"),
                              dialing->getCallId()}));
    }

    void unknownCallIdIsNotFoundAndAddsNothing()
    {
        QVERIFY(sim.loadState(daemonState(numberedCalls(1))));
        CallModel model(CallModel::ActiveCall);

        QCOMPARE(model.findCallByCallId(QStringLiteral("nobody")), nullptr);
        QCOMPARE(model.selectItem(nullptr), false);
        QCOMPARE(model.removeItem(nullptr), false);
        // A failed lookup must not leave an entry behind, as operator[] on a QHash would.
        QCOMPARE(model.getCallList().size(), 1);
        QCOMPARE(model.size(), 1);
    }

    void removeItemEmptiesOnlyATopLevelRow()
    {
        QVERIFY(sim.loadState(daemonState(numberedCalls(2))));
        CallModel model(CallModel::ActiveCall);
        model.resize(300, 400);
        model.show();
        // Row rectangles are only meaningful once the view has been laid out, hence the shown
        // window.
        QVERIFY(QTest::qWaitForWindowExposed(&model));
        Call *kept = model.findCallByCallId(QStringLiteral("c2"));
        Call *ended = model.findCallByCallId(QStringLiteral("c1"));
        // Called directly on the Call, with no signal or waiting, this takes the row of c1 out of
        // the tree at once.
        ended->stateChanged(QStringLiteral("HUNGUP"));

        // Removing the item takes away the row's widget but leaves the row, still 60 pixels high,
        // so the height cannot come from the widget. c1 no longer has a top-level row, so the same
        // request for it returns false.
        QVERIFY(model.removeItem(kept));
        QCOMPARE(model.topLevelItemCount(), 1);
        QCOMPARE(model.itemWidget(model.topLevelItem(0), 0), nullptr);
        QCOMPARE(model.visualItemRect(model.topLevelItem(0)).height(), 60);
        QCOMPARE(model.removeItem(ended), false);
    }

    // Mixes the kinds of row that could differ in height: a conference with its two members, a
    // call in transfer with text typed, and a dialing call with a name and a digit.
    void everyRowIsSixtyPixelsHigh()
    {
        QJsonArray calls = numberedCalls(2);
        calls.append(daemonCall(QStringLiteral("c3"), QStringLiteral("103"), QString(), QStringLiteral("HOLD")));
        QVERIFY(sim.loadState(daemonState(calls, {daemonConference(QStringLiteral("conf1"), {QStringLiteral("c1"), QStringLiteral("c2")})})));
        CallModel model(CallModel::ActiveCall);
        Call *transferring = model.findCallByCallId(QStringLiteral("c3"));
        transferring->actionPerformed(CALL_ACTION_TRANSFER);
        transferring->appendText(QStringLiteral("42"));
        model.addDialingCall(QStringLiteral("Dave"))->appendText(QStringLiteral("7"));
        model.resize(300, 600);
        model.show();
        QVERIFY(QTest::qWaitForWindowExposed(&model));

        // Brackets hold the members of a conference. The dialing call's id is made up at run time,
        // so it is read from the end of the call list, where the newest call stands.
        QCOMPARE(shape(model), QStringLiteral("%1 conf1[c1 c2] c3").arg(model.getCallList().last()->getCallId()));
        // The iterator also visits c1 and c2 inside conf1. A row under a collapsed parent has an
        // empty rectangle, so this passes only while the conference is expanded.
        for (QTreeWidgetItemIterator it(&model); *it; ++it) {
            QCOMPARE(model.visualItemRect(*it).height(), 60);
        }
    }

    void addingManyCallsAtOnceGivesTheRowsOfAddingThemInTurn()
    {
        QList<Call *> calls;
        for (int i = 0; i < 3; ++i) {
            const QString number = QString::number(100 + i);
            calls.append(Call::buildHistoryCall(number, 1290000000 + i, 1290000060 + i, QStringLiteral("acc1"), QString(), number, QStringLiteral("2")));
        }
        // Both models show the same Call objects, which the test owns. Holding the models by
        // pointer lets them be destroyed before qDeleteAll frees the calls.
        std::unique_ptr<CallModel> inTurnModel(new CallModel(CallModel::History));
        std::unique_ptr<CallModel> atOnceModel(new CallModel(CallModel::History));
        CallModel &inTurn = *inTurnModel;
        CallModel &atOnce = *atOnceModel;
        for (Call *call : qAsConst(calls)) {
            inTurn.addCall(call);
        }
        atOnce.addCalls(calls);

        for (CallModel *model : {&inTurn, &atOnce}) {
            QCOMPARE(model->topLevelItemCount(), 3);
            // The last call added ends up current, whether the calls came singly or as a list.
            QCOMPARE(model->getCurrentItem(), calls.last());
            QVERIFY(model->itemWidget(model->topLevelItem(0), 0));
            QVERIFY(model->itemWidget(model->topLevelItem(2), 0));
        }
        // Taken out and put back at once, as the history screen relists.
        atOnce.extractAllItems();
        // The same pointers are added again, so extracting must not have deleted the calls; three
        // rows, not six, show that the old ones were gone.
        atOnce.addCalls(calls);
        QCOMPARE(atOnce.topLevelItemCount(), 3);
        QCOMPARE(atOnce.getCurrentItem(), calls.last());
        // The rows go before the calls they show.
        inTurnModel.reset();
        atOnceModel.reset();
        qDeleteAll(calls);
    }

    void dialingCallErasedToNothingMovesToTheHistoryTree()
    {
        QScopedPointer<CallModel> calls(new CallModel(CallModel::ActiveCall));
        CallModel history(CallModel::History);
        Call *dialing = calls->addDialingCall();
        dialing->appendText(QStringLiteral("5"));

        dialing->backspaceItemText();
        // The first backspace removes the "5". The second finds nothing left to erase, and after
        // it the call is over and has no row in the call tree.
        dialing->backspaceItemText();
        history.addCall(dialing);

        QCOMPARE(dialing->getState(), CALL_STATE_OVER);
        QCOMPARE(calls->topLevelItemCount(), 0);
        // The model that built the call still finds it, although its row is now in the history
        // tree.
        QCOMPARE(calls->findCallByCallId(dialing->getCallId()), dialing);
        QCOMPARE(history.getCurrentItem(), dialing);
        QCOMPARE(history.topLevelItemCount(), 1);
        // The model that built the call goes first; the other one must not
        // reach for it afterwards.
        calls.reset();
        QCOMPARE(history.topLevelItemCount(), 1);
    }

    void madeUpIdsRepeatOnEveryStartButSkipLiveCalls_data()
    {
        QTest::addColumn<bool>("firstIdIsLive");
        QTest::newRow("daemon holds no call") << false;
        QTest::newRow("daemon still holds the first id") << true;
    }

    void madeUpIdsRepeatOnEveryStartButSkipLiveCalls()
    {
        QFETCH(bool, firstIdIsLive);
        // An unseeded generator runs as if seeded with 1: a new start.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        qsrand(1);
        // The same seed gives the same sequence, so the ids the model will draw are known
        // beforehand. Seeding again below rewinds the generator; any qrand() call between that and
        // addDialingCall would shift the expected ids.
        const QString first = QString::number(qrand());
        const QString second = QString::number(qrand());
        qsrand(1);
        QT_WARNING_POP

        QJsonArray calls;
        if (firstIdIsLive) {
            calls.append(daemonCall(first, QStringLiteral("200"), QStringLiteral("Erin")));
        }
        QVERIFY(sim.loadState(daemonState(calls)));
        CallModel model(CallModel::ActiveCall);

        Call *dialing = model.addDialingCall();

        // With the first id taken by Erin's call, the model passes over it and uses the second
        // number drawn; otherwise it uses the first.
        QCOMPARE(dialing->getCallId(), firstIdIsLive ? second : first);
        QCOMPARE(dialing->getState(), CALL_STATE_DIALING);
        QCOMPARE(model.getCurrentItem(), dialing);
        if (firstIdIsLive) {
            // The live call must still be found under its own id, not replaced by the new one.
            QCOMPARE(model.findCallByCallId(first)->getPeerName(), QStringLiteral("Erin"));
        }
    }
};

// Supplies the main function with the QApplication that the tree and its row widgets need.
QTEST_MAIN(CallModelTest)

#include "tst_callmodel.moc"
