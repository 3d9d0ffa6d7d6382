/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// The call state machine, cell by cell: every user action and every daemon
// state change in every state, with the new state and the requests that
// velkord-sim receives, in order.

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include "accountinuse.h"
#include "call.h"
#include "callmanager_interface_singleton.h"
#include "dbus/metatypes.h"
#include "simfixture.h"

// Drives one Call at a time through its state machine and compares the new state, the emitted
// signals and the requests reaching the simulated daemon with a table. callIn() brings a fresh
// call to the starting state, one action or daemon text is applied, and requestsSinceClear() turns
// the sim's journal into strings such as "hold(c1)". The tests share one sim, so a test that
// checks requests clears the journal after setting up its call and before the step it examines.
// Separate tests cover what the table has no column for: time stamps, history state, the recording
// flag, signal order and the choice of account. The declaration below lets call_state be stored in
// a QVariant and used as a test data column.
Q_DECLARE_METATYPE(call_state)

namespace {
const QString callId = QStringLiteral("c1");
const QString dialled = QStringLiteral("555");
const QString transferTo = QStringLiteral("777");

// Indexed by the numeric value of call_state, so the order must follow the enum up to
// CALL_STATE_ERROR. A state inserted in the enum but not here would shift the names after it and
// let stateNamed() read past the end.
const char *const stateNames[] = {"INCOMING", "RINGING", "CURRENT", "DIALING", "HOLD", "FAILURE", "BUSY", "TRANSFER", "TRANSF_HOLD", "OVER", "ERROR"};
// Used for row names only, indexed by the same numbers as the Accept to Record enum in
// everyCell_data().
const char *const actionNames[] = {"accept", "refuse", "transfer", "hold", "record"};
// Indexed by the Ringing to Failure enum in everyCell_data() and by the bare numbers in callIn(),
// so reordering the texts means changing both places.
const char *const daemonTexts[] = {"RINGING", "CURRENT", "BUSY", "HOLD", "HUNGUP", "FAILURE"};

// Turns a table name into the enum value by its position: "HOLD" is found at index 4 and gives
// call_state(4). A misspelt name aborts the whole run through qFatal instead of quietly testing
// the wrong state.
call_state stateNamed(const QString &name)
{
    for (int s = 0; s <= CALL_STATE_ERROR; ++s) {
        if (name == QLatin1String(stateNames[s])) {
            return call_state(s);
        }
    }
    qFatal("unknown state %s", qPrintable(name));
    return CALL_STATE_ERROR;
}

/// A call with id c1 brought to @p state through the public operations,
/// none of which sends a request on the way. Dialled number 555, transfer
/// number 777 where the state has one.
Call *callIn(call_state state)
{
    Call *call = nullptr;
    switch (state) {
    case CALL_STATE_INCOMING:
        return Call::buildIncomingCall(callId);
    case CALL_STATE_RINGING:
        return Call::buildRingingCall(callId);
    case CALL_STATE_DIALING:
        // The account is given here, so accepting the call later needs no AccountInUse resolver
        // and the expected request can name acc1.
        call = Call::buildDialingCall(callId, QStringLiteral("Bob"), QStringLiteral("acc1"));
        call->appendText(dialled);
        return call;
    case CALL_STATE_CURRENT:
    case CALL_STATE_HOLD:
    case CALL_STATE_FAILURE:
    case CALL_STATE_BUSY:
        call = Call::buildRingingCall(callId);
        // These four states are reached by letting the daemon report them to a ringing call. The
        // conditional picks the index into daemonTexts: CURRENT takes 1, HOLD takes 3, BUSY takes
        // 2, and FAILURE falls through to 5.
        call->stateChanged(QLatin1String(daemonTexts[state == CALL_STATE_CURRENT ? 1 : state == CALL_STATE_HOLD ? 3 : state == CALL_STATE_BUSY ? 2 : 5]));
        return call;
    case CALL_STATE_TRANSFER:
    case CALL_STATE_TRANSF_HOLD:
        // A transfer can only be entered from CURRENT or HOLD, so the call is first brought there
        // by recursion. The transfer action then leads from CURRENT to TRANSFER and from HOLD to
        // TRANSF_HOLD.
        call = callIn(state == CALL_STATE_TRANSFER ? CALL_STATE_CURRENT : CALL_STATE_HOLD);
        call->actionPerformed(CALL_ACTION_TRANSFER);
        // Must follow the transfer action: text appended in a transfer state becomes the transfer
        // number, while text appended when dialling becomes the called number.
        call->appendText(transferTo);
        return call;
    case CALL_STATE_OVER:
        // The stop time lies 60 seconds after the start. hungUpAgainRepeatsIsOverButNotInError()
        // compares against this exact stop value, so change both together.
        return Call::buildHistoryCall(
            callId, 1290000000, 1290000060, QStringLiteral("acc1"), QStringLiteral("Bob"), QStringLiteral("123"), QStringLiteral("1"));
    case CALL_STATE_ERROR:
        // The error state is entered by misusing a finished call: accepting a call in OVER gives
        // ERROR and sends nothing.
        call = callIn(CALL_STATE_OVER);
        call->actionPerformed(CALL_ACTION_ACCEPT);
        return call;
    }
    // Reached only by a value that has no case above.
    return nullptr;
}

/// The requests the sim received since the journal was cleared, as
/// "member(arg,arg)". A final awaited request fences the dropped ones: the
/// sim answers in order, so everything sent before has arrived.
QStringList requestsSinceClear(SimFixture &sim)
{
    (void)CallManagerInterfaceSingleton::getInstance().getCallList().value();
    QStringList requests;
    const QJsonArray journal = sim.journal();
    for (const QJsonValue &entry : journal) {
        const QJsonObject call = entry.toObject();
        const QString member = call.value(QStringLiteral("member")).toString();
        // The fence request is itself in the journal and ends the list. A step under test that
        // sent getCallList would cut off whatever followed it.
        if (member == QLatin1String("getCallList")) {
            break;
        }
        QStringList args;
        const QJsonArray values = call.value(QStringLiteral("args")).toArray();
        for (const QJsonValue &value : values) {
            // Going through QVariant gives text for numbers and strings alike. An empty argument
            // stays visible as an empty place, as in "transfert(c1,)".
            args.append(value.toVariant().toString());
        }
        requests.append(member + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')'));
    }
    return requests;
}

