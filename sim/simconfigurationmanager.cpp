/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "simconfigurationmanager.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

#include "simstate.h"

namespace {

// Answers configuration calls from the shared SimState and writes changes back to it. A slot's
// work sits between enter() and leave(): if enter() returns false, the slot changes nothing and
// returns an empty value; otherwise leave() passes the result on. Plain preferences go through the
// read helpers, store() and toggle(), which make that pair of calls themselves and so are not used
// inside another pair. They are keyed by the getter's name for reading and writing alike. Account
// changes end in accountsChanged(), or in a bare persist() when only credentials, codecs or TLS
// settings change.
QJsonObject toObject(const MapStringString &map)
{
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it) {
        object.insert(it.key(), it.value());
    }
    return object;
}

// Keeps the values as JSON numbers, since getShortcuts() reads the map back as integers.
QJsonObject toObject(const MapStringInt &map)
{
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it) {
        object.insert(it.key(), it.value());
    }
    return object;
}

// Empty text, "0" and "false" in any letter case mean off, and other text means on. So "FALSE" is
// off, while "1" and "true" are on.
bool historyTextIsOn(const QString &text)
{
    return !text.isEmpty() && text != QLatin1String("0") && text.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

} // namespace

// The body stays empty because the slots keep their data in state_, which comes from the base
// class.
SimConfigurationManager::SimConfigurationManager(SimState *state, SimJournal *journal, SimFaults *faults, QObject *parent)
    : SimObject(QStringLiteral("ConfigurationManager"),
                QStringLiteral("/org/velkor/Velkor/ConfigurationManager"),
                QStringLiteral("org.velkor.Velkor.ConfigurationManager"),
                state,
                journal,
                faults,
                parent)
{
}

// The {} returned when enter() refuses is 0 here, and leave() is not called on that path.
int SimConfigurationManager::readInt(const QString &getter)
{
    if (!enter()) {
        return {};
    }
    return leave(state_->preferenceInt(getter));
}

QString SimConfigurationManager::readString(const QString &getter)
{
    if (!enter()) {
        return {};
    }
    return leave(state_->preferenceString(getter));
}

// Reads a preference kept as a list; setAddressbookList() writes the matching form, a JSON array
// of strings.
QStringList SimConfigurationManager::readList(const QString &getter)
{
    if (!enter()) {
        return {};
    }
    return leave(state_->preferenceList(getter));
}

// Reads a preference kept as a JSON object, the form setIp2IpDetails() writes through toObject().
MapStringString SimConfigurationManager::readStringMap(const QString &getter)
{
    if (!enter()) {
        return {};
    }
    return leave(state_->preferenceStringMap(getter));
}

// Writes a preference under the name of its getter, so that a later read with the same key finds
// it. The setters pick a JSON type to suit the helper that reads it: a number for readInt(), text
// for readString(), an array for readList().
void SimConfigurationManager::store(const QString &getter, const QJsonValue &value)
{
    if (!enter()) {
        return;
    }
    state_->setPreference(getter, value);
    // Saving comes after the change, so that the new value is the one persisted.
    state_->persist();
    leave();
}

void SimConfigurationManager::toggle(const QString &getter)
{
    if (!enter()) {
        return;
    }
    // Any nonzero value counts as on: 1 and 5 both become 0, and 0 becomes 1.
    state_->setPreference(getter, state_->preferenceInt(getter) ? 0 : 1);
    state_->persist();
    leave();
}

// Changes one entry of the shared index list and leaves the others alone. Position 0 is the output
// device and position 1 the input device, as the two callers pass them.
void SimConfigurationManager::setDeviceIndex(int position, int index)
{
    if (!enter()) {
        return;
    }
    QStringList indexes = state_->preferenceList(QStringLiteral("getCurrentAudioDevicesIndex"));
    // A short list is filled up with "0" first, because indexes[position] needs an existing entry.
    // Starting from an empty list, setAudioInputDevice(3) gives "0", "3".
    while (indexes.size() < 2) {
        indexes.append(QStringLiteral("0"));
    }
    indexes[position] = QString::number(index);
    // The numbers are kept as strings because getCurrentAudioDevicesIndex() returns a string list.
    state_->setPreference(QStringLiteral("getCurrentAudioDevicesIndex"), QJsonArray::fromStringList(indexes));
    state_->persist();
    leave();
}

