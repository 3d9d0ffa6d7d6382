/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "simstate.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSaveFile>

namespace {

// Holds the simulated daemon's data in plain public containers and converts it to and from JSON.
// Small helpers read loosely typed JSON into texts, numbers, maps and lists, so a value may be
// written as 1, true or "1" in most places. Loading resets everything and then lays the given
// sections over the defaults; saving writes the whole state, with calls and conferences left empty
// for the state file. Lookups return pointers into the lists, and preferences fall back to a
// built-in table. Nothing is written to disk until persist() is called.
QString jsonText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // Whole numbers take the integer path because the plain conversion keeps six digits:
        // 1234567 would come out as "1.23457e+06". A fraction such as 2.5 still gives "2.5".
        if (number == qint64(number)) {
            return QString::number(qint64(number));
        }
        return QString::number(number);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Null, missing values, arrays and objects all become an empty text.
    default:
        return QString();
    }
}

// Reads a number from whatever JSON type holds it. The text "TRUE" gives 1 and "30" gives 30,
// while "false" and any text that is not an integer give 0.
int jsonInt(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        // A fraction is not rounded: 2.5 gives 0, as does a number outside the range of int.
        return value.toInt();
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    case QJsonValue::String: {
        const QString text = value.toString();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            return 1;
        }
        return text.toInt();
    }
    default:
        return 0;
    }
}

// A value that is not an object gives an empty map, so callers need not check the type first. A
// key whose value is null is kept with an empty text.
MapStringString toStringMap(const QJsonValue &value)
{
    MapStringString map;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        map.insert(it.key(), jsonText(it.value()));
    }
    return map;
}

// Works like toStringMap() with jsonInt() for the values, so {"a": true, "b": "25"} gives 1 and
// 25.
MapStringInt toIntMap(const QJsonValue &value)
{
    MapStringInt map;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        map.insert(it.key(), jsonInt(it.value()));
    }
    return map;
}

// Items may be numbers or texts: [0, 8] and ["0", "8"] give the same list, which lets payload
// lists be written either way. Anything but an array gives an empty list.
QStringList toStringList(const QJsonValue &value)
{
    QStringList list;
    const QJsonArray array = value.toArray();
    for (const QJsonValue &item : array) {
        list.append(jsonText(item));
    }
    return list;
}

// Values are written as JSON texts even when they look like numbers, and toStringMap() reads them
// back unchanged.
QJsonObject fromStringMap(const MapStringString &map)
{
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it) {
        object.insert(it.key(), it.value());
    }
    return object;
}

QJsonObject fromIntMap(const MapStringInt &map)
{
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it) {
        object.insert(it.key(), it.value());
    }
    return object;
}

} // namespace

SimState::SimState()
{
    reset();
}

// Leaves the state file's name alone, so a later persist() still writes to the same place.
// Resetting does not itself write the file.
void SimState::reset()
{
    accounts.clear();
    codecs = defaultCodecs();
    calls.clear();
    conferences.clear();
    history.clear();
    // Empty means that no preference is overridden; preference() then answers from
    // defaultPreferences().
    preferences = QJsonObject();
    addressbook = defaultAddressbook();
    hooks = defaultHooks();
    // Cleared before the two inserts, so channels added by an earlier load do not survive.
    volumes.clear();
    volumes.insert(QStringLiteral("speaker"), 1.0);
    volumes.insert(QStringLiteral("mic"), 1.0);
    inputDevices = QStringList{QStringLiteral("default")};
    outputDevices = QStringList{QStringLiteral("default")};
    plugins = QStringList{QStringLiteral("default"), QStringLiteral("plughw")};
    ipInterfaces = QStringList{QStringLiteral("127.0.0.1")};
}

