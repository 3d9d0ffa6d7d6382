/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// The settings schema and its store: every preference is read from
// velkord-sim, written back to it, and flag flips go out only where the
// daemon disagrees. Nothing is written to a settings file.

#include <KSharedConfig>

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include "conf/configurationskeleton.h"
#include "config-velkor.h"
#include "dbus/metatypes.h"
#include "simfixture.h"

namespace {

// The members that toggle a daemon flag rather than carry a plain value. Three of them do not
// begin with "set", so a prefix test on the journal would miss them; flipsSent() and the test of
// the full write both match against this list instead. A new toggle must be added here or its
// calls go unnoticed.
const QStringList flipMembers{QStringLiteral("setHistoryEnabled"),
                              QStringLiteral("setNotify"),
                              QStringLiteral("setMailNotify"),
                              QStringLiteral("startHidden"),
                              QStringLiteral("switchPopupMode"),
                              QStringLiteral("ringtoneEnabled")};

// Builds the state object handed to the simulator. The state is taken by value, so the caller's
// copy stays as it was; the preferences go in under their own key beside whatever maps are already
// there, such as "addressbook" and "hooks".
QJsonObject withPreferences(const QJsonObject &preferences, QJsonObject state = {})
{
    state.insert(QStringLiteral("preferences"), preferences);
    return state;
}

// Looks an item up by its schema name so that data rows can name the setting they check. An
// unknown name gives an invalid QVariant, which turns a misspelt key into a failed comparison
// instead of a crash.
QVariant item(const QString &name)
{
    KConfigSkeletonItem *found = ConfigurationSkeleton::self()->findItem(name);
    return found ? found->property() : QVariant();
}

// Sets an item by its schema name. The name must exist in the schema, because the item found is
// used directly.
void setItem(const QString &name, const QVariant &value)
{
    ConfigurationSkeleton::self()->findItem(name)->setProperty(value);
}

// Collects the paths of the files below the generic configuration directory, subdirectories
// included. Taken before and after a write, two such lists differ when a file was created or
// removed; the contents are not compared.
QStringList settingsFiles()
{
    QStringList files;
    QDirIterator it(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files.append(it.next());
    }
    return files;
}

} // namespace

// Tests the schema on fresh objects and the store through its single shared instance. A store test
// usually loads a state into the simulator, reads it into the store, changes items, calls
// writeConfig() and then inspects the journal, the simulator's state and the store itself. The
// shared instance keeps its values from one test to the next, so a test must load what it depends
// on.
class ConfigurationSkeletonTest : public QObject
{
    Q_OBJECT

private:
    // One simulator serves all the tests of the class. Its journal is emptied by loadAndRead() and
    // its faults by init().
    SimFixture sim;

    // Filters the journal down to the toggles, keeping order and repeats. Repeats matter: a toggle
    // sent twice would leave the flag where it began, and comparing with a list of one name
    // catches that.
    QStringList flipsSent()
    {
        QStringList flips;
        const QStringList members = sim.journalMembers();
        for (const QString &member : members) {
            if (flipMembers.contains(member)) {
                flips.append(member);
            }
        }
        return flips;
    }

    // Brings simulator and store to the same starting point. The state has to be loaded before the
    // store reads it, and the journal is emptied last so that the getter calls of this read are
    // not mistaken for those of the write under test.
    void loadAndRead(const QJsonObject &state)
    {
        QVERIFY(sim.loadState(state));
        ConfigurationSkeleton::self()->readConfig();
        sim.clearJournal();
    }

private Q_SLOTS:
    // Qt Test runs this once, ahead of all the other tests, so the map types are registered and
    // the simulator is up before the store is first used.
    void initTestCase()
    {
        registerMapTypes();
        QVERIFY(sim.start());
    }

    // Runs before each test function and again before each data row. A test that injects a fault
    // and then fails returns before its own clean-up, and this keeps the fault from reaching the
    // next one.
    void init()
    {
        sim.clearFaults();
    }

