/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef SIMCONFIGURATIONMANAGER_H
#define SIMCONFIGURATIONMANAGER_H

#include <QJsonValue>

#include "dbus/metatypes.h"
#include "simobject.h"

/// The configuration manager: accounts with their credentials and codecs,
/// preferences, history, audio devices. Changes of accounts, preferences and
/// history go to the state file at once; account changes are announced
/// with "accountsChanged" in either mode.
class SimConfigurationManager : public SimObject
{
    Q_OBJECT

public:
    // The class adds no fields; state, journal and faults go on to SimObject as plain pointers.
    SimConfigurationManager(SimState *state, SimJournal *journal, SimFaults *faults, QObject *parent = nullptr);

public Q_SLOTS:
    // Returns the id given to the new account; an "Account.id" or "Status" in the details is
    // dropped.
    QString addAccount(MapStringString details);
    void deleteAllCredential(const QString &accountID);
    void enableStatusIcon(const QString &value);
    MapStringString getAccountDetails(const QString &accountID);
    QStringList getAccountList();
    QStringList getActiveCodecList(const QString &accountID);
    QString getAddrFromInterfaceName(const QString &interface);
    QStringList getAddressbookList();
    MapStringInt getAddressbookSettings();
    QStringList getAllIpInterface();
    QStringList getAllIpInterfaceByName();
    // Position in the output list or, failing that, in the input list; -1 when the name is in
    // neither.
    int getAudioDeviceIndex(const QString &name);
    QStringList getAudioInputDeviceList();
    int getAudioManager();
    QStringList getAudioOutputDeviceList();
    // Name, frequency, bitrate and bandwidth, in that order; empty for an unknown payload.
    QStringList getCodecDetails(int payload);
    QStringList getCodecList();
    // Empty for an unknown account or an index outside its list.
    MapStringString getCredential(const QString &accountID, int index);
    QStringList getCurrentAudioDevicesIndex();
    QString getCurrentAudioOutputPlugin();
    int getDialpad();
    MapStringString getHistory();
    QString getHistoryEnabled();
    int getHistoryLimit();
    MapStringString getHookSettings();
    QStringList getInputAudioPluginList();
    MapStringString getIp2IpDetails();
    int getMailNotify();
    int getNotify();
    int getNumberOfCredential(const QString &accountID);
    QStringList getOutputAudioPluginList();
    QStringList getPlaybackDeviceList();
    QStringList getRecordDeviceList();
    QString getRecordPath();
    QString getRingtoneChoice();
    QStringList getRingtoneList();
    int getSearchbar();
    MapStringInt getShortcuts();
    QStringList getSupportedTlsMethod();
    // The defaults overlaid with the account's own settings; empty for an unknown account.
    MapStringString getTlsSettings(const QString &accountID);
    MapStringString getTlsSettingsDefault();
    QStringList getToneLocaleList();
    QString getVersion();
    int getVolumeControls();
    int getWindowHeight();
    int getWindowPositionX();
    int getWindowPositionY();
    int getWindowWidth();
    int isIax2Enabled();
    bool isMd5CredentialHashing();
    int isRingtoneEnabled();
    int isStartHidden();
    QString isStatusIconEnabled();
    int popupMode();
    void removeAccount(const QString &accoundID);
    // Changes the setting; isRingtoneEnabled() is the one that reads it.
    void ringtoneEnabled();
    // Only whether expire is 0 matters; its length is not kept.
    void sendRegister(const QString &accountID, int expire);
    // Replaces all details, so send the full map, not just the changed keys.
    void setAccountDetails(const QString &accountID, MapStringString details);
    // Takes ids separated by slashes; unknown and repeated ids are skipped.
    void setAccountsOrder(const QString &order);
    // The account id comes second here, unlike in the other account setters.
    void setActiveCodecList(const QStringList &list, const QString &accountID);
    void setAddressbookList(const QStringList &settings);
    void setAddressbookSettings(MapStringInt settings);
    void setAudioInputDevice(int index);
    void setAudioManager(int api);
    void setAudioOutputDevice(int index);
    // Grows the list when the index lies past its end; a negative index is ignored.
    void setCredential(const QString &accountID, int index, MapStringString credentialInformation);
    void setDialpad(bool display);
    void setHistory(MapStringString entries);
    // Takes no value: it flips the stored text between "true" and "false".
    void setHistoryEnabled();
    void setHistoryLimit(int days);
    void setHookSettings(MapStringString settings);
    void setInputAudioPlugin(const QString &audioPlugin);
    void setIp2IpDetails(MapStringString details);
    void setMailNotify();
    void setMd5CredentialHashing(bool enabled);
    void setNotify();
    // Cuts entries from the end or adds empty ones; a negative number is ignored.
    void setNumberOfCredential(const QString &accountID, int number);
    void setOutputAudioPlugin(const QString &audioPlugin);
    void setRecordPath(const QString &rec);
    void setRingtoneChoice(const QString &tone);
    void setSearchbar();
    void setShortcuts(MapStringInt shortcutsMap);
    void setTlsSettings(const QString &accountID, MapStringString details);
    void setVolumeControls(bool display);
    void setWindowHeight(int height);
    void setWindowPositionX(int posX);
    void setWindowPositionY(int posY);
    void setWindowWidth(int width);
    void startHidden();
    void switchPopupMode();

private:
    // The helpers from here to setDeviceIndex() call enter() and leave() themselves, so use them
    // only from a slot that has not entered yet.
    int readInt(const QString &getter);
    QString readString(const QString &getter);
    QStringList readList(const QString &getter);
    MapStringString readStringMap(const QString &getter);
    // The getter argument is the preference key, named after the slot that reads it.
    void store(const QString &getter, const QJsonValue &value);
    /// Flips a preference that reads as 0 or 1.
    void toggle(const QString &getter);
    // Position is 0 for the output device and 1 for the input device.
    void setDeviceIndex(int position, int index);
    // Call it between enter() and leave(), once the accounts are in their final state, because it
    // saves them at once.
    void accountsChanged();
};

#endif // SIMCONFIGURATIONMANAGER_H