// The order matters: codecPayloads() gives "0", "8", "3", "9" from this list, and
// codecNameForAccount() takes the first usable entry, here PCMU. The payload is a number and the
// other fields are texts.
QList<SimState::Codec> SimState::defaultCodecs()
{
    return {
        {0, QStringLiteral("PCMU"), QStringLiteral("8000"), QStringLiteral("64"), QStringLiteral("80")},
        {8, QStringLiteral("PCMA"), QStringLiteral("8000"), QStringLiteral("64"), QStringLiteral("80")},
        {3, QStringLiteral("GSM"), QStringLiteral("8000"), QStringLiteral("13"), QStringLiteral("29")},
        {9, QStringLiteral("G722"), QStringLiteral("16000"), QStringLiteral("64"), QStringLiteral("80")},
    };
}

MapStringInt SimState::defaultAddressbook()
{
    return {
        {QStringLiteral("ADDRESSBOOK_ENABLE"), 1},
        {QStringLiteral("ADDRESSBOOK_MAX_RESULTS"), 25},
        {QStringLiteral("ADDRESSBOOK_DISPLAY_CONTACT_PHOTO"), 0},
        {QStringLiteral("ADDRESSBOOK_DISPLAY_PHONE_BUSINESS"), 1},
        {QStringLiteral("ADDRESSBOOK_DISPLAY_PHONE_MOBILE"), 1},
        {QStringLiteral("ADDRESSBOOK_DISPLAY_PHONE_HOME"), 1},
    };
}

// Switches are the texts "0" and "1" here, unlike the integers of the address book, because the
// map holds only texts.
MapStringString SimState::defaultHooks()
{
    return {
        {QStringLiteral("PHONE_NUMBER_HOOK_ENABLED"), QStringLiteral("0")},
        {QStringLiteral("PHONE_NUMBER_HOOK_ADD_PREFIX"), QString()},
        {QStringLiteral("URLHOOK_SIP_ENABLED"), QStringLiteral("0")},
        {QStringLiteral("URLHOOK_IAX2_ENABLED"), QStringLiteral("0")},
        {QStringLiteral("URLHOOK_SIP_FIELD"), QStringLiteral("X-velkor-url")},
        {QStringLiteral("URLHOOK_COMMAND"), QStringLiteral("x-www-browser")},
    };
}

