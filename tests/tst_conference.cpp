/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// Conferences in the call tree against velkord-sim: what a drop asks the
// daemon for (and that no row moves until the daemon answers with its
// signals), the rows built from the daemon's conference signals, and the
// drag data of a row.

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScopedPointer>
#include <QTest>

#include "calltreefixture.h"
#include "dbus/metatypes.h"

using namespace CallTreeFixture;

namespace {
// Imitates the drag data of a row with nothing but the id, so a drop can be tested without a drag.
// The caller owns the object.
QMimeData *dragData(const QString &id)
{
    auto *data = new QMimeData();
    data->setData(QStringLiteral("text/velkor.call.id"), id.toLatin1());
    return data;
}

/// c1 c2 on their own, conf1 with c3 c4, conf2 with c5 c6.
QJsonObject twoConferencesState()
{
    return daemonState(numberedCalls(6),
                       {daemonConference(QStringLiteral("conf1"), {QStringLiteral("c3"), QStringLiteral("c4")}),
                        daemonConference(QStringLiteral("conf2"), {QStringLiteral("c5"), QStringLiteral("c6")})});
}

/// Passes the daemon's conference signals to the model, as the view does.
void followConferences(CallModel &model)
{
    // The model is the context of each connection, so they end when the model is destroyed. The
    // interface is shared and outlives the models of the single tests.
    CallManagerInterface &callManager = CallManagerInterfaceSingleton::getInstance();
    QObject::connect(&callManager, &CallManagerInterface::conferenceCreated, &model, [&model](const QString &id) { model.addConference(id); });
    QObject::connect(&callManager, &CallManagerInterface::conferenceChanged, &model, [&model](const QString &id, const QString &state) {
        model.conferenceChanged(id, state);
    });
    QObject::connect(&callManager, &CallManagerInterface::conferenceRemoved, &model, [&model](const QString &id) { model.conferenceRemoved(id); });
}
} // namespace

// The tests load a state into the sim, build a CallModel from it and compare the tree as one line
// of text from shape(), where "conf1[c3 c4] c1" is a conference row with two children above a
// plain call. A drop may only send requests. Rows move when a conference signal comes back, and
// only in tests that connected the model with followConferences(). A signal carries no
// participants, so tests that change them load the new state before emitting it.
class ConferenceTest : public QObject
{
    Q_OBJECT

private:
    SimFixture sim;

    // The signal travels from the sim's process and arrives later, so callers have to wait, either
    // with QTRY_COMPARE or by syncing and processing events.
    void emitConferenceSignal(const QString &name, const QVariantList &args)
    {
        sim.emitSignal(QStringLiteral("CallManager"), name, args);
    }

private Q_SLOTS:
    void initTestCase()
    {
        registerMapTypes();
        QVERIFY(sim.start());
    }

    // Loading the state and the tests before may leave entries in the journal, so it is cleared
    // last.
    void init()
    {
        sim.clearFaults();
        QVERIFY(sim.loadState(daemonState()));
        sim.clearJournal();
    }

    void conferencesAtStartHoldTheirParticipants()
    {
        QVERIFY(sim.loadState(twoConferencesState()));
        CallModel model(CallModel::ActiveCall);
        // Top rows stand in reverse order of the daemon's lists, with conferences above calls:
        // conf2 before conf1 and c2 before c1. Participants keep the order of their conference.
        QCOMPARE(shape(model), QStringLiteral("conf2[c5 c6] conf1[c3 c4] c2 c1"));
        QCOMPARE(model.getCurrentItem()->getConfId(), QStringLiteral("conf2"));
        QCOMPARE(model.getCurrentItem()->getAccountId(), QStringLiteral("acc1"));
        QVERIFY(model.getCurrentItem()->isConference());
        // Counts the six calls only. The two conferences are rows but not part of this list.
        QCOMPARE(model.getCallList().size(), 6);
    }