// Splits the table's request text at spaces, so "accept(c1) hold(c1)" becomes two entries and no
// expected argument may contain a space. Skipping empty parts makes "" an empty list, where a
// plain split would give a list holding one empty string that never equals "no requests".
QStringList expected(const char *requests)
{
    return QString::fromLatin1(requests).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
} // namespace

class CallStateMachineTest : public QObject
{
    Q_OBJECT

private:
    // One sim serves the whole class. Its journal carries over from test to test, and the id c1 is
    // used again and again with a new Call object.
    SimFixture sim;

    // Adds a row for a user action. The values are streamed in the order of the columns in
    // everyCell_data(), so the unused daemonState column still needs its empty string.
    void action(const char *from, int action, const char *to, const char *requests)
    {
        QTest::addRow("%s + %s", from, actionNames[action])
            << stateNamed(QLatin1String(from)) << action << QString() << stateNamed(QLatin1String(to)) << expected(requests);
    }

    // Adds a row for a daemon text. The -1 in the action column is what makes everyCell() call
    // stateChanged(), and the empty list states that no request may follow.
    void event(const char *from, int event, const char *to)
    {
        QTest::addRow("%s + \"%s\"", from, daemonTexts[event])
            << stateNamed(QLatin1String(from)) << -1 << QString::fromLatin1(daemonTexts[event]) << stateNamed(QLatin1String(to)) << QStringList();
    }

private Q_SLOTS:
    void initTestCase()
    {
        registerMapTypes();
        QVERIFY(sim.start());
        QVERIFY(sim.loadState(SimFixture::oneAccountState()));
    }

