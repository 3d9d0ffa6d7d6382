/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// The main window against velkord-sim, with a notification server and a
// status-notifier watcher of our own (desktoppeers) on the private bus.
//
// Part of it runs the real client program and drives it as the desktop
// does, over the bus (its window object's activateAction and properties);
// the rest builds the real window in this process to look at its actions,
// title, status bar and wizards.

#include <KAboutData>
#include <KActionCollection>
#include <KLocalizedString>
#include <KStandardShortcut>
#include <KToolBar>
#include <KXMLGUIFactory>

#include <QAction>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <memory>

#include "accountwizard.h"
#include "call.h"
#include "callmodel.h"
#include "conf/configurationdialog.h"
#include "dbus/metatypes.h"
#include "simfixture.h"
#include "velkor.h"
#include "velkorapplication.h"
#include "velkorview.h"

namespace {
// Checks the client from three sides: what its window shows, what the simulated daemon's journal
// records, and what the notification and tray peers received. A test first loads a daemon state
// into the simulator, then starts the client program or builds a window, since the client reads
// accounts, history and preferences as it comes up. Journal checks follow a cleared journal, so
// that calls made during startup are not counted. The simulator and the peers live for the whole
// run and are shared, so faults, notifications and parentless wizards are cleared after each test.
const QString peersService = QStringLiteral("org.velkor.Test.DesktopPeers");

// The desktop's notification server and tray watcher, in their own process.
class DesktopPeers
{
public:
    // A started process is not yet reachable, because it takes its bus name some time later. So
    // this waits twice: for the process, then up to 10 seconds for the name. The second wait keeps
    // the event loop running. False from either step makes initTestCase() fail, and then no test
    // runs.
    bool start()
    {
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(QStringLiteral(DESKTOP_PEERS_BIN), QStringList());
        if (!process.waitForStarted()) {
            return false;
        }
        QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
        return QTest::qWaitFor([bus] { return bus->isServiceRegistered(peersService).value(); }, 10000);
    }

    // Waits after the kill so that the QProcess is not destroyed while its child still runs.
    void stop()
    {
        process.kill();
        process.waitForFinished(5000);
    }

    // Blocks until the peer answers, so a caller can read the reply's arguments at once. The
    // helpers below differ only in the method name and in how they unpack the first argument.
    QDBusMessage call(const QString &method)
    {
        return QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(peersService, QStringLiteral("/DesktopPeers"), QStringLiteral("org.velkor.Test.DesktopPeers"), method));
    }

    // The peer sends its records as one string of JSON. A reply without arguments, or with text
    // that is not JSON, gives an empty array, so polling tests simply try again.
    QJsonArray notifications()
    {
        const QDBusMessage reply = call(QStringLiteral("Notifications"));
        return QJsonDocument::fromJson(reply.arguments().value(0).toString().toUtf8()).array();
    }

    // Each entry is used as a bus name: the tray test sends its property requests straight to it.
    QStringList items()
    {
        return call(QStringLiteral("Items")).arguments().value(0).toStringList();
    }

    void clear()
    {
        call(QStringLiteral("Clear"));
    }

private:
    QProcess process;
};

// Mirrors the daemon's form of an account: an id beside a flat map of details whose values are all
// strings, hence "true" and not a boolean. Every account made here is enabled, so the tests vary
// only the alias, type and status.
QJsonObject account(const QString &id, const QString &alias, const QString &type, const QString &status)
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("details"),
         QJsonObject{
             {QStringLiteral("Account.alias"), alias},
             {QStringLiteral("Account.type"), type},
             {QStringLiteral("Account.enable"), QStringLiteral("true")},
             {QStringLiteral("Status"), status},
         }},
    };
}

