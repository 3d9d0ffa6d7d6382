/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "simcallmanager.h"

#include <QTimer>

#include "simstate.h"

namespace {
// How long a placed call rings at the peer before it is answered, in lively mode.
const int answerDelayMs = 2000;

// Key of the entry in a call's details that holds its state. getCurrentCallID() searches by it and
// the answer timer in startCall() tests it, so each change of state has to go through this key.
const QString callStateKey = QStringLiteral("CALL_STATE");
// Used both for the stored conference state and as signal argument, so that the two spell it
// alike.
const QString attached = QStringLiteral("ACTIVE_ATTACHED");
} // namespace

SimCallManager::SimCallManager(SimState *state, SimJournal *journal, SimFaults *faults, QObject *parent)
    : SimObject(QStringLiteral("CallManager"),
                QStringLiteral("/org/velkor/Velkor/CallManager"),
                QStringLiteral("org.velkor.Velkor.CallManager"),
                state,
                journal,
                faults,
                parent)
{
}

// Switching the mode off does not recall signals that announce() has already queued, but it does
// stop a pending answer, because the timer in startCall() checks the mode again.
void SimCallManager::setLively(bool lively)
{
    lively_ = lively;
}

bool SimCallManager::isLively() const
{
    return lively_;
}

// The new call is stored before the signal goes out, so a client that reacts by asking for its
// details finds them. Neither the account nor the number is checked.
QString SimCallManager::ringIncoming(const QString &accountId, const QString &number, const QString &name)
{
    SimState::Call call;
    call.id = state_->newCallId();
    call.details = {
        {QStringLiteral("PEER_NUMBER"), number},
        {QStringLiteral("DISPLAY_NAME"), name},
        {QStringLiteral("ACCOUNTID"), accountId},
        {callStateKey, QStringLiteral("INCOMING")},
        {QStringLiteral("CALL_TYPE"), QStringLiteral("0")},
    };
    call.codec = state_->codecNameForAccount(accountId);
    state_->calls.append(call);
    const QString from = name + QStringLiteral(" <") + number + QStringLiteral(">");
    // Sent directly and not through announce(), which would drop it in manual mode.
    sendSignal(QStringLiteral("incomingCall"), {accountId, call.id, from});
    return call.id;
}

void SimCallManager::announce(const QString &name, const QVariantList &arguments)
{
    if (!lively_) {
        return;
    }
    // A zero timer fires once control is back in the event loop, after the running slot has
    // returned. The name and arguments are captured by value because the caller's variables are
    // gone by then.
    QTimer::singleShot(0, this, [this, name, arguments] { sendSignal(name, arguments); });
}

// Shared by placeCall() and placeCallFirstAccount(). The caller chooses the call id, unlike in
// ringIncoming(), where the state hands one out.
void SimCallManager::startCall(const QString &accountId, const QString &callId, const QString &to)
{
    // Ids must be non-empty and unique, since calls are looked up by id. A repeated request with a
    // known id leaves the existing call as it is.
    if (callId.isEmpty() || state_->call(callId)) {
        return;
    }
    SimState::Call call;
    call.id = callId;
    call.details = {
        {QStringLiteral("PEER_NUMBER"), to},
        {QStringLiteral("DISPLAY_NAME"), QString()},
        {QStringLiteral("ACCOUNTID"), accountId},
        {callStateKey, QStringLiteral("RINGING")},
        {QStringLiteral("CALL_TYPE"), QStringLiteral("1")},
    };
    call.codec = state_->codecNameForAccount(accountId);
    state_->calls.append(call);
    announce(QStringLiteral("callStateChanged"), {callId, QStringLiteral("RINGING")});
    if (lively_) {
        // The timer keeps the id and not a pointer: within the delay the call may be removed or
        // the list may change, so it is looked up afresh.
        QTimer::singleShot(answerDelayMs, this, [this, callId] {
            SimState::Call *ringing = state_->call(callId);
            // Answers the call if nothing else has happened to it. Hung up after 1500 ms, it is no
            // longer found at 2000 ms; put on hold after 1000 ms, its state is HOLD and stays so.
            if (lively_ && ringing && ringing->details.value(callStateKey) == QLatin1String("RINGING")) {
                ringing->details.insert(callStateKey, QStringLiteral("CURRENT"));
                sendSignal(QStringLiteral("callStateChanged"), {callId, QStringLiteral("CURRENT")});
            }
        });
    }
}