// Ends a change to the accounts, and is called before leave(). The state is saved at once, but the
// signal waits for the event loop, so it cannot go out in the middle of the slot. Each call queues
// a signal of its own, and the timer is tied to this object, so it does not fire once the object
// is destroyed.
void SimConfigurationManager::accountsChanged()
{
    state_->persist();
    // After the reply, as a daemon would once the change is done.
    QTimer::singleShot(0, this, [this] { sendSignal(QStringLiteral("accountsChanged"), {}); });
}

QString SimConfigurationManager::addAccount(MapStringString details)
{
    if (!enter()) {
        return {};
    }
    SimState::Account account;
    // The id lives in its own field, which removeAccount() and setAccountsOrder() compare against,
    // and not in the details map.
    account.id = state_->newAccountId();
    // The id and the registration state are the daemon's, not the caller's.
    details.remove(QStringLiteral("Account.id"));
    // The map was taken by value, so removing keys leaves the caller's map as it was.
    details.remove(QStringLiteral("Status"));
    account.details = details;
    // The account gets its own list, the same one getActiveCodecList() reports for an unknown id.
    // A later setActiveCodecList() then changes this account alone.
    account.activeCodecs = state_->codecPayloads();
    state_->accounts.append(account);
    accountsChanged();
    return leave(account.id);
}

void SimConfigurationManager::deleteAllCredential(const QString &accountID)
{
    if (!enter()) {
        return;
    }
    // An unknown id changes and saves nothing, but leave() still runs, so the call ends in the
    // usual way. The other account setters follow the same pattern.
    SimState::Account *account = state_->account(accountID);
    if (account) {
        account->credentials.clear();
        state_->persist();
    }
    leave();
}

// Stores the text as given, because isStatusIconEnabled() returns a string and not a 0 or 1.
void SimConfigurationManager::enableStatusIcon(const QString &value)
{
    store(QStringLiteral("isStatusIconEnabled"), value);
}

MapStringString SimConfigurationManager::getAccountDetails(const QString &accountID)
{
    if (!enter()) {
        return {};
    }
    const SimState::Account *account = state_->account(accountID);
    // The stored map lacks the id, which addAccount() and setAccountDetails() strip out, so the
    // answer goes through reportedAccountDetails() instead of being the raw details. An unknown id
    // gives an empty map.
    return leave(account ? state_->reportedAccountDetails(*account) : MapStringString());
}

QStringList SimConfigurationManager::getAccountList()
{
    if (!enter()) {
        return {};
    }
    QStringList ids;
    // qAsConst keeps the loop from detaching the shared Qt list, which could copy it. The ids come
    // out in the order setAccountsOrder() left.
    for (const SimState::Account &account : qAsConst(state_->accounts)) {
        ids.append(account.id);
    }
    return leave(ids);
}

QStringList SimConfigurationManager::getActiveCodecList(const QString &accountID)
{
    if (!enter()) {
        return {};
    }
    // An account not yet saved (or unknown) gets the daemon's default choice.
    const SimState::Account *account = state_->account(accountID);
    // The default applies only when no account is found; an account whose own list is empty
    // returns that empty list.
    return leave(account ? account->activeCodecs : state_->codecPayloads());
}

QString SimConfigurationManager::getAddrFromInterfaceName(const QString &interface)
{
    if (!enter()) {
        return {};
    }
    // The names and the addresses are parallel lists, so the third name belongs to the third
    // address and both must keep the same order. An unknown name gives an empty string, and so
    // does a name whose position lies past the end of the addresses.
    const int position = state_->preferenceList(QStringLiteral("getAllIpInterfaceByName")).indexOf(interface);
    return leave(position >= 0 ? state_->ipInterfaces.value(position) : QString());
}

QStringList SimConfigurationManager::getAddressbookList()
{
    return readList(QStringLiteral("getAddressbookList"));
}

MapStringInt SimConfigurationManager::getAddressbookSettings()
{
    if (!enter()) {
        return {};
    }
    // These settings have their own field in the state, unlike the address book list, which is a
    // preference.
    return leave(state_->addressbook);
}

QStringList SimConfigurationManager::getAllIpInterface()
{
    if (!enter()) {
        return {};
    }
    return leave(state_->ipInterfaces);
}

QStringList SimConfigurationManager::getAllIpInterfaceByName()
{
    return readList(QStringLiteral("getAllIpInterfaceByName"));
}

