/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "call.h"

#include <QDebug>

#include <KContacts/PhoneNumber>

#include "account.h"
#include "accountinuse.h"
#include "accountlist.h"
#include "addressbook.h"
#include "callmanager_interface_singleton.h"
#include "configurationmanager_interface_singleton.h"
#include "contact.h"
#include "typedefs.h"

// Rows: the call's state before the input. Columns: call_action.
const call_state Call::actionPerformedStateMap[11][5] = {
    /* INCOMING    */ {CALL_STATE_INCOMING, CALL_STATE_INCOMING, CALL_STATE_ERROR, CALL_STATE_INCOMING, CALL_STATE_INCOMING},
    /* RINGING     */ {CALL_STATE_ERROR, CALL_STATE_RINGING, CALL_STATE_ERROR, CALL_STATE_ERROR, CALL_STATE_RINGING},
    /* CURRENT     */ {CALL_STATE_ERROR, CALL_STATE_CURRENT, CALL_STATE_TRANSFER, CALL_STATE_CURRENT, CALL_STATE_CURRENT},
    /* DIALING     */ {CALL_STATE_DIALING, CALL_STATE_OVER, CALL_STATE_ERROR, CALL_STATE_ERROR, CALL_STATE_ERROR},
    /* HOLD        */ {CALL_STATE_ERROR, CALL_STATE_HOLD, CALL_STATE_TRANSF_HOLD, CALL_STATE_HOLD, CALL_STATE_HOLD},
    /* FAILURE     */ {CALL_STATE_ERROR, CALL_STATE_FAILURE, CALL_STATE_ERROR, CALL_STATE_ERROR, CALL_STATE_ERROR},
    /* BUSY        */ {CALL_STATE_ERROR, CALL_STATE_BUSY, CALL_STATE_ERROR, CALL_STATE_ERROR, CALL_STATE_ERROR},
    /* TRANSFER    */ {CALL_STATE_TRANSFER, CALL_STATE_TRANSFER, CALL_STATE_CURRENT, CALL_STATE_TRANSFER, CALL_STATE_TRANSFER},
    /* TRANSF_HOLD */ {CALL_STATE_TRANSF_HOLD, CALL_STATE_TRANSF_HOLD, CALL_STATE_HOLD, CALL_STATE_TRANSF_HOLD, CALL_STATE_TRANSF_HOLD},
    /* OVER        */ {CALL_STATE_ERROR, CALL_STATE_ERROR, CALL_STATE_ERROR, CALL_STATE_ERROR, CALL_STATE_ERROR},
    /* ERROR       */ {CALL_STATE_ERROR, CALL_STATE_ERROR, CALL_STATE_ERROR, CALL_STATE_ERROR, CALL_STATE_ERROR},
};

// Rows and columns are those of actionPerformedStateMap, and both tables are read with the same
// indexes, so a state or action added to one needs the same place in the other. Many entries only
// send a request: hold() in the CURRENT row is paired with CALL_STATE_CURRENT, and the call moves
// to CALL_STATE_HOLD when the daemon reports it through stateChanged().
const Call::function Call::actionPerformedFunctionMap[11][5] = {
    /* INCOMING    */ {&Call::accept, &Call::refuse, &Call::acceptTransf, &Call::acceptHold, &Call::setRecord},
    /* RINGING     */ {&Call::nothing, &Call::hangUp, &Call::nothing, &Call::nothing, &Call::setRecord},
    /* CURRENT     */ {&Call::nothing, &Call::hangUp, &Call::nothing, &Call::hold, &Call::setRecord},
    /* DIALING     */ {&Call::call, &Call::cancel, &Call::nothing, &Call::nothing, &Call::nothing},
    /* HOLD        */ {&Call::nothing, &Call::hangUp, &Call::nothing, &Call::unhold, &Call::setRecord},
    /* FAILURE     */ {&Call::nothing, &Call::hangUp, &Call::nothing, &Call::nothing, &Call::nothing},
    /* BUSY        */ {&Call::nothing, &Call::hangUp, &Call::nothing, &Call::nothing, &Call::nothing},
    /* TRANSFER    */ {&Call::transfer, &Call::hangUp, &Call::nothing, &Call::hold, &Call::setRecord},
    /* TRANSF_HOLD */ {&Call::transfer, &Call::hangUp, &Call::nothing, &Call::unhold, &Call::setRecord},
    /* OVER        */ {&Call::nothing, &Call::nothing, &Call::nothing, &Call::nothing, &Call::nothing},
    /* ERROR       */ {&Call::nothing, &Call::nothing, &Call::nothing, &Call::nothing, &Call::nothing},
};