    // Checks the defaults on a schema object of its own. The shared store would not do, since it
    // may already hold values read from the daemon.
    void freshSchemaHoldsTheDefaults()
    {
        ConfigurationSkeletonBase schema(KSharedConfig::openConfig(QString(), KConfig::SimpleConfig));
        QCOMPARE(schema.items().size(), 27);
        for (const KConfigSkeletonItem *entry : schema.items()) {
            QCOMPARE(entry->group(), QStringLiteral("main"));
            // Flags must default to on and texts to empty. Numbers pass through the loop without a
            // check of their value and are compared by name below, and the item's name is printed
            // on failure because the loop gives no other hint which one broke.
            if (entry->property().userType() == QMetaType::Bool) {
                QVERIFY2(entry->property().toBool(), qPrintable(entry->name()));
            } else if (entry->property().userType() == QMetaType::QString) {
                QVERIFY2(entry->property().toString().isEmpty(), qPrintable(entry->name()));
            }
        }
        QCOMPARE(schema.sIPPort(), 1025);
        QCOMPARE(schema.historyMax(), 30);
        QCOMPARE(schema.interface(), int(ConfigurationSkeletonBase::EnumInterface::ALSA));
        QCOMPARE(schema.alsaInputDevice(), 0);
        QCOMPARE(schema.alsaOutputDevice(), 0);
        QCOMPARE(schema.maxResults(), 0);

        QCOMPARE(schema.findItem(QStringLiteral("SIPPort"))->minValue(), QVariant(1025));
        QCOMPARE(schema.findItem(QStringLiteral("SIPPort"))->maxValue(), QVariant(65536));
        QCOMPARE(schema.findItem(QStringLiteral("historyMax"))->minValue(), QVariant(1));
        QCOMPARE(schema.findItem(QStringLiteral("historyMax"))->maxValue(), QVariant(99));
        // An invalid QVariant is how an item reports that it has no lower bound, so maxResults is
        // not clamped from below as historyMax is.
        QVERIFY(!schema.findItem(QStringLiteral("maxResults"))->minValue().isValid());
        // The list of choices exists only on the enum item, hence the cast from the base type that
        // findItem() returns. The order of the choices fixes their numbers, 0 for ALSA and 1 for
        // PulseAudio, and the same numbers are exchanged with the daemon as the audio manager.
        const auto *interfaceItem = static_cast<KCoreConfigSkeleton::ItemEnum *>(schema.findItem(QStringLiteral("interface")));
        QCOMPARE(interfaceItem->choices().size(), 2);
        QCOMPARE(interfaceItem->choices().at(0).name, QStringLiteral("ALSA"));
        QCOMPARE(interfaceItem->choices().at(1).name, QStringLiteral("PulseAudio"));
    }