// The fallback table behind preference(), keyed by the getter's name; a new getter needs an entry
// here to have a default. The table is built anew on each call, so callers cannot change it.
QJsonObject SimState::defaultPreferences()
{
    const QJsonObject tlsDefault{
        {QStringLiteral("TLS.listenerPort"), QStringLiteral("5061")},
        {QStringLiteral("TLS.certificateListFile"), QString()},
        {QStringLiteral("TLS.certificateFile"), QString()},
        {QStringLiteral("TLS.privateKeyFile"), QString()},
        {QStringLiteral("TLS.password"), QString()},
        {QStringLiteral("TLS.method"), QStringLiteral("TLSv1")},
        {QStringLiteral("TLS.ciphers"), QString()},
        {QStringLiteral("TLS.serverName"), QString()},
        {QStringLiteral("TLS.verifyServer"), QStringLiteral("true")},
        {QStringLiteral("TLS.verifyClient"), QStringLiteral("true")},
        {QStringLiteral("TLS.requireClientCertificate"), QStringLiteral("true")},
        {QStringLiteral("TLS.negotiationTimeoutSec"), QStringLiteral("2")},
        {QStringLiteral("TLS.negotiationTimemoutMsec"), QStringLiteral("0")},
    };
    // The JSON types differ between entries, and the typed accessors even this out:
    // "getHistoryEnabled" is the text "true", which preferenceBool() reads as true, while
    // "getNotify" is the number 1, which it also reads as true.
    return {
        {QStringLiteral("getNotify"), 1},
        {QStringLiteral("getMailNotify"), 0},
        {QStringLiteral("isStartHidden"), 0},
        {QStringLiteral("popupMode"), 1},
        {QStringLiteral("isRingtoneEnabled"), 1},
        {QStringLiteral("getRingtoneChoice"), QString()},
        {QStringLiteral("getRingtoneList"), QJsonArray()},
        {QStringLiteral("getHistoryEnabled"), QStringLiteral("true")},
        {QStringLiteral("getHistoryLimit"), 30},
        {QStringLiteral("getDialpad"), 1},
        {QStringLiteral("getVolumeControls"), 1},
        {QStringLiteral("getSearchbar"), 1},
        {QStringLiteral("getAudioManager"), 0},
        {QStringLiteral("getRecordPath"), QString()},
        {QStringLiteral("getCurrentAudioOutputPlugin"), QStringLiteral("default")},
        {QStringLiteral("getCurrentAudioInputPlugin"), QStringLiteral("default")},
        {QStringLiteral("getCurrentAudioDevicesIndex"), QJsonArray{QStringLiteral("0"), QStringLiteral("0")}},
        {QStringLiteral("isIax2Enabled"), 1},
        {QStringLiteral("isMd5CredentialHashing"), false},
        {QStringLiteral("isStatusIconEnabled"), QStringLiteral("true")},
        {QStringLiteral("getVersion"), QStringLiteral("0.9.6-sim")},
        {QStringLiteral("getWindowWidth"), 400},
        {QStringLiteral("getWindowHeight"), 500},
        {QStringLiteral("getWindowPositionX"), 0},
        {QStringLiteral("getWindowPositionY"), 0},
        {QStringLiteral("getAddressbookList"), QJsonArray()},
        {QStringLiteral("getShortcuts"), QJsonObject()},
        {QStringLiteral("getIp2IpDetails"),
         QJsonObject{{QStringLiteral("Account.alias"), QStringLiteral("IP2IP")},
                     {QStringLiteral("Account.localPort"), QStringLiteral("5060")},
                     {QStringLiteral("TLS.method"), QStringLiteral("0")}}},
        {QStringLiteral("getTlsSettingsDefault"), tlsDefault},
        {QStringLiteral("getSupportedTlsMethod"),
         QJsonArray{QStringLiteral("Default"), QStringLiteral("TLSv1"), QStringLiteral("SSLv2"), QStringLiteral("SSLv3"), QStringLiteral("SSLv23")}},
        {QStringLiteral("getToneLocaleList"),
         QJsonArray{QStringLiteral("North America"),
                    QStringLiteral("France"),
                    QStringLiteral("Australia"),
                    QStringLiteral("United Kingdom"),
                    QStringLiteral("Spain"),
                    QStringLiteral("Italy"),
                    QStringLiteral("Japan")}},
        {QStringLiteral("getAllIpInterfaceByName"), QJsonArray{QStringLiteral("lo")}},
    };
}

// Both checks come before the state is touched, so an array at the top level is refused without a
// reset just like broken text. Inside a valid object, sections of the wrong type do not cause a
// failure; they are read as empty.
bool SimState::fromJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return false;
    }
    fromJsonObject(document.object());
    return true;
}