int SimConfigurationManager::getAudioDeviceIndex(const QString &name)
{
    if (!enter()) {
        return {};
    }
    // Output devices are searched first, so a name found in both lists gives its output position.
    // A name in neither list gives -1.
    int index = state_->outputDevices.indexOf(name);
    if (index < 0) {
        index = state_->inputDevices.indexOf(name);
    }
    return leave(index);
}

QStringList SimConfigurationManager::getAudioInputDeviceList()
{
    if (!enter()) {
        return {};
    }
    return leave(state_->inputDevices);
}

int SimConfigurationManager::getAudioManager()
{
    return readInt(QStringLiteral("getAudioManager"));
}

QStringList SimConfigurationManager::getAudioOutputDeviceList()
{
    if (!enter()) {
        return {};
    }
    return leave(state_->outputDevices);
}

QStringList SimConfigurationManager::getCodecDetails(int payload)
{
    if (!enter()) {
        return {};
    }
    QStringList details;
    const SimState::Codec *codec = state_->codec(payload);
    if (codec) {
        // Callers must rely on position, as the list carries no keys: name, frequency, bitrate,
        // bandwidth. An unknown payload leaves it empty.
        details = QStringList{codec->name, codec->frequency, codec->bitrate, codec->bandwidth};
    }
    return leave(details);
}

QStringList SimConfigurationManager::getCodecList()
{
    if (!enter()) {
        return {};
    }
    return leave(state_->codecPayloads());
}

MapStringString SimConfigurationManager::getCredential(const QString &accountID, int index)
{
    if (!enter()) {
        return {};
    }
    const SimState::Account *account = state_->account(accountID);
    // value() returns an empty map for an index outside the list, so neither a negative nor a too
    // large index needs a check.
    return leave(account ? account->credentials.value(index) : MapStringString());
}

QStringList SimConfigurationManager::getCurrentAudioDevicesIndex()
{
    return readList(QStringLiteral("getCurrentAudioDevicesIndex"));
}

QString SimConfigurationManager::getCurrentAudioOutputPlugin()
{
    return readString(QStringLiteral("getCurrentAudioOutputPlugin"));
}

int SimConfigurationManager::getDialpad()
{
    return readInt(QStringLiteral("getDialpad"));
}

MapStringString SimConfigurationManager::getHistory()
{
    if (!enter()) {
        return {};
    }
    return leave(state_->history);
}

QString SimConfigurationManager::getHistoryEnabled()
{
    return readString(QStringLiteral("getHistoryEnabled"));
}

int SimConfigurationManager::getHistoryLimit()
{
    return readInt(QStringLiteral("getHistoryLimit"));
}

MapStringString SimConfigurationManager::getHookSettings()
{
    if (!enter()) {
        return {};
    }
    return leave(state_->hooks);
}

QStringList SimConfigurationManager::getInputAudioPluginList()
{
    if (!enter()) {
        return {};
    }
    // One plugin list serves both directions; getOutputAudioPluginList() returns the same one.
    return leave(state_->plugins);
}

MapStringString SimConfigurationManager::getIp2IpDetails()
{
    return readStringMap(QStringLiteral("getIp2IpDetails"));
}

int SimConfigurationManager::getMailNotify()
{
    return readInt(QStringLiteral("getMailNotify"));
}

int SimConfigurationManager::getNotify()
{
    return readInt(QStringLiteral("getNotify"));
}

int SimConfigurationManager::getNumberOfCredential(const QString &accountID)
{
    if (!enter()) {
        return {};
    }
    const SimState::Account *account = state_->account(accountID);
    // The cast gives both branches the type int, whatever type size() has.
    return leave(account ? int(account->credentials.size()) : 0);
}

QStringList SimConfigurationManager::getOutputAudioPluginList()
{
    if (!enter()) {
        return {};
    }
    return leave(state_->plugins);
}

QStringList SimConfigurationManager::getPlaybackDeviceList()
{
    if (!enter()) {
        return {};
    }
    // Playback devices and output devices are one list, just as record devices and input devices
    // are.
    return leave(state_->outputDevices);
}

QStringList SimConfigurationManager::getRecordDeviceList()
{
    if (!enter()) {
        return {};
    }
    return leave(state_->inputDevices);
}

QString SimConfigurationManager::getRecordPath()
{
    return readString(QStringLiteral("getRecordPath"));
}

QString SimConfigurationManager::getRingtoneChoice()
{
    return readString(QStringLiteral("getRingtoneChoice"));
}

QStringList SimConfigurationManager::getRingtoneList()
{
    return readList(QStringLiteral("getRingtoneList"));
}

