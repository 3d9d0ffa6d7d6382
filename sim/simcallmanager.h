/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef SIMCALLMANAGER_H
#define SIMCALLMANAGER_H

#include "dbus/metatypes.h"
#include "simobject.h"

/// The call manager: calls, conferences, recording and volumes. In manual
/// mode it only keeps the state; in lively mode it also announces what a
/// real daemon would (ringing, answer, hold, hang-up, conferences).
class SimCallManager : public SimObject
{
    Q_OBJECT

public:
    SimCallManager(SimState *state, SimJournal *journal, SimFaults *faults, QObject *parent = nullptr);

    void setLively(bool lively);
    bool isLively() const;

    /// Adds an incoming call and announces it (in either mode); returns its id.
    QString ringIncoming(const QString &accountId, const QString &number, const QString &name);

public Q_SLOTS:
    void accept(const QString &callID);
    void acceptEnrollment(const QString &callID, bool accepted);
    void addMainParticipant(const QString &confID);
    void addParticipant(const QString &callID, const QString &confID);
    void detachParticipant(const QString &callID);
    MapStringString getCallDetails(const QString &callID);
    QStringList getCallList();
    MapStringString getConferenceDetails(const QString &callID);
    QStringList getConferenceList();
    QString getCurrentCallID();
    QString getCurrentCodecName(const QString &callID);
    bool getIsRecording(const QString &callID);
    QStringList getParticipantList(const QString &confID);
    double getVolume(const QString &device);
    void hangUp(const QString &callID);
    void hangUpConference(const QString &confID);
    void hold(const QString &callID);
    void holdConference(const QString &confID);
    void joinConference(const QString &sel_confID, const QString &drag_confID);
    void joinParticipant(const QString &sel_callID, const QString &drag_callID);
    void placeCall(const QString &accountID, const QString &callID, const QString &to);
    void placeCallFirstAccount(const QString &callID, const QString &to);
    void playDTMF(const QString &key);
    void refuse(const QString &callID);
    void requestGoClear(const QString &callID);
    void resetSASVerified(const QString &callID);
    void setConfirmGoClear(const QString &callID);
    void setPBXEnrollment(const QString &callID, bool yesNo);
    void setRecording(const QString &callID);
    void setSASVerified(const QString &callID);
    void setVolume(const QString &device, double value);
    void startTone(int start, int type);
    void transfert(const QString &callID, const QString &to);
    void unhold(const QString &callID);
    void unholdConference(const QString &confID);

private:
    /// Sends a signal right after the current reply, in lively mode only.
    void announce(const QString &name, const QVariantList &arguments);
    void startCall(const QString &accountId, const QString &callId, const QString &to);
    void setCallState(const QString &callId, const QString &daemonState);
    void endCall(const QString &callId);
    void leaveConference(const QString &callId);

    bool lively_ = false;
};

#endif // SIMCALLMANAGER_H