// Changes the stored state without a signal. Callers announce the change themselves, which lets
// the conference methods send one signal for the whole conference instead of one per participant.
// An unknown id is ignored.
void SimCallManager::setCallState(const QString &callId, const QString &daemonState)
{
    SimState::Call *call = state_->call(callId);
    if (call) {
        call->details.insert(callStateKey, daemonState);
    }
}

// Common end of hangUp(), refuse(), transfert() and hangUpConference(). Ending an unknown call
// does nothing, so a repeated hang-up sends no second HUNGUP.
void SimCallManager::endCall(const QString &callId)
{
    if (!state_->call(callId)) {
        return;
    }
    state_->removeCall(callId);
    announce(QStringLiteral("callStateChanged"), {callId, QStringLiteral("HUNGUP")});
    // A call that has ended must not stay listed as a participant; this may dissolve its
    // conference too.
    leaveConference(callId);
}

// Takes the call out of its conference, if it is in one, and leaves the call itself and its state
// alone.
void SimCallManager::leaveConference(const QString &callId)
{
    SimState::Conference *conference = state_->conferenceOf(callId);
    if (!conference) {
        return;
    }
    // Copied first, because removing the conference below destroys the entry this pointer refers
    // to.
    const QString confId = conference->id;
    conference->participants.removeAll(callId);
    // A conference needs two participants. From three, one leaving gives two and the conference
    // stays, announced as changed; from two, it leaves one and the conference is removed. The
    // remaining call goes on as an ordinary call.
    if (conference->participants.size() < 2) {
        state_->removeConference(confId);
        announce(QStringLiteral("conferenceRemoved"), {confId});
    } else {
        announce(QStringLiteral("conferenceChanged"), {confId, conference->state});
    }
}

// The slots share one frame: if enter() returns false they return at once, with an empty or zero
// value where one is due, and without calling leave(); otherwise they finish through leave(),
// which also passes on the return value. A new slot has to keep this pairing on every path.
void SimCallManager::accept(const QString &callID)
{
    if (!enter()) {
        return;
    }
    if (state_->call(callID)) {
        setCallState(callID, QStringLiteral("CURRENT"));
        announce(QStringLiteral("callStateChanged"), {callID, QStringLiteral("CURRENT")});
    }
    leave();
}

void SimCallManager::acceptEnrollment(const QString &callID, bool accepted)
{
    Q_UNUSED(callID)
    Q_UNUSED(accepted)
    if (!enter()) {
        return;
    }
    leave();
}

// Changes just the conference's state; the participant list and the states of the calls in it stay
// as they are.
void SimCallManager::addMainParticipant(const QString &confID)
{
    if (!enter()) {
        return;
    }
    SimState::Conference *conference = state_->conference(confID);
    if (conference) {
        conference->state = attached;
        announce(QStringLiteral("conferenceChanged"), {confID, attached});
    }
    leave();
}

void SimCallManager::addParticipant(const QString &callID, const QString &confID)
{
    if (!enter()) {
        return;
    }
    // A call that is already in this conference is turned away here. Otherwise adding A to {A, B}
    // again would first make A leave, and with B alone the conference would be removed.
    if (state_->call(callID) && state_->conference(confID) && !state_->conference(confID)->participants.contains(callID)) {
        leaveConference(callID);
        // Leaving another conference may have removed entries: look again.
        SimState::Conference *conference = state_->conference(confID);
        if (conference) {
            conference->participants.append(callID);
            setCallState(callID, QStringLiteral("CURRENT"));
            announce(QStringLiteral("conferenceChanged"), {confID, attached});
        }
    }
    leave();
}