    // Builds the full table: 11 states with 5 actions give 55 rows, and 11 states with 6 daemon
    // texts give 66 more, 121 in all. A new state, action or text needs its rows here.
    void everyCell_data()
    {
        QTest::addColumn<call_state>("from");
        QTest::addColumn<int>("action"); // -1: a daemon state change instead
        QTest::addColumn<QString>("daemonState");
        QTest::addColumn<call_state>("to");
        QTest::addColumn<QStringList>("requests");

        // These numbers index actionNames and are also cast to call_action in everyCell(), so they
        // must agree with both.
        enum { Accept, Refuse, Transfer, Hold, Record };
        // The state stays INCOMING after the request. The call moves on only when the daemon
        // reports a new state, which is why many rows below have the same state on both sides.
        action("INCOMING", Accept, "INCOMING", "accept(c1)");
        action("INCOMING", Refuse, "INCOMING", "refuse(c1)");
        // Both requests go out even though the call ends in ERROR. The second argument is empty
        // because no transfer number has been entered yet.
        action("INCOMING", Transfer, "ERROR", "accept(c1) transfert(c1,)");
        // Holding a call that still rings accepts it first, and the order of the two requests is
        // part of the check.
        action("INCOMING", Hold, "INCOMING", "accept(c1) hold(c1)");
        action("INCOMING", Record, "INCOMING", "setRecording(c1)");
        action("RINGING", Accept, "ERROR", "");
        action("RINGING", Refuse, "RINGING", "hangUp(c1)");
        action("RINGING", Transfer, "ERROR", "");
        action("RINGING", Hold, "ERROR", "");
        action("RINGING", Record, "RINGING", "setRecording(c1)");
        action("CURRENT", Accept, "ERROR", "");
        action("CURRENT", Refuse, "CURRENT", "hangUp(c1)");
        action("CURRENT", Transfer, "TRANSFER", "");
        action("CURRENT", Hold, "CURRENT", "hold(c1)");
        action("CURRENT", Record, "CURRENT", "setRecording(c1)");
        // The arguments are account, call id and dialled number, in that order. The state remains
        // DIALING until the daemon answers.
        action("DIALING", Accept, "DIALING", "placeCall(acc1,c1,555)");
        // The only action row that reaches OVER without waiting for the daemon's "HUNGUP".
        action("DIALING", Refuse, "OVER", "hangUp(c1)");
        action("DIALING", Transfer, "ERROR", "");
        action("DIALING", Hold, "ERROR", "");
        action("DIALING", Record, "ERROR", "");
        action("HOLD", Accept, "ERROR", "");
        action("HOLD", Refuse, "HOLD", "hangUp(c1)");
        action("HOLD", Transfer, "TRANSF_HOLD", "");
        action("HOLD", Hold, "HOLD", "unhold(c1)");
        action("HOLD", Record, "HOLD", "setRecording(c1)");
        // Both states react alike. Refusing leaves the state as it was, so the loop variable also
        // serves as the expected result.
        for (const char *state : {"FAILURE", "BUSY"}) {
            action(state, Accept, "ERROR", "");
            action(state, Refuse, state, "hangUp(c1)");
            action(state, Transfer, "ERROR", "");
            action(state, Hold, "ERROR", "");
            action(state, Record, "ERROR", "");
        }
        action("TRANSFER", Accept, "TRANSFER", "transfert(c1,777)");
        action("TRANSFER", Refuse, "TRANSFER", "hangUp(c1)");
        // A second transfer action leaves transfer mode again without a request, back to the state
        // it was entered from. TRANSF_HOLD returns to HOLD in the same way.
        action("TRANSFER", Transfer, "CURRENT", "");
        action("TRANSFER", Hold, "TRANSFER", "hold(c1)");
        action("TRANSFER", Record, "TRANSFER", "setRecording(c1)");
        action("TRANSF_HOLD", Accept, "TRANSF_HOLD", "transfert(c1,777)");
        action("TRANSF_HOLD", Refuse, "TRANSF_HOLD", "hangUp(c1)");
        action("TRANSF_HOLD", Transfer, "HOLD", "");
        action("TRANSF_HOLD", Hold, "TRANSF_HOLD", "unhold(c1)");
        action("TRANSF_HOLD", Record, "TRANSF_HOLD", "setRecording(c1)");
        // A finished or failed call turns every one of the five actions into ERROR and sends
        // nothing.
        for (const char *state : {"OVER", "ERROR"}) {
            for (int a = Accept; a <= Record; ++a) {
                action(state, a, "ERROR", "");
            }
        }

        // Daemon state changes never send anything.
        enum { Ringing, Current, Busy, Held, HungUp, Failure };
        // Column e of a row is the state expected after daemonTexts[e]. In the HOLD row, to[1] is
        // "CURRENT", so the text "CURRENT" resumes a held call. The rows are not uniform: BUSY
        // still follows "CURRENT" but ignores "HOLD", FAILURE ignores both, and the two transfer
        // states change into each other. OVER and ERROR are never left by a daemon text.
        const struct
        {
            const char *from;
            const char *to[6];
        } events[] = {
            {"INCOMING", {"INCOMING", "CURRENT", "BUSY", "HOLD", "OVER", "FAILURE"}},
            {"RINGING", {"RINGING", "CURRENT", "BUSY", "HOLD", "OVER", "FAILURE"}},
            {"CURRENT", {"CURRENT", "CURRENT", "BUSY", "HOLD", "OVER", "FAILURE"}},
            {"DIALING", {"RINGING", "CURRENT", "BUSY", "HOLD", "OVER", "FAILURE"}},
            {"HOLD", {"HOLD", "CURRENT", "BUSY", "HOLD", "OVER", "FAILURE"}},
            {"FAILURE", {"FAILURE", "FAILURE", "BUSY", "FAILURE", "OVER", "FAILURE"}},
            {"BUSY", {"BUSY", "CURRENT", "BUSY", "BUSY", "OVER", "FAILURE"}},
            {"TRANSFER", {"TRANSFER", "TRANSFER", "BUSY", "TRANSF_HOLD", "OVER", "FAILURE"}},
            {"TRANSF_HOLD", {"TRANSF_HOLD", "TRANSFER", "BUSY", "TRANSF_HOLD", "OVER", "FAILURE"}},
            {"OVER", {"OVER", "OVER", "OVER", "OVER", "OVER", "OVER"}},
            {"ERROR", {"ERROR", "ERROR", "ERROR", "ERROR", "ERROR", "ERROR"}},
        };
        for (const auto &row : events) {
            for (int e = Ringing; e <= Failure; ++e) {
                event(row.from, e, row.to[e]);
            }
        }
    }

