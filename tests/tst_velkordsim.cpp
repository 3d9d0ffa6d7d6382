/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// velkord-sim as the tests rely on it: the daemon's three objects with the
// protocol's members, a journal of what it received, state kept like a
// daemon's, injected faults, signals sent as given, and the lively mode.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include "dbus/metatypes.h"
#include "simfixture.h"

namespace {

// The daemon's objects and the control object all answer under this one bus name, so daemonCall()
// and controlCall() differ only in the path and interface they use.
const QString service = QStringLiteral("org.velkor.Velkor");

// Takes the short object name, such as CallManager, and gives /org/velkor/Velkor/CallManager. The
// same short name goes to interfaceOf(), so path and interface stay in step.
QString pathOf(const QString &object)
{
    return QStringLiteral("/org/velkor/Velkor/") + object;
}

QString interfaceOf(const QString &object)
{
    return QStringLiteral("org.velkor.Velkor.") + object;
}

// Sends one call and blocks until the reply, an error or the timeout, and returns that message
// unjudged, so callers check type() where failure matters. QDBus::Block runs no event loop:
// signals sent meanwhile reach a SignalRecorder only once the test waits with a QTRY macro or
// qWaitFor().
QDBusMessage daemonCall(const QString &object, const QString &member, const QVariantList &args = {}, int timeoutMs = 10000)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, pathOf(object), interfaceOf(object), member);
    call.setArguments(args);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, timeoutMs);
}

// Gives the first value of the reply. A failed call prints a warning and yields an invalid
// QVariant, which converts to 0, false or an empty list, so the warning is what tells a failure
// from such an answer. Maps come back still marshalled, hence the qdbus_cast at the callers.
QVariant daemonValue(const QString &object, const QString &member, const QVariantList &args = {})
{
    const QDBusMessage reply = daemonCall(object, member, args);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qWarning("%s failed: %s", qPrintable(member), qPrintable(reply.errorMessage()));
        return QVariant();
    }
    return reply.arguments().value(0);
}

// Reaches the sim's own control object, which has a path and interface apart from the protocol's
// three objects. It leaves the reply to the caller, for methods such as LoadState that report
// their outcome in a returned value.
QDBusMessage controlCall(const QString &method, const QVariantList &args)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/org/velkor/Sim/Control"), QStringLiteral("org.velkor.Sim.Control"), method);
    call.setArguments(args);
    return QDBusConnection::sessionBus().call(call);
}

// True means only that the call was answered without a D-Bus error. A method that answers with
// false still counts as success here, so read its result through controlCall() instead.
bool control(const QString &method, const QVariantList &args)
{
    return controlCall(method, args).type() == QDBusMessage::ReplyMessage;
}

/// One interface of an introspection text as sorted lines: each method with
/// its arguments' names, types and directions, each signal with its types.
struct InterfaceDescription
{
    QStringList methods;
    QStringList signalList;
};

// Reads the XML as a stream, collecting arguments from a member's start tag on and writing its
// line at the end tag. A method "foo" with an unmarked argument "id" of type s and an out argument
// "ok" of type b becomes "foo(in s id, out b ok)"; a signal with the same two types becomes
// "foo(s, b)".
InterfaceDescription describe(const QString &xml, const QString &interfaceName)
{
    InterfaceDescription description;
    QXmlStreamReader reader(xml);
    bool inside = false;
    QString kind;
    QString member;
    QStringList args;
    while (!reader.atEnd()) {
        reader.readNext();
        const QString element = reader.name().toString();
        if (reader.isStartElement()) {
            const QXmlStreamAttributes attributes = reader.attributes();
            if (element == QLatin1String("interface")) {
                // Introspecting a live object also lists standard interfaces such as
                // org.freedesktop.DBus.Introspectable. Only the named interface switches
                // collecting on, so their members stay out of the comparison.
                inside = attributes.value(QStringLiteral("name")) == interfaceName;
            } else if (inside && (element == QLatin1String("method") || element == QLatin1String("signal"))) {
                kind = element;
                member = attributes.value(QStringLiteral("name")).toString();
                args.clear();
            } else if (inside && element == QLatin1String("arg")) {
                const QString type = attributes.value(QStringLiteral("type")).toString();
                if (kind == QLatin1String("method")) {
                    QString direction = attributes.value(QStringLiteral("direction")).toString();
                    // The D-Bus introspection format treats a method argument without a direction
                    // as "in". Filling it in makes a description that leaves it out equal to one
                    // that spells it out.
                    if (direction.isEmpty()) {
                        direction = QStringLiteral("in");
                    }
                    args.append(direction + QLatin1Char(' ') + type + QLatin1Char(' ') + attributes.value(QStringLiteral("name")).toString());
                } else {
                    // Signal arguments are kept by type alone, so a different argument name in a
                    // signal does not count as a difference, while in a method it does.
                    args.append(type);
                }
            }
        } else if (reader.isEndElement()) {
            if (element == QLatin1String("interface")) {
                inside = false;
            } else if (inside && element == kind) {
                const QString line = member + QLatin1Char('(') + args.join(QStringLiteral(", ")) + QLatin1Char(')');
                (kind == QLatin1String("method") ? description.methods : description.signalList).append(line);
                kind.clear();
            }
        }
    }
    // What was read before the error is still returned, so the comparison in the test will most
    // likely fail; this warning then tells why.
    if (reader.hasError()) {
        qWarning("introspection text unreadable: %s", qPrintable(reader.errorString()));
    }
    // Sorting makes the order of declaration irrelevant. The order of arguments within a line is
    // kept, because it is part of the signature.
    description.methods.sort();
    description.signalList.sort();
    return description;
}

} // namespace