int SimConfigurationManager::getSearchbar()
{
    return readInt(QStringLiteral("getSearchbar"));
}

MapStringInt SimConfigurationManager::getShortcuts()
{
    if (!enter()) {
        return {};
    }
    // There is no read helper for integer maps, so this slot makes its own enter() and leave()
    // calls.
    return leave(state_->preferenceIntMap(QStringLiteral("getShortcuts")));
}

QStringList SimConfigurationManager::getSupportedTlsMethod()
{
    return readList(QStringLiteral("getSupportedTlsMethod"));
}

MapStringString SimConfigurationManager::getTlsSettings(const QString &accountID)
{
    if (!enter()) {
        return {};
    }
    const SimState::Account *account = state_->account(accountID);
    // Starts from the defaults and lays the account's own settings over them. With defaults a=1,
    // b=2 and an account holding b=3, the result is a=1, b=3.
    MapStringString settings = state_->preferenceStringMap(QStringLiteral("getTlsSettingsDefault"));
    if (account) {
        for (auto it = account->tls.begin(); it != account->tls.end(); ++it) {
            settings.insert(it.key(), it.value());
        }
    }
    // An unknown account gets an empty map, not the defaults.
    return leave(account ? settings : MapStringString());
}

MapStringString SimConfigurationManager::getTlsSettingsDefault()
{
    return readStringMap(QStringLiteral("getTlsSettingsDefault"));
}

QStringList SimConfigurationManager::getToneLocaleList()
{
    return readList(QStringLiteral("getToneLocaleList"));
}

QString SimConfigurationManager::getVersion()
{
    return readString(QStringLiteral("getVersion"));
}

int SimConfigurationManager::getVolumeControls()
{
    return readInt(QStringLiteral("getVolumeControls"));
}

int SimConfigurationManager::getWindowHeight()
{
    return readInt(QStringLiteral("getWindowHeight"));
}

int SimConfigurationManager::getWindowPositionX()
{
    return readInt(QStringLiteral("getWindowPositionX"));
}

int SimConfigurationManager::getWindowPositionY()
{
    return readInt(QStringLiteral("getWindowPositionY"));
}

int SimConfigurationManager::getWindowWidth()
{
    return readInt(QStringLiteral("getWindowWidth"));
}

int SimConfigurationManager::isIax2Enabled()
{
    return readInt(QStringLiteral("isIax2Enabled"));
}

bool SimConfigurationManager::isMd5CredentialHashing()
{
    if (!enter()) {
        return {};
    }
    // Read as a bool to match setMd5CredentialHashing(), which stores a JSON bool where the
    // dialpad and volume setters store 0 or 1.
    return leave(state_->preferenceBool(QStringLiteral("isMd5CredentialHashing")));
}

int SimConfigurationManager::isRingtoneEnabled()
{
    return readInt(QStringLiteral("isRingtoneEnabled"));
}

int SimConfigurationManager::isStartHidden()
{
    return readInt(QStringLiteral("isStartHidden"));
}

QString SimConfigurationManager::isStatusIconEnabled()
{
    return readString(QStringLiteral("isStatusIconEnabled"));
}

int SimConfigurationManager::popupMode()
{
    return readInt(QStringLiteral("popupMode"));
}

void SimConfigurationManager::removeAccount(const QString &accoundID)
{
    if (!enter()) {
        return;
    }
    for (int i = 0; i < state_->accounts.size(); ++i) {
        // An id that matches no account falls through the loop, so nothing is saved and no signal
        // is sent.
        if (state_->accounts.at(i).id == accoundID) {
            state_->accounts.removeAt(i);
            accountsChanged();
            // Stopping here also matters for the loop, as removeAt() has just shifted the later
            // accounts down by one.
            break;
        }
    }
    leave();
}

// Flips the flag that isRingtoneEnabled() reads, and reports nothing back.
void SimConfigurationManager::ringtoneEnabled()
{
    toggle(QStringLiteral("isRingtoneEnabled"));
}

void SimConfigurationManager::sendRegister(const QString &accountID, int expire)
{
    if (!enter()) {
        return;
    }
    // Registration always succeeds here; an expiry of 0 unregisters.
    SimState::Account *account = state_->account(accountID);
    if (account) {
        // The outcome is kept in the details map, where setAccountDetails() later finds it and
        // carries it over. Any nonzero expiry, even a negative one, counts as registering.
        account->details.insert(QStringLiteral("Status"), expire ? QStringLiteral("REGISTERED") : QStringLiteral("UNREGISTERED"));
        accountsChanged();
    }
    leave();
}

