/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "configurationskeleton.h"

#include <KSharedConfig>

#include <QDebug>
#include <QDir>

#include "config-velkor.h"
#include "configurationmanager_interface_singleton.h"

namespace {

// The daemon gives the history flag as a text.
bool historyTextIsOn(const QString &text)
{
    return !(text.isEmpty() || text == QLatin1String("0") || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

// The daemon's flag setters take no argument and flip the flag, so a flip
// may be sent only when the daemon's current value is known to disagree with
// the wanted one. A failed query says nothing about the daemon's flag: a flip
// sent then could just as well turn the preference the wrong way.
bool disagrees(const DaemonReply<int> &current, bool wanted)
{
    const int value = current.value();
    return !current.isError() && (value != 0) != wanted;
}

bool disagrees(const DaemonReply<QString> &current, bool wanted)
{
    const QString value = current.value();
    return !current.isError() && historyTextIsOn(value) != wanted;
}

// One entry of the daemon's device index list; 0 when it is not a number.
int deviceIndex(const QString &entry, const char *side)
{
    bool ok = false;
    const int index = entry.toInt(&ok);
    if (!ok) {
        qDebug() << side << "is not a number";
        return 0;
    }
    return index;
}

const QString addressBookEnable = QStringLiteral("ADDRESSBOOK_ENABLE");
const QString addressBookMaxResults = QStringLiteral("ADDRESSBOOK_MAX_RESULTS");
const QString addressBookPhoto = QStringLiteral("ADDRESSBOOK_DISPLAY_CONTACT_PHOTO");
const QString addressBookBusiness = QStringLiteral("ADDRESSBOOK_DISPLAY_PHONE_BUSINESS");
const QString addressBookMobile = QStringLiteral("ADDRESSBOOK_DISPLAY_PHONE_MOBILE");
const QString addressBookHome = QStringLiteral("ADDRESSBOOK_DISPLAY_PHONE_HOME");

const QString hookPrefixEnabled = QStringLiteral("PHONE_NUMBER_HOOK_ENABLED");
const QString hookPrefix = QStringLiteral("PHONE_NUMBER_HOOK_ADD_PREFIX");
const QString hookSipEnabled = QStringLiteral("URLHOOK_SIP_ENABLED");
const QString hookIaxEnabled = QStringLiteral("URLHOOK_IAX2_ENABLED");
const QString hookSipField = QStringLiteral("URLHOOK_SIP_FIELD");
const QString hookCommand = QStringLiteral("URLHOOK_COMMAND");

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

ConfigurationSkeleton *ConfigurationSkeleton::instance = nullptr;

ConfigurationSkeleton::ConfigurationSkeleton()
    // In memory only: the preferences belong to the daemon.
    : ConfigurationSkeletonBase(KSharedConfig::openConfig(QString(), KConfig::SimpleConfig))
{
    setObjectName(QStringLiteral("ConfigDialogKDE"));
    qDebug() << "Building ConfigurationSkeleton";
    readConfig();
}

ConfigurationSkeleton::~ConfigurationSkeleton()
{
}

ConfigurationSkeleton *ConfigurationSkeleton::self()
{
    if (!instance) {
        // Stored only once the first read went through.
        instance = new ConfigurationSkeleton();
    }
    return instance;
}

QString ConfigurationSkeleton::defaultRingtonePath()
{
    return QStringLiteral(VELKOR_DATA_PREFIX) + QLatin1Char('/') + QStringLiteral("velkor/ringtones/konga.ul");
}

void ConfigurationSkeleton::usrRead()
{
    readConfig();
}

bool ConfigurationSkeleton::usrSave()
{
    qDebug() << "\nWriting config";
    ConfigurationManagerInterface &configurationManager = ConfigurationManagerInterfaceSingleton::getInstance();

    qDebug() << "Writing General settings";
    if (disagrees(configurationManager.getHistoryEnabled(), enableHistory())) {
        configurationManager.setHistoryEnabled();
    }
    configurationManager.setHistoryLimit(historyMax());

    qDebug() << "Writing Display settings";
    if (disagrees(configurationManager.getNotify(), notifOnCalls())) {
        configurationManager.setNotify();
    }
    if (disagrees(configurationManager.getMailNotify(), notifOnMessages())) {
        configurationManager.setMailNotify();
    }
    // The daemon keeps the opposite: whether the window starts hidden.
    if (disagrees(configurationManager.isStartHidden(), !displayOnStart())) {
        configurationManager.startHidden();
    }
    if (disagrees(configurationManager.popupMode(), displayOnCalls())) {
        configurationManager.switchPopupMode();
    }

    // Accounts go to the daemon from the Accounts page itself.
    qDebug() << "Writing Accounts settings";

    qDebug() << "Writing Audio settings";
    // The ALSA settings go only to a daemon that already was on ALSA before
    // this write: on a switch the daemon's plugin and device lists belong to
    // the other sound system.
    const int daemonAudioManager = configurationManager.getAudioManager().value();
    if (daemonAudioManager != interface()) {
        configurationManager.setAudioManager(interface());
    }
    if (disagrees(configurationManager.isRingtoneEnabled(), enableRingtones())) {
        configurationManager.ringtoneEnabled();
    }
    configurationManager.setRingtoneChoice(ringtone());
    if (daemonAudioManager == EnumInterface::ALSA && interface() == EnumInterface::ALSA) {
        qDebug() << "setting alsa settings";
        configurationManager.setOutputAudioPlugin(alsaPlugin());
        configurationManager.setAudioInputDevice(alsaInputDevice());
        configurationManager.setAudioOutputDevice(alsaOutputDevice());
    }

    qDebug() << "Writing Record settings";
    configurationManager.setRecordPath(destinationFolder());

    qDebug() << "Writing Address Book settings";
    MapStringInt addressBookSettings;
    addressBookSettings.insert(addressBookEnable, enableAddressBook() ? 1 : 0);
    addressBookSettings.insert(addressBookMaxResults, maxResults());
    addressBookSettings.insert(addressBookPhoto, displayPhoto() ? 1 : 0);
    addressBookSettings.insert(addressBookBusiness, business() ? 1 : 0);
    addressBookSettings.insert(addressBookMobile, mobile() ? 1 : 0);
    addressBookSettings.insert(addressBookHome, home() ? 1 : 0);
    configurationManager.setAddressbookSettings(addressBookSettings);

    qDebug() << "Writing Hooks settings";
    MapStringString hooksSettings;
    hooksSettings.insert(hookPrefixEnabled, flagText(addPrefix()));
    hooksSettings.insert(hookPrefix, prepend());
    hooksSettings.insert(hookSipEnabled, flagText(enableHooksSIP()));
    hooksSettings.insert(hookIaxEnabled, flagText(enableHooksIAX()));
    hooksSettings.insert(hookSipField, hooksSIPHeader());
    hooksSettings.insert(hookCommand, hooksCommand());
    configurationManager.setHookSettings(hooksSettings);

    qDebug() << "Finished to write config\n";

    // The setters went out on this connection before these reads, so the
    // daemon answers with what it made of them.
    readConfig();
    return true;
}

void ConfigurationSkeleton::readConfig()
{
    qDebug() << "\nReading config";
    ConfigurationManagerInterface &configurationManager = ConfigurationManagerInterfaceSingleton::getInstance();

    setEnableHistory(historyTextIsOn(configurationManager.getHistoryEnabled().value()));
    setHistoryMax(configurationManager.getHistoryLimit().value());
    setNotifOnCalls(configurationManager.getNotify().value() != 0);
    setNotifOnMessages(configurationManager.getMailNotify().value() != 0);
    setDisplayOnStart(configurationManager.isStartHidden().value() == 0);
    setDisplayOnCalls(configurationManager.popupMode().value() != 0);

    const int audioManager = configurationManager.getAudioManager().value();
    qDebug() << "audioManager = " << audioManager;
    setInterface(audioManager);

    setEnableRingtones(configurationManager.isRingtoneEnabled().value() != 0);

    const QString ringtoneChoice = configurationManager.getRingtoneChoice().value();
    setRingtone(ringtoneChoice.isEmpty() ? defaultRingtonePath() : ringtoneChoice);

    const QString plugin = configurationManager.getCurrentAudioOutputPlugin().value();
    qDebug() << "configurationManager.getCurrentAudioOutputPlugin() = " << plugin;
    setAlsaPlugin(plugin);

    // Entry 0 is the output device, entry 1 the input device.
    const QStringList devices = configurationManager.getCurrentAudioDevicesIndex().value();
    if (devices.size() >= 2) {
        qDebug() << "inputDevice = " << devices.at(1);
        setAlsaInputDevice(deviceIndex(devices.at(1), "inputDevice"));
    } else {
        qDebug() << "Fatal: Too few audio devices";
        setAlsaInputDevice(0);
    }
    if (!devices.isEmpty()) {
        qDebug() << "outputDevice = " << devices.at(0);
        setAlsaOutputDevice(deviceIndex(devices.at(0), "outputDevice"));
    } else {
        setAlsaOutputDevice(0);
    }

    const QString recordPath = configurationManager.getRecordPath().value();
    setDestinationFolder(recordPath.isEmpty() ? QDir(QDir::homePath()).path() : recordPath);

    const MapStringInt addressBookSettings = configurationManager.getAddressbookSettings().value();
    qDebug() << "getAddressbookSettings() : " << addressBookSettings;
    setEnableAddressBook(addressBookSettings.value(addressBookEnable, 0) != 0);
    setMaxResults(addressBookSettings.value(addressBookMaxResults, 0));
    setDisplayPhoto(addressBookSettings.value(addressBookPhoto, 0) != 0);
    setBusiness(addressBookSettings.value(addressBookBusiness, 0) != 0);
    setMobile(addressBookSettings.value(addressBookMobile, 0) != 0);
    setHome(addressBookSettings.value(addressBookHome, 0) != 0);

    const MapStringString hooksSettings = configurationManager.getHookSettings().value();
    qDebug() << "getHooksSettings() : " << hooksSettings;
    setAddPrefix(hooksSettings.value(hookPrefixEnabled) == QLatin1String("1"));
    setPrepend(hooksSettings.value(hookPrefix));
    setEnableHooksSIP(hooksSettings.value(hookSipEnabled) == QLatin1String("1"));
    setEnableHooksIAX(hooksSettings.value(hookIaxEnabled) == QLatin1String("1"));
    setHooksSIPHeader(hooksSettings.value(hookSipField));
    setHooksCommand(hooksSettings.value(hookCommand));

    qDebug() << "Finished to read config\n";
}

void ConfigurationSkeleton::writeConfig()
{
    save();
}