// The call itself goes on in its present state. Detaching one of two participants ends the
// conference, as leaveConference() describes.
void SimCallManager::detachParticipant(const QString &callID)
{
    if (!enter()) {
        return;
    }
    leaveConference(callID);
    leave();
}

// An unknown id gives an empty map, not a D-Bus error.
MapStringString SimCallManager::getCallDetails(const QString &callID)
{
    if (!enter()) {
        return {};
    }
    const SimState::Call *call = state_->call(callID);
    return leave(call ? call->details : MapStringString());
}

QStringList SimCallManager::getCallList()
{
    if (!enter()) {
        return {};
    }
    QStringList ids;
    for (const SimState::Call &call : qAsConst(state_->calls)) {
        ids.append(call.id);
    }
    return leave(ids);
}

// Despite the parameter's name, the id is looked up among the conferences; the id of a call gives
// an empty map.
MapStringString SimCallManager::getConferenceDetails(const QString &callID)
{
    if (!enter()) {
        return {};
    }
    MapStringString details;
    const SimState::Conference *conference = state_->conference(callID);
    if (conference) {
        details.insert(QStringLiteral("CONFID"), conference->id);
        details.insert(QStringLiteral("CONF_STATE"), conference->state);
    }
    return leave(details);
}

QStringList SimCallManager::getConferenceList()
{
    if (!enter()) {
        return {};
    }
    QStringList ids;
    for (const SimState::Conference &conference : qAsConst(state_->conferences)) {
        ids.append(conference.id);
    }
    return leave(ids);
}

// Several calls can be CURRENT at once, for example the two that joinParticipant() has joined. The
// one that comes first in the list is returned, or an empty string if there is none.
QString SimCallManager::getCurrentCallID()
{
    if (!enter()) {
        return {};
    }
    QString current;
    for (const SimState::Call &call : qAsConst(state_->calls)) {
        if (call.details.value(callStateKey) == QLatin1String("CURRENT")) {
            current = call.id;
            break;
        }
    }
    return leave(current);
}

QString SimCallManager::getCurrentCodecName(const QString &callID)
{
    if (!enter()) {
        return {};
    }
    const SimState::Call *call = state_->call(callID);
    return leave(call ? call->codec : QString());
}

bool SimCallManager::getIsRecording(const QString &callID)
{
    if (!enter()) {
        return {};
    }
    const SimState::Call *call = state_->call(callID);
    return leave(call ? call->recording : false);
}

QStringList SimCallManager::getParticipantList(const QString &confID)
{
    if (!enter()) {
        return {};
    }
    const SimState::Conference *conference = state_->conference(confID);
    return leave(conference ? conference->participants : QStringList());
}

// A device without a stored volume reads as 0.0, the same as one set to zero.
double SimCallManager::getVolume(const QString &device)
{
    if (!enter()) {
        return {};
    }
    return leave(state_->volumes.value(device, 0.0));
}

void SimCallManager::hangUp(const QString &callID)
{
    if (!enter()) {
        return;
    }
    endCall(callID);
    leave();
}

void SimCallManager::hangUpConference(const QString &confID)
{
    if (!enter()) {
        return;
    }
    const SimState::Conference *conference = state_->conference(confID);
    if (conference) {
        // The list is copied because the conference, which owns it, is removed before the loop.
        const QStringList participants = conference->participants;
        // Removed ahead of its calls, so that leaveConference() inside endCall() no longer finds
        // it. Otherwise ending the first of two participants would dissolve the conference there,
        // and conferenceRemoved would be announced twice.
        state_->removeConference(confID);
        for (const QString &callId : participants) {
            endCall(callId);
        }
        announce(QStringLiteral("conferenceRemoved"), {confID});
    }
    leave();
}

