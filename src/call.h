/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef CALL_H
#define CALL_H

#include <QDateTime>
#include <QObject>
#include <QString>

class Contact;

/// The client-side state of a call; indexes the rows of the state tables.
enum call_state {
    CALL_STATE_INCOMING = 0,
    CALL_STATE_RINGING = 1,
    CALL_STATE_CURRENT = 2,
    CALL_STATE_DIALING = 3,
    CALL_STATE_HOLD = 4,
    CALL_STATE_FAILURE = 5,
    CALL_STATE_BUSY = 6,
    CALL_STATE_TRANSFER = 7,
    CALL_STATE_TRANSF_HOLD = 8,
    CALL_STATE_OVER = 9,
    CALL_STATE_ERROR = 10,
};

/// A user action on a call; indexes the columns of the action tables.
enum call_action {
    CALL_ACTION_ACCEPT = 0,
    CALL_ACTION_REFUSE = 1,
    CALL_ACTION_TRANSFER = 2,
    CALL_ACTION_HOLD = 3,
    CALL_ACTION_RECORD = 4,
};

/// How a call is filed in the history.
enum history_state {
    INCOMING = 0,
    OUTGOING = 1,
    MISSED = 2,
    NONE = 3,
};

/// A state change reported by the daemon; indexes the columns of the
/// state-change tables.
enum daemon_call_state {
    DAEMON_CALL_STATE_RINGING = 0,
    DAEMON_CALL_STATE_CURRENT = 1,
    DAEMON_CALL_STATE_BUSY = 2,
    DAEMON_CALL_STATE_HOLD = 3,
    DAEMON_CALL_STATE_HUNG_UP = 4,
    DAEMON_CALL_STATE_FAILURE = 5,
};

/**
 * The client's mirror of one daemon call, one history entry or one
 * conference (a pseudo-call with only a conference id and an account id).
 *
 * Calls move between states through two pairs of static tables, one pair
 * for user actions and one for the daemon's state changes: each cell gives
 * the new state and the transition function that sends the daemon request
 * and stamps the times. The state is set (emitting changed(), and isOver()
 * for CALL_STATE_OVER) before the function runs.
 */
class Call : public QObject
{
    Q_OBJECT

public:
    /// A conference pseudo-call: current, with no history type.
    Call(const QString &confId, const QString &account);
    ~Call() override;

    // Builders; the caller owns the new call.
    static Call *buildIncomingCall(const QString &callId);
    static Call *buildRingingCall(const QString &callId);
    static Call *buildDialingCall(const QString &callId, const QString &peerName, const QString &account = QString());
    static Call *buildExistingCall(const QString &callId);
    static Call *buildHistoryCall(const QString &callId,
                                  uint startTimeStamp,
                                  uint stopTimeStamp,
                                  const QString &account,
                                  const QString &name,
                                  const QString &number,
                                  const QString &type);

    // Mappings from the daemon's details and to/from the history type codes.
    static call_state getStartStateFromDaemonCallState(const QString &daemonCallState, const QString &daemonCallType);
    static history_state getHistoryStateFromDaemonCallState(const QString &daemonCallState, const QString &daemonCallType);
    static history_state getHistoryStateFromType(const QString &type);
    /// "0" missed, "1" outgoing, "2" incoming, a null text for NONE.
    static QString getTypeFromHistoryState(history_state historyState);

    /// Applies a user action and returns the new state. Placing a dialled
    /// call without an account in use throws "No account registered!".
    call_state actionPerformed(call_action action);
    /// Applies a state text of the daemon's callStateChanged.
    call_state stateChanged(const QString &newStateName);

    call_state getState() const;
    call_state getCurrentState() const;
    history_state getHistoryState() const;
    bool isHistory() const;
    QString getCallId() const;
    QString getPeerPhoneNumber() const;
    QString getPeerName() const;
    QString getAccountId() const;
    QString getConfId() const;
    QString getTransferNumber() const;
    QString getCallNumber() const;
    bool getRecording() const;
    bool isConference() const;
    /// Seconds since the epoch as decimal text, or a null text when unset.
    QString getStartTimeStamp() const;
    QString getStopTimeStamp() const;

    void setConference(bool value);
    void setConfId(const QString &value);
    void setCallNumber(const QString &number);
    void setTransferNumber(const QString &number);

    /// Types into the dialled number or, while transferring, the transfer
    /// number; other states ignore it.
    void appendText(const QString &str);
    /// Removes the last typed character. An empty dialled number ends the
    /// call; an empty transfer number is left alone (the call stays live).
    void backspaceItemText();

    /// The codec the daemon uses for the call, empty when unknown.
    QString getCurrentCodecName();
    /// Whether the call's account uses TLS; false for an unknown account.
    bool isSecure();

    /// The address-book entry with this number, as a new Contact, or null.
    Contact *findContactForNumberInKAddressBook(const QString &number);

Q_SIGNALS:
    void changed();
    void isOver(Call *call);

private:
    typedef void (Call::*function)();

    Call(call_state startState, const QString &callId, const QString &peerName, const QString &peerNumber, const QString &account);

    static daemon_call_state toDaemonCallState(const QString &stateName);
    void changeCurrentState(call_state newState);
    /// The typed text of the current state, or null when it has none.
    QString *editedText();

    // Transition functions
    void nothing();
    void accept();
    void refuse();
    void acceptTransf();
    void acceptHold();
    void hangUp();
    void cancel();
    void hold();
    void unhold();
    void transfer();
    void setRecord();
    void call();
    void start();
    void stop();
    void startStop();
    void startWeird();
    void warning();

    static const call_state actionPerformedStateMap[11][5];
    static const function actionPerformedFunctionMap[11][5];
    static const call_state stateChangedStateMap[11][6];
    static const function stateChangedFunctionMap[11][6];

    QString account;
    QString callId;
    QString confId;
    QString peerPhoneNumber;
    QString peerName;
    history_state historyState = NONE;
    QDateTime startTime; // invalid while unset
    QDateTime stopTime;
    QString transferNumber;
    QString callNumber;
    bool conference = false;
    call_state currentState = CALL_STATE_CURRENT;
    bool recording = false;
};

#endif // CALL_H