    // The target is a row id, and the requests are listed in the order the daemon must get them.
    // In the loaded state c1 and c2 are plain calls, c3 and c4 belong to conf1, c5 and c6 to
    // conf2.
    void dropAsksTheDaemonAndMovesNoRow_data()
    {
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<QString>("target"); // empty: dropped on empty space
        QTest::addColumn<QStringList>("requests");

        QTest::newRow("call on call") << QStringLiteral("c1") << QStringLiteral("c2") << QStringList{QStringLiteral("joinParticipant(c1,c2)")};
        QTest::newRow("call on conference") << QStringLiteral("c1") << QStringLiteral("conf1") << QStringList{QStringLiteral("addParticipant(c1,conf1)")};
        // A participant stands for its conference: dropping on c3 adds the call to conf1.
        QTest::newRow("call on participant") << QStringLiteral("c1") << QStringLiteral("c3") << QStringList{QStringLiteral("addParticipant(c1,conf1)")};
        QTest::newRow("participant on empty space") << QStringLiteral("c3") << QString() << QStringList{QStringLiteral("detachParticipant(c3)")};
        QTest::newRow("participant on its conference") << QStringLiteral("c3") << QStringLiteral("conf1") << QStringList();
        QTest::newRow("participant on a fellow") << QStringLiteral("c3") << QStringLiteral("c4") << QStringList();
        // The participant has to leave its old conference before it is added to the new one, so
        // the order of the two requests matters.
        QTest::newRow("participant on another conference") << QStringLiteral("c3") << QStringLiteral("conf2")
                                                           << QStringList{QStringLiteral("detachParticipant(c3)"), QStringLiteral("addParticipant(c3,conf2)")};
        QTest::newRow("participant on another conference's participant")
            << QStringLiteral("c3") << QStringLiteral("c6") << QStringList{QStringLiteral("detachParticipant(c3)"), QStringLiteral("addParticipant(c3,conf2)")};
        // Joining with a plain call goes out as a single request, without detaching first.
        QTest::newRow("participant on a plain call") << QStringLiteral("c3") << QStringLiteral("c1") << QStringList{QStringLiteral("joinParticipant(c3,c1)")};
        QTest::newRow("call on empty space") << QStringLiteral("c1") << QString() << QStringList();
        QTest::newRow("call on itself") << QStringLiteral("c1") << QStringLiteral("c1") << QStringList();
        QTest::newRow("conference on itself") << QStringLiteral("conf1") << QStringLiteral("conf1") << QStringList();
        QTest::newRow("conference on conference") << QStringLiteral("conf1") << QStringLiteral("conf2")
                                                  << QStringList{QStringLiteral("joinConference(conf1,conf2)")};
        // A conference can only be merged with another conference. Dropped on a call or a
        // participant it asks for nothing.
        QTest::newRow("conference on call") << QStringLiteral("conf1") << QStringLiteral("c1") << QStringList();
        QTest::newRow("conference on participant") << QStringLiteral("conf1") << QStringLiteral("c5") << QStringList();
    }

    void dropAsksTheDaemonAndMovesNoRow()
    {
        QFETCH(QString, dragged);
        QFETCH(QString, target);
        QFETCH(QStringList, requests);
        QVERIFY(sim.loadState(twoConferencesState()));
        CallModel model(CallModel::ActiveCall);
        const QString before = shape(model);
        QTreeWidgetItem *targetRow = target.isEmpty() ? nullptr : rowOf(model, target);
        // Catches a mistyped id in the table: its null row would otherwise pass as a drop on empty
        // space.
        QVERIFY(target.isEmpty() || targetRow);
        sim.clearJournal();

        QScopedPointer<QMimeData> data(dragData(dragged));
        // The drop is reported as handled for each row of the table, even where no request
        // follows. False is kept for data that names no known row.
        QVERIFY(model.dropMimeData(targetRow, 0, data.data(), Qt::CopyAction));
        syncWithDaemon();
        // Delivers events still waiting, so that a late move of a row would show in the comparison
        // below.
        QCoreApplication::processEvents();

        QCOMPARE(conferenceRequests(sim), requests);
        QCOMPARE(shape(model), before);
    }