void SimState::fromJsonObject(const QJsonObject &root)
{
    // Starting from the defaults lets the code below skip sections that are absent.
    reset();

    // Codecs are read before the accounts, because codecPayloads() fills in the active list of
    // accounts that have none. The key alone replaces the catalogue: an empty array leaves no
    // codec at all.
    if (root.contains(QStringLiteral("codecs"))) {
        codecs.clear();
        const QJsonArray codecArray = root.value(QStringLiteral("codecs")).toArray();
        for (const QJsonValue &value : codecArray) {
            const QJsonObject object = value.toObject();
            Codec codec;
            codec.payload = jsonInt(object.value(QStringLiteral("payload")));
            codec.name = jsonText(object.value(QStringLiteral("name")));
            codec.frequency = jsonText(object.value(QStringLiteral("frequency")));
            codec.bitrate = jsonText(object.value(QStringLiteral("bitrate")));
            codec.bandwidth = jsonText(object.value(QStringLiteral("bandwidth")));
            codecs.append(codec);
        }
    }

    // An account without an active codec list uses the whole catalogue.
    const QJsonArray accountArray = root.value(QStringLiteral("accounts")).toArray();
    for (const QJsonValue &value : accountArray) {
        const QJsonObject object = value.toObject();
        Account account;
        // The id has to be a JSON text; a number reads as empty and the account is skipped. Calls
        // and conferences go through jsonText() and so accept numbers as well.
        account.id = object.value(QStringLiteral("id")).toString();
        if (account.id.isEmpty()) {
            continue;
        }
        account.details = toStringMap(object.value(QStringLiteral("details")));
        const QJsonArray credentialArray = object.value(QStringLiteral("credentials")).toArray();
        for (const QJsonValue &credential : credentialArray) {
            account.credentials.append(toStringMap(credential));
        }
        account.tls = toStringMap(object.value(QStringLiteral("tls")));
        const QJsonValue active = object.value(QStringLiteral("activeCodecs"));
        // An empty array is kept and means no active codec. Only a missing list or one of another
        // type takes the catalogue's payloads.
        account.activeCodecs = active.isArray() ? toStringList(active) : codecPayloads();
        accounts.append(account);
    }

    const QJsonArray callArray = root.value(QStringLiteral("calls")).toArray();
    for (const QJsonValue &value : callArray) {
        const QJsonObject object = value.toObject();
        Call call;
        call.id = jsonText(object.value(QStringLiteral("id")));
        if (call.id.isEmpty()) {
            continue;
        }
        call.details = toStringMap(object.value(QStringLiteral("details")));
        // Only a JSON true counts; the text "true" leaves the call not recording.
        call.recording = object.value(QStringLiteral("recording")).toBool();
        call.codec = jsonText(object.value(QStringLiteral("codec")));
        calls.append(call);
    }

    const QJsonArray conferenceArray = root.value(QStringLiteral("conferences")).toArray();
    for (const QJsonValue &value : conferenceArray) {
        const QJsonObject object = value.toObject();
        Conference conference;
        conference.id = jsonText(object.value(QStringLiteral("id")));
        if (conference.id.isEmpty()) {
            continue;
        }
        // Participants are taken as they are, without checking that a call with that id exists.
        conference.participants = toStringList(object.value(QStringLiteral("participants")));
        conference.state = object.contains(QStringLiteral("state")) ? jsonText(object.value(QStringLiteral("state"))) : QStringLiteral("ACTIVE_ATTACHED");
        conferences.append(conference);
    }

    history = toStringMap(root.value(QStringLiteral("history")));
    // Only the given values are stored, and the other getters keep answering with their defaults.
    preferences = root.value(QStringLiteral("preferences")).toObject();
    // The section replaces the whole map instead of merging into it, so a text that names one key
    // drops the other defaults. The hooks below follow the same rule.
    if (root.contains(QStringLiteral("addressbook"))) {
        addressbook = toIntMap(root.value(QStringLiteral("addressbook")));
    }
    if (root.contains(QStringLiteral("hooks"))) {
        hooks = toStringMap(root.value(QStringLiteral("hooks")));
    }
    // Volumes are merged over the defaults: {"mic": 0.5} changes the microphone and leaves the
    // speaker at 1.0. A value that is not a number becomes 0.
    const QJsonObject volumeObject = root.value(QStringLiteral("volumes")).toObject();
    for (auto it = volumeObject.begin(); it != volumeObject.end(); ++it) {
        volumes.insert(it.key(), it.value().toDouble());
    }
    // Each audio list is replaced on its own, so giving just the plugins keeps the default
    // devices.
    const QJsonObject audio = root.value(QStringLiteral("audio")).toObject();
    if (audio.contains(QStringLiteral("inputDevices"))) {
        inputDevices = toStringList(audio.value(QStringLiteral("inputDevices")));
    }
    if (audio.contains(QStringLiteral("outputDevices"))) {
        outputDevices = toStringList(audio.value(QStringLiteral("outputDevices")));
    }
    if (audio.contains(QStringLiteral("plugins"))) {
        plugins = toStringList(audio.value(QStringLiteral("plugins")));
    }
    if (root.contains(QStringLiteral("ipInterfaces"))) {
        ipInterfaces = toStringList(root.value(QStringLiteral("ipInterfaces")));
    }
}