// Builds a whole daemon state around the given accounts. The preferences passed in are laid over
// the defaults: {isStartHidden: 1} replaces that 0 and leaves getNotify, getDialpad and
// getVolumeControls at 1.
QJsonObject stateWith(const QJsonArray &accounts, const QJsonObject &preferences = QJsonObject())
{
    QJsonObject prefs{
        {QStringLiteral("getNotify"), 1},
        {QStringLiteral("isStartHidden"), 0},
        {QStringLiteral("getDialpad"), 1},
        {QStringLiteral("getVolumeControls"), 1},
    };
    // insert() replaces the value of a key that is already there, so the caller's value wins.
    for (auto it = preferences.begin(); it != preferences.end(); ++it) {
        prefs.insert(it.key(), it.value());
    }
    // Every state carries this one history entry. Tests rely on it: the history screen must show
    // exactly one row, and quitting must hand back exactly this map.
    return QJsonObject{
        {QStringLiteral("accounts"), accounts},
        {QStringLiteral("history"), QJsonObject{{QStringLiteral("1290000000"), QStringLiteral("2|123|Bob|1290000060|acc1")}}},
        {QStringLiteral("preferences"), prefs},
    };
}

// The usual state: a single registered account. Its id, acc1, is also the one the incoming call
// tests ring on.
QJsonObject aliceState(const QJsonObject &preferences = QJsonObject())
{
    return stateWith(QJsonArray{account(QStringLiteral("acc1"), QStringLiteral("Alice"), QStringLiteral("SIP"), QStringLiteral("REGISTERED"))}, preferences);
}

// Dialogs are top-level widgets even when they have a parent, so the parent has to be tested too.
// That leaves out the wizard owned by the view, and the visibility test leaves out wizards already
// closed.
QList<AccountWizard *> shownParentlessWizards()
{
    QList<AccountWizard *> wizards;
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    for (QWidget *widget : topLevels) {
        auto *wizard = qobject_cast<AccountWizard *>(widget);
        if (wizard && !wizard->parentWidget() && wizard->isVisible()) {
            wizards << wizard;
        }
    }
    return wizards;
}

// No parent deletes these wizards, so one left over would be counted by the next test. Hidden ones
// are deleted as well, since closing a wizard may only hide it. The loop walks a list taken
// beforehand, because each delete changes the application's own set of widgets.
void deleteParentlessWizards()
{
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    for (QWidget *widget : topLevels) {
        if (qobject_cast<AccountWizard *>(widget) && !widget->parentWidget()) {
            delete widget;
        }
    }
}

// The real client program, driven over the bus as the desktop drives it.
class ClientProcess
{
public:
    // A failed QVERIFY returns from the test at once, skipping its quit step. This ends the client
    // in that case too, so that it does not linger on the bus during the next test.
    ~ClientProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    /// Starts the client from the build's bin folder (where its menus are
    /// found in ../data) and waits until its window is up.
    bool start()
    {
        process.setWorkingDirectory(QFileInfo(QStringLiteral(VELKOR_CLIENT_BIN)).absolutePath());
        process.start(QStringLiteral(VELKOR_CLIENT_BIN), QStringList());
        if (!process.waitForStarted()) {
            return false;
        }
        // Reading standard error empties the process's buffer, so each pass appends to log and
        // searches all of it; the text may arrive in pieces. A client that has died also ends the
        // wait, which saves sitting out the 20 seconds.
        const bool loaded = QTest::qWaitFor(
            [this] {
                log += process.readAllStandardError();
                return log.contains("Finished loadWindow") || process.state() == QProcess::NotRunning;
            },
            20000);
        // loaded is also true when the client died early, so the text is looked for again.
        // findService() comes last because it needs a running client with its window object in
        // place.
        return loaded && log.contains("Finished loadWindow") && findService();
    }