    // Runs one cell of the table. The call is new for each row, so rows don't depend on one
    // another or on their order.
    void everyCell()
    {
        QFETCH(call_state, from);
        QFETCH(int, action);
        QFETCH(QString, daemonState);
        QFETCH(call_state, to);
        QFETCH(QStringList, requests);

        std::unique_ptr<Call> call(callIn(from));
        // Checks callIn() itself, so a wrong starting state is not mistaken for a wrong
        // transition.
        QCOMPARE(call->getState(), from);
        // The journal is cleared and the spies are attached only after the set-up, because
        // callIn() may itself change the call's state and those signals must not be counted.
        sim.clearJournal();
        QSignalSpy changed(call.get(), &Call::changed);
        QSignalSpy over(call.get(), &Call::isOver);

        const call_state result = action >= 0 ? call->actionPerformed(call_action(action)) : call->stateChanged(daemonState);

        QCOMPARE(result, to);
        QCOMPARE(call->getState(), to);
        // One changed signal is expected per step, even where the state stays the same (INCOMING +
        // accept) or the step ends in ERROR.
        QCOMPARE(changed.count(), 1);
        // Depends on the resulting state, not on a transition: a call already in OVER announces
        // isOver again for each daemon text, so those rows expect 1 too.
        QCOMPARE(over.count(), to == CALL_STATE_OVER ? 1 : 0);
        QCOMPARE(requestsSinceClear(sim), requests);
    }

    // An incoming call counts as MISSED until it is accepted. Accepting sets the history state and
    // the start time at once, without waiting for the daemon's "CURRENT", and the stop time must
    // still be empty afterwards.
    void acceptingThenCurrentStampsTheStart()
    {
        std::unique_ptr<Call> call(Call::buildIncomingCall(callId));
        QCOMPARE(call->getHistoryState(), MISSED);
        QVERIFY(call->getStartTimeStamp().isNull());
        call->actionPerformed(CALL_ACTION_ACCEPT);
        QCOMPARE(call->getHistoryState(), INCOMING);
        QVERIFY(!call->getStartTimeStamp().isNull());
        QCOMPARE(call->stateChanged(QStringLiteral("CURRENT")), CALL_STATE_CURRENT);
        QVERIFY(call->getStopTimeStamp().isNull());
    }

