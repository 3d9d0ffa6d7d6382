/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// The call record: how the daemon's details and history records become
// calls, the history codes and time stamps, typing into a call, and the
// codec, secure mark and address-book lookup a call row shows.

#include <QApplication>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include "addressbook.h"
#include "call.h"
#include "contact.h"
#include "dbus/metatypes.h"
#include "simfixture.h"

// Builds calls through the static builders of Call and checks the record they give: state, history
// state, names, numbers and time stamps. The simulator shared by the tests plays the daemon; the
// helpers make its state, with a call c1 or with TLS details on acc1, and a test loads that state
// before it builds the call that reads it. init() restores the plain state ahead of each test and
// data row. The builders hand over ownership, hence the unique_ptr around their results. The two
// enums are declared as metatypes so that test tables can hold them.
Q_DECLARE_METATYPE(call_state)
Q_DECLARE_METATYPE(history_state)

namespace {
// The state has exactly one call, always with the id c1 and the codec PCMU, so tests can ask for
// it by that id. The details are taken as given and nothing checks that they fit together.
QJsonObject stateWithCall(const QJsonObject &details, bool recording = false)
{
    QJsonObject state = SimFixture::oneAccountState();
    state.insert(QStringLiteral("calls"),
                 QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("c1")},
                                        {QStringLiteral("details"), details},
                                        {QStringLiteral("recording"), recording},
                                        {QStringLiteral("codec"), QStringLiteral("PCMU")}}});
    return state;
}

// All values are texts, the type included: for CURRENT and HOLD, "0" is a call received and "1" a
// call made.
QJsonObject bobCalling(const QString &daemonState, const QString &type)
{
    return QJsonObject{{QStringLiteral("PEER_NUMBER"), QStringLiteral("123")},
                       {QStringLiteral("ACCOUNTID"), QStringLiteral("acc1")},
                       {QStringLiteral("DISPLAY_NAME"), QStringLiteral("Bob")},
                       {QStringLiteral("CALL_STATE"), daemonState},
                       {QStringLiteral("CALL_TYPE"), type}};
}

/// oneAccountState with acc1's TLS details set as given (null: left out).
QJsonObject stateWithTls(const QString &enable, const QString &method)
{
    QJsonObject state = SimFixture::oneAccountState();
    // Qt's JSON values are copies, so a change to details does not reach the state by itself. The
    // copies are put back from the inside out: details into account, account into the array, the
    // array into the state.
    QJsonArray accounts = state.value(QStringLiteral("accounts")).toArray();
    QJsonObject account = accounts.at(0).toObject();
    QJsonObject details = account.value(QStringLiteral("details")).toObject();
    // Tests for null, not empty: a null text leaves the key as oneAccountState() has it, while an
    // empty one would be stored as an empty value.
    if (!enable.isNull()) {
        details.insert(QStringLiteral("TLS.enable"), enable);
    }
    if (!method.isNull()) {
        details.insert(QStringLiteral("TLS.method"), method);
    }
    account.insert(QStringLiteral("details"), details);
    accounts.replace(0, account);
    state.insert(QStringLiteral("accounts"), accounts);
    return state;
}
} // namespace

class CallTest : public QObject
{
    Q_OBJECT

private:
    SimFixture sim;

private Q_SLOTS:
    void initTestCase()
    {
        // Before the first exchange with the daemon, since call details travel as a map type that
        // D-Bus must know.
        registerMapTypes();
        // Must be set before the first AddressBook::self(), which settles the file of the
        // process-wide book.
        qputenv("VELKOR_ADDRESSBOOK_FILE", QByteArray(VELKOR_TEST_DATA_DIR "/addressbook.vcf"));
        QVERIFY(sim.start());
    }

    void init()
    {
        // Some tests end with faults still injected. They are cleared here and not at the end of
        // those tests, where a failed check would skip the clearing.
        sim.clearFaults();
        QVERIFY(sim.loadState(SimFixture::oneAccountState()));
    }