// Rows: the call's state before the event. Columns: daemon_call_state.
const call_state Call::stateChangedStateMap[11][6] = {
    /* INCOMING    */ {CALL_STATE_INCOMING, CALL_STATE_CURRENT, CALL_STATE_BUSY, CALL_STATE_HOLD, CALL_STATE_OVER, CALL_STATE_FAILURE},
    /* RINGING     */ {CALL_STATE_RINGING, CALL_STATE_CURRENT, CALL_STATE_BUSY, CALL_STATE_HOLD, CALL_STATE_OVER, CALL_STATE_FAILURE},
    /* CURRENT     */ {CALL_STATE_CURRENT, CALL_STATE_CURRENT, CALL_STATE_BUSY, CALL_STATE_HOLD, CALL_STATE_OVER, CALL_STATE_FAILURE},
    /* DIALING     */ {CALL_STATE_RINGING, CALL_STATE_CURRENT, CALL_STATE_BUSY, CALL_STATE_HOLD, CALL_STATE_OVER, CALL_STATE_FAILURE},
    /* HOLD        */ {CALL_STATE_HOLD, CALL_STATE_CURRENT, CALL_STATE_BUSY, CALL_STATE_HOLD, CALL_STATE_OVER, CALL_STATE_FAILURE},
    /* FAILURE     */ {CALL_STATE_FAILURE, CALL_STATE_FAILURE, CALL_STATE_BUSY, CALL_STATE_FAILURE, CALL_STATE_OVER, CALL_STATE_FAILURE},
    /* BUSY        */ {CALL_STATE_BUSY, CALL_STATE_CURRENT, CALL_STATE_BUSY, CALL_STATE_BUSY, CALL_STATE_OVER, CALL_STATE_FAILURE},
    /* TRANSFER    */ {CALL_STATE_TRANSFER, CALL_STATE_TRANSFER, CALL_STATE_BUSY, CALL_STATE_TRANSF_HOLD, CALL_STATE_OVER, CALL_STATE_FAILURE},
    /* TRANSF_HOLD */ {CALL_STATE_TRANSF_HOLD, CALL_STATE_TRANSFER, CALL_STATE_BUSY, CALL_STATE_TRANSF_HOLD, CALL_STATE_OVER, CALL_STATE_FAILURE},
    /* OVER        */ {CALL_STATE_OVER, CALL_STATE_OVER, CALL_STATE_OVER, CALL_STATE_OVER, CALL_STATE_OVER, CALL_STATE_OVER},
    /* ERROR       */ {CALL_STATE_ERROR, CALL_STATE_ERROR, CALL_STATE_ERROR, CALL_STATE_ERROR, CALL_STATE_ERROR, CALL_STATE_ERROR},
};