    void refusingADialledCallEndsItBeforeTheRequest()
    {
        std::unique_ptr<Call> call(callIn(CALL_STATE_DIALING));
        sim.clearJournal();
        // Both handlers append to one list, since two separate spies would give counts but not
        // which signal came first.
        QStringList order;
        connect(call.get(), &Call::changed, this, [&] { order << QStringLiteral("changed"); });
        connect(call.get(), &Call::isOver, this, [&](Call *ended) {
            // A failing QCOMPARE returns from the lambda only. "isOver" is then missing from the
            // list, so the comparison after the action fails as well.
            QCOMPARE(ended, call.get());
            order << QStringLiteral("isOver");
        });
        call->actionPerformed(CALL_ACTION_REFUSE);
        QCOMPARE(order, QStringList({QStringLiteral("changed"), QStringLiteral("isOver")}));
        QCOMPARE(requestsSinceClear(sim), QStringList{QStringLiteral("hangUp(c1)")});
    }

    // The flag flips with the action itself, before any answer from the daemon, and a second
    // action flips it back.
    void recordingTogglesTheLocalFlag()
    {
        std::unique_ptr<Call> call(callIn(CALL_STATE_CURRENT));
        QVERIFY(!call->getRecording());
        call->actionPerformed(CALL_ACTION_RECORD);
        QVERIFY(call->getRecording());
        call->actionPerformed(CALL_ACTION_RECORD);
        QVERIFY(!call->getRecording());
    }

    // Accepting in a transfer state sets the stop time although the table shows the call staying
    // in TRANSFER.
    void transferStampsTheStop()
    {
        std::unique_ptr<Call> call(callIn(CALL_STATE_TRANSFER));
        QCOMPARE(call->getTransferNumber(), transferTo);
        call->actionPerformed(CALL_ACTION_ACCEPT);
        QVERIFY(!call->getStopTimeStamp().isNull());
    }

    void hungUpAgainRepeatsIsOverButNotInError()
    {
        std::unique_ptr<Call> over(callIn(CALL_STATE_OVER));
        QSignalSpy overAgain(over.get(), &Call::isOver);
        over->stateChanged(QStringLiteral("HUNGUP"));
        QCOMPARE(overAgain.count(), 1);
        // The second hang-up replaces the stop time that callIn() gave the history call.
        QVERIFY(over->getStopTimeStamp() != QLatin1String("1290000060"));

        std::unique_ptr<Call> error(callIn(CALL_STATE_ERROR));
        QSignalSpy notOver(error.get(), &Call::isOver);
        QCOMPARE(error->stateChanged(QStringLiteral("HUNGUP")), CALL_STATE_ERROR);
        QCOMPARE(notOver.count(), 0);
    }