    void startAndHistoryStateFromDaemonDetails_data()
    {
        QTest::addColumn<QString>("daemonState");
        QTest::addColumn<QString>("type");
        QTest::addColumn<call_state>("start");
        QTest::addColumn<history_state>("history");
        QTest::newRow("current in") << "CURRENT"
                                    << "0" << CALL_STATE_CURRENT << INCOMING;
        QTest::newRow("current out") << "CURRENT"
                                     << "1" << CALL_STATE_CURRENT << OUTGOING;
        // An unknown type costs only the history state; the call itself is still current.
        QTest::newRow("current, odd type") << "CURRENT"
                                           << "2" << CALL_STATE_CURRENT << NONE;
        QTest::newRow("hold in") << "HOLD"
                                 << "0" << CALL_STATE_HOLD << INCOMING;
        QTest::newRow("hold out") << "HOLD"
                                  << "1" << CALL_STATE_HOLD << OUTGOING;
        // For BUSY the type makes no difference: both rows expect OUTGOING.
        QTest::newRow("busy in") << "BUSY"
                                 << "0" << CALL_STATE_BUSY << OUTGOING;
        QTest::newRow("busy out") << "BUSY"
                                  << "1" << CALL_STATE_BUSY << OUTGOING;
        // INACTIVE says nothing of the direction, so here the type also picks the start state: "0"
        // gives incoming, "1" ringing and anything else a failure.
        QTest::newRow("inactive in") << "INACTIVE"
                                     << "0" << CALL_STATE_INCOMING << INCOMING;
        QTest::newRow("inactive out") << "INACTIVE"
                                      << "1" << CALL_STATE_RINGING << MISSED;
        QTest::newRow("inactive, odd type") << "INACTIVE"
                                            << "2" << CALL_STATE_FAILURE << NONE;
        // INCOMING and RINGING give no history state through this mapping. The builders for such
        // calls set one themselves, as incomingAndRingingCallsReadTheDaemonsDetails() checks.
        QTest::newRow("incoming") << "INCOMING"
                                  << "0" << CALL_STATE_INCOMING << NONE;
        QTest::newRow("ringing") << "RINGING"
                                 << "1" << CALL_STATE_RINGING << NONE;
        // State names are compared with regard to case; an unknown or empty one ends in FAILURE
        // and NONE.
        QTest::newRow("lower case") << "current"
                                    << "0" << CALL_STATE_FAILURE << NONE;
        QTest::newRow("nothing") << ""
                                 << "" << CALL_STATE_FAILURE << NONE;
    }

    void startAndHistoryStateFromDaemonDetails()
    {
        QFETCH(QString, daemonState);
        QFETCH(QString, type);
        QFETCH(call_state, start);
        QFETCH(history_state, history);
        // First the two mappings alone, then the whole way through the daemon, so a failure tells
        // whether the table or the reading of the details is at fault.
        QCOMPARE(Call::getStartStateFromDaemonCallState(daemonState, type), start);
        QCOMPARE(Call::getHistoryStateFromDaemonCallState(daemonState, type), history);

        // The same through the daemon's call list at start-up.
        QVERIFY(sim.loadState(stateWithCall(bobCalling(daemonState, type), true)));
        std::unique_ptr<Call> call(Call::buildExistingCall(QStringLiteral("c1")));
        QCOMPARE(call->getState(), start);
        QCOMPARE(call->getHistoryState(), history);
        QCOMPARE(call->getPeerName(), QStringLiteral("Bob"));
        QCOMPARE(call->getPeerPhoneNumber(), QStringLiteral("123"));
        QCOMPARE(call->getAccountId(), QStringLiteral("acc1"));
        QVERIFY(call->getRecording());
        // A call found at start-up gets a start time in every row, even in those that end in
        // FAILURE.
        QVERIFY(!call->getStartTimeStamp().isNull());
    }