/// Keeps every signal of the daemon's call and configuration managers as it
/// arrived on the bus, whatever its signature.
class SignalRecorder : public QObject
{
    Q_OBJECT

public:
    SignalRecorder()
    {
        // An empty service and an empty signal name match any sender and any signal on that path
        // and interface. The slot takes the whole QDBusMessage, so signals with unexpected
        // argument types are delivered too, where a slot with typed parameters would miss them.
        // Signals sent before construction are not seen, so tests create the recorder before the
        // action they watch.
        for (const QString &object : {QStringLiteral("CallManager"), QStringLiteral("ConfigurationManager")}) {
            QDBusConnection::sessionBus().connect(QString(), pathOf(object), interfaceOf(object), QString(), this, SLOT(record(QDBusMessage)));
        }
    }

    // Member names in order of arrival, repeats included. Comparing the whole list also proves
    // that no other signal has arrived so far.
    QStringList names() const
    {
        QStringList list;
        for (const QDBusMessage &message : messages) {
            list.append(message.member());
        }
        return list;
    }

    /// The state texts of the callStateChanged signals for one call.
    QStringList callStates(const QString &callId) const
    {
        QStringList states;
        for (const QDBusMessage &message : messages) {
            // The call id is the first argument and the state the second. value() gives an invalid
            // QVariant where an argument is absent, so a signal without arguments is skipped
            // rather than read out of bounds.
            if (message.member() == QLatin1String("callStateChanged") && message.arguments().value(0).toString() == callId) {
                states.append(message.arguments().value(1).toString());
            }
        }
        return states;
    }

    /// The arguments of the last signal of that name.
    QVariantList lastArguments(const QString &name) const
    {
        // Searches backwards so that the newest match wins. The empty list returned without a
        // match looks the same as a signal without arguments, so tests first wait until names()
        // contains the signal.
        for (int i = messages.size() - 1; i >= 0; --i) {
            if (messages.at(i).member() == name) {
                return messages.at(i).arguments();
            }
        }
        return {};
    }

    // Grows only in record(), while the event loop runs, and is never emptied, so each test that
    // watches signals makes a recorder of its own.
    QList<QDBusMessage> messages;

public Q_SLOTS:
    void record(const QDBusMessage &message)
    {
        messages.append(message);
    }
};

// Qt Test runs the private slots in the order they are declared, calling init() before each test
// and each data row, and a slot ending in _data supplies the rows for its namesake. Almost every
// check goes over the session bus to a sim in another process, so replies can be compared at once
// while signals have to be waited for.
class VelkordSimTest : public QObject
{
    Q_OBJECT

private:
    // Shared by the tests, since init() resets its contents instead of starting it anew. Only the
    // state file test stops it, and starts it again at its end.
    SimFixture sim;

    /// Sends a marker signal through the control object and waits for it:
    /// every signal the sim sent before it has arrived by then.
    static bool drainSignals(SignalRecorder &recorder)
    {
        // D-Bus keeps the order of messages from one sender, so once the marker is here,
        // everything the sim sent earlier is here too. The inner list travels as one argument and
        // holds the arguments of the signal to send.
        control(QStringLiteral("EmitSignal"),
                {QStringLiteral("CallManager"), QStringLiteral("confirmGoClear"), QVariant::fromValue(QVariantList{QStringLiteral("marker")})});
        // Runs the event loop until the marker is the newest message, and gives false on timeout.
        // The marker stays in the recorder, so a test that expects silence finds exactly one
        // confirmGoClear.
        return QTest::qWaitFor([&] { return !recorder.messages.isEmpty() && recorder.messages.last().member() == QLatin1String("confirmGoClear"); });
    }

private Q_SLOTS:
    void initTestCase()
    {
        // MapStringString and MapStringInt cross the bus in both directions, and QtDBus needs
        // custom types registered before it can marshal them, so this comes before any call. If
        // the start below fails, Qt Test runs none of the tests.
        registerMapTypes();
        QVERIFY(sim.start());
    }

    void init()
    {
        // Every test begins with the one account acc1, without faults and with an empty journal.
        // Lively mode is switched off explicitly because the test that turns it on leaves it on.
        // The journal is cleared last, so tests may compare it as a whole.
        QVERIFY(sim.loadState(SimFixture::oneAccountState()));
        QVERIFY(control(QStringLiteral("SetLively"), {false}));
        sim.clearFaults();
        sim.clearJournal();
    }