// Read with the same indexes as stateChangedStateMap. An outgoing call shows how the times are
// set: call() stamps startTime when dialling, the ringing event runs nothing(), and the current
// event that follows runs start(), which stamps startTime again so that it marks the answer. On a
// hang-up, a call still INCOMING or RINGING runs startStop(), and the other states run stop().
const Call::function Call::stateChangedFunctionMap[11][6] = {
    /* INCOMING    */ {&Call::nothing, &Call::start, &Call::startWeird, &Call::startWeird, &Call::startStop, &Call::start},
    /* RINGING     */ {&Call::nothing, &Call::start, &Call::start, &Call::start, &Call::startStop, &Call::start},
    /* CURRENT     */ {&Call::nothing, &Call::nothing, &Call::warning, &Call::nothing, &Call::stop, &Call::nothing},
    /* DIALING     */ {&Call::nothing, &Call::warning, &Call::warning, &Call::warning, &Call::stop, &Call::warning},
    /* HOLD        */ {&Call::nothing, &Call::nothing, &Call::warning, &Call::nothing, &Call::stop, &Call::nothing},
    /* FAILURE     */ {&Call::nothing, &Call::warning, &Call::warning, &Call::warning, &Call::stop, &Call::nothing},
    /* BUSY        */ {&Call::nothing, &Call::nothing, &Call::nothing, &Call::warning, &Call::stop, &Call::nothing},
    /* TRANSFER    */ {&Call::nothing, &Call::nothing, &Call::warning, &Call::nothing, &Call::stop, &Call::nothing},
    /* TRANSF_HOLD */ {&Call::nothing, &Call::nothing, &Call::warning, &Call::nothing, &Call::stop, &Call::nothing},
    /* OVER        */ {&Call::nothing, &Call::warning, &Call::warning, &Call::warning, &Call::stop, &Call::warning},
    /* ERROR       */ {&Call::nothing, &Call::nothing, &Call::nothing, &Call::nothing, &Call::stop, &Call::nothing},
};

namespace {
/// The call manager for a request about @p callId, or null when the call has
/// no id (a conference pseudo-call): the daemon has nothing to act on then.
CallManagerInterface *callManagerFor(const QString &callId)
{
    if (callId.isEmpty()) {
        qDebug() << "Call without call id: no request sent to the daemon.";
        return nullptr;
    }
    return &CallManagerInterfaceSingleton::getInstance();
}
} // namespace

Call::Call(call_state startState, const QString &callId, const QString &peerName, const QString &peerNumber, const QString &account)
    : callId(callId), peerPhoneNumber(peerNumber), peerName(peerName)
{
    // Signals emitted in a constructor reach nobody, since nothing can be connected to the object
    // yet. A history call built in CALL_STATE_OVER therefore ends no call in the eyes of a
    // listener.
    changeCurrentState(startState);
    // The parameter hides the member of the same name, so this-> is required.
    this->account = account;
    recording = false;
    Q_EMIT changed();
}

// The call id stays empty, so callManagerFor() returns null and the transition functions send
// nothing for a conference. The state is set directly, without changeCurrentState() and its
// signals.
Call::Call(const QString &confId, const QString &account)
    : account(account), confId(confId), historyState(NONE), conference(true), currentState(CALL_STATE_CURRENT)
{
}

Call::~Call() = default;

Call *Call::buildIncomingCall(const QString &callId)
{
    CallManagerInterface &callManager = CallManagerInterfaceSingleton::getInstance();
    const MapStringString details = callManager.getCallDetails(callId).value();
    qDebug() << "details = " << details;
    Call *call = new Call(CALL_STATE_INCOMING,
                          callId,
                          details.value(QStringLiteral("DISPLAY_NAME")),
                          details.value(QStringLiteral("PEER_NUMBER")),
                          details.value(QStringLiteral("ACCOUNTID")));
    // Missed until proved otherwise: accept() and acceptHold() change this to INCOMING, so a
    // caller who gives up leaves a missed call behind without further work.
    call->historyState = MISSED;
    return call;
}

Call *Call::buildRingingCall(const QString &callId)
{
    CallManagerInterface &callManager = CallManagerInterfaceSingleton::getInstance();
    const MapStringString details = callManager.getCallDetails(callId).value();
    Call *call = new Call(CALL_STATE_RINGING,
                          callId,
                          details.value(QStringLiteral("DISPLAY_NAME")),
                          details.value(QStringLiteral("PEER_NUMBER")),
                          details.value(QStringLiteral("ACCOUNTID")));
    call->historyState = OUTGOING;
    return call;
}

// Asks the daemon nothing, as the call has not been placed yet. The peer number stays empty until
// call() copies the typed callNumber into it, and the history state stays NONE until then.
Call *Call::buildDialingCall(const QString &callId, const QString &peerName, const QString &account)
{
    Call *call = new Call(CALL_STATE_DIALING, callId, peerName, QString(), account);
    call->historyState = NONE;
    return call;
}