    // Sends to whatever service holds, so it is of use only once findService() has set that. It
    // blocks until the reply or an error comes back.
    QDBusMessage windowCall(const QString &interface, const QString &method, const QVariantList &args)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(service, windowPath, interface, method);
        message.setArguments(args);
        return QDBusConnection::sessionBus().call(message);
    }

    // Returns before the action has run and reports no failure. Callers must watch for the effect
    // instead, such as the process ending or a line in its log.
    void activateAction(const QString &name)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(service, windowPath, QStringLiteral("org.kde.KMainWindow"), QStringLiteral("activateAction"));
        message.setArguments({name});
        // Quit ends the process before it answers: do not wait for it.
        QDBusConnection::sessionBus().asyncCall(message);
    }

    // Properties.Get wraps its result in a D-Bus variant, so the value is unwrapped twice before
    // it becomes a boolean. An error reply carries no such variant and reads as false.
    bool windowVisible()
    {
        const QDBusMessage reply = windowCall(
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {QStringLiteral("org.qtproject.Qt.QWidget"), QStringLiteral("visible")});
        return reply.arguments().value(0).value<QDBusVariant>().variant().toBool();
    }

    QProcess process;
    // Everything read from the client's standard error so far. It doubles as the failure message
    // when start() fails.
    QByteArray log;
    // The client's unique bus name, empty until findService() has found it.
    QString service;
    const QString windowPath = QStringLiteral("/velkor_client_kde/MainWindow_1");

private:
    // The client's own connection: the one of its process that serves the
    // window object.
    bool findService()
    {
        // The bus lists both unique names, which begin with a colon, and well-known ones. Only
        // unique names owned by the client's process id are tried. A process can hold several
        // connections, so each candidate is asked for the window's actions, and the first to give
        // a proper reply is kept.
        QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
        const QStringList names = bus->registeredServiceNames().value();
        for (const QString &name : names) {
            if (!name.startsWith(QLatin1Char(':')) || bus->servicePid(name).value() != uint(process.processId())) {
                continue;
            }
            // Set before the probe, because windowCall() addresses its message to this field. If
            // no candidate answers, it is cleared again below.
            service = name;
            const QDBusMessage reply = windowCall(QStringLiteral("org.kde.KMainWindow"), QStringLiteral("actions"), {});
            if (reply.type() == QDBusMessage::ReplyMessage) {
                return true;
            }
        }
        service.clear();
        return false;
    }
};
} // namespace

// One object serves all the tests, so the simulator and peers start once. Each test loads the
// daemon state it needs and does not count on what the one before it left.
class MainWindowTest : public QObject
{
    Q_OBJECT

private:
    SimFixture sim;
    DesktopPeers peers;

    // The state must be in the daemon before the window is built, because the window takes its
    // accounts and preferences from there. Returns null when the state cannot be loaded, so
    // callers check it first. There is no show() here: tests that expect a visible window are
    // checking what its own startup did.
    std::unique_ptr<Velkor> makeWindow(const QJsonObject &state)
    {
        if (!sim.loadState(state)) {
            return nullptr;
        }
        auto window = std::make_unique<Velkor>();
        window->initialize();
        return window;
    }

    // Takes the first label found in the status bar. Without a label it gives an empty string, so
    // a test fails on the comparison instead of crashing.
    static QString statusText(Velkor *window)
    {
        const QList<QLabel *> labels = window->statusBar()->findChildren<QLabel *>();
        return labels.isEmpty() ? QString() : labels.first()->text();
    }

private Q_SLOTS:
    // The peers come first, so that a notification server and a tray watcher are on the bus before
    // any client looks for them. A failure here makes QtTest skip every test in the class.
    void initTestCase()
    {
        QVERIFY(peers.start());
        QVERIFY(sim.start());
        QVERIFY(sim.loadState(aliceState()));
    }

    void cleanupTestCase()
    {
        sim.stop();
        peers.stop();
    }

    // Runs after each test and each data row, when the test's local window or client is already
    // gone. A fault left in place would break the next client's history read, and old
    // notifications would upset the tests that expect exactly one.
    void cleanup()
    {
        deleteParentlessWizards();
        sim.clearFaults();
        peers.clear();
    }

    // Against the real program.

    void quitHandsBackTheHistoryThenUnregisters_data()
    {
        QTest::addColumn<bool>("historyReadFails");
        // The rows decide whether the client ever got a history. Only a history that was read may
        // be written back on quitting.
        QTest::newRow("history read at start") << false;
        QTest::newRow("history read failed at start") << true;
    }