    void introspectionHasEveryProtocolMember_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("methodCount");
        QTest::addColumn<int>("signalCount");
        // The two numbers are the methods and signals the description file must hold. They have to
        // change together with the protocol's XML.
        QTest::newRow("configuration manager") << QStringLiteral("ConfigurationManager") << QStringLiteral("configurationmanager-introspec.xml") << 90 << 2;
        QTest::newRow("call manager") << QStringLiteral("CallManager") << QStringLiteral("callmanager-introspec.xml") << 35 << 21;
        QTest::newRow("instance") << QStringLiteral("Instance") << QStringLiteral("instance-introspec.xml") << 3 << 0;
    }

    // Compares the protocol's XML in the source tree with what the running sim reports about
    // itself, both reduced by describe() to sorted lines. A method missing from the sim, an extra
    // one, or one with a differently named argument shows up as a differing line.
    void introspectionHasEveryProtocolMember()
    {
        QFETCH(QString, object);
        QFETCH(QString, description);
        QFETCH(int, methodCount);
        QFETCH(int, signalCount);

        // VELKOR_TEST_DATA_DIR has to be a string literal, as the preprocessor macro is joined
        // with the literal after it at compile time. The path climbs out of the test data
        // directory to src/dbus.
        QFile file(QStringLiteral(VELKOR_TEST_DATA_DIR "/../src/dbus/") + description);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const InterfaceDescription expected = describe(QString::fromUtf8(file.readAll()), interfaceOf(object));

        QDBusMessage call
            = QDBusMessage::createMethodCall(service, pathOf(object), QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        const InterfaceDescription actual = describe(reply.arguments().value(0).toString(), interfaceOf(object));

        // The counts are checked first because two empty lists would compare equal: a wrong
        // interface name or an unreadable text on both sides would otherwise pass.
        QCOMPARE(expected.methods.size(), methodCount);
        QCOMPARE(expected.signalList.size(), signalCount);
        QCOMPARE(actual.methods, expected.methods);
        QCOMPARE(actual.signalList, expected.signalList);
    }

    void journalKeepsCallsInOrderWithTheirArguments()
    {
        // The calls below cover integer, text, double, map, list, truth value and no argument at
        // all, so each kind has to turn into its JSON counterpart in the journal.
        const MapStringString details{{QStringLiteral("Account.alias"), QStringLiteral("Alice")}, {QStringLiteral("password"), QStringLiteral("pw")}};
        const MapStringInt addressbook{{QStringLiteral("ADDRESSBOOK_ENABLE"), 1}, {QStringLiteral("ADDRESSBOOK_MAX_RESULTS"), 7}};
        daemonCall(QStringLiteral("Instance"), QStringLiteral("Register"), {4242, QStringLiteral("Velkor KDE Client")});
        daemonCall(QStringLiteral("CallManager"), QStringLiteral("placeCall"), {QStringLiteral("acc1"), QStringLiteral("77"), QStringLiteral("123")});
        daemonCall(QStringLiteral("CallManager"), QStringLiteral("setVolume"), {QStringLiteral("mic"), 0.5});
        daemonCall(QStringLiteral("ConfigurationManager"), QStringLiteral("setAccountDetails"), {QStringLiteral("acc1"), QVariant::fromValue(details)});
        daemonCall(QStringLiteral("ConfigurationManager"),
                   QStringLiteral("setActiveCodecList"),
                   {QStringList{QStringLiteral("8"), QStringLiteral("0")}, QStringLiteral("acc1")});
        daemonCall(QStringLiteral("ConfigurationManager"), QStringLiteral("setAddressbookSettings"), {QVariant::fromValue(addressbook)});
        daemonCall(QStringLiteral("ConfigurationManager"), QStringLiteral("setDialpad"), {false});
        daemonCall(QStringLiteral("ConfigurationManager"), QStringLiteral("setNotify"));

        const QJsonArray journal = sim.journal();
        const QJsonArray expected = QJsonDocument::fromJson(R"([
            {"interface": "Instance", "member": "Register", "args": [4242, "Velkor KDE Client"]},
            {"interface": "CallManager", "member": "placeCall", "args": ["acc1", "77", "123"]},
            {"interface": "CallManager", "member": "setVolume", "args": ["mic", 0.5]},
            {"interface": "ConfigurationManager", "member": "setAccountDetails", "args": ["acc1", {"Account.alias": "Alice", "password": "pw"}]},
            {"interface": "ConfigurationManager", "member": "setActiveCodecList", "args": [["8", "0"], "acc1"]},
            {"interface": "ConfigurationManager", "member": "setAddressbookSettings", "args": [{"ADDRESSBOOK_ENABLE": 1, "ADDRESSBOOK_MAX_RESULTS": 7}]},
            {"interface": "ConfigurationManager", "member": "setDialpad", "args": [false]},
            {"interface": "ConfigurationManager", "member": "setNotify", "args": []}
        ])")
                                        .array();
        // Array order counts in this comparison and key order within an object does not. Hence the
        // calls must be journaled in the order they were sent, with the arguments in their places.
        QCOMPARE(journal, expected);

        // Control calls are not journaled; clearing empties it.
        sim.clearJournal();
        QCOMPARE(sim.journal(), QJsonArray());
    }

    void toggleFlipsTheStoredValue_data()
    {
        QTest::addColumn<QString>("toggle");
        QTest::addColumn<QString>("getter");
        // Each row pairs a member that flips a setting when called without arguments with the one
        // that reads it back. The names follow no common pattern, so neither can be derived from
        // the other.
        QTest::newRow("notify") << QStringLiteral("setNotify") << QStringLiteral("getNotify");
        QTest::newRow("mail notify") << QStringLiteral("setMailNotify") << QStringLiteral("getMailNotify");
        QTest::newRow("start hidden") << QStringLiteral("startHidden") << QStringLiteral("isStartHidden");
        QTest::newRow("popup mode") << QStringLiteral("switchPopupMode") << QStringLiteral("popupMode");
        QTest::newRow("ringtones") << QStringLiteral("ringtoneEnabled") << QStringLiteral("isRingtoneEnabled");
        QTest::newRow("search bar") << QStringLiteral("setSearchbar") << QStringLiteral("getSearchbar");
        QTest::newRow("history (a text)") << QStringLiteral("setHistoryEnabled") << QStringLiteral("getHistoryEnabled");
    }

    // Needs no knowledge of the starting value: it reads it, flips once and expects another, then
    // flips again and expects the first. For getNotify, which the fixture's state sets to 1, the
    // readings are 1, 0 and 1.
    void toggleFlipsTheStoredValue()
    {
        QFETCH(QString, toggle);
        QFETCH(QString, getter);
        const QString object = QStringLiteral("ConfigurationManager");
        const QVariant before = daemonValue(object, getter);
        QVERIFY(before.isValid());

        daemonCall(object, toggle);
        const QVariant flipped = daemonValue(object, getter);
        // The type is checked before the value because a reply of another type could also compare
        // as different, and the flip would then seem to work.
        QCOMPARE(flipped.userType(), before.userType());
        QVERIFY(flipped != before);

        daemonCall(object, toggle);
        QCOMPARE(daemonValue(object, getter), before);
        // Both toggles are journaled under their own name; the getter calls in between are filed
        // under the getter's and do not add to the count.
        QCOMPARE(sim.callsTo(toggle).size(), 2);
    }

    void setterWithArgumentStoresIt()
    {
        const QString object = QStringLiteral("ConfigurationManager");
        // The value goes out as a truth value and is read back as an integer, 0 or 1. Unlike the
        // toggles, the member stores what it is given, whatever was there before.
        daemonCall(object, QStringLiteral("setDialpad"), {false});
        QCOMPARE(daemonValue(object, QStringLiteral("getDialpad")).toInt(), 0);
        daemonCall(object, QStringLiteral("setDialpad"), {true});
        QCOMPARE(daemonValue(object, QStringLiteral("getDialpad")).toInt(), 1);
        daemonCall(object, QStringLiteral("setAudioOutputDevice"), {3});
        daemonCall(object, QStringLiteral("setAudioInputDevice"), {1});
        // The indexes were sent as integers and come back as texts, output device first and input
        // device second. Using 3 and 1 rather than equal numbers shows a swap.
        QCOMPARE(daemonValue(object, QStringLiteral("getCurrentAudioDevicesIndex")).toStringList(), QStringList({QStringLiteral("3"), QStringLiteral("1")}));
        daemonCall(QStringLiteral("CallManager"), QStringLiteral("setVolume"), {QStringLiteral("speaker"), 0.25});
        QCOMPARE(daemonValue(QStringLiteral("CallManager"), QStringLiteral("getVolume"), {QStringLiteral("speaker")}).toDouble(), 0.25);
        // Volumes are kept per device name: setting the speaker to 0.25 leaves the microphone at
        // 1.0.
        QCOMPARE(daemonValue(QStringLiteral("CallManager"), QStringLiteral("getVolume"), {QStringLiteral("mic")}).toDouble(), 1.0);
    }

    // Follows one account through adding, enabling, reordering and removal. After each step the
    // getters are asked for the result, and at the end the announcements are counted.
    void accountChangesAreAnnouncedAndReported()
    {
        SignalRecorder recorder;
        const QString object = QStringLiteral("ConfigurationManager");
        const MapStringString details{{QStringLiteral("Account.alias"), QStringLiteral("Bob")},
                                      {QStringLiteral("Account.type"), QStringLiteral("IAX")},
                                      {QStringLiteral("Account.enable"), QStringLiteral("false")}};
        const QString id = daemonValue(object, QStringLiteral("addAccount"), {QVariant::fromValue(details)}).toString();
        QVERIFY2(id.startsWith(QLatin1String("Account:")), qPrintable(id));
        // The reply to addAccount can be read before the signal has been delivered, so this has to
        // poll with the event loop running. A plain QCOMPARE would find an empty list.
        QTRY_COMPARE(recorder.names(), QStringList{QStringLiteral("accountsChanged")});
        QCOMPARE(daemonValue(object, QStringLiteral("getAccountList")).toStringList(), QStringList({QStringLiteral("acc1"), id}));

        const MapStringString reported = qdbus_cast<MapStringString>(daemonValue(object, QStringLiteral("getAccountDetails"), {id}));
        QCOMPARE(reported.value(QStringLiteral("Account.alias")), QStringLiteral("Bob"));
        // The details sent held neither an id nor a status; the sim adds both. The status follows
        // Account.enable, so "false" gives UNREGISTERED.
        QCOMPARE(reported.value(QStringLiteral("Account.id")), id);
        QCOMPARE(reported.value(QStringLiteral("Status")), QStringLiteral("UNREGISTERED"));

        // The map sent back still contains Status UNREGISTERED. The REGISTERED read afterwards
        // shows that setAccountDetails derives the status from Account.enable instead of storing
        // the one it was given.
        MapStringString enabled = reported;
        enabled.insert(QStringLiteral("Account.enable"), QStringLiteral("true"));
        daemonCall(object, QStringLiteral("setAccountDetails"), {id, QVariant::fromValue(enabled)});
        const MapStringString afterEnable = qdbus_cast<MapStringString>(daemonValue(object, QStringLiteral("getAccountDetails"), {id}));
        QCOMPARE(afterEnable.value(QStringLiteral("Status")), QStringLiteral("REGISTERED"));

        // The order is a single text in which a slash follows every id, the last one included.
        daemonCall(object, QStringLiteral("setAccountsOrder"), {QString(id + QStringLiteral("/acc1/"))});
        QCOMPARE(daemonValue(object, QStringLiteral("getAccountList")).toStringList(), QStringList({id, QStringLiteral("acc1")}));
        daemonCall(object, QStringLiteral("removeAccount"), {id});
        QCOMPARE(daemonValue(object, QStringLiteral("getAccountList")).toStringList(), QStringList{QStringLiteral("acc1")});
        // One announcement for each of the four changes: add, set details, reorder and remove.
        QTRY_COMPARE(recorder.names().count(QStringLiteral("accountsChanged")), 4);
    }

    void loadedStateFillsMissingSectionsWithDefaults()
    {
        // Holds only accounts and a single preference, so every other answer checked below has to
        // come from the sim's defaults.
        const QJsonObject state = QJsonDocument::fromJson(R"({
            "accounts": [
                {"id": "on", "details": {"Account.enable": "true"}},
                {"id": "off", "details": {"Account.enable": "false"}},
                {"id": "failing", "details": {"Account.enable": "true", "Status": "ERROR_AUTH"}}
            ],
            "preferences": {"getNotify": 0}
        })")
                                      .object();
        QVERIFY(sim.loadState(state));
        const QString object = QStringLiteral("ConfigurationManager");
        const auto status = [&](const QString &id) {
            return qdbus_cast<MapStringString>(daemonValue(object, QStringLiteral("getAccountDetails"), {id})).value(QStringLiteral("Status"));
        };
        QCOMPARE(status(QStringLiteral("on")), QStringLiteral("REGISTERED"));
        QCOMPARE(status(QStringLiteral("off")), QStringLiteral("UNREGISTERED"));
        // A status given in the loaded state wins over the one derived from Account.enable. That
        // is how a test can present an enabled account whose registration has failed.
        QCOMPARE(status(QStringLiteral("failing")), QStringLiteral("ERROR_AUTH"));

        QCOMPARE(daemonValue(object, QStringLiteral("getNotify")).toInt(), 0);
        // The preferences section names only getNotify, so the limit is filled in by itself:
        // defaults apply per key, not just per section.
        QCOMPARE(daemonValue(object, QStringLiteral("getHistoryLimit")).toInt(), 30);
        QCOMPARE(daemonValue(object, QStringLiteral("getCodecList")).toStringList(),
                 QStringList({QStringLiteral("0"), QStringLiteral("8"), QStringLiteral("3"), QStringLiteral("9")}));
        QCOMPARE(daemonValue(object, QStringLiteral("getCodecDetails"), {9}).toStringList(),
                 QStringList({QStringLiteral("G722"), QStringLiteral("16000"), QStringLiteral("64"), QStringLiteral("80")}));
        // A codec id that is not in the list gives an empty list.
        QCOMPARE(daemonValue(object, QStringLiteral("getCodecDetails"), {99}).toStringList(), QStringList());
        // The account's details name no codecs, and then all four known ones count as active.
        QCOMPARE(daemonValue(object, QStringLiteral("getActiveCodecList"), {QStringLiteral("on")}).toStringList().size(), 4);
        QCOMPARE(daemonValue(object, QStringLiteral("getAllIpInterface")).toStringList(), QStringList{QStringLiteral("127.0.0.1")});
        const MapStringInt addressbook = qdbus_cast<MapStringInt>(daemonValue(object, QStringLiteral("getAddressbookSettings")));
        QCOMPARE(addressbook.value(QStringLiteral("ADDRESSBOOK_MAX_RESULTS")), 25);
        const MapStringString hooks = qdbus_cast<MapStringString>(daemonValue(object, QStringLiteral("getHookSettings")));
        QVERIFY(hooks.contains(QStringLiteral("URLHOOK_COMMAND")));

        // A text that is not JSON changes nothing.
        QCOMPARE(controlCall(QStringLiteral("LoadState"), {QStringLiteral("{not json")}).arguments().value(0).toBool(), false);
        // The three accounts loaded above are still there, so a rejected text neither empties nor
        // partly replaces the state.
        QCOMPARE(sim.state().value(QStringLiteral("accounts")).toArray().size(), 3);
    }

    void credentialsFollowTheirCountAndIndex()
    {
        const QString object = QStringLiteral("ConfigurationManager");
        const QString acc = QStringLiteral("acc1");
        QCOMPARE(daemonValue(object, QStringLiteral("getNumberOfCredential"), {acc}).toInt(), 1);
        const MapStringString second{{QStringLiteral("username"), QStringLiteral("bob")},
                                     {QStringLiteral("password"), QStringLiteral("pw2")},
                                     {QStringLiteral("realm"), QStringLiteral("r")}};
        // The count is raised before index 1 is written, so the index lies within the count.
        // Lowering it to 1 again drops the entry at index 1, which then reads as an empty map,
        // while index 0 keeps alice.
        daemonCall(object, QStringLiteral("setNumberOfCredential"), {acc, 2});
        daemonCall(object, QStringLiteral("setCredential"), {acc, 1, QVariant::fromValue(second)});
        QCOMPARE(daemonValue(object, QStringLiteral("getNumberOfCredential"), {acc}).toInt(), 2);
        QCOMPARE(qdbus_cast<MapStringString>(daemonValue(object, QStringLiteral("getCredential"), {acc, 1})), second);
        daemonCall(object, QStringLiteral("setNumberOfCredential"), {acc, 1});
        QCOMPARE(qdbus_cast<MapStringString>(daemonValue(object, QStringLiteral("getCredential"), {acc, 1})), MapStringString());
        QCOMPARE(qdbus_cast<MapStringString>(daemonValue(object, QStringLiteral("getCredential"), {acc, 0})).value(QStringLiteral("username")),
                 QStringLiteral("alice"));
    }

    void errorFaultAnswersWithTheInjectedError()
    {
        // An injected fault stays in force until it is cleared, hence the loop: the second call
        // must fail like the first. Calls answered with an error are journaled all the same.
        sim.injectFault(QStringLiteral("getAccountList"), QStringLiteral("error"));
        for (int i = 0; i < 2; ++i) {
            const QDBusMessage reply = daemonCall(QStringLiteral("ConfigurationManager"), QStringLiteral("getAccountList"));
            QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
            QCOMPARE(reply.errorName(), QStringLiteral("org.velkor.Velkor.Error.Injected"));
        }
        QCOMPARE(sim.callsTo(QStringLiteral("getAccountList")).size(), 2);
        // Other members answer as before, and clearing ends the fault.
        QCOMPARE(daemonValue(QStringLiteral("ConfigurationManager"), QStringLiteral("getNotify")).toInt(), 1);
        sim.clearFaults();
        QCOMPARE(daemonValue(QStringLiteral("ConfigurationManager"), QStringLiteral("getAccountList")).toStringList(), QStringList{QStringLiteral("acc1")});
    }

    void wrongTypeFaultAnswersWithAnotherType_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("signature");
        // The last column is the signature of the faulty reply. Members that normally give a list,
        // map or text answer with an integer; those that give an integer, truth value or double,
        // or nothing at all, answer with a text.
        QTest::newRow("list") << QStringLiteral("ConfigurationManager") << QStringLiteral("getAccountList") << QVariantList() << QStringLiteral("i");
        QTest::newRow("map") << QStringLiteral("ConfigurationManager") << QStringLiteral("getAccountDetails") << QVariantList{QStringLiteral("acc1")}
                             << QStringLiteral("i");
        QTest::newRow("text") << QStringLiteral("ConfigurationManager") << QStringLiteral("getHistoryEnabled") << QVariantList() << QStringLiteral("i");
        QTest::newRow("integer") << QStringLiteral("ConfigurationManager") << QStringLiteral("getNotify") << QVariantList() << QStringLiteral("s");
        QTest::newRow("truth value") << QStringLiteral("ConfigurationManager") << QStringLiteral("isMd5CredentialHashing") << QVariantList()
                                     << QStringLiteral("s");
        QTest::newRow("double") << QStringLiteral("CallManager") << QStringLiteral("getVolume") << QVariantList{QStringLiteral("mic")} << QStringLiteral("s");
        QTest::newRow("empty reply") << QStringLiteral("CallManager") << QStringLiteral("hangUp") << QVariantList{QStringLiteral("1")} << QStringLiteral("s");
    }

    void wrongTypeFaultAnswersWithAnotherType()
    {
        QFETCH(QString, object);
        QFETCH(QString, member);
        QFETCH(QVariantList, args);
        QFETCH(QString, signature);
        sim.injectFault(member, QStringLiteral("wrongtype"));
        const QDBusMessage reply = daemonCall(object, member, args);
        // The reply arrives as an ordinary success, so a client can notice the fault only by
        // looking at the signature or the type of the value.
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(reply.signature(), signature);
        QCOMPARE(sim.journalMembers(), QStringList{member});
    }

    void delayFaultAnswersLateButJournalsOnArrival()
    {
        // The times build on each other: the first caller gives up after 300 ms, well before the
        // answer due at 1500 ms, and finds NoReply. The journal already has the call by then,
        // because it is written on arrival and not when the answer goes out.
        sim.injectFault(QStringLiteral("getAccountList"), QStringLiteral("delay"), 1500);
        const QDBusMessage early = daemonCall(QStringLiteral("ConfigurationManager"), QStringLiteral("getAccountList"), {}, 300);
        QCOMPARE(early.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(early.errorName(), QStringLiteral("org.freedesktop.DBus.Error.NoReply"));
        QCOMPARE(sim.journalMembers(), QStringList{QStringLiteral("getAccountList")});

        // Waiting long enough gives the normal answer.
        const QDBusMessage call = QDBusMessage::createMethodCall(
            service, pathOf(QStringLiteral("ConfigurationManager")), interfaceOf(QStringLiteral("ConfigurationManager")), QStringLiteral("getAccountList"));
        // The fault is still active, so this answer is late as well. The call's own limit of 20 s
        // lies above the 15 s of the wait, so a sim that never answers fails the wait first.
        QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(call, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(pending.isFinished(), 15000);
        QVERIFY(!pending.isError());
        QCOMPARE(pending.reply().arguments().value(0).toStringList(), QStringList{QStringLiteral("acc1")});
    }

    void emittedSignalKeepsTheGivenArgumentTypes()
    {
        SignalRecorder recorder;
        // Call ids are texts elsewhere in these tests; the integer 7 is sent on purpose. It must
        // arrive as "is" and not be converted, so that clients can be shown badly typed signals.
        sim.emitSignal(QStringLiteral("CallManager"), QStringLiteral("callStateChanged"), {7, QStringLiteral("RINGING")});
        // The QDBusVariant wrapper makes the second argument arrive as type v. A bare text would
        // arrive as s, as RINGING does in the signal before.
        sim.emitSignal(
            QStringLiteral("CallManager"), QStringLiteral("volumeChanged"), {QStringLiteral("mic"), QVariant::fromValue(QDBusVariant(QStringLiteral("loud")))});
        sim.emitSignal(QStringLiteral("ConfigurationManager"), QStringLiteral("accountsChanged"), {});
        QTRY_COMPARE(recorder.messages.size(), 3);

        const QDBusMessage wrongId = recorder.messages.at(0);
        QCOMPARE(wrongId.path(), QStringLiteral("/org/velkor/Velkor/CallManager"));
        QCOMPARE(wrongId.interface(), QStringLiteral("org.velkor.Velkor.CallManager"));
        QCOMPARE(wrongId.member(), QStringLiteral("callStateChanged"));
        QCOMPARE(wrongId.signature(), QStringLiteral("is"));
        QCOMPARE(wrongId.arguments().value(0).toInt(), 7);

        QCOMPARE(recorder.messages.at(1).signature(), QStringLiteral("sv"));
        QCOMPARE(recorder.messages.at(1).arguments().value(1).value<QDBusVariant>().variant().toString(), QStringLiteral("loud"));

        QCOMPARE(recorder.messages.at(2).path(), QStringLiteral("/org/velkor/Velkor/ConfigurationManager"));
        QCOMPARE(recorder.messages.at(2).signature(), QString());
    }

    // With lively mode off, the sim updates its records on each call but announces nothing, which
    // leaves a test free to send the signals itself. Each step is therefore checked through a
    // getter.
    void manualModeKeepsCallStateAndSendsNoSignal()
    {
        SignalRecorder recorder;
        const QString object = QStringLiteral("CallManager");
        daemonCall(object, QStringLiteral("placeCall"), {QStringLiteral("acc1"), QStringLiteral("11"), QStringLiteral("555")});
        daemonCall(object, QStringLiteral("placeCall"), {QStringLiteral("acc1"), QStringLiteral("12"), QStringLiteral("556")});
        const MapStringString details = qdbus_cast<MapStringString>(daemonValue(object, QStringLiteral("getCallDetails"), {QStringLiteral("11")}));
        QCOMPARE(details.value(QStringLiteral("PEER_NUMBER")), QStringLiteral("555"));
        QCOMPARE(details.value(QStringLiteral("ACCOUNTID")), QStringLiteral("acc1"));
        QCOMPARE(details.value(QStringLiteral("CALL_STATE")), QStringLiteral("RINGING"));
        // A placed call has type "1"; a call made by ringIncoming() has "0".
        QCOMPARE(details.value(QStringLiteral("CALL_TYPE")), QStringLiteral("1"));
        QCOMPARE(daemonValue(object, QStringLiteral("getCurrentCodecName"), {QStringLiteral("11")}).toString(), QStringLiteral("PCMU"));

        daemonCall(object, QStringLiteral("hold"), {QStringLiteral("11")});
        QCOMPARE(qdbus_cast<MapStringString>(daemonValue(object, QStringLiteral("getCallDetails"), {QStringLiteral("11")})).value(QStringLiteral("CALL_STATE")),
                 QStringLiteral("HOLD"));
        // The member takes no value and flips the flag, so the same call both starts and ends the
        // recording.
        daemonCall(object, QStringLiteral("setRecording"), {QStringLiteral("11")});
        QCOMPARE(daemonValue(object, QStringLiteral("getIsRecording"), {QStringLiteral("11")}).toBool(), true);
        daemonCall(object, QStringLiteral("setRecording"), {QStringLiteral("11")});
        QCOMPARE(daemonValue(object, QStringLiteral("getIsRecording"), {QStringLiteral("11")}).toBool(), false);

        daemonCall(object, QStringLiteral("joinParticipant"), {QStringLiteral("11"), QStringLiteral("12")});
        // The sim picks the conference's id, so the test reads it from the list before asking for
        // the participants.
        const QStringList conferences = daemonValue(object, QStringLiteral("getConferenceList")).toStringList();
        QCOMPARE(conferences.size(), 1);
        QCOMPARE(daemonValue(object, QStringLiteral("getParticipantList"), {conferences.first()}).toStringList(),
                 QStringList({QStringLiteral("11"), QStringLiteral("12")}));

        // Call 11 leaves the list and the conference goes with it, as only call 12 would remain in
        // it.
        daemonCall(object, QStringLiteral("hangUp"), {QStringLiteral("11")});
        QCOMPARE(daemonValue(object, QStringLiteral("getCallList")).toStringList(), QStringList{QStringLiteral("12")});
        QCOMPARE(daemonValue(object, QStringLiteral("getConferenceList")).toStringList(), QStringList());

        // Silence cannot be awaited directly. Once the marker has arrived, any signal caused by
        // the calls above would be recorded ahead of it, and the comparison of the names would
        // fail.
        QVERIFY(drainSignals(recorder));
        QCOMPARE(recorder.names(), QStringList{QStringLiteral("confirmGoClear")});
    }

    void ringIncomingAnnouncesTheCallWithItsDetails()
    {
        SignalRecorder recorder;
        // The returned id names the new call in the signal and in getCallDetails alike. The signal
        // is sent although init() has switched lively mode off.
        const QString callId = sim.ringIncoming(QStringLiteral("acc1"), QStringLiteral("1234"), QStringLiteral("Bob"));
        QVERIFY(!callId.isEmpty());
        QTRY_COMPARE(recorder.messages.size(), 1);
        const QDBusMessage incoming = recorder.messages.first();
        QCOMPARE(incoming.member(), QStringLiteral("incomingCall"));
        // The signal joins name and number into one text, "Bob <1234>", while the call's details
        // below keep them apart.
        QCOMPARE(incoming.arguments(), QVariantList({QStringLiteral("acc1"), callId, QStringLiteral("Bob <1234>")}));

        const MapStringString details = qdbus_cast<MapStringString>(daemonValue(QStringLiteral("CallManager"), QStringLiteral("getCallDetails"), {callId}));
        QCOMPARE(details.value(QStringLiteral("PEER_NUMBER")), QStringLiteral("1234"));
        QCOMPARE(details.value(QStringLiteral("DISPLAY_NAME")), QStringLiteral("Bob"));
        QCOMPARE(details.value(QStringLiteral("ACCOUNTID")), QStringLiteral("acc1"));
        QCOMPARE(details.value(QStringLiteral("CALL_STATE")), QStringLiteral("INCOMING"));
        QCOMPARE(details.value(QStringLiteral("CALL_TYPE")), QStringLiteral("0"));
    }

    void livelyModeAnswersHoldsJoinsAndHangsUp()
    {
        QVERIFY(control(QStringLiteral("SetLively"), {true}));
        SignalRecorder recorder;
        const QString object = QStringLiteral("CallManager");

        daemonCall(object, QStringLiteral("placeCall"), {QStringLiteral("acc1"), QStringLiteral("21"), QStringLiteral("555")});
        // One placeCall leads to both states without further help. Waiting for CURRENT here also
        // makes sure the call is answered before the hold below.
        QTRY_COMPARE(recorder.callStates(QStringLiteral("21")), QStringList({QStringLiteral("RINGING"), QStringLiteral("CURRENT")}));

        daemonCall(object, QStringLiteral("hold"), {QStringLiteral("21")});
        daemonCall(object, QStringLiteral("unhold"), {QStringLiteral("21")});
        // mid(2) skips the RINGING and CURRENT already checked, leaving only the states caused by
        // hold and unhold.
        QTRY_COMPARE(recorder.callStates(QStringLiteral("21")).mid(2), QStringList({QStringLiteral("HOLD"), QStringLiteral("UNHOLD_CURRENT")}));

        const QString incoming = sim.ringIncoming(QStringLiteral("acc1"), QStringLiteral("777"), QStringLiteral("Carol"));
        daemonCall(object, QStringLiteral("accept"), {incoming});
        // An incoming call is announced by incomingCall rather than callStateChanged, so CURRENT
        // is the first state recorded for it.
        QTRY_COMPARE(recorder.callStates(incoming), QStringList{QStringLiteral("CURRENT")});

        daemonCall(object, QStringLiteral("joinParticipant"), {QStringLiteral("21"), incoming});
        QTRY_VERIFY(recorder.names().contains(QStringLiteral("conferenceCreated")));
        const QString confId = recorder.lastArguments(QStringLiteral("conferenceCreated")).value(0).toString();
        QCOMPARE(daemonValue(object, QStringLiteral("getConferenceList")).toStringList(), QStringList{confId});

        // Taking one of the two participants out dissolves the conference, and the removal must
        // carry the id that the creation announced.
        daemonCall(object, QStringLiteral("detachParticipant"), {incoming});
        QTRY_VERIFY(recorder.names().contains(QStringLiteral("conferenceRemoved")));
        QCOMPARE(recorder.lastArguments(QStringLiteral("conferenceRemoved")).value(0).toString(), confId);

        // Both ways of ending a call lead to HUNGUP, even refuse on a call that was accepted
        // before. Both calls have recorded states by now, so last() has something to return.
        daemonCall(object, QStringLiteral("hangUp"), {QStringLiteral("21")});
        daemonCall(object, QStringLiteral("refuse"), {incoming});
        QTRY_COMPARE(recorder.callStates(QStringLiteral("21")).last(), QStringLiteral("HUNGUP"));
        QTRY_COMPARE(recorder.callStates(incoming).last(), QStringLiteral("HUNGUP"));
        QCOMPARE(daemonValue(object, QStringLiteral("getCallList")).toStringList(), QStringList());
    }

    // Last: it restarts the shared sim.
    void stateFileKeepsAccountsPreferencesAndHistoryAcrossRuns()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The subdirectory "sub" does not exist in the fresh temporary directory, so the sim has
        // to create it before it can write the file.
        const QString path = dir.filePath(QStringLiteral("sub/state.json"));
        const QStringList args{QStringLiteral("--state"), path};
        const QString object = QStringLiteral("ConfigurationManager");
        const MapStringString history{{QStringLiteral("1290000000"), QStringLiteral("2|123|Bob|1290000060|acc1")}};

        // The sims started below answer under the same bus name, so the shared one has to give it
        // up first. For the same reason first and second live in separate blocks, one after the
        // other.
        sim.stop();
        QString id;
        {
            SimFixture first;
            QVERIFY(first.start(args));
            // With no state file yet, the sim starts without accounts; acc1 exists only where
            // init() loads it.
            QCOMPARE(daemonValue(object, QStringLiteral("getAccountList")).toStringList(), QStringList());
            id = daemonValue(
                     object, QStringLiteral("addAccount"), {QVariant::fromValue(MapStringString{{QStringLiteral("Account.alias"), QStringLiteral("Dora")}})})
                     .toString();
            daemonCall(object, QStringLiteral("setHistory"), {QVariant::fromValue(history)});
            daemonCall(object, QStringLiteral("setMailNotify"));
            // Placed only to show what is not kept: the second run must find the account, history
            // and preference but no call.
            daemonCall(QStringLiteral("CallManager"), QStringLiteral("placeCall"), {id, QStringLiteral("31"), QStringLiteral("1")});
        }
        QVERIFY(QFile::exists(path));
        {
            SimFixture second;
            QVERIFY(second.start(args));
            QCOMPARE(daemonValue(object, QStringLiteral("getAccountList")).toStringList(), QStringList{id});
            QCOMPARE(qdbus_cast<MapStringString>(daemonValue(object, QStringLiteral("getHistory"))), history);
            // The single toggle in the first run left 1, so the value comes from the file.
            QCOMPARE(daemonValue(object, QStringLiteral("getMailNotify")).toInt(), 1);
            // Calls end with the daemon.
            QCOMPARE(daemonValue(QStringLiteral("CallManager"), QStringLiteral("getCallList")).toStringList(), QStringList());
        }
        // A failed check above returns from the test before this line and leaves the shared sim
        // stopped, so any test placed after this one would fail in init().
        QVERIFY(sim.start());
    }
};

// Runs on a QCoreApplication, so no display is needed; its event loop is enough to deliver the
// D-Bus signals. The moc file is included below because classes with Q_OBJECT are defined in this
// source file.
QTEST_GUILESS_MAIN(VelkordSimTest)

#include "tst_velkordsim.moc"