Call *Call::buildExistingCall(const QString &callId)
{
    CallManagerInterface &callManager = CallManagerInterfaceSingleton::getInstance();
    const MapStringString details = callManager.getCallDetails(callId).value();
    qDebug() << "Constructing existing call with details : " << details;
    const QString daemonState = details.value(QStringLiteral("CALL_STATE"));
    const QString daemonType = details.value(QStringLiteral("CALL_TYPE"));
    Call *call = new Call(getStartStateFromDaemonCallState(daemonState, daemonType),
                          callId,
                          details.value(QStringLiteral("DISPLAY_NAME")),
                          details.value(QStringLiteral("PEER_NUMBER")),
                          details.value(QStringLiteral("ACCOUNTID")));
    call->historyState = getHistoryStateFromDaemonCallState(daemonState, daemonType);
    // None of the details read here gives the time the call began, so its start is counted from
    // the moment it was picked up by this program.
    call->startTime = QDateTime::currentDateTime();
    // setRecord() only flips the flag, so it has to start out equal to the daemon's own recording
    // state.
    call->recording = callManager.getIsRecording(callId).value();
    return call;
}

Call *Call::buildHistoryCall(const QString &callId,
                             uint startTimeStamp,
                             uint stopTimeStamp,
                             const QString &account,
                             const QString &name,
                             const QString &number,
                             const QString &type)
{
    // The history stores the word "empty" for a call without a peer name; it must not be shown as
    // a name.
    const QString peerName = name == QLatin1String("empty") ? QString() : name;
    Call *call = new Call(CALL_STATE_OVER, callId, peerName, number, account);
    call->startTime = QDateTime::fromSecsSinceEpoch(startTimeStamp);
    call->stopTime = QDateTime::fromSecsSinceEpoch(stopTimeStamp);
    call->historyState = getHistoryStateFromType(type);
    return call;
}

// Maps the state named in the daemon's call details, a different vocabulary from the event names
// read by toDaemonCallState(). INACTIVE alone does not tell the direction, so the call type
// decides: type "0" gives INCOMING and "1" gives RINGING. INACTIVE with another type, and an
// unknown state, end up as FAILURE.
call_state Call::getStartStateFromDaemonCallState(const QString &daemonCallState, const QString &daemonCallType)
{
    if (daemonCallState == QLatin1String("CURRENT")) {
        return CALL_STATE_CURRENT;
    }
    if (daemonCallState == QLatin1String("HOLD")) {
        return CALL_STATE_HOLD;
    }
    if (daemonCallState == QLatin1String("BUSY")) {
        return CALL_STATE_BUSY;
    }
    if (daemonCallState == QLatin1String("INACTIVE") && daemonCallType == QLatin1String("0")) {
        return CALL_STATE_INCOMING;
    }
    if (daemonCallState == QLatin1String("INACTIVE") && daemonCallType == QLatin1String("1")) {
        return CALL_STATE_RINGING;
    }
    if (daemonCallState == QLatin1String("INCOMING")) {
        return CALL_STATE_INCOMING;
    }
    if (daemonCallState == QLatin1String("RINGING")) {
        return CALL_STATE_RINGING;
    }
    return CALL_STATE_FAILURE;
}

history_state Call::getHistoryStateFromDaemonCallState(const QString &daemonCallState, const QString &daemonCallType)
{
    // A held call counts as talking, so CURRENT and HOLD give the same result: type "0" is
    // INCOMING and "1" is OUTGOING.
    const bool talking = daemonCallState == QLatin1String("CURRENT") || daemonCallState == QLatin1String("HOLD");
    if (talking && daemonCallType == QLatin1String("0")) {
        return INCOMING;
    }
    if (talking && daemonCallType == QLatin1String("1")) {
        return OUTGOING;
    }
    if (daemonCallState == QLatin1String("BUSY")) {
        return OUTGOING;
    }
    if (daemonCallState == QLatin1String("INACTIVE") && daemonCallType == QLatin1String("0")) {
        return INCOMING;
    }
    if (daemonCallState == QLatin1String("INACTIVE") && daemonCallType == QLatin1String("1")) {
        return MISSED;
    }
    return NONE;
}