    // Rows on both sides of each bound of 1 to 99. An empty message marks a value within the
    // range, for which no debug output is expected.
    void historyLimitIsClamped_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("message");
        QTest::newRow("below") << 0 << 1 << "less than the minimum value of";
        QTest::newRow("lowest") << 1 << 1 << "";
        QTest::newRow("highest") << 99 << 99 << "";
        QTest::newRow("above") << 100 << 99 << "greater than the maximum value of";
    }

    void historyLimitIsClamped()
    {
        QFETCH(int, given);
        QFETCH(int, stored);
        QFETCH(QString, message);
        ConfigurationSkeletonBase schema(KSharedConfig::openConfig(QString(), KConfig::SimpleConfig));
        if (!message.isEmpty()) {
            // The expectation must be registered before the setter runs, and Qt Test also fails
            // the test if the message never comes. For 100 the pattern asks for "value 100 is
            // greater than the maximum value of 99"; the stored value can stand in for the bound
            // because a clamped value equals it. Runs of spaces are allowed since QDebug adds its
            // own between the parts.
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^setHistoryMax: value +%1 +is %2 +%3$").arg(given).arg(message).arg(stored)));
        }
        schema.setHistoryMax(given);
        QCOMPARE(schema.historyMax(), stored);
    }

    // Loads a value for every setting the daemon knows in one go and checks each item, so two
    // settings wired to the wrong getter or map key show up. The values come in the daemon's own
    // forms: numbers, texts and a list.
    void readingFillsEveryPreferenceFromTheDaemon()
    {
        const QJsonObject preferences{
            {QStringLiteral("getHistoryEnabled"), QStringLiteral("false")},
            {QStringLiteral("getHistoryLimit"), 45},
            {QStringLiteral("getNotify"), 0},
            {QStringLiteral("getMailNotify"), 1},
            {QStringLiteral("isStartHidden"), 1},
            {QStringLiteral("popupMode"), 0},
            {QStringLiteral("getAudioManager"), 1},
            {QStringLiteral("isRingtoneEnabled"), 0},
            {QStringLiteral("getRingtoneChoice"), QStringLiteral("/sounds/bell.wav")},
            {QStringLiteral("getCurrentAudioOutputPlugin"), QStringLiteral("plughw")},
            {QStringLiteral("getCurrentAudioDevicesIndex"), QJsonArray{QStringLiteral("3"), QStringLiteral("1")}},
            {QStringLiteral("getRecordPath"), QStringLiteral("/records")},
        };
        // The two maps differ in how they carry flags: the address book uses the numbers 0 and 1,
        // the hooks use the texts "0" and "1".
        const QJsonObject maps{
            {QStringLiteral("addressbook"),
             QJsonObject{{QStringLiteral("ADDRESSBOOK_ENABLE"), 0},
                         {QStringLiteral("ADDRESSBOOK_MAX_RESULTS"), 42},
                         {QStringLiteral("ADDRESSBOOK_DISPLAY_CONTACT_PHOTO"), 1},
                         {QStringLiteral("ADDRESSBOOK_DISPLAY_PHONE_BUSINESS"), 0},
                         {QStringLiteral("ADDRESSBOOK_DISPLAY_PHONE_MOBILE"), 1},
                         {QStringLiteral("ADDRESSBOOK_DISPLAY_PHONE_HOME"), 0}}},
            {QStringLiteral("hooks"),
             QJsonObject{{QStringLiteral("PHONE_NUMBER_HOOK_ENABLED"), QStringLiteral("1")},
                         {QStringLiteral("PHONE_NUMBER_HOOK_ADD_PREFIX"), QStringLiteral("+33")},
                         {QStringLiteral("URLHOOK_SIP_ENABLED"), QStringLiteral("0")},
                         {QStringLiteral("URLHOOK_IAX2_ENABLED"), QStringLiteral("1")},
                         {QStringLiteral("URLHOOK_SIP_FIELD"), QStringLiteral("X-url")},
                         {QStringLiteral("URLHOOK_COMMAND"), QStringLiteral("open %s")}}},
        };
        loadAndRead(withPreferences(preferences, maps));

        const ConfigurationSkeleton *store = ConfigurationSkeleton::self();
        QCOMPARE(store->enableHistory(), false);
        QCOMPARE(store->historyMax(), 45);
        QCOMPARE(store->notifOnCalls(), false);
        QCOMPARE(store->notifOnMessages(), true);
        // The sense is reversed here: the daemon says whether to start hidden, the store whether
        // to show the window, so 1 becomes false.
        QCOMPARE(store->displayOnStart(), false);
        QCOMPARE(store->displayOnCalls(), false);
        QCOMPARE(store->interface(), 1);
        QCOMPARE(store->enableRingtones(), false);
        QCOMPARE(store->ringtone(), QStringLiteral("/sounds/bell.wav"));
        QCOMPARE(store->alsaPlugin(), QStringLiteral("plughw"));
        // The daemon's device list holds the output index first and the input index second, as
        // text: "3", "1" gives output 3 and input 1.
        QCOMPARE(store->alsaOutputDevice(), 3);
        QCOMPARE(store->alsaInputDevice(), 1);
        QCOMPARE(store->destinationFolder(), QStringLiteral("/records"));
        QCOMPARE(store->enableAddressBook(), false);
        QCOMPARE(store->maxResults(), 42);
        QCOMPARE(store->displayPhoto(), true);
        QCOMPARE(store->business(), false);
        QCOMPARE(store->mobile(), true);
        QCOMPARE(store->home(), false);
        // The key names mislead: PHONE_NUMBER_HOOK_ENABLED feeds the addPrefix switch, while
        // PHONE_NUMBER_HOOK_ADD_PREFIX holds the prefix text that ends up in prepend.
        QCOMPARE(store->addPrefix(), true);
        QCOMPARE(store->prepend(), QStringLiteral("+33"));
        QCOMPARE(store->enableHooksSIP(), false);
        QCOMPARE(store->enableHooksIAX(), true);
        QCOMPARE(store->hooksSIPHeader(), QStringLiteral("X-url"));
        QCOMPARE(store->hooksCommand(), QStringLiteral("open %s"));
    }

    // Each row loads a small state and names the one item to check, with the value it must have
    // after conversion.
    void readingConvertsTheDaemonsValues_data()
    {
        QTest::addColumn<QJsonObject>("state");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("expected");

        // Wraps a single getter's value into a full state, for rows that need one preference and
        // no map.
        auto preference = [](const QString &getter, const QJsonValue &value) { return withPreferences(QJsonObject{{getter, value}}); };
        const QString history = QStringLiteral("getHistoryEnabled");
        // The history flag arrives as text and follows the rule QVariant has for turning text into
        // a bool: empty, "0" and "false" in any case are off, and anything else is on, even "no".
        QTest::newRow("history \"false\"") << preference(history, QStringLiteral("false")) << "enableHistory" << QVariant(false);
        QTest::newRow("history \"FaLsE\"") << preference(history, QStringLiteral("FaLsE")) << "enableHistory" << QVariant(false);
        QTest::newRow("history \"0\"") << preference(history, QStringLiteral("0")) << "enableHistory" << QVariant(false);
        QTest::newRow("history empty") << preference(history, QString()) << "enableHistory" << QVariant(false);
        QTest::newRow("history \"no\"") << preference(history, QStringLiteral("no")) << "enableHistory" << QVariant(true);
        QTest::newRow("history \"1\"") << preference(history, QStringLiteral("1")) << "enableHistory" << QVariant(true);

        // The schema's bounds hold for values from the daemon as well: 0 is raised to 1 and 365 is
        // cut to 99.
        QTest::newRow("limit 0") << preference(QStringLiteral("getHistoryLimit"), 0) << "historyMax" << QVariant(1);
        QTest::newRow("limit 365") << preference(QStringLiteral("getHistoryLimit"), 365) << "historyMax" << QVariant(99);

        // An empty ringtone or record path does not reach the store as an empty text. The first
        // falls back to the ringtone below the data prefix, the second to the user's home
        // directory.
        QTest::newRow("no ringtone") << preference(QStringLiteral("getRingtoneChoice"), QString()) << "ringtone"
                                     << QVariant(QStringLiteral(VELKOR_DATA_PREFIX "/velkor/ringtones/konga.ul"));
        QTest::newRow("no record path") << preference(QStringLiteral("getRecordPath"), QString()) << "destinationFolder" << QVariant(QDir::homePath());

        const QString devices = QStringLiteral("getCurrentAudioDevicesIndex");
        QTest::newRow("devices 3,1: output") << preference(devices, QJsonArray{QStringLiteral("3"), QStringLiteral("1")}) << "alsaOutputDevice" << QVariant(3);
        QTest::newRow("devices 3,1: input") << preference(devices, QJsonArray{QStringLiteral("3"), QStringLiteral("1")}) << "alsaInputDevice" << QVariant(1);
        // A short list or an entry that is not a number gives index 0 for the device concerned.
        // With "2" alone, the output is 2 and the input, having no second entry, is 0.
        QTest::newRow("devices 2: output") << preference(devices, QJsonArray{QStringLiteral("2")}) << "alsaOutputDevice" << QVariant(2);
        QTest::newRow("devices 2: input") << preference(devices, QJsonArray{QStringLiteral("2")}) << "alsaInputDevice" << QVariant(0);
        QTest::newRow("devices x,y: output") << preference(devices, QJsonArray{QStringLiteral("x"), QStringLiteral("y")}) << "alsaOutputDevice" << QVariant(0);
        QTest::newRow("devices x,y: input") << preference(devices, QJsonArray{QStringLiteral("x"), QStringLiteral("y")}) << "alsaInputDevice" << QVariant(0);
        QTest::newRow("no devices: output") << preference(devices, QJsonArray()) << "alsaOutputDevice" << QVariant(0);

        // A key absent from the map reads as 0 or off, not as the schema's default. The difference
        // shows in displayPhoto, which is on in a fresh schema but off here.
        QTest::newRow("address book without a result count")
            << QJsonObject{{QStringLiteral("addressbook"), QJsonObject{{QStringLiteral("ADDRESSBOOK_ENABLE"), 1}}}} << "maxResults" << QVariant(0);
        QTest::newRow("address book without a photo flag")
            << QJsonObject{{QStringLiteral("addressbook"), QJsonObject{{QStringLiteral("ADDRESSBOOK_ENABLE"), 1}}}} << "displayPhoto" << QVariant(false);
        // Hook flags are stricter than the history flag: the text "true" leaves the hook off,
        // while "1" turns it on.
        QTest::newRow("hook flag \"true\" is off") << QJsonObject{{QStringLiteral("hooks"),
                                                                   QJsonObject{{QStringLiteral("URLHOOK_SIP_ENABLED"), QStringLiteral("true")}}}}
                                                   << "enableHooksSIP" << QVariant(false);
        QTest::newRow("hook flag \"1\" is on") << QJsonObject{{QStringLiteral("hooks"),
                                                               QJsonObject{{QStringLiteral("URLHOOK_IAX2_ENABLED"), QStringLiteral("1")}}}}
                                               << "enableHooksIAX" << QVariant(true);
    }

    void readingConvertsTheDaemonsValues()
    {
        QFETCH(QJsonObject, state);
        QFETCH(QString, key);
        QFETCH(QVariant, expected);
        loadAndRead(state);
        QCOMPARE(item(key), expected);
    }

    // Each row sets what the daemon holds and what the user wants. The last column names the
    // toggle expected, or is empty when both already agree.
    void flipsGoOutOnlyWhereTheDaemonDisagrees_data()
    {
        QTest::addColumn<QString>("getter");
        QTest::addColumn<QJsonValue>("daemonValue");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("wanted");
        QTest::addColumn<QString>("flip");

        // The texts are compared by meaning. "TRUE" already counts as on, so a toggle sent here
        // would switch history off.
        QTest::newRow("history on, daemon \"TRUE\"") << "getHistoryEnabled" << QJsonValue(QStringLiteral("TRUE")) << "enableHistory" << true << "";
        QTest::newRow("history off, daemon \"true\"") << "getHistoryEnabled" << QJsonValue(QStringLiteral("true")) << "enableHistory" << false
                                                      << "setHistoryEnabled";
        QTest::newRow("notify off, daemon 1") << "getNotify" << QJsonValue(1) << "notifOnCalls" << false << "setNotify";
        QTest::newRow("notify on, daemon 1") << "getNotify" << QJsonValue(1) << "notifOnCalls" << true << "";
        // Any number but 0 counts as on, so a daemon value of 2 agrees with a wanted true and
        // nothing is sent.
        QTest::newRow("notify on, daemon 2") << "getNotify" << QJsonValue(2) << "notifOnCalls" << true << "";
        QTest::newRow("mail on, daemon 0") << "getMailNotify" << QJsonValue(0) << "notifOnMessages" << true << "setMailNotify";
        // Because of the reversed sense, equal truth values are the disagreement here: hidden is 1
        // and shown is wanted, so the toggle goes out. The next row, hidden 0 and shown wanted,
        // needs none.
        QTest::newRow("shown at start, daemon hides") << "isStartHidden" << QJsonValue(1) << "displayOnStart" << true << "startHidden";
        QTest::newRow("shown at start, daemon shows") << "isStartHidden" << QJsonValue(0) << "displayOnStart" << true << "";
        QTest::newRow("hidden at start, daemon shows") << "isStartHidden" << QJsonValue(0) << "displayOnStart" << false << "startHidden";
        QTest::newRow("popup off, daemon 1") << "popupMode" << QJsonValue(1) << "displayOnCalls" << false << "switchPopupMode";
        QTest::newRow("ringtones off, daemon 1") << "isRingtoneEnabled" << QJsonValue(1) << "enableRingtones" << false << "ringtoneEnabled";
    }

    void flipsGoOutOnlyWhereTheDaemonDisagrees()
    {
        QFETCH(QString, getter);
        QFETCH(QJsonValue, daemonValue);
        QFETCH(QString, key);
        QFETCH(bool, wanted);
        QFETCH(QString, flip);
        loadAndRead(withPreferences(QJsonObject{{getter, daemonValue}}));
        // Set only after the load, because reading overwrites the items with the daemon's values.
        setItem(key, wanted);

        ConfigurationSkeleton::self()->writeConfig();
        // Exactly one toggle or none at all: the whole list is compared, so a stray toggle for
        // another flag would fail the row too.
        QCOMPARE(flipsSent(), flip.isEmpty() ? QStringList() : QStringList{flip});
        QCOMPARE(item(key), QVariant(wanted)); // as re-read from the daemon

        // The daemon now agrees: a second write flips nothing.
        sim.clearJournal();
        ConfigurationSkeleton::self()->writeConfig();
        QCOMPARE(flipsSent(), QStringList());
        QCOMPARE(item(key), QVariant(wanted));
    }

    // Uses a flag that is on at both ends, so the only thing that could cause a toggle is
    // mistaking the failed query for "off".
    void noFlipWhenTheDaemonsFlagCannotBeRead()
    {
        // Unread, the flag would count as off and a flip would turn it off.
        loadAndRead(withPreferences(QJsonObject{{QStringLiteral("getNotify"), 1}}));
        QCOMPARE(ConfigurationSkeleton::self()->notifOnCalls(), true);
        // Injected after the load, so that the store already holds the flag as on and only the
        // queries made during the write fail.
        sim.injectFault(QStringLiteral("getNotify"), QStringLiteral("error"));

        ConfigurationSkeleton::self()->writeConfig();
        QVERIFY(!sim.journalMembers().contains(QStringLiteral("setNotify")));
        sim.clearFaults();
        // Asks the simulator for its own state as well as the journal, which shows that the
        // daemon's flag is still on.
        QCOMPARE(sim.state().value(QStringLiteral("preferences")).toObject().value(QStringLiteral("getNotify")).toInt(), 1);
    }

    // Nothing is changed between load and write, so no toggle and no setAudioManager may appear.
    // The plain values are sent regardless of whether they differ.
    void everyWriteSendsTheValuesAndOnAlsaTheAlsaSettings()
    {
        loadAndRead(withPreferences(QJsonObject{{QStringLiteral("getAudioManager"), 0},
                                                {QStringLiteral("getRingtoneChoice"), QStringLiteral("/sounds/bell.wav")},
                                                {QStringLiteral("getCurrentAudioDevicesIndex"), QJsonArray{QStringLiteral("1"), QStringLiteral("2")}}}));
        ConfigurationSkeleton::self()->writeConfig();

        const QStringList members = sim.journalMembers();
        // The order counts, as the list is compared with the calls in the sequence in which the
        // journal holds them.
        const QStringList setters{QStringLiteral("setHistoryLimit"),
                                  QStringLiteral("setRingtoneChoice"),
                                  QStringLiteral("setOutputAudioPlugin"),
                                  QStringLiteral("setAudioInputDevice"),
                                  QStringLiteral("setAudioOutputDevice"),
                                  QStringLiteral("setRecordPath"),
                                  QStringLiteral("setAddressbookSettings"),
                                  QStringLiteral("setHookSettings")};
        QStringList sent;
        for (const QString &member : members) {
            // Keeps the calls that change something and drops the getters. The toggles without a
            // "set" prefix have to be matched by name.
            if (member.startsWith(QLatin1String("set")) || flipMembers.contains(member)) {
                sent.append(member);
            }
        }
        QCOMPARE(sent, setters);
        QCOMPARE(sim.callsTo(QStringLiteral("setRingtoneChoice")).at(0).toArray().at(0).toString(), QStringLiteral("/sounds/bell.wav"));
        // callsTo() gives one entry for each call, each an array of arguments, so this is the
        // first argument of the first call. The loaded list "1", "2" must come back as output 1
        // and input 2, not swapped.
        QCOMPARE(sim.callsTo(QStringLiteral("setAudioOutputDevice")).at(0).toArray().at(0).toInt(), 1);
        QCOMPARE(sim.callsTo(QStringLiteral("setAudioInputDevice")).at(0).toArray().at(0).toInt(), 2);
        // Then everything is read back.
        QCOMPARE(members.last(), QStringLiteral("getHookSettings"));
        // The last query is the one to look at, since an earlier one may belong to the comparison
        // of flags that precedes the toggles.
        QVERIFY(members.lastIndexOf(QStringLiteral("getHistoryEnabled")) > members.indexOf(QStringLiteral("setHookSettings")));
    }

    // The daemon runs on manager 1 and the user picks ALSA, which is 0. The first write sends only
    // the switch and leaves out the plugin and input device; the second finds both sides on ALSA
    // and sends the device settings.
    void switchingTheSoundSystemHoldsTheAlsaSettingsBackOneWrite()
    {
        loadAndRead(withPreferences(QJsonObject{{QStringLiteral("getAudioManager"), 1}}));
        ConfigurationSkeleton::self()->setInterface(ConfigurationSkeleton::EnumInterface::ALSA);

        ConfigurationSkeleton::self()->writeConfig();
        const QJsonArray switched = sim.callsTo(QStringLiteral("setAudioManager"));
        QCOMPARE(switched.size(), 1);
        QCOMPARE(switched.at(0).toArray().at(0).toInt(), 0);
        QVERIFY(!sim.journalMembers().contains(QStringLiteral("setOutputAudioPlugin")));
        QVERIFY(!sim.journalMembers().contains(QStringLiteral("setAudioInputDevice")));
        // The store has read the manager back after the switch, and this agreement is what lets
        // the next write send the ALSA settings.
        QCOMPARE(ConfigurationSkeleton::self()->interface(), 0);

        sim.clearJournal();
        ConfigurationSkeleton::self()->writeConfig();
        QVERIFY(!sim.journalMembers().contains(QStringLiteral("setAudioManager")));
        QCOMPARE(sim.callsTo(QStringLiteral("setOutputAudioPlugin")).size(), 1);
        QCOMPARE(sim.callsTo(QStringLiteral("setAudioInputDevice")).size(), 1);
        QCOMPARE(sim.callsTo(QStringLiteral("setAudioOutputDevice")).size(), 1);
    }

    // Starts with a key in the hooks map that the store does not know. As the maps are sent whole,
    // the stray key must be gone after the write.
    void preferenceMapsRoundTripWithExactlyTheirSixKeys()
    {
        loadAndRead(withPreferences({}, QJsonObject{{QStringLiteral("hooks"), QJsonObject{{QStringLiteral("STRAY_KEY"), QStringLiteral("x")}}}}));
        ConfigurationSkeleton *store = ConfigurationSkeleton::self();
        store->setEnableAddressBook(true);
        store->setMaxResults(37);
        store->setDisplayPhoto(false);
        store->setBusiness(true);
        store->setMobile(false);
        store->setHome(true);
        store->setAddPrefix(true);
        store->setPrepend(QStringLiteral("0033"));
        store->setEnableHooksSIP(false);
        store->setEnableHooksIAX(true);
        store->setHooksSIPHeader(QStringLiteral("X-Link"));
        store->setHooksCommand(QStringLiteral("browser %s"));

        store->writeConfig();

        const QJsonObject daemon = sim.state();
        // Compares whole objects, so a missing key, an additional one or a number sent as text
        // fails. Flags go out in the form each map uses: false becomes the number 0 here and the
        // text "0" among the hooks.
        QCOMPARE(daemon.value(QStringLiteral("addressbook")).toObject(),
                 (QJsonObject{{QStringLiteral("ADDRESSBOOK_ENABLE"), 1},
                              {QStringLiteral("ADDRESSBOOK_MAX_RESULTS"), 37},
                              {QStringLiteral("ADDRESSBOOK_DISPLAY_CONTACT_PHOTO"), 0},
                              {QStringLiteral("ADDRESSBOOK_DISPLAY_PHONE_BUSINESS"), 1},
                              {QStringLiteral("ADDRESSBOOK_DISPLAY_PHONE_MOBILE"), 0},
                              {QStringLiteral("ADDRESSBOOK_DISPLAY_PHONE_HOME"), 1}}));
        QCOMPARE(daemon.value(QStringLiteral("hooks")).toObject(),
                 (QJsonObject{{QStringLiteral("PHONE_NUMBER_HOOK_ENABLED"), QStringLiteral("1")},
                              {QStringLiteral("PHONE_NUMBER_HOOK_ADD_PREFIX"), QStringLiteral("0033")},
                              {QStringLiteral("URLHOOK_SIP_ENABLED"), QStringLiteral("0")},
                              {QStringLiteral("URLHOOK_IAX2_ENABLED"), QStringLiteral("1")},
                              {QStringLiteral("URLHOOK_SIP_FIELD"), QStringLiteral("X-Link")},
                              {QStringLiteral("URLHOOK_COMMAND"), QStringLiteral("browser %s")}}));
        // Read back from the daemon as they were set.
        QCOMPARE(store->maxResults(), 37);
        QCOMPARE(store->mobile(), false);
        QCOMPARE(store->prepend(), QStringLiteral("0033"));
        QCOMPARE(store->enableHooksIAX(), true);
    }

    // The port and the PulseAudio volume switch have no counterpart in the daemon. They must
    // survive a write and a further read, neither falling back to the defaults 1025 and true nor
    // leaving a file behind.
    void preferencesTheDaemonLacksLiveInMemoryOnly()
    {
        loadAndRead(withPreferences({}));
        const QStringList filesBefore = settingsFiles();
        ConfigurationSkeleton *store = ConfigurationSkeleton::self();
        store->setSIPPort(5060);
        store->setPulseAudioVolumeAlter(false);

        store->writeConfig();
        store->readConfig();
        QCOMPARE(store->sIPPort(), 5060);
        QCOMPARE(store->pulseAudioVolumeAlter(), false);
        QCOMPARE(settingsFiles(), filesBefore);
        // The port is looked for among the direct arguments of all journalled calls, whatever
        // their member. The volume switch is not searched for, as a plain false could belong to
        // another setting.
        for (const QJsonValue &entry : sim.journal()) {
            const QJsonArray args = entry.toObject().value(QStringLiteral("args")).toArray();
            QVERIFY(!args.contains(QJsonValue(5060)));
        }
    }
};

// The guiless main creates only a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(ConfigurationSkeletonTest)

#include "tst_configurationskeleton.moc"