    // Texts outside the six of the table. The last column is the number of debug lines that the
    // text produces and that the test must announce beforehand.
    void daemonStateTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<call_state>("to");
        QTest::addColumn<int>("unknownLines");
        // Both UNHOLD texts lead to CURRENT and are known, so no debug line is expected.
        QTest::newRow("UNHOLD_CURRENT") << QStringLiteral("UNHOLD_CURRENT") << CALL_STATE_CURRENT << 0;
        QTest::newRow("UNHOLD_RECORD") << QStringLiteral("UNHOLD_RECORD") << CALL_STATE_CURRENT << 0;
        QTest::newRow("empty") << QString() << CALL_STATE_FAILURE << 2;
        // The comparison is case sensitive: "current" is unknown, ends in FAILURE and logs twice.
        QTest::newRow("lower case") << QStringLiteral("current") << CALL_STATE_FAILURE << 2;
    }

    void daemonStateTexts()
    {
        QFETCH(QString, text);
        QFETCH(call_state, to);
        QFETCH(int, unknownLines);
        std::unique_ptr<Call> call(callIn(CALL_STATE_RINGING));
        for (int i = 0; i < unknownLines; ++i) {
            // Each call announces one message, so an unknown text needs two. QTest fails the test
            // when an announced message doesn't arrive, which makes this a check of the count too.
            QTest::ignoreMessage(QtDebugMsg, "stateChanged signal received with unknown state.");
        }
        QCOMPARE(call->stateChanged(text), to);
    }

    void placingWithoutAccountThrowsAndKeepsDialling()
    {
        // The resolver is shared between tests, so it is removed explicitly to leave no source for
        // an account.
        AccountInUse::setResolver(nullptr);
        std::unique_ptr<Call> call(Call::buildDialingCall(callId, QStringLiteral("Bob")));
        call->appendText(dialled);
        sim.clearJournal();
        bool thrown = false;
        try {
            call->actionPerformed(CALL_ACTION_ACCEPT);
        } catch (const char *text) {
            // The exception is a plain C string. Wrapping both sides compares the characters,
            // where comparing the pointers would compare addresses.
            thrown = QLatin1String(text) == QLatin1String("No account registered!");
        }
        QVERIFY(thrown);
        // The failed attempt must leave no trace: state, history state and dialled number are as
        // before, and nothing was sent.
        QCOMPARE(call->getState(), CALL_STATE_DIALING);
        QCOMPARE(call->getHistoryState(), NONE);
        QCOMPARE(call->getCallNumber(), dialled);
        QCOMPARE(requestsSinceClear(sim), QStringList());
    }

    void placingWithoutAccountUsesTheAccountInUse()
    {
        AccountInUse::setResolver([] { return QStringLiteral("acc1"); });
        std::unique_ptr<Call> call(Call::buildDialingCall(callId, QStringLiteral("Bob")));
        call->appendText(dialled);
        sim.clearJournal();
        call->actionPerformed(CALL_ACTION_ACCEPT);
        // Reset before the first check, because a failing QCOMPARE returns from the test and would
        // leave the resolver in place for later ones.
        AccountInUse::setResolver(nullptr);
        QCOMPARE(requestsSinceClear(sim), QStringList{QStringLiteral("placeCall(acc1,c1,555)")});
        QCOMPARE(call->getAccountId(), QStringLiteral("acc1"));
        // Placing the call takes over the dialled number as the peer's number.
        QCOMPARE(call->getPeerPhoneNumber(), dialled);
        QCOMPARE(call->getHistoryState(), OUTGOING);
        QVERIFY(!call->getStartTimeStamp().isNull());
    }

    void conferencePseudoCallIsCurrentAndSendsNothing_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<call_state>("to");
        QTest::newRow("refuse") << int(CALL_ACTION_REFUSE) << CALL_STATE_CURRENT;
        QTest::newRow("hold") << int(CALL_ACTION_HOLD) << CALL_STATE_CURRENT;
        QTest::newRow("record") << int(CALL_ACTION_RECORD) << CALL_STATE_CURRENT;
        QTest::newRow("transfer") << int(CALL_ACTION_TRANSFER) << CALL_STATE_TRANSFER;
    }

    // A call built from a conference id keeps that id apart from the call id, which stays empty.
    // Its actions change at most the local state.
    void conferencePseudoCallIsCurrentAndSendsNothing()
    {
        QFETCH(int, action);
        QFETCH(call_state, to);
        Call conference(QStringLiteral("conf1"), QStringLiteral("acc1"));
        QVERIFY(conference.isConference());
        QCOMPARE(conference.getState(), CALL_STATE_CURRENT);
        QCOMPARE(conference.getHistoryState(), NONE);
        QCOMPARE(conference.getConfId(), QStringLiteral("conf1"));
        QCOMPARE(conference.getCallId(), QString());
        sim.clearJournal();
        QCOMPARE(conference.actionPerformed(call_action(action)), to);
        // Accepting in TRANSFER sends transfert for an ordinary call, so the transfer row takes
        // this second step to show that a conference stays silent there too.
        if (to == CALL_STATE_TRANSFER) {
            QCOMPARE(conference.actionPerformed(CALL_ACTION_ACCEPT), CALL_STATE_TRANSFER);
        }
        QCOMPARE(requestsSinceClear(sim), QStringList());
        // Holds for the record row as well: unlike for an ordinary call, the flag doesn't flip.
        QVERIFY(!conference.getRecording());
    }
};

// The moc output is included below because a class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(CallStateMachineTest)
#include "tst_callstatemachine.moc"