// These digits are the codes of the stored history, not the daemon's call types: "0" means MISSED
// here, while a talking call of daemon type "0" is INCOMING. The two sets must not be mixed.
history_state Call::getHistoryStateFromType(const QString &type)
{
    if (type == QLatin1String("0")) {
        return MISSED;
    }
    if (type == QLatin1String("1")) {
        return OUTGOING;
    }
    if (type == QLatin1String("2")) {
        return INCOMING;
    }
    return NONE;
}

// Inverse of getHistoryStateFromType(), and the two must change together. NONE becomes an empty
// string, which that function reads back as NONE.
QString Call::getTypeFromHistoryState(history_state historyState)
{
    switch (historyState) {
    case MISSED:
        return QStringLiteral("0");
    case OUTGOING:
        return QStringLiteral("1");
    case INCOMING:
        return QStringLiteral("2");
    // Listed instead of a default label, so that a compiler can warn when a new history state is
    // not handled.
    case NONE:
        break;
    }
    return QString();
}

daemon_call_state Call::toDaemonCallState(const QString &stateName)
{
    if (stateName == QLatin1String("HUNGUP")) {
        return DAEMON_CALL_STATE_HUNG_UP;
    }
    if (stateName == QLatin1String("RINGING")) {
        return DAEMON_CALL_STATE_RINGING;
    }
    // Resuming a held call is reported under names of its own. They fold into the current event,
    // which takes a call from HOLD back to CURRENT and from TRANSF_HOLD back to TRANSFER.
    if (stateName == QLatin1String("CURRENT") || stateName == QLatin1String("UNHOLD_CURRENT") || stateName == QLatin1String("UNHOLD_RECORD")) {
        return DAEMON_CALL_STATE_CURRENT;
    }
    if (stateName == QLatin1String("HOLD")) {
        return DAEMON_CALL_STATE_HOLD;
    }
    if (stateName == QLatin1String("BUSY")) {
        return DAEMON_CALL_STATE_BUSY;
    }
    if (stateName == QLatin1String("FAILURE")) {
        return DAEMON_CALL_STATE_FAILURE;
    }
    qDebug() << "stateChanged signal received with unknown state.";
    // An unknown name is treated as a failure, so a RINGING call that receives one moves to
    // CALL_STATE_FAILURE. A new daemon state has to be added above before it can mean anything
    // else.
    return DAEMON_CALL_STATE_FAILURE;
}

// Handles an input from the user. The old state selects both the new state and the function to
// run, so it is saved before the change; looking up the function by the new state would pick
// another row. For example, refusing a DIALING call moves it to OVER and runs cancel(), whereas
// the OVER row would run nothing().
call_state Call::actionPerformed(call_action action)
{
    const call_state previousState = currentState;
    // The state changes and its signals go out before the transition function runs. A slot
    // connected directly to isOver() must therefore not delete the call on the spot, as the next
    // line still uses it. An exception from the function leaves the new state in place.
    changeCurrentState(actionPerformedStateMap[previousState][action]);
    (this->*actionPerformedFunctionMap[previousState][action])();
    qDebug() << "Calling action " << action << " on call with state " << previousState << ". Become " << currentState;
    return currentState;
}

// Handles an event from the daemon in the same way as actionPerformed(), with the state saved
// first and the function run last. A call on HOLD that receives "HUNGUP" becomes OVER, emits
// changed() and isOver(), and then has stopTime set by stop(). Listeners to those signals
// therefore see the call before its stamps are up to date.
call_state Call::stateChanged(const QString &newStateName)
{
    const call_state previousState = currentState;
    const daemon_call_state event = toDaemonCallState(newStateName);
    changeCurrentState(stateChangedStateMap[previousState][event]);
    (this->*stateChangedFunctionMap[previousState][event])();
    qDebug() << "Calling stateChanged " << newStateName << " -> " << toDaemonCallState(newStateName) << " on call with state " << previousState << ". Become "
             << currentState;
    return currentState;
}