QByteArray SimState::toJson(bool withCalls) const
{
    return QJsonDocument(toJsonObject(withCalls)).toJson(QJsonDocument::Indented);
}

// Builds the object that fromJsonObject() reads, under the same keys. A key renamed on one side
// has to be renamed on the other, or the section falls back to its default or to empty on the next
// load.
QJsonObject SimState::toJsonObject(bool withCalls) const
{
    QJsonArray accountArray;
    for (const Account &account : accounts) {
        QJsonArray credentialArray;
        for (const MapStringString &credential : account.credentials) {
            credentialArray.append(fromStringMap(credential));
        }
        // The active codecs are written even when empty, since leaving them out would make the
        // next load fill in the whole catalogue.
        QJsonObject object{
            {QStringLiteral("id"), account.id},
            {QStringLiteral("details"), fromStringMap(account.details)},
            {QStringLiteral("credentials"), credentialArray},
            {QStringLiteral("activeCodecs"), QJsonArray::fromStringList(account.activeCodecs)},
        };
        // A missing section reads back as an empty map, so nothing is lost by leaving it out.
        if (!account.tls.isEmpty()) {
            object.insert(QStringLiteral("tls"), fromStringMap(account.tls));
        }
        accountArray.append(object);
    }

    QJsonArray codecArray;
    for (const Codec &codec : codecs) {
        codecArray.append(QJsonObject{
            {QStringLiteral("payload"), codec.payload},
            {QStringLiteral("name"), codec.name},
            {QStringLiteral("frequency"), codec.frequency},
            {QStringLiteral("bitrate"), codec.bitrate},
            {QStringLiteral("bandwidth"), codec.bandwidth},
        });
    }

    QJsonArray callArray;
    QJsonArray conferenceArray;
    // Without calls both arrays stay empty, but their keys are still written.
    if (withCalls) {
        for (const Call &call : calls) {
            callArray.append(QJsonObject{
                {QStringLiteral("id"), call.id},
                {QStringLiteral("details"), fromStringMap(call.details)},
                {QStringLiteral("recording"), call.recording},
                {QStringLiteral("codec"), call.codec},
            });
        }
        for (const Conference &conference : conferences) {
            conferenceArray.append(QJsonObject{
                {QStringLiteral("id"), conference.id},
                {QStringLiteral("participants"), QJsonArray::fromStringList(conference.participants)},
                {QStringLiteral("state"), conference.state},
            });
        }
    }

    // The defaults go in first and the stored values overwrite them, so a reader sees every
    // preference. Loading such a text stores them all, after which the default table no longer
    // decides those getters.
    QJsonObject allPreferences = defaultPreferences();
    for (auto it = preferences.begin(); it != preferences.end(); ++it) {
        allPreferences.insert(it.key(), it.value());
    }

    QJsonObject volumeObject;
    for (auto it = volumes.begin(); it != volumes.end(); ++it) {
        volumeObject.insert(it.key(), it.value());
    }

    return QJsonObject{
        {QStringLiteral("accounts"), accountArray},
        {QStringLiteral("codecs"), codecArray},
        {QStringLiteral("calls"), callArray},
        {QStringLiteral("conferences"), conferenceArray},
        {QStringLiteral("history"), fromStringMap(history)},
        {QStringLiteral("preferences"), allPreferences},
        {QStringLiteral("addressbook"), fromIntMap(addressbook)},
        {QStringLiteral("hooks"), fromStringMap(hooks)},
        {QStringLiteral("volumes"), volumeObject},
        {QStringLiteral("audio"),
         QJsonObject{
             {QStringLiteral("inputDevices"), QJsonArray::fromStringList(inputDevices)},
             {QStringLiteral("outputDevices"), QJsonArray::fromStringList(outputDevices)},
             {QStringLiteral("plugins"), QJsonArray::fromStringList(plugins)},
         }},
        {QStringLiteral("ipInterfaces"), QJsonArray::fromStringList(ipInterfaces)},
    };
}