// Works on a known call in whatever state. A placed call held while still RINGING is not answered
// by its timer afterwards.
void SimCallManager::hold(const QString &callID)
{
    if (!enter()) {
        return;
    }
    if (state_->call(callID)) {
        setCallState(callID, QStringLiteral("HOLD"));
        announce(QStringLiteral("callStateChanged"), {callID, QStringLiteral("HOLD")});
    }
    leave();
}

void SimCallManager::holdConference(const QString &confID)
{
    if (!enter()) {
        return;
    }
    SimState::Conference *conference = state_->conference(confID);
    if (conference) {
        conference->state = QStringLiteral("HOLD");
        // The participants are held one by one in the state, but clients are told through the
        // single conferenceChanged below.
        for (const QString &callId : qAsConst(conference->participants)) {
            setCallState(callId, QStringLiteral("HOLD"));
        }
        announce(QStringLiteral("conferenceChanged"), {confID, QStringLiteral("HOLD")});
    }
    leave();
}

// The selected conference survives and takes over the participants of the dragged one: {A, B} and
// {C, D} become {A, B, C, D} under the selected id. The states of the calls themselves are not
// touched.
void SimCallManager::joinConference(const QString &sel_confID, const QString &drag_confID)
{
    if (!enter()) {
        return;
    }
    SimState::Conference *selected = state_->conference(sel_confID);
    const SimState::Conference *dragged = state_->conference(drag_confID);
    // Joining a conference with itself must be refused, as the removal below would delete the very
    // conference that should survive.
    if (selected && dragged && sel_confID != drag_confID) {
        for (const QString &callId : dragged->participants) {
            if (!selected->participants.contains(callId)) {
                selected->participants.append(callId);
            }
        }
        selected->state = attached;
        // Comes after the last use of both pointers, since removing an entry can move or destroy
        // what they refer to.
        state_->removeConference(drag_confID);
        announce(QStringLiteral("conferenceChanged"), {sel_confID, attached});
        announce(QStringLiteral("conferenceRemoved"), {drag_confID});
    }
    leave();
}

// Makes a new conference of two different, known calls, whatever their states; both become
// CURRENT.
void SimCallManager::joinParticipant(const QString &sel_callID, const QString &drag_callID)
{
    if (!enter()) {
        return;
    }
    if (sel_callID != drag_callID && state_->call(sel_callID) && state_->call(drag_callID)) {
        // Both calls leave their old conferences first, so that neither is listed in two. If they
        // share {A, B, C}, A leaving keeps {B, C}, then B leaving removes that conference, and C
        // is left on its own.
        leaveConference(sel_callID);
        leaveConference(drag_callID);
        SimState::Conference conference;
        conference.id = state_->newConferenceId();
        conference.participants = QStringList{sel_callID, drag_callID};
        conference.state = attached;
        state_->conferences.append(conference);
        setCallState(sel_callID, QStringLiteral("CURRENT"));
        setCallState(drag_callID, QStringLiteral("CURRENT"));
        announce(QStringLiteral("conferenceCreated"), {conference.id});
    }
    leave();
}

void SimCallManager::placeCall(const QString &accountID, const QString &callID, const QString &to)
{
    if (!enter()) {
        return;
    }
    startCall(accountID, callID, to);
    leave();
}

// Picks the first account in list order whose Account.enable is exactly "true". If none is
// enabled, the account id stays empty and the call is started nevertheless.
void SimCallManager::placeCallFirstAccount(const QString &callID, const QString &to)
{
    if (!enter()) {
        return;
    }
    QString accountId;
    for (const SimState::Account &account : qAsConst(state_->accounts)) {
        if (account.details.value(QStringLiteral("Account.enable")) == QLatin1String("true")) {
            accountId = account.id;
            break;
        }
    }
    startCall(accountId, callID, to);
    leave();
}