// Emits changed() even when the new state equals the old one, as when an accepted call waits in
// INCOMING for the daemon. isOver() likewise follows each change to OVER, including a repeated
// one, so its listeners have to cope with hearing it again.
void Call::changeCurrentState(call_state newState)
{
    qDebug() << "Call state changed to: " << newState;
    currentState = newState;
    Q_EMIT changed();
    if (currentState == CALL_STATE_OVER) {
        Q_EMIT isOver(this);
    }
}

call_state Call::getState() const
{
    return currentState;
}

call_state Call::getCurrentState() const
{
    return currentState;
}

history_state Call::getHistoryState() const
{
    return historyState;
}

bool Call::isHistory() const
{
    return currentState == CALL_STATE_OVER;
}

QString Call::getCallId() const
{
    return callId;
}

QString Call::getPeerPhoneNumber() const
{
    return peerPhoneNumber;
}

QString Call::getPeerName() const
{
    return peerName;
}

QString Call::getAccountId() const
{
    return account;
}

QString Call::getConfId() const
{
    return confId;
}

QString Call::getTransferNumber() const
{
    return transferNumber;
}

QString Call::getCallNumber() const
{
    return callNumber;
}

bool Call::getRecording() const
{
    return recording;
}

bool Call::isConference() const
{
    return conference;
}

// A time that was never set gives an empty string rather than "0", which would read as a real
// moment in 1970. The seconds are cast to the same unsigned type that buildHistoryCall() takes, so
// a stored stamp of 1000 comes back as "1000".
static QString timeStamp(const QDateTime &time)
{
    return time.isValid() ? QString::number(uint(time.toSecsSinceEpoch())) : QString();
}

QString Call::getStartTimeStamp() const
{
    return timeStamp(startTime);
}

QString Call::getStopTimeStamp() const
{
    return timeStamp(stopTime);
}

void Call::setConference(bool value)
{
    conference = value;
}

void Call::setConfId(const QString &value)
{
    confId = value;
}

void Call::setCallNumber(const QString &number)
{
    callNumber = number;
}

void Call::setTransferNumber(const QString &number)
{
    transferNumber = number;
}

// Chooses the text that typing goes to in the current state: the number to dial, or the number to
// transfer to. The pointer refers to a member, so it is valid only as long as the call, and it
// should be fetched again after a change of state. Null means the call takes no typing.
QString *Call::editedText()
{
    switch (currentState) {
    case CALL_STATE_DIALING:
        return &callNumber;
    case CALL_STATE_TRANSFER:
    case CALL_STATE_TRANSF_HOLD:
        return &transferNumber;
    default:
        return nullptr;
    }
}

void Call::appendText(const QString &str)
{
    QString *text = editedText();
    if (!text) {
        qDebug() << "Backspace on call not editable. Doing nothing.";
        return;
    }
    // The text is added unfiltered and may hold several characters. Nothing is sent here; the
    // number leaves with call() or transfer() when the user accepts.
    text->append(str);
    Q_EMIT changed();
}

void Call::backspaceItemText()
{
    QString *text = editedText();
    if (!text) {
        qDebug() << "Backspace on call not editable. Doing nothing.";
        return;
    }
    // With "12" typed in a DIALING call, two backspaces empty the number and a third ends the
    // call. That ending bypasses the transition tables, so no request is sent and no stop time is
    // set.
    if (!text->isEmpty()) {
        text->chop(1);
        Q_EMIT changed();
    } else if (currentState == CALL_STATE_DIALING) {
        // Nothing typed and nothing sent yet: the dialling call just ends.
        changeCurrentState(CALL_STATE_OVER);
    }
    // An empty transfer number stays as it is: ending the call here would
    // hide a call that the daemon still holds.
}

QString Call::getCurrentCodecName()
{
    CallManagerInterface &callManager = CallManagerInterfaceSingleton::getInstance();
    return callManager.getCurrentCodecName(callId).value();
}

bool Call::isSecure()
{
    // The list is built for this one question and lives on the stack, so callAccount must not be
    // kept beyond this method.
    AccountList list(true);
    Account *callAccount = list.getAccountById(account);
    if (!callAccount) {
        // The daemon no longer lists the account (or the call has none).
        return false;
    }
    if (callAccount->getAccountDetail(QStringLiteral("TLS.enable")) == QLatin1String("true")) {
        return true;
    }
    // toInt() gives 0 for an empty or non-numeric text, so a missing method counts as not secure,
    // while "1" counts as secure.
    return callAccount->getAccountDetail(QStringLiteral("TLS.method")).toInt() != 0;
}