// False stands for a file that cannot be opened as well as for one that does not parse; the state
// is unchanged in both cases. The path is not remembered for persist().
bool SimState::loadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    return fromJson(file.readAll());
}

void SimState::setStateFile(const QString &path)
{
    stateFile_ = path;
}

// Failures are reported as warnings only, since the caller gets no result.
void SimState::persist() const
{
    if (stateFile_.isEmpty()) {
        return;
    }
    // QSaveFile does not create missing directories, so the path is made first.
    QDir().mkpath(QFileInfo(stateFile_).absolutePath());
    // QSaveFile collects the new content apart from the target and replaces it on commit(), so a
    // failed write leaves the previous file in place.
    QSaveFile file(stateFile_);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning("velkord-sim: cannot write the state file");
        return;
    }
    // The file holds the accounts' passwords.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(toJson(false));
    // QSaveFile remembers a write error and makes commit() fail, so this one check also covers the
    // write above.
    if (!file.commit()) {
        qWarning("velkord-sim: cannot write the state file");
    }
}

// The pointer leads into the accounts list itself, so edits through it change the state. It must
// not be kept across anything that adds or removes accounts, or across a reset or load. If an id
// occurs twice, the first account is found; null means none.
SimState::Account *SimState::account(const QString &id)
{
    for (Account &account : accounts) {
        if (account.id == id) {
            return &account;
        }
    }
    return nullptr;
}

// Works on a copy, so the worked-out fields never enter the stored details. The account's own id
// wins over any stored "Account.id".
MapStringString SimState::reportedAccountDetails(const Account &account) const
{
    MapStringString details = account.details;
    details.insert(QStringLiteral("Account.id"), account.id);
    if (details.value(QStringLiteral("Status")).isEmpty()) {
        // Only the exact text "true" counts as enabled; "1" or a missing key reports UNREGISTERED.
        // An empty stored status is treated like a missing one.
        const bool enabled = details.value(QStringLiteral("Account.enable")) == QLatin1String("true");
        details.insert(QStringLiteral("Status"), enabled ? QStringLiteral("REGISTERED") : QStringLiteral("UNREGISTERED"));
    }
    return details;
}

// Starts from the current time in milliseconds and counts up past ids in use. The id is not
// reserved: until the account is in the list, a second call may return the same one.
QString SimState::newAccountId() const
{
    qint64 stamp = QDateTime::currentMSecsSinceEpoch();
    QString id;
    do {
        // The lookup is not const because it hands out a changeable pointer; here the result is
        // only tested for null.
        id = QStringLiteral("Account:%1").arg(stamp++);
    } while (const_cast<SimState *>(this)->account(id));
    return id;
}

// The same rules as for account() hold: the pointer is valid only while the calls list is left
// alone, and null means an unknown id.
SimState::Call *SimState::call(const QString &id)
{
    for (Call &call : calls) {
        if (call.id == id) {
            return &call;
        }
    }
    return nullptr;
}

// Removes the first match and returns at once, since the later indexes have shifted. An unknown id
// changes nothing. Conferences are not touched, so a participant entry for the call has to be
// removed separately.
void SimState::removeCall(const QString &id)
{
    for (int i = 0; i < calls.size(); ++i) {
        if (calls.at(i).id == id) {
            calls.removeAt(i);
            return;
        }
    }
}

QString SimState::newCallId() const
{
    QString id;
    do {
        // The upper bound is excluded, so ids run from 1 to 2147483646 and fit a signed 32-bit
        // integer. A number already in use is drawn again.
        id = QString::number(QRandomGenerator::global()->bounded(1, 0x7fffffff));
    } while (const_cast<SimState *>(this)->call(id));
    return id;
}

SimState::Conference *SimState::conference(const QString &id)
{
    for (Conference &conference : conferences) {
        if (conference.id == id) {
            return &conference;
        }
    }
    return nullptr;
}

