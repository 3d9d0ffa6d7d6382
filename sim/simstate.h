/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef SIMSTATE_H
#define SIMSTATE_H

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QStringList>

#include "dbus/metatypes.h"

/// Everything the stand-in daemon keeps: accounts, codecs, calls,
/// conferences, history and preferences, with their JSON form (the same text
/// for the control interface and for the state file).
class SimState
{
public:
    struct Account
    {
        QString id;
        MapStringString details;
        QList<MapStringString> credentials;
        QStringList activeCodecs;
        MapStringString tls;
    };

    struct Codec
    {
        int payload = 0;
        QString name;
        QString frequency;
        QString bitrate;
        QString bandwidth;
    };

    struct Call
    {
        QString id;
        MapStringString details;
        bool recording = false;
        QString codec;
    };

    struct Conference
    {
        QString id;
        QStringList participants;
        QString state;
    };

    SimState();

    /// Back to a freshly installed daemon: no account, call or history.
    void reset();

    /// Replaces the whole state; sections the text lacks get their defaults.
    /// On a parse error the state is left as it was and false is returned.
    bool fromJson(const QByteArray &json);
    /// The state as JSON; without calls and conferences for the state file,
    /// since those do not outlive the daemon.
    QByteArray toJson(bool withCalls = true) const;

    bool loadFile(const QString &path);
    /// Names the file that persist() writes; empty for none.
    void setStateFile(const QString &path);
    /// Writes the lasting part of the state to the state file, if there is one.
    void persist() const;

    Account *account(const QString &id);
    /// The details as the daemon reports them: with "Account.id" and a
    /// "Status" worked out from "Account.enable" unless one is stored.
    MapStringString reportedAccountDetails(const Account &account) const;
    QString newAccountId() const;

    Call *call(const QString &id);
    void removeCall(const QString &id);
    QString newCallId() const;

    Conference *conference(const QString &id);
    Conference *conferenceOf(const QString &callId);
    void removeConference(const QString &id);
    QString newConferenceId() const;

    const Codec *codec(int payload) const;
    QStringList codecPayloads() const;
    QString codecNameForAccount(const QString &accountId);

    /// A preference by its getter's name: the stored value, else the default.
    QJsonValue preference(const QString &getter) const;
    void setPreference(const QString &getter, const QJsonValue &value);
    int preferenceInt(const QString &getter) const;
    bool preferenceBool(const QString &getter) const;
    QString preferenceString(const QString &getter) const;
    QStringList preferenceList(const QString &getter) const;
    MapStringString preferenceStringMap(const QString &getter) const;
    MapStringInt preferenceIntMap(const QString &getter) const;

    static QJsonObject defaultPreferences();
    static MapStringInt defaultAddressbook();
    static MapStringString defaultHooks();
    static QList<Codec> defaultCodecs();

    QList<Account> accounts;
    QList<Codec> codecs;
    QList<Call> calls;
    QList<Conference> conferences;
    MapStringString history;
    QJsonObject preferences;
    MapStringInt addressbook;
    MapStringString hooks;
    QMap<QString, double> volumes;
    QStringList inputDevices;
    QStringList outputDevices;
    QStringList plugins;
    QStringList ipInterfaces;

private:
    QJsonObject toJsonObject(bool withCalls) const;
    void fromJsonObject(const QJsonObject &root);

    QString stateFile_;
};

#endif // SIMSTATE_H