// Returns a new Contact without a parent for the first match in the file's order, or null, so the
// caller has to take charge of the object. The book loads on a queued call: if this is the first
// use of AddressBook::self(), the book is still empty and the result is null even for a known
// number.
Contact *Call::findContactForNumberInKAddressBook(const QString &number)
{
    ConfigurationManagerInterface &configurationManager = ConfigurationManagerInterfaceSingleton::getInstance();
    const MapStringInt settings = configurationManager.getAddressbookSettings().value();
    const bool displayPhoto = settings.value(QStringLiteral("ADDRESSBOOK_DISPLAY_CONTACT_PHOTO"), 0) != 0;

    // The library's phone-number equality also compares a random id, so the
    // number texts are compared, for a number of the Home type.
    const AddressBook *book = AddressBook::self();
    for (const KContacts::Addressee &entry : *book) {
        const KContacts::PhoneNumber::List numbers = entry.phoneNumbers();
        for (const KContacts::PhoneNumber &phone : numbers) {
            // The texts must be identical, so "555-0100" does not match "5550100". The type is a
            // set of flags compared as a whole, so a Home number that also carries the preferred
            // flag does not match.
            if (phone.number() == number && phone.type() == KContacts::PhoneNumber::Home) {
                return new Contact(entry, phone, displayPhoto);
            }
        }
    }
    return nullptr;
}

// Transition functions. Each one that talks to the daemon takes the proxy
// first, so a lost bus throws before anything is logged or stamped.

void Call::nothing()
{
}

// The call stays INCOMING until the daemon reports it as current; start() then replaces the start
// time stamped here.
void Call::accept()
{
    CallManagerInterface *callManager = callManagerFor(callId);
    qDebug() << "Accepting call. callId : " << callId;
    if (callManager) {
        callManager->accept(callId);
    }
    startTime = QDateTime::currentDateTime();
    historyState = INCOMING;
}

void Call::refuse()
{
    CallManagerInterface *callManager = callManagerFor(callId);
    qDebug() << "Refusing call. callId : " << callId;
    if (callManager) {
        callManager->refuse(callId);
    }
    startTime = QDateTime::currentDateTime();
    // Sets no stop time: a hang-up event for a call still INCOMING runs startStop(), which stamps
    // both ends.
    historyState = MISSED;
}

void Call::acceptTransf()
{
    CallManagerInterface *callManager = callManagerFor(callId);
    qDebug() << "Accepting call and transfering it to number : " << transferNumber << ". callId : " << callId;
    if (callManager) {
        // The call has to be answered before it can be passed on. The number must come from
        // setTransferNumber(), because editedText() offers no text to type into while the call is
        // INCOMING.
        callManager->accept(callId);
        callManager->transfert(callId, transferNumber);
    }
}

// Leaves startTime to the daemon's next event: start() stamps it if the call is reported as
// current, startWeird() if it is reported as held straight away.
void Call::acceptHold()
{
    CallManagerInterface *callManager = callManagerFor(callId);
    qDebug() << "Accepting call and holding it. callId : " << callId;
    if (callManager) {
        callManager->accept(callId);
        callManager->hold(callId);
    }
    historyState = INCOMING;
}

void Call::hangUp()
{
    CallManagerInterface *callManager = callManagerFor(callId);
    // A provisional end: the state is unchanged by this action, and stop() stamps the time again
    // when the daemon confirms the hang-up.
    stopTime = QDateTime::currentDateTime();
    qDebug() << "Hanging up call. callId : " << callId;
    if (callManager) {
        callManager->hangUp(callId);
    }
}

// Runs for a DIALING call that is refused, after the state is already OVER and isOver() has gone
// out. No time is stamped, so a call cancelled before call() ran has empty time stamps and keeps
// the history state NONE.
void Call::cancel()
{
    CallManagerInterface *callManager = callManagerFor(callId);
    qDebug() << "Canceling call. callId : " << callId;
    if (callManager) {
        callManager->hangUp(callId);
    }
}