void SimConfigurationManager::setAccountDetails(const QString &accountID, MapStringString details)
{
    if (!enter()) {
        return;
    }
    SimState::Account *account = state_->account(accountID);
    if (account) {
        // The caller sends back the "Status" it read; the daemon keeps its
        // own, and works it out anew when the account is switched on or off.
        const QString enableKey = QStringLiteral("Account.enable");
        // A map without the enable key counts as no change, so it keeps the status. The values are
        // compared as text, and a key missing from the stored details reads as empty, so sending
        // "true" for the first time is a change.
        const bool enableChanged = details.contains(enableKey) && details.value(enableKey) != account->details.value(enableKey);
        const QString storedStatus = account->details.value(QStringLiteral("Status"));
        details.remove(QStringLiteral("Account.id"));
        details.remove(QStringLiteral("Status"));
        // With "REGISTERED" stored, a change to another detail puts that status back, while
        // switching "Account.enable" from "true" to "false" leaves no stored status.
        if (!enableChanged && !storedStatus.isEmpty()) {
            details.insert(QStringLiteral("Status"), storedStatus);
        }
        // The map is replaced, not merged, so a key the caller leaves out is gone afterwards. This
        // has to come after the old enable value and status have been read.
        account->details = details;
        accountsChanged();
    }
    leave();
}

void SimConfigurationManager::setAccountsOrder(const QString &order)
{
    if (!enter()) {
        return;
    }
    // Empty parts are dropped, so a trailing slash does no harm: "b/a/" gives just b and a.
    const QStringList ids = order.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QList<SimState::Account> ordered;
    for (const QString &id : ids) {
        for (int i = 0; i < state_->accounts.size(); ++i) {
            if (state_->accounts.at(i).id == id) {
                // Taking the account out of the old list means a repeated id finds nothing the
                // second time, and an unknown id is skipped. With accounts a, b, c, the order
                // "b/a/" takes b, then a, and leaves c for the end.
                ordered.append(state_->accounts.takeAt(i));
                break;
            }
        }
    }
    // Accounts the order leaves out keep their places after the others.
    ordered.append(state_->accounts);
    state_->accounts = ordered;
    accountsChanged();
    leave();
}

void SimConfigurationManager::setActiveCodecList(const QStringList &list, const QString &accountID)
{
    if (!enter()) {
        return;
    }
    SimState::Account *account = state_->account(accountID);
    if (account) {
        // The list replaces the old one as given, and its payloads are not compared with the known
        // codecs. Only a save follows, with no "accountsChanged" signal.
        account->activeCodecs = list;
        state_->persist();
    }
    leave();
}

void SimConfigurationManager::setAddressbookList(const QStringList &settings)
{
    store(QStringLiteral("getAddressbookList"), QJsonArray::fromStringList(settings));
}

void SimConfigurationManager::setAddressbookSettings(MapStringInt settings)
{
    if (!enter()) {
        return;
    }
    // Replaces the whole map; settings missing from the new one do not survive.
    state_->addressbook = settings;
    state_->persist();
    leave();
}

void SimConfigurationManager::setAudioInputDevice(int index)
{
    setDeviceIndex(1, index);
}

void SimConfigurationManager::setAudioManager(int api)
{
    store(QStringLiteral("getAudioManager"), api);
}

void SimConfigurationManager::setAudioOutputDevice(int index)
{
    setDeviceIndex(0, index);
}

void SimConfigurationManager::setCredential(const QString &accountID, int index, MapStringString credentialInformation)
{
    if (!enter()) {
        return;
    }
    SimState::Account *account = state_->account(accountID);
    if (account && index >= 0) {
        // Fills the gap with empty entries so that the index exists. With one credential stored,
        // index 2 grows the list to three and leaves entry 1 empty.
        while (account->credentials.size() <= index) {
            account->credentials.append(MapStringString());
        }
        account->credentials[index] = credentialInformation;
        state_->persist();
    }
    leave();
}

// Stored as 1 or 0 because getDialpad() reads an int.
void SimConfigurationManager::setDialpad(bool display)
{
    store(QStringLiteral("getDialpad"), display ? 1 : 0);
}

void SimConfigurationManager::setHistory(MapStringString entries)
{
    if (!enter()) {
        return;
    }
    // The caller must send the full history, since earlier entries are not merged in.
    state_->history = entries;
    state_->persist();
    leave();
}