// Searches by participant instead of by conference id. Null means that the call is in no
// conference; if several list it, the first one counts.
SimState::Conference *SimState::conferenceOf(const QString &callId)
{
    for (Conference &conference : conferences) {
        if (conference.participants.contains(callId)) {
            return &conference;
        }
    }
    return nullptr;
}

// Drops only the conference; the calls that took part remain in their list.
void SimState::removeConference(const QString &id)
{
    for (int i = 0; i < conferences.size(); ++i) {
        if (conferences.at(i).id == id) {
            conferences.removeAt(i);
            return;
        }
    }
}

QString SimState::newConferenceId() const
{
    // The count is only a starting point. If Conf:1 was removed and Conf:2 is left, the count
    // gives 2, which is taken, so the result is Conf:3. The id of a removed conference can come up
    // again.
    int counter = conferences.size() + 1;
    QString id;
    do {
        id = QStringLiteral("Conf:%1").arg(counter++);
    } while (const_cast<SimState *>(this)->conference(id));
    return id;
}

// Returns a pointer into the catalogue, null for an unknown payload; it becomes invalid when the
// codecs are replaced.
const SimState::Codec *SimState::codec(int payload) const
{
    for (const Codec &codec : codecs) {
        if (codec.payload == payload) {
            return &codec;
        }
    }
    return nullptr;
}

// Payloads are given as texts in catalogue order, the form in which accounts keep their active
// codecs.
QStringList SimState::codecPayloads() const
{
    QStringList payloads;
    for (const Codec &codec : codecs) {
        payloads.append(QString::number(codec.payload));
    }
    return payloads;
}

// Picks the first active payload that the catalogue knows: the list "x", "9" gives G722 with the
// default codecs. An unknown account is treated as if the whole catalogue were active.
QString SimState::codecNameForAccount(const QString &accountId)
{
    const Account *found = account(accountId);
    const QStringList active = found ? found->activeCodecs : codecPayloads();
    for (const QString &payload : active) {
        bool ok = false;
        const Codec *known = codec(payload.toInt(&ok));
        // A text that is no number converts to 0, which is PCMU's payload, so ok has to be checked
        // as well as the lookup.
        if (ok && known) {
            return known->name;
        }
    }
    // Reached when no active payload is usable; the first codec of the catalogue stands in, or an
    // empty name if there is none.
    return codecs.isEmpty() ? QString() : codecs.first().name;
}

QJsonValue SimState::preference(const QString &getter) const
{
    // Tests for the key, not the value, so a stored false, 0 or empty text still wins over the
    // default. A getter in neither place gives an undefined value, which the typed accessors turn
    // into 0, false or something empty.
    if (preferences.contains(getter)) {
        return preferences.value(getter);
    }
    return defaultPreferences().value(getter);
}

// Changes memory only; persist() has to follow for the value to reach the state file. Inserting an
// undefined value removes the key, which brings the default back.
void SimState::setPreference(const QString &getter, const QJsonValue &value)
{
    preferences.insert(getter, value);
}

int SimState::preferenceInt(const QString &getter) const
{
    return jsonInt(preference(getter));
}

// Goes through jsonInt(), so the text "true" and any number but 0 are true, while a text such as
// "yes" is false.
bool SimState::preferenceBool(const QString &getter) const
{
    return jsonInt(preference(getter)) != 0;
}

// Numbers are given as text too: the default "getHistoryLimit" reads as "30".
QString SimState::preferenceString(const QString &getter) const
{
    return jsonText(preference(getter));
}

// A preference that is not an array gives an empty list, not a list of one.
QStringList SimState::preferenceList(const QString &getter) const
{
    return toStringList(preference(getter));
}

MapStringString SimState::preferenceStringMap(const QString &getter) const
{
    return toStringMap(preference(getter));
}

// Serves getters such as "getShortcuts", whose default is an empty object and so an empty map.
MapStringInt SimState::preferenceIntMap(const QString &getter) const
{
    return toIntMap(preference(getter));
}