// Only asks; the daemon's hold event makes the change, from CURRENT to HOLD or from TRANSFER to
// TRANSF_HOLD.
void Call::hold()
{
    CallManagerInterface *callManager = callManagerFor(callId);
    qDebug() << "Holding call. callId : " << callId;
    if (callManager) {
        callManager->hold(callId);
    }
}

// The counterpart of hold(): the call remains held here until the daemon reports it as current
// again.
void Call::unhold()
{
    CallManagerInterface *callManager = callManagerFor(callId);
    qDebug() << "Unholding call. callId : " << callId;
    if (callManager) {
        callManager->unhold(callId);
    }
}

void Call::transfer()
{
    CallManagerInterface *callManager = callManagerFor(callId);
    qDebug() << "Transfering call to number : " << transferNumber << ". callId : " << callId;
    if (callManager) {
        callManager->transfert(callId, transferNumber);
    }
    // As in hangUp(), the call is not over yet. It stays in its transfer state until the daemon's
    // hang-up event, when stop() replaces this time.
    stopTime = QDateTime::currentDateTime();
}

void Call::setRecord()
{
    CallManagerInterface *callManager = callManagerFor(callId);
    qDebug() << "Setting record " << (recording ? "false" : "true") << " for call. callId : " << callId;
    if (callManager) {
        callManager->setRecording(callId);
        // The daemon toggles; the flag follows only a request it received.
        recording = !recording;
    }
}

// Places the call once the number is typed. The DIALING row keeps the state as it is, so the call
// stays editable until the daemon's first event moves it on, normally to RINGING.
void Call::call()
{
    qDebug() << "account = " << account;
    if (account.isEmpty()) {
        qDebug() << "account is not set, taking the first registered.";
        // Stored in the member rather than in a local variable, so getAccountId() afterwards names
        // the account the call was really placed with.
        account = AccountInUse::id();
    }
    if (account.isEmpty()) {
        qDebug() << "Trying to call " << callNumber << " with no account registered . callId : " << callId;
        historyState = NONE;
        // Thrown as a const char *, which a handler for std::exception does not catch, so callers
        // of actionPerformed() need one for this type. The call is still DIALING and its number is
        // kept, so it can be tried again once an account is available.
        throw "No account registered!";
    }
    CallManagerInterface *callManager = callManagerFor(callId);
    qDebug() << "Calling " << callNumber << " with account " << account << ". callId : " << callId;
    if (callManager) {
        callManager->placeCall(account, callId, callNumber);
    }
    // From here on the typed number is the peer's number, which buildDialingCall() left empty.
    peerPhoneNumber = callNumber;
    startTime = QDateTime::currentDateTime();
    historyState = OUTGOING;
}

// Runs only for calls leaving INCOMING or RINGING, and overwrites the time stamped when the call
// was dialled or accepted.
void Call::start()
{
    qDebug() << "Starting call. callId : " << callId;
    startTime = QDateTime::currentDateTime();
}

void Call::stop()
{
    qDebug() << "Stoping call. callId : " << callId;
    stopTime = QDateTime::currentDateTime();
}

// For a call hung up before anyone talked: both times are taken now, which gives it a length of
// practically zero.
void Call::startStop()
{
    qDebug() << "Starting and stoping call. callId : " << callId;
    startTime = QDateTime::currentDateTime();
    stopTime = QDateTime::currentDateTime();
}

// Used when an INCOMING call is reported as busy or held without having been current first. The
// start is still stamped, so the call does not go on without one.
void Call::startWeird()
{
    qDebug() << "Starting call. callId : " << callId;
    startTime = QDateTime::currentDateTime();
    qDebug() << "Warning : call " << callId << " had an unexpected transition of state at its start.";
}

// Logs only. The state from stateChangedStateMap has already been applied, so the event is
// followed even though it was not expected.
void Call::warning()
{
    qDebug() << "Warning : call " << callId << " had an unexpected transition of state.";
}