    void quitHandsBackTheHistoryThenUnregisters()
    {
        QFETCH(bool, historyReadFails);
        QVERIFY(sim.loadState(aliceState()));
        if (historyReadFails) {
            // Set before the client starts, since that is when it reads the history.
            sim.injectFault(QStringLiteral("getHistory"), QStringLiteral("error"));
        }
        ClientProcess client;
        QVERIFY2(client.start(), client.log.constData());
        // Kept now because QProcess reports 0 as the id once the process has ended.
        const qint64 pid = client.process.processId();
        // From here the journal holds only what follows the startup, so the checks below see the
        // calls made around quitting.
        sim.clearJournal();

        client.activateAction(QStringLiteral("action_quit"));
        QVERIFY(client.process.waitForFinished(15000));
        QCOMPARE(client.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(client.process.exitCode(), 0);

        // Both requests reached the daemon although the process is gone.
        QStringList members = sim.journalMembers();
        // Reads of the history do not matter here and would disturb the check of neighbours below.
        members.removeAll(QStringLiteral("getHistory"));
        const QJsonArray unregisters = sim.callsTo(QStringLiteral("Unregister"));
        QCOMPARE(unregisters.size(), 1);
        QCOMPARE(unregisters.at(0).toArray().at(0).toInt(), int(pid));
        if (historyReadFails) {
            // An empty map would have wiped the daemon's history.
            QVERIFY(!members.contains(QStringLiteral("setHistory")));
            QVERIFY(sim.state().value(QStringLiteral("history")).toObject().contains(QStringLiteral("1290000000")));
        } else {
            // The two calls must be direct neighbours. With the members [setHistory, Unregister]
            // the indexes are 0 and 1, and 0 + 1 equals 1; a call in between would make the second
            // index 2.
            QCOMPARE(members.indexOf(QStringLiteral("setHistory")) + 1, members.indexOf(QStringLiteral("Unregister")));
            const QJsonObject handedBack = sim.callsTo(QStringLiteral("setHistory")).at(0).toArray().at(0).toObject();
            // The map must come back as it was loaded, with the same key and the same packed
            // string.
            QCOMPARE(handedBack, aliceState().value(QStringLiteral("history")).toObject());
        }
    }

    void startHiddenShowsNoWindowButATrayItem_data()
    {
        QTest::addColumn<int>("startHidden");
        QTest::newRow("start hidden") << 1;
        QTest::newRow("start shown") << 0;
    }

    void startHiddenShowsNoWindowButATrayItem()
    {
        QFETCH(int, startHidden);
        QVERIFY(sim.loadState(aliceState({{QStringLiteral("isStartHidden"), startHidden}})));
        ClientProcess client;
        QVERIFY2(client.start(), client.log.constData());

        // The client registers its tray item over the bus in its own time, so the count is polled.
        // Both rows expect an item, whether or not the window is shown.
        QTRY_COMPARE(peers.items().size(), 1);
        // With isStartHidden at 1 the expected value is false, and at 0 it is true.
        QCOMPARE(client.windowVisible(), startHidden == 0);

        // The item the client put in the tray is active and shows the
        // window's icon.
        const QString item = peers.items().first();
        // One message is used for both requests; only its arguments are changed between the calls.
        QDBusMessage get = QDBusMessage::createMethodCall(
            item, QStringLiteral("/StatusNotifierItem"), QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get.setArguments({QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Status")});
        QCOMPARE(QDBusConnection::sessionBus().call(get).arguments().value(0).value<QDBusVariant>().variant().toString(), QStringLiteral("Active"));
        get.setArguments({QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("IconPixmap")});
        // Only the kind of reply is checked, which shows that the property can be read. The pixmap
        // data itself is not unpacked.
        QCOMPARE(QDBusConnection::sessionBus().call(get).type(), QDBusMessage::ReplyMessage);
    }

    void closeHidesTheWindowAndTheProgramLivesOn()
    {
        QVERIFY(sim.loadState(aliceState()));
        ClientProcess client;
        QVERIFY2(client.start(), client.log.constData());
        // Shows that the window was up beforehand, so that finding it hidden later is the result
        // of the close action.
        QVERIFY(client.windowVisible());

        client.activateAction(QStringLiteral("action_close"));
        // append() returns the log itself, so each try adds the fresh output and then searches all
        // of it. Once this line is logged the close has reached the window, and its visibility can
        // be asked for.
        QTRY_VERIFY(client.log.append(client.process.readAllStandardError()).contains("queryClose"));
        QVERIFY(!client.windowVisible());
        QCOMPARE(client.process.state(), QProcess::Running);

        // Still there to hand the history back when the user quits.
        sim.clearJournal();
        client.activateAction(QStringLiteral("action_quit"));
        QVERIFY(client.process.waitForFinished(15000));
        QCOMPARE(sim.callsTo(QStringLiteral("Unregister")).size(), 1);
    }

    // The window built in this process.

    void actionsHaveTheirNamesAndShortcuts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<bool>("checkable");
        // Qt joins a modifier and a key with the | operator; this keeps the rows below short.
        const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };
        QTest::newRow("accept") << "action_accept" << ctrl(Qt::Key_A) << false;
        QTest::newRow("refuse") << "action_refuse" << ctrl(Qt::Key_D) << false;
        QTest::newRow("hold") << "action_hold" << ctrl(Qt::Key_H) << false;
        QTest::newRow("transfer") << "action_transfer" << ctrl(Qt::Key_T) << true;
        QTest::newRow("record") << "action_record" << ctrl(Qt::Key_R) << true;
        QTest::newRow("main") << "action_main" << QKeySequence() << true;
        QTest::newRow("history") << "action_history" << QKeySequence() << true;
        QTest::newRow("addressBook") << "action_addressBook" << QKeySequence() << true;
        QTest::newRow("mailBox") << "action_mailBox" << ctrl(Qt::Key_M) << false;
        // Standard shortcuts come from the desktop's settings, so they are looked up and not
        // written out. value(0) takes the primary one, or an empty sequence where none is set.
        QTest::newRow("close") << "action_close" << KStandardShortcut::shortcut(KStandardShortcut::Close).value(0) << false;
        QTest::newRow("quit") << "action_quit" << KStandardShortcut::shortcut(KStandardShortcut::Quit).value(0) << false;
        QTest::newRow("displayVolumeControls") << "action_displayVolumeControls" << QKeySequence() << true;
        QTest::newRow("displayDialpad") << "action_displayDialpad" << QKeySequence() << true;
        QTest::newRow("configureVelkor") << "action_configureVelkor" << KStandardShortcut::shortcut(KStandardShortcut::Preferences).value(0) << false;
        QTest::newRow("accountCreationWizard") << "action_accountCreationWizard" << QKeySequence() << false;
    }

    // Builds a new window for every row, so no row sees an action altered by another.
    void actionsHaveTheirNamesAndShortcuts()
    {
        QFETCH(QString, name);
        QFETCH(QKeySequence, shortcut);
        QFETCH(bool, checkable);
        std::unique_ptr<Velkor> window = makeWindow(aliceState());
        QVERIFY(window);

        QAction *action = window->actionCollection()->action(name);
        QVERIFY(action);
        QCOMPARE(action->shortcut(), shortcut);
        // The current shortcut can be changed by the user, while the default is what a reset
        // returns to. Both must match, so setting only the current one in the client would fail
        // here.
        QCOMPARE(window->actionCollection()->defaultShortcut(action), shortcut);
        QCOMPARE(action->isCheckable(), checkable);
    }

    void menusAndToolBarsComeFromTheXmlGuiFile()
    {
        std::unique_ptr<Velkor> window = makeWindow(aliceState());
        QVERIFY(window);

        // container() looks up a menu by the name given in the XML file. A missing or different
        // kind of widget becomes null through the cast and stops the test at the next line.
        auto *calls = qobject_cast<QMenu *>(window->guiFactory()->container(QStringLiteral("calls"), window.get()));
        QVERIFY(calls);
        QVERIFY(calls->actions().contains(window->actionCollection()->action(QStringLiteral("action_accept"))));
        // toolBar() creates an empty bar when the name is unknown, so it is the action inside that
        // proves the bar came from the XML file.
        QVERIFY(window->toolBar(QStringLiteral("mainToolBar"))->actions().contains(window->actionCollection()->action(QStringLiteral("action_hold"))));
        // The check states come from the daemon's preferences.
        QVERIFY(window->actionCollection()->action(QStringLiteral("action_displayDialpad"))->isChecked());
        QVERIFY(window->actionCollection()->action(QStringLiteral("action_main"))->isChecked());
    }

    void firstTitleIsTheMainScreen()
    {
        std::unique_ptr<Velkor> window = makeWindow(aliceState());
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Velkor - Main screen"));
        QVERIFY(window->isVisible());
    }

    void statusTextNamesTheAccountInUse_data()
    {
        QTest::addColumn<QJsonArray>("accounts");
        QTest::addColumn<QString>("status");
        QTest::newRow("registered") << QJsonArray{account(QStringLiteral("acc1"), QStringLiteral("Alice"), QStringLiteral("SIP"), QStringLiteral("REGISTERED"))}
                                    << "Using account 'Alice' (SIP)";
        // Alice is listed first but is unregistered, so the choice must pass to Bob. A client that
        // simply took the first account would show the wrong text.
        QTest::newRow("first registered one")
            << QJsonArray{account(QStringLiteral("acc1"), QStringLiteral("Alice"), QStringLiteral("SIP"), QStringLiteral("UNREGISTERED")),
                          account(QStringLiteral("acc2"), QStringLiteral("Bob"), QStringLiteral("IAX"), QStringLiteral("REGISTERED"))}
            << "Using account 'Bob' (IAX)";
        QTest::newRow("none registered") << QJsonArray{account(QStringLiteral("acc1"), QStringLiteral("Alice"), QStringLiteral("SIP"), QStringLiteral("ERROR"))}
                                         << "No registered accounts";
    }

    void statusTextNamesTheAccountInUse()
    {
        QFETCH(QJsonArray, accounts);
        QFETCH(QString, status);
        std::unique_ptr<Velkor> window = makeWindow(stateWith(accounts));
        QVERIFY(window);
        QCOMPARE(statusText(window.get()), status);
        // Compares two booleans: the id must be empty exactly when the text says that there is no
        // registered account.
        QCOMPARE(VelkorView::accountInUseId().isEmpty(), status == QLatin1String("No registered accounts"));
    }

    void emptyAccountListOpensAParentlessWizard_data()
    {
        QTest::addColumn<QJsonArray>("accounts");
        QTest::addColumn<int>("wizards");
        QTest::newRow("no account") << QJsonArray() << 1;
        QTest::newRow("one account") << QJsonArray{account(
            QStringLiteral("acc1"), QStringLiteral("Alice"), QStringLiteral("SIP"), QStringLiteral("REGISTERED"))}
                                     << 0;
    }

    void emptyAccountListOpensAParentlessWizard()
    {
        QFETCH(QJsonArray, accounts);
        QFETCH(int, wizards);
        std::unique_ptr<Velkor> window = makeWindow(stateWith(accounts));
        QVERIFY(window);
        // Expects 1 for the empty account list and 0 as soon as there is an account.
        QCOMPARE(shownParentlessWizards().size(), wizards);
        // The view's own wizard waits for its action.
        QVERIFY(!window->findChild<AccountWizard *>()->isVisible());
        QCOMPARE(statusText(window.get()), accounts.isEmpty() ? QStringLiteral("No registered accounts") : QStringLiteral("Using account 'Alice' (SIP)"));
    }

    void closeHidesAndRefuses()
    {
        std::unique_ptr<Velkor> window = makeWindow(aliceState());
        QVERIFY(window);
        QVERIFY(window->isVisible());
        // close() returns false when the window declines the close event. The window must decline
        // and yet be hidden, which is why both results are checked.
        QVERIFY(!window->close());
        QVERIFY(window->isHidden());
        // A hidden window comes back whole.
        window->show();
        QCOMPARE(window->windowTitle(), QStringLiteral("Velkor - Main screen"));
    }

    // An empty account list is used because it brings up a second top-level window, the wizard,
    // beside the main one.
    void closingEveryWindowDoesNotEndTheProgram()
    {
        std::unique_ptr<Velkor> window = makeWindow(stateWith(QJsonArray()));
        QVERIFY(window);
        const QList<AccountWizard *> wizards = shownParentlessWizards();
        QCOMPARE(wizards.size(), 1);

        // The window first, so that the wizard is the last one open; closed
        // from inside the event loop, where the last window's closing would
        // quit it: such a quit would end the loop with 0, before our own exit
        // with 7.
        AccountWizard *wizard = wizards.first();
        // A zero timer fires only once exec() is running, so both closings happen inside the loop.
        // Capturing the window by reference works because exec() returns before this function
        // does.
        QTimer::singleShot(0, qApp, [wizard, &window] {
            window->close();
            wizard->close();
        });
        QTimer::singleShot(300, qApp, [] { QCoreApplication::exit(7); });
        QCOMPARE(QCoreApplication::exec(), 7);
        // Confirms that both windows really went away. If one had stayed open, the loop would have
        // lived on for that reason and the result 7 would prove nothing.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            QVERIFY2(!widget->isVisible(), qPrintable(widget->objectName()));
        }
    }

    void incomingCallNotifiesTheCaller_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("peer name") << "1234"
                                   << "Bob"
                                   << "Bob";
        QTest::newRow("number when there is no name") << "5678"
                                                      << ""
                                                      << "5678";
        // Notification bodies may carry markup, so a caller's name has to be shown as plain text:
        // < becomes &lt;, > becomes &gt; and & becomes &amp;.
        QTest::newRow("markup in the name is escaped") << "999"
                                                       << "<b>Eve</b> & co"
                                                       << "&lt;b&gt;Eve&lt;/b&gt; &amp; co";
    }