    void historyTypeCodes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<history_state>("state");
        QTest::addColumn<QString>("typeBack");
        // These codes differ from the daemon's CALL_TYPE: "0" is a missed call here but a received
        // one there, and "2" is a received call here but unknown there. The two mappings cannot
        // stand in for each other.
        QTest::newRow("0") << QStringLiteral("0") << MISSED << QStringLiteral("0");
        QTest::newRow("1") << QStringLiteral("1") << OUTGOING << QStringLiteral("1");
        QTest::newRow("2") << QStringLiteral("2") << INCOMING << QStringLiteral("2");
        // An unknown code cannot make the round trip: it becomes NONE, and NONE gives a null text
        // back.
        QTest::newRow("3") << QStringLiteral("3") << NONE << QString();
        QTest::newRow("empty") << QString() << NONE << QString();
    }

    void historyTypeCodes()
    {
        QFETCH(QString, type);
        QFETCH(history_state, state);
        QFETCH(QString, typeBack);
        QCOMPARE(Call::getHistoryStateFromType(type), state);
        const QString back = Call::getTypeFromHistoryState(state);
        QCOMPARE(back, typeBack);
        // QString treats null and empty as equal, so the comparison above would accept either;
        // this one insists on null.
        QCOMPARE(back.isNull(), typeBack.isNull());
    }

    void historyRecordBecomesAnEndedCall_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("peerName");
        QTest::newRow("named") << QStringLiteral("Bob") << QStringLiteral("Bob");
        // Only the exact text "empty" stands for a missing name. With a capital it is kept as a
        // name like any other.
        QTest::newRow("\"empty\"") << QStringLiteral("empty") << QString();
        QTest::newRow("\"Empty\"") << QStringLiteral("Empty") << QStringLiteral("Empty");
    }

    void historyRecordBecomesAnEndedCall()
    {
        QFETCH(QString, name);
        QFETCH(QString, peerName);
        // The stop time is above 2147483647, the largest signed 32-bit number, but fits an
        // unsigned one. Passed through a signed int, 4000000000 would come out as -294967296. The
        // type "2" is a history code and gives INCOMING.
        std::unique_ptr<Call> call(
            Call::buildHistoryCall(QStringLiteral("h1"), 1290000000, 4000000000u, QStringLiteral("acc1"), name, QStringLiteral("123"), QStringLiteral("2")));
        QCOMPARE(call->getPeerName(), peerName);
        QCOMPARE(call->getState(), CALL_STATE_OVER);
        QVERIFY(call->isHistory());
        QCOMPARE(call->getHistoryState(), INCOMING);
        QCOMPARE(call->getStartTimeStamp(), QStringLiteral("1290000000"));
        QCOMPARE(call->getStopTimeStamp(), QStringLiteral("4000000000"));
        QCOMPARE(call->getPeerPhoneNumber(), QStringLiteral("123"));
        QCOMPARE(call->getAccountId(), QStringLiteral("acc1"));
    }

    void dialledCallHasNoTimesYet()
    {
        // The arguments are the id, the peer's name and the account. There is no number among
        // them, so it stays empty until something is typed.
        std::unique_ptr<Call> call(Call::buildDialingCall(QStringLiteral("d1"), QStringLiteral("Bob"), QStringLiteral("acc1")));
        QCOMPARE(call->getState(), CALL_STATE_DIALING);
        QCOMPARE(call->getHistoryState(), NONE);
        QCOMPARE(call->getPeerPhoneNumber(), QString());
        QVERIFY(call->getStartTimeStamp().isNull());
        QVERIFY(call->getStopTimeStamp().isNull());
        QVERIFY(!call->isConference());
    }

    void incomingAndRingingCallsReadTheDaemonsDetails()
    {
        QVERIFY(sim.loadState(stateWithCall(bobCalling(QStringLiteral("INCOMING"), QStringLiteral("0")))));
        std::unique_ptr<Call> incoming(Call::buildIncomingCall(QStringLiteral("c1")));
        QCOMPARE(incoming->getState(), CALL_STATE_INCOMING);
        // The builder starts the call as MISSED, although the mapping from the details gives NONE
        // for INCOMING.
        QCOMPARE(incoming->getHistoryState(), MISSED);
        QCOMPARE(incoming->getPeerName(), QStringLiteral("Bob"));
        // Built from the same c1, whose details still say INCOMING and type "0": RINGING and
        // OUTGOING therefore come from the builder, and only the name, number and account from the
        // daemon.
        std::unique_ptr<Call> ringing(Call::buildRingingCall(QStringLiteral("c1")));
        QCOMPARE(ringing->getState(), CALL_STATE_RINGING);
        QCOMPARE(ringing->getHistoryState(), OUTGOING);
        QCOMPARE(ringing->getAccountId(), QStringLiteral("acc1"));
    }

    void unansweredDetailsGiveAFailedCall()
    {
        QVERIFY(sim.loadState(stateWithCall(bobCalling(QStringLiteral("CURRENT"), QStringLiteral("0")), true)));
        // Without an answer the state and type are empty texts, which is the "nothing" row of the
        // mapping table: FAILURE and NONE.
        sim.injectFault(QStringLiteral("getCallDetails"), QStringLiteral("error"));
        // The simulator has the call as being recorded, so the false below can only come from the
        // reply of the wrong type being turned down.
        sim.injectFault(QStringLiteral("getIsRecording"), QStringLiteral("wrongtype"));
        std::unique_ptr<Call> call(Call::buildExistingCall(QStringLiteral("c1")));
        QCOMPARE(call->getState(), CALL_STATE_FAILURE);
        QCOMPARE(call->getHistoryState(), NONE);
        QCOMPARE(call->getPeerPhoneNumber(), QString());
        QVERIFY(!call->getRecording());
    }

    void typingGoesToTheNumberOfTheState_data()
    {
        QTest::addColumn<bool>("transferring");
        QTest::newRow("dialling") << false;
        QTest::newRow("transferring") << true;
    }

    void typingGoesToTheNumberOfTheState()
    {
        QFETCH(bool, transferring);
        std::unique_ptr<Call> call;
        if (transferring) {
            QVERIFY(sim.loadState(stateWithCall(bobCalling(QStringLiteral("CURRENT"), QStringLiteral("0")))));
            call.reset(Call::buildExistingCall(QStringLiteral("c1")));
            // Moves the live call into its transfer state; from here on, typed text belongs to the
            // number to transfer to.
            call->actionPerformed(CALL_ACTION_TRANSFER);
        } else {
            call.reset(Call::buildDialingCall(QStringLiteral("d1"), QString()));
        }
        // Made after the call has reached its state, so that only the three edits are counted.
        QSignalSpy changed(call.get(), &Call::changed);
        call->appendText(QStringLiteral("12"));
        call->appendText(QStringLiteral("3"));
        // "12" and "3" make "123", and taking off the last character leaves "12". Three edits,
        // three signals.
        call->backspaceItemText();
        QCOMPARE(changed.count(), 3);
        QCOMPARE(transferring ? call->getTransferNumber() : call->getCallNumber(), QStringLiteral("12"));
        // The number that is not being edited must stay empty, or the text has gone to both.
        QCOMPARE(transferring ? call->getCallNumber() : call->getTransferNumber(), QString());
    }

    void backspaceOnNothingTypedEndsOnlyADialledCall()
    {
        std::unique_ptr<Call> dialled(Call::buildDialingCall(QStringLiteral("d1"), QString()));
        // Both signals write into one list because two separate spies could count them but not
        // tell which came first.
        QStringList order;
        connect(dialled.get(), &Call::changed, this, [&] { order << QStringLiteral("changed"); });
        connect(dialled.get(), &Call::isOver, this, [&] { order << QStringLiteral("isOver"); });
        dialled->backspaceItemText();
        QCOMPARE(dialled->getState(), CALL_STATE_OVER);
        QCOMPARE(order, QStringList({QStringLiteral("changed"), QStringLiteral("isOver")}));

        // A call being transferred is live in the daemon: it stays.
        for (const char *daemonState : {"CURRENT", "HOLD"}) {
            // Loaded afresh for each round, so that the second transfer starts from a held call
            // and not from what the first one left.
            QVERIFY(sim.loadState(stateWithCall(bobCalling(QLatin1String(daemonState), QStringLiteral("0")))));
            std::unique_ptr<Call> call(Call::buildExistingCall(QStringLiteral("c1")));
            // The transfer state is taken from the action itself, so the same check serves a
            // current and a held call.
            const call_state transferState = call->actionPerformed(CALL_ACTION_TRANSFER);
            // The spies come after the transfer, whose own signals would otherwise be counted.
            QSignalSpy changed(call.get(), &Call::changed);
            QSignalSpy over(call.get(), &Call::isOver);
            call->backspaceItemText();
            QCOMPARE(call->getState(), transferState);
            QCOMPARE(over.count(), 0);
            QCOMPARE(changed.count(), 0);
        }
    }

    void typingIntoACallInConversationDoesNothing()
    {
        QVERIFY(sim.loadState(stateWithCall(bobCalling(QStringLiteral("CURRENT"), QStringLiteral("0")))));
        std::unique_ptr<Call> call(Call::buildExistingCall(QStringLiteral("c1")));
        QSignalSpy changed(call.get(), &Call::changed);
        // The message is expected, and the test fails if it does not come. One line covers one
        // message, so it is repeated for the backspace; typing and backspace log the same text.
        QTest::ignoreMessage(QtDebugMsg, "Backspace on call not editable. Doing nothing.");
        call->appendText(QStringLiteral("5"));
        QTest::ignoreMessage(QtDebugMsg, "Backspace on call not editable. Doing nothing.");
        call->backspaceItemText();
        QCOMPARE(changed.count(), 0);
        QCOMPARE(call->getState(), CALL_STATE_CURRENT);
        QCOMPARE(call->getCallNumber(), QString());
    }

    void codecNameComesFromTheDaemon()
    {
        QVERIFY(sim.loadState(stateWithCall(bobCalling(QStringLiteral("CURRENT"), QStringLiteral("0")))));
        std::unique_ptr<Call> call(Call::buildExistingCall(QStringLiteral("c1")));
        QCOMPARE(call->getCurrentCodecName(), QStringLiteral("PCMU"));
        // The second query on the same call comes back empty, which shows that the codec is asked
        // for each time and not remembered from the first answer.
        sim.injectFault(QStringLiteral("getCurrentCodecName"), QStringLiteral("error"));
        QCOMPARE(call->getCurrentCodecName(), QString());
    }

    void secureMarkFollowsTheAccountsTls_data()
    {
        QTest::addColumn<QString>("enable");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("secure");
        QTest::newRow("TLS off, method 0") << "false"
                                           << "0"
                                           << "acc1" << false;
        // Either detail is enough: a method number other than 0 marks the call as secure even with
        // TLS.enable at "false".
        QTest::newRow("TLS off, method 1") << "false"
                                           << "1"
                                           << "acc1" << true;
        QTest::newRow("TLS on") << "true"
                                << "0"
                                << "acc1" << true;
        // A method that is not a number counts as 0, so it does not make the call secure.
        QTest::newRow("method not a number") << "false"
                                             << "TLSv1"
                                             << "acc1" << false;
        QTest::newRow("no TLS details") << QString() << QString() << "acc1" << false;
        // The account's TLS details would make it secure, but the call names an account the daemon
        // does not have. An unknown account, like none at all in the next row, means not secure.
        QTest::newRow("account gone") << "true"
                                      << "1"
                                      << "gone" << false;
        QTest::newRow("no account") << "true"
                                    << "1" << QString() << false;
    }

    void secureMarkFollowsTheAccountsTls()
    {
        QFETCH(QString, enable);
        QFETCH(QString, method);
        QFETCH(QString, account);
        QFETCH(bool, secure);
        QVERIFY(sim.loadState(stateWithTls(enable, method)));
        // A dialled call serves here because it takes the account as an argument; no call has to
        // exist in the simulator.
        std::unique_ptr<Call> call(Call::buildDialingCall(QStringLiteral("d1"), QString(), account));
        QCOMPARE(call->isSecure(), secure);
    }

    void secureTestLeavesNoAccountRowsBehind()
    {
        QVERIFY(sim.loadState(stateWithTls(QStringLiteral("true"), QStringLiteral("1"))));
        std::unique_ptr<Call> call(Call::buildDialingCall(QStringLiteral("d1"), QString(), QStringLiteral("acc1")));
        // One query before the widgets are counted, so that anything created only the first time
        // is already part of the count.
        QVERIFY(call->isSecure());
        // Objects released with deleteLater() go only when such events are delivered, and a test
        // function does not return to the event loop by itself. Delivering them here keeps
        // leftovers out of the starting count.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const int widgets = QApplication::allWidgets().size();
        // Repeated so that a leak adds up: one widget left per query would make the second count
        // 20 higher.
        for (int i = 0; i < 20; ++i) {
            call->isSecure();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(QApplication::allWidgets().size(), widgets);
    }

    void addressBookLookupComparesHomeNumberTexts_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("home number") << QStringLiteral("5551234") << QStringLiteral("John Doe");
        QTest::newRow("second entry") << QStringLiteral("777") << QStringLiteral("Jane Roe");
        // This number is in the book, but as a work number; the lookup goes by home numbers and
        // finds nobody.
        QTest::newRow("work number") << QStringLiteral("5559999") << QString();
        QTest::newRow("unknown") << QStringLiteral("000") << QString();
    }

    void addressBookLookupComparesHomeNumberTexts()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        AddressBook *book = AddressBook::self();
        // The book is shared by the whole process, so it is loading only in the first data row.
        // Later rows must skip the wait, because no further signal would come and it would time
        // out.
        if (!book->loadingHasFinished()) {
            QSignalSpy loaded(book, &AddressBook::addressBookChanged);
            QVERIFY(loaded.wait());
        }
        std::unique_ptr<Call> call(Call::buildDialingCall(QStringLiteral("d1"), QString()));
        // The contact is the caller's to delete, and null when no entry has the number.
        std::unique_ptr<Contact> contact(call->findContactForNumberInKAddressBook(number));
        // The first name holds the entry's whole name, "John Doe" and not "John". No contact
        // counts as an empty name, so one comparison covers both outcomes.
        QCOMPARE(contact ? contact->getFirstName() : QString(), name);
        if (contact) {
            QCOMPARE(contact->getPhoneNumber(), number);
            QCOMPARE(contact->getType(), KContacts::PhoneNumber::Home);
        }
    }
};

QTEST_MAIN(CallTest)
#include "tst_call.moc"