void SimConfigurationManager::setHistoryEnabled()
{
    // toggle() would not fit here, as this preference is text. Stored "0", "False" or nothing
    // becomes "true", and "1" or "true" becomes "false".
    const bool on = historyTextIsOn(state_->preferenceString(QStringLiteral("getHistoryEnabled")));
    store(QStringLiteral("getHistoryEnabled"), on ? QStringLiteral("false") : QStringLiteral("true"));
}

void SimConfigurationManager::setHistoryLimit(int days)
{
    store(QStringLiteral("getHistoryLimit"), days);
}

void SimConfigurationManager::setHookSettings(MapStringString settings)
{
    if (!enter()) {
        return;
    }
    state_->hooks = settings;
    state_->persist();
    leave();
}

void SimConfigurationManager::setInputAudioPlugin(const QString &audioPlugin)
{
    store(QStringLiteral("getCurrentAudioInputPlugin"), audioPlugin);
}

// store() takes a JSON value, so the map is turned into an object first; getIp2IpDetails() reads
// it back as a string map.
void SimConfigurationManager::setIp2IpDetails(MapStringString details)
{
    store(QStringLiteral("getIp2IpDetails"), toObject(details));
}

void SimConfigurationManager::setMailNotify()
{
    toggle(QStringLiteral("getMailNotify"));
}

void SimConfigurationManager::setMd5CredentialHashing(bool enabled)
{
    store(QStringLiteral("isMd5CredentialHashing"), enabled);
}

void SimConfigurationManager::setNotify()
{
    toggle(QStringLiteral("getNotify"));
}

void SimConfigurationManager::setNumberOfCredential(const QString &accountID, int number)
{
    if (!enter()) {
        return;
    }
    SimState::Account *account = state_->account(accountID);
    if (account && number >= 0) {
        // Entries go from the end, so cutting three credentials to one keeps entry 0. At most one
        // of the two loops does any work, and a number of 0 empties the list.
        while (account->credentials.size() > number) {
            account->credentials.removeLast();
        }
        while (account->credentials.size() < number) {
            account->credentials.append(MapStringString());
        }
        state_->persist();
    }
    leave();
}

void SimConfigurationManager::setOutputAudioPlugin(const QString &audioPlugin)
{
    store(QStringLiteral("getCurrentAudioOutputPlugin"), audioPlugin);
}

void SimConfigurationManager::setRecordPath(const QString &rec)
{
    store(QStringLiteral("getRecordPath"), rec);
}

void SimConfigurationManager::setRingtoneChoice(const QString &tone)
{
    store(QStringLiteral("getRingtoneChoice"), tone);
}

void SimConfigurationManager::setSearchbar()
{
    toggle(QStringLiteral("getSearchbar"));
}

void SimConfigurationManager::setShortcuts(MapStringInt shortcutsMap)
{
    store(QStringLiteral("getShortcuts"), toObject(shortcutsMap));
}

void SimConfigurationManager::setTlsSettings(const QString &accountID, MapStringString details)
{
    if (!enter()) {
        return;
    }
    SimState::Account *account = state_->account(accountID);
    if (account) {
        // Holds only the account's own settings; getTlsSettings() adds the defaults when reading,
        // so a key left out here falls back to its default.
        account->tls = details;
        state_->persist();
    }
    leave();
}

void SimConfigurationManager::setVolumeControls(bool display)
{
    store(QStringLiteral("getVolumeControls"), display ? 1 : 0);
}

void SimConfigurationManager::setWindowHeight(int height)
{
    store(QStringLiteral("getWindowHeight"), height);
}

// The number is stored without clamping, so a negative position is kept as it is.
void SimConfigurationManager::setWindowPositionX(int posX)
{
    store(QStringLiteral("getWindowPositionX"), posX);
}

void SimConfigurationManager::setWindowPositionY(int posY)
{
    store(QStringLiteral("getWindowPositionY"), posY);
}

void SimConfigurationManager::setWindowWidth(int width)
{
    store(QStringLiteral("getWindowWidth"), width);
}

// Works as a toggle, so a second call undoes the first when the preference holds 0 or 1.
void SimConfigurationManager::startHidden()
{
    toggle(QStringLiteral("isStartHidden"));
}

void SimConfigurationManager::switchPopupMode()
{
    toggle(QStringLiteral("popupMode"));
}