    void incomingCallNotifiesTheCaller()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, shown);
        std::unique_ptr<Velkor> window = makeWindow(aliceState({{QStringLiteral("getNotify"), 1}}));
        QVERIFY(window);
        auto *view = window->findChild<VelkorView *>(QStringLiteral("view"));
        QVERIFY(view);

        sim.ringIncoming(QStringLiteral("acc1"), number, name);

        // The call travels from the daemon to the window and on to the notification server, so the
        // result is polled for.
        QTRY_COMPARE(peers.notifications().size(), 1);
        const QJsonObject notification = peers.notifications().first().toObject();
        QCOMPARE(notification.value(QStringLiteral("summary")).toString(), QStringLiteral("New incomming call"));
        QCOMPARE(notification.value(QStringLiteral("body")).toString(), QStringLiteral("New call from: \n") + shown);
    }

    void noNotificationWhenThePreferenceIsOff()
    {
        std::unique_ptr<Velkor> window = makeWindow(aliceState({{QStringLiteral("getNotify"), 0}}));
        QVERIFY(window);
        // The window may already have asked for getNotify while starting. Without this, the wait
        // below could be met by that earlier request.
        sim.clearJournal();
        sim.ringIncoming(QStringLiteral("acc1"), QStringLiteral("111"), QStringLiteral("Quiet"));
        // The window has asked for the preference: the quiet call is handled.
        QVERIFY(sim.waitForCall(QStringLiteral("getNotify")));

        // A notification posted for the quiet call would reach the server before this one.
        QVERIFY(sim.loadState(aliceState({{QStringLiteral("getNotify"), 1}})));
        sim.ringIncoming(QStringLiteral("acc1"), QStringLiteral("222"), QStringLiteral("Loud"));

        QTRY_COMPARE(peers.notifications().size(), 1);
        // The count alone is not enough: a notification for the quiet call arriving first would
        // also make it 1 for a moment. The text tells the two apart.
        QCOMPARE(peers.notifications().first().toObject().value(QStringLiteral("body")).toString(), QStringLiteral("New call from: \nLoud"));
    }

    void clearHistoryEmptiesTheScreenAndWhatGoesBack()
    {
        std::unique_ptr<Velkor> window = makeWindow(aliceState());
        QVERIFY(window);
        auto *view = window->findChild<VelkorView *>(QStringLiteral("view"));
        auto *tree = view->page_callHistory->findChild<CallModel *>();
        QVERIFY(tree);
        // Screen 1 is the call history. Its single row comes from the entry that stateWith() puts
        // into every state.
        view->changeScreen(1);
        QCOMPARE(tree->topLevelItemCount(), 1);

        auto *dialog = view->findChild<ConfigurationDialog *>(QStringLiteral("configDialog"));
        QVERIFY(dialog);
        // Emits the dialog's signal directly, in place of a user's request, so the dialog need not
        // be opened.
        Q_EMIT dialog->clearCallHistoryAsked();
        QCOMPARE(tree->topLevelItemCount(), 0);

        sim.clearJournal();
        view->saveState();
        QVERIFY(sim.waitForCall(QStringLiteral("setHistory")));
        // An empty map is right here because the user asked for the history to be cleared. It
        // differs from the quit test with a failed read, where no setHistory may be sent at all.
        QCOMPARE(sim.callsTo(QStringLiteral("setHistory")).first().toArray().first().toObject(), QJsonObject());
    }

    void changeScreenOutOfRangeRecomputesButKeepsThePage()
    {
        std::unique_ptr<Velkor> window = makeWindow(aliceState());
        QVERIFY(window);
        auto *view = window->findChild<VelkorView *>(QStringLiteral("view"));
        auto *stack = view->findChild<QStackedWidget *>(QStringLiteral("stackedWidget_screen"));
        view->changeScreen(1);
        QCOMPARE(stack->currentIndex(), 1);
        QCOMPARE(window->windowTitle(), QStringLiteral("Velkor - Call history"));

        // The spies are made after the switch to screen 1, so they count only what the next call
        // causes.
        QSignalSpy screens(view, &VelkorView::screenChanged);
        QSignalSpy recomputed(view, &VelkorView::enabledActionsChangeAsked);
        QSignalSpy titles(view, &VelkorView::windowTitleChangeAsked);
        // The screens in use are 0 to 2, so 5 has no page. The signal still carries the 5 and the
        // actions are recomputed once, but the page, the title and the checked action stay with
        // the history.
        view->changeScreen(5);

        QCOMPARE(stack->currentIndex(), 1);
        QCOMPARE(screens.size(), 1);
        QCOMPARE(screens.first().first().toInt(), 5);
        QCOMPARE(recomputed.size(), 1);
        QCOMPARE(titles.size(), 0);
        QVERIFY(window->actionCollection()->action(QStringLiteral("action_history"))->isChecked());
    }

    void screenActionsSwitchTheScreen()
    {
        std::unique_ptr<Velkor> window = makeWindow(aliceState());
        QVERIFY(window);
        auto *stack = window->findChild<QStackedWidget *>(QStringLiteral("stackedWidget_screen"));
        // trigger() acts as a click on the menu entry would, so this also covers the connection
        // from the action to the view.
        window->actionCollection()->action(QStringLiteral("action_addressBook"))->trigger();
        QCOMPARE(stack->currentIndex(), 2);
        QCOMPARE(window->windowTitle(), QStringLiteral("Velkor - Address book"));
        window->actionCollection()->action(QStringLiteral("action_main"))->trigger();
        QCOMPARE(stack->currentIndex(), 0);
        QCOMPARE(window->windowTitle(), QStringLiteral("Velkor - Main screen"));
    }
};

// Written out by hand because the tests need a VelkorApplication, which the usual QtTest main
// macros would not create.
int main(int argc, char **argv)
{
    VelkorApplication app(argc, argv);
    KLocalizedString::setApplicationDomain("velkor-client-kde");
    // The notification's component is the application's name.
    KAboutData about(QStringLiteral("velkor-client-kde"), QStringLiteral("Velkor KDE Client"), QStringLiteral("0.9.6"));
    KAboutData::setApplicationData(about);
    // Qt D-Bus can only pack and unpack custom types that it has been told about, so this comes
    // before any test runs.
    registerMapTypes();
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