// Accepted without effect on the state, like the other slots here that mark their arguments as
// unused and only go through enter() and leave().
void SimCallManager::playDTMF(const QString &key)
{
    Q_UNUSED(key)
    if (!enter()) {
        return;
    }
    leave();
}

// Takes the same path as hangUp(), so a client sees HUNGUP for a refused call too, and a call that
// is already CURRENT can be ended this way.
void SimCallManager::refuse(const QString &callID)
{
    if (!enter()) {
        return;
    }
    endCall(callID);
    leave();
}

void SimCallManager::requestGoClear(const QString &callID)
{
    Q_UNUSED(callID)
    if (!enter()) {
        return;
    }
    leave();
}

void SimCallManager::resetSASVerified(const QString &callID)
{
    Q_UNUSED(callID)
    if (!enter()) {
        return;
    }
    leave();
}

void SimCallManager::setConfirmGoClear(const QString &callID)
{
    Q_UNUSED(callID)
    if (!enter()) {
        return;
    }
    leave();
}

void SimCallManager::setPBXEnrollment(const QString &callID, bool yesNo)
{
    Q_UNUSED(callID)
    Q_UNUSED(yesNo)
    if (!enter()) {
        return;
    }
    leave();
}

// A toggle, not a setter: the first request turns recording on, the next turns it off.
// getIsRecording() tells which it is; no signal is sent.
void SimCallManager::setRecording(const QString &callID)
{
    if (!enter()) {
        return;
    }
    SimState::Call *call = state_->call(callID);
    if (call) {
        call->recording = !call->recording;
    }
    leave();
}

void SimCallManager::setSASVerified(const QString &callID)
{
    Q_UNUSED(callID)
    if (!enter()) {
        return;
    }
    leave();
}

// The value is stored as given, and a device not known before gets an entry. In lively mode the
// signal also goes out when the value is unchanged.
void SimCallManager::setVolume(const QString &device, double value)
{
    if (!enter()) {
        return;
    }
    state_->volumes.insert(device, value);
    announce(QStringLiteral("volumeChanged"), {device, value});
    leave();
}

void SimCallManager::startTone(int start, int type)
{
    Q_UNUSED(start)
    Q_UNUSED(type)
    if (!enter()) {
        return;
    }
    leave();
}

// The target is ignored: a transfer simply ends the call here, so HUNGUP is announced as well as
// the success. For an unknown call neither is sent.
void SimCallManager::transfert(const QString &callID, const QString &to)
{
    Q_UNUSED(to)
    if (!enter()) {
        return;
    }
    if (state_->call(callID)) {
        endCall(callID);
        announce(QStringLiteral("transferSucceded"), {});
    }
    leave();
}

void SimCallManager::unhold(const QString &callID)
{
    if (!enter()) {
        return;
    }
    if (state_->call(callID)) {
        setCallState(callID, QStringLiteral("CURRENT"));
        // The signal carries UNHOLD_CURRENT while the stored state is plain CURRENT, so
        // getCallDetails() and getCurrentCallID() treat the call like one that was never held.
        announce(QStringLiteral("callStateChanged"), {callID, QStringLiteral("UNHOLD_CURRENT")});
    }
    leave();
}

// Counterpart of holdConference(): the conference goes back to attached and its participants to
// CURRENT, including one that had been put on hold separately, since earlier states are not
// remembered.
void SimCallManager::unholdConference(const QString &confID)
{
    if (!enter()) {
        return;
    }
    SimState::Conference *conference = state_->conference(confID);
    if (conference) {
        conference->state = attached;
        for (const QString &callId : qAsConst(conference->participants)) {
            setCallState(callId, QStringLiteral("CURRENT"));
        }
        announce(QStringLiteral("conferenceChanged"), {confID, attached});
    }
    leave();
}