    // Each row offers data that must not be matched to a call, even where the target is a
    // perfectly good one.
    void dropNotFromThisTreeIsRefused_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("plain text of another program") << QByteArrayLiteral("text/plain") << QByteArrayLiteral("c1");
        QTest::newRow("empty id") << QByteArrayLiteral("text/velkor.call.id") << QByteArray();
        QTest::newRow("unknown id") << QByteArrayLiteral("text/velkor.call.id") << QByteArrayLiteral("c99");
        // The length is given because the data starts with a zero byte. Without it the array would
        // end there and repeat the empty id case. The id c1 after that byte must not be found.
        QTest::newRow("id behind a zero byte") << QByteArrayLiteral("text/velkor.call.id") << QByteArray("\0c1", 3);
    }

    void dropNotFromThisTreeIsRefused()
    {
        QFETCH(QByteArray, format);
        QFETCH(QByteArray, content);
        QVERIFY(sim.loadState(twoConferencesState()));
        CallModel model(CallModel::ActiveCall);
        const QString before = shape(model);
        sim.clearJournal();

        QMimeData data;
        data.setData(QString::fromLatin1(format), content);
        // False tells Qt that nothing was dropped, in contrast to the known ids above.
        QVERIFY(!model.dropMimeData(rowOf(model, QStringLiteral("c2")), 0, &data, Qt::CopyAction));
        syncWithDaemon();

        QCOMPARE(conferenceRequests(sim), QStringList());
        QCOMPARE(shape(model), before);
    }

    // In each row c1 is the call that ends, once as the dragged call, once as the target and once
    // dropped on a conference.
    void dropInvolvingAnEndedCallSendsNothing_data()
    {
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<QString>("target");
        QTest::newRow("ended call on a live call") << QStringLiteral("c1") << QStringLiteral("c2");
        QTest::newRow("live call on an ended call") << QStringLiteral("c2") << QStringLiteral("c1");
        QTest::newRow("ended call on a conference") << QStringLiteral("c1") << QStringLiteral("conf1");
    }

    void dropInvolvingAnEndedCallSendsNothing()
    {
        QFETCH(QString, dragged);
        QFETCH(QString, target);
        QVERIFY(sim.loadState(twoConferencesState()));
        CallModel model(CallModel::ActiveCall);
        // Ended after the drag began: its row was still there to drop on.
        QTreeWidgetItem *targetRow = rowOf(model, target);
        // Made by the model while the call is still alive, so the id in it is valid when the drag
        // starts and stale when the drop comes.
        QScopedPointer<QMimeData> data(model.mimeData({rowOf(model, dragged)}));
        model.findCallByCallId(QStringLiteral("c1"))->stateChanged(QStringLiteral("HUNGUP"));
        sim.clearJournal();

        // The drop still counts as handled. What must not happen is a request for a call that is
        // over.
        QVERIFY(model.dropMimeData(targetRow, 0, data.data(), Qt::CopyAction));
        syncWithDaemon();

        QCOMPARE(conferenceRequests(sim), QStringList());
    }

    void historyRowsDropOnEachOtherWithoutAnyRequest()
    {
        QVERIFY(sim.loadState(daemonState({},
                                          {},
                                          QJsonObject{{QStringLiteral("1290000000"), QStringLiteral("2|101|Bob|1290000060|acc1")},
                                                      {QStringLiteral("1290000100"), QStringLiteral("1|102|Carol|1290000160|acc1")}})));
        CallModel history(CallModel::History);
        const QList<Call *> calls = history.getHistory();
        // The history calls are added one by one to get rows in the tree.
        for (Call *call : calls) {
            history.addCall(call);
        }
        sim.clearJournal();

        QScopedPointer<QMimeData> data(history.mimeData({history.topLevelItem(0)}));
        QVERIFY(data);
        // The result is left unchecked on purpose of scope: the test is about no request being
        // sent and both rows remaining.
        history.dropMimeData(history.topLevelItem(1), 0, data.data(), Qt::CopyAction);
        syncWithDaemon();

        QCOMPARE(conferenceRequests(sim), QStringList());
        QCOMPARE(history.topLevelItemCount(), 2);
    }

    void callDroppedOnCallBecomesAConferenceWhenTheDaemonSaysSo()
    {
        QVERIFY(sim.loadState(daemonState(numberedCalls(3))));
        CallModel model(CallModel::ActiveCall);
        followConferences(model);
        model.resize(300, 400);
        model.show();
        // The drop is sent as events with coordinates, so the tree needs a real size and layout
        // before visualItemRect() can give a usable position.
        QVERIFY(QTest::qWaitForWindowExposed(&model));
        QCOMPARE(shape(model), QStringLiteral("c3 c2 c1"));
        sim.clearJournal();

        // Through the tree's own drop handling, as a pointer drop would go.
        QScopedPointer<QMimeData> data(model.mimeData({rowOf(model, QStringLiteral("c1"))}));
        const QPoint onC3 = model.visualItemRect(rowOf(model, QStringLiteral("c3"))).center();
        // Enter and move come before the drop, as in a real drag. Copy and move are both offered,
        // and the tree must settle on copy each time.
        QDragEnterEvent enter(onC3, Qt::CopyAction | Qt::MoveAction, data.data(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(model.viewport(), &enter);
        QVERIFY(enter.isAccepted());
        // After a move Qt's item views delete the dragged rows themselves, which would break the
        // rule that rows move only on a signal.
        QCOMPARE(enter.dropAction(), Qt::CopyAction);
        QDragMoveEvent move(onC3, Qt::CopyAction | Qt::MoveAction, data.data(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(model.viewport(), &move);
        QVERIFY(move.isAccepted());
        QCOMPARE(move.dropAction(), Qt::CopyAction);
        QDropEvent drop(onC3, Qt::CopyAction, data.data(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(model.viewport(), &drop);

        QVERIFY(sim.waitForCall(QStringLiteral("joinParticipant")));
        QCOMPARE(conferenceRequests(sim), QStringList{QStringLiteral("joinParticipant(c1,c3)")});
        // The request has arrived but no signal has been sent yet, so the tree must look as
        // before.
        QCOMPARE(shape(model), QStringLiteral("c3 c2 c1"));
        // mimeData() had written the caller's text into this column, and the drop has to clear it
        // again.
        QCOMPARE(rowOf(model, QStringLiteral("c1"))->text(0), QString());

        // The sim made the conference when it joined the calls.
        const QJsonArray conferences = sim.state().value(QStringLiteral("conferences")).toArray();
        QCOMPARE(conferences.size(), 1);
        // The sim chooses the id of the new conference, so it is read from its state and not
        // assumed.
        const QString confId = conferences.at(0).toObject().value(QStringLiteral("id")).toString();
        emitConferenceSignal(QStringLiteral("conferenceCreated"), {confId});

        // The signal arrives asynchronously, hence the repeated comparison. The participants c1
        // and c3 move below the new row, and c2 stays as a plain call.
        QTRY_COMPARE(shape(model), confId + QStringLiteral("[c1 c3] c2"));
        QCOMPARE(model.getCurrentItem()->getConfId(), confId);
    }

    // The drop actions are asked of the tree, of its inner model and of the default, because Qt
    // consults them at different points of a drag.
    void treeOffersAndAcceptsOnlyCopies()
    {
        CallModel model(CallModel::ActiveCall);
        QCOMPARE(model.supportedDropActions(), Qt::DropActions(Qt::CopyAction));
        QCOMPARE(model.model()->supportedDragActions(), Qt::DropActions(Qt::CopyAction));
        QCOMPARE(model.model()->supportedDropActions(), Qt::DropActions(Qt::CopyAction));
        QCOMPARE(model.defaultDropAction(), Qt::CopyAction);
    }

    void secondConferenceCreatedBringsTheRowUpToDate()
    {
        QVERIFY(sim.loadState(daemonState(numberedCalls(3), {daemonConference(QStringLiteral("conf1"), {QStringLiteral("c1"), QStringLiteral("c2")})})));
        CallModel model(CallModel::ActiveCall);
        followConferences(model);
        QCOMPARE(shape(model), QStringLiteral("conf1[c1 c2] c3"));
        // Kept to show at the end that the update reused the same Call object instead of building
        // a second one.
        Call *conference = model.getCurrentItem();

        QVERIFY(sim.loadState(daemonState(numberedCalls(3), {daemonConference(QStringLiteral("conf1"), {QStringLiteral("c2"), QStringLiteral("c3")})})));
        emitConferenceSignal(QStringLiteral("conferenceCreated"), {QStringLiteral("conf1")});

        // c3 has moved in and c1 out. A call that leaves a conference gets a row on top, above the
        // conference.
        QTRY_COMPARE(shape(model), QStringLiteral("c1 conf1[c2 c3]"));
        QCOMPARE(model.getCurrentItem(), conference);
    }

    // Starts from conf1 with c1, c2 and c3 beside the plain call c4. Calls that drop out are put
    // on top one after another: c1 first, then c3, which gives "c3 c1 conf1[c2] c4".
    void conferenceChangedFollowsTheDaemonsList_data()
    {
        QTest::addColumn<QStringList>("participants");
        QTest::addColumn<QString>("rows");
        QTest::newRow("one call left") << QStringList{QStringLiteral("c2")} << QStringLiteral("c3 c1 conf1[c2] c4");
        // The daemon's order wins even if the participants are the same.
        QTest::newRow("new order") << QStringList{QStringLiteral("c3"), QStringLiteral("c1"), QStringLiteral("c2")} << QStringLiteral("conf1[c3 c1 c2] c4");
        QTest::newRow("a call joins") << QStringList{QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3"), QStringLiteral("c4")}
                                      << QStringLiteral("conf1[c1 c2 c3 c4]");
        // An id without a call is skipped, and the known participants stay as they were.
        QTest::newRow("unknown call listed") << QStringList{QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3"), QStringLiteral("zz")}
                                             << QStringLiteral("conf1[c1 c2 c3] c4");
    }

    void conferenceChangedFollowsTheDaemonsList()
    {
        QFETCH(QStringList, participants);
        QFETCH(QString, rows);
        const QStringList three{QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3")};
        QVERIFY(sim.loadState(daemonState(numberedCalls(4), {daemonConference(QStringLiteral("conf1"), three)})));
        CallModel model(CallModel::ActiveCall);
        followConferences(model);
        QCOMPARE(shape(model), QStringLiteral("conf1[c1 c2 c3] c4"));

        // Has to come before the signal, which names the conference and its state but not who
        // takes part.
        QVERIFY(sim.loadState(daemonState(numberedCalls(4), {daemonConference(QStringLiteral("conf1"), participants)})));
        emitConferenceSignal(QStringLiteral("conferenceChanged"), {QStringLiteral("conf1"), QStringLiteral("ACTIVE_ATTACHED")});

        QTRY_COMPARE(shape(model), rows);
    }

    void conferenceRemovedPutsEveryParticipantBackOnTop()
    {
        const QStringList three{QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3")};
        QVERIFY(sim.loadState(daemonState(numberedCalls(4), {daemonConference(QStringLiteral("conf1"), three)})));
        CallModel model(CallModel::ActiveCall);
        followConferences(model);
        Call *conference = model.getCurrentItem();

        emitConferenceSignal(QStringLiteral("conferenceRemoved"), {QStringLiteral("conf1")});

        // The participants return to the top in turn, c1, c2, then c3, so the last one ends up
        // first and c4 stays at the bottom.
        QTRY_COMPARE(shape(model), QStringLiteral("c3 c2 c1 c4"));
        QVERIFY(!model.selectItem(conference));
        QScopedPointer<QMimeData> data(dragData(QStringLiteral("conf1")));
        // The removed id must no longer be found, so a drag that outlives its conference is turned
        // down.
        QVERIFY(!model.dropMimeData(nullptr, 0, data.data(), Qt::CopyAction));
        // Only the grouping ends. The calls themselves go on.
        QCOMPARE(model.findCallByCallId(QStringLiteral("c2"))->getState(), CALL_STATE_CURRENT);
    }

    void conferenceSignalsOfUnknownIdsChangeNothing()
    {
        // One conference has no participants and the other lists only an unknown call. Neither may
        // get a row, at the start or later.
        QVERIFY(sim.loadState(daemonState(
            numberedCalls(2), {daemonConference(QStringLiteral("empty"), {}), daemonConference(QStringLiteral("strangers"), {QStringLiteral("x1")})})));
        CallModel model(CallModel::ActiveCall);
        followConferences(model);
        QCOMPARE(shape(model), QStringLiteral("c2 c1"));

        emitConferenceSignal(QStringLiteral("conferenceChanged"), {QStringLiteral("nope"), QStringLiteral("ACTIVE_ATTACHED")});
        emitConferenceSignal(QStringLiteral("conferenceRemoved"), {QStringLiteral("nope")});
        emitConferenceSignal(QStringLiteral("conferenceCreated"), {QStringLiteral("strangers")});
        syncWithDaemon();
        // Nothing is expected to change, so there is no condition to wait for. The sync and this
        // short wait give the signals time to arrive before the tree is compared.
        QTest::qWait(50);

        QCOMPARE(shape(model), QStringLiteral("c2 c1"));
    }

    void dragDataCarriesTheIdAndTheCaller_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<QByteArray>("text");
        // The plain text is the caller's name and number on two lines. A conference has neither,
        // so only the line break is left.
        QTest::newRow("call") << QStringLiteral("c1") << QByteArrayLiteral("c1") << QByteArrayLiteral("Peer 1\n101");
        QTest::newRow("participant") << QStringLiteral("c3") << QByteArrayLiteral("c3") << QByteArrayLiteral("Peer 3\n103");
        QTest::newRow("conference") << QStringLiteral("conf1") << QByteArrayLiteral("conf1") << QByteArrayLiteral("\n");
    }

    void dragDataCarriesTheIdAndTheCaller()
    {
        QFETCH(QString, row);
        QFETCH(QByteArray, id);
        QFETCH(QByteArray, text);
        QVERIFY(sim.loadState(twoConferencesState()));
        CallModel model(CallModel::ActiveCall);
        QTreeWidgetItem *item = rowOf(model, row);

        QScopedPointer<QMimeData> data(model.mimeData({item}));

        QVERIFY(data);
        QCOMPARE(data->data(QStringLiteral("text/velkor.call.id")), id);
        QCOMPARE(data->data(QStringLiteral("text/plain")), text);
        // Creating the drag data also writes its text into the dragged row's first column.
        QCOMPARE(item->text(0), QString::fromLatin1(text));
        // Dropping the row on itself asks the daemon for nothing, but it must still clear that
        // column.
        model.dropMimeData(item, 0, data.data(), Qt::CopyAction);
        QCOMPARE(item->text(0), QString());
    }

    void dragOfNoRowMakesNoData()
    {
        CallModel model(CallModel::ActiveCall);
        // Belongs to no tree and to no call, so the model can't find an id for it and must return
        // null, as it does for an empty list.
        QTreeWidgetItem stranger;
        QCOMPARE(model.mimeData({}), nullptr);
        QCOMPARE(model.mimeData({&stranger}), nullptr);
    }
};

QTEST_MAIN(ConferenceTest)

#include "tst_conference.moc"
