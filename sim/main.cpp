/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// velkord-sim: a stand-in for the telephony daemon on the session bus, for
// the tests (manual mode, driven through its control object) and for trying
// the client without a real daemon (lively mode).

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

#include "callmanageradaptor.h"
#include "configurationmanageradaptor.h"
#include "controladaptor.h"
#include "dbus/metatypes.h"
#include "instanceadaptor.h"
#include "simcallmanager.h"
#include "simconfigurationmanager.h"
#include "simcontrol.h"
#include "simfaults.h"
#include "siminstance.h"
#include "simjournal.h"
#include "simstate.h"

// Sets up a simulated telephony daemon on the session bus and then hands over to the event loop.
// The command line is read first, then a state, a journal and a fault list are created, which the
// exported objects share through pointers. Those objects are built with their adaptors, registered
// under their paths and made reachable by claiming the service name; a failure on the way ends the
// process with code 1. Two timers then act from inside the event loop: one watches the bus
// connection, the other can ring a single incoming call.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velkord-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in telephony daemon for the Velkor client"));
    parser.addHelpOption();
    const QCommandLineOption livelyOption(QStringLiteral("lively"), QStringLiteral("Behave like a real daemon: calls ring, are answered and hang up."));
    const QCommandLineOption ringAfterOption(
        QStringLiteral("ring-after"), QStringLiteral("In lively mode, ring one incoming call after this many seconds."), QStringLiteral("SECONDS"));
    const QCommandLineOption stateOption(
        QStringLiteral("state"), QStringLiteral("Load the state from this JSON file and save every lasting change back to it."), QStringLiteral("FILE"));
    parser.addOption(livelyOption);
    parser.addOption(ringAfterOption);
    parser.addOption(stateOption);
    parser.process(app);

    // Has to run before the adaptors are used: QtDBus can marshal custom types such as
    // MapStringString once they are registered, not before.
    registerMapTypes();

    // These three are declared ahead of the objects that keep pointers to them, so they are
    // destroyed after those objects.
    SimState state;
    SimJournal journal;
    SimFaults faults;

    if (parser.isSet(stateOption)) {
        const QString path = parser.value(stateOption);
        // A missing file is no error: with --state new.json and no such file, loading is skipped
        // and the path is still set below. A file that exists but cannot be loaded ends the
        // program before setStateFile(), so it is not written over.
        if (QFileInfo::exists(path) && !state.loadFile(path)) {
            std::fprintf(stderr, "velkord-sim: cannot read the state file %s\n", qPrintable(path));
            return 1;
        }
        state.setStateFile(path);
    }

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "velkord-sim: no session bus\n");
        return 1;
    }

    SimConfigurationManager configurationManager(&state, &journal, &faults);
    SimCallManager callManager(&state, &journal, &faults);
    SimInstance instance(&state, &journal, &faults);
    SimControl control(&state, &journal, &faults, &callManager);
    // Each adaptor becomes a child of the object it is given, which deletes it; that is why no
    // pointer is kept. ExportAdaptors below publishes what the adaptors declare, not the slots of
    // the objects themselves.
    new ConfigurationManagerAdaptor(&configurationManager);
    new CallManagerAdaptor(&callManager);
    new InstanceAdaptor(&instance);
    new ControlAdaptor(&control);
    control.addObject(&configurationManager);
    control.addObject(&callManager);
    control.addObject(&instance);

    // The objects are in place before the name is taken, so that the first
    // client to see the name finds them.
    const SimObject *objects[] = {&configurationManager, &callManager, &instance};
    for (const SimObject *object : objects) {
        if (!bus.registerObject(object->path(), const_cast<SimObject *>(object), QDBusConnection::ExportAdaptors)) {
            std::fprintf(stderr, "velkord-sim: cannot export %s\n", qPrintable(object->path()));
            return 1;
        }
    }
    if (!bus.registerObject(QStringLiteral("/org/velkor/Sim/Control"), &control, QDBusConnection::ExportAdaptors)) {
        std::fprintf(stderr, "velkord-sim: cannot export the control object\n");
        return 1;
    }
    // The name can have one owner per bus, so a second simulator on the same bus stops here.
    if (!bus.registerService(QStringLiteral("org.velkor.Velkor"))) {
        std::fprintf(stderr, "velkord-sim: the name org.velkor.Velkor is already taken on the session bus\n");
        return 1;
    }

    // A daemon has no use once its bus is gone (a test's private bus ends
    // with the test): end rather than linger.
    QTimer busWatch;
    QObject::connect(&busWatch, &QTimer::timeout, &app, [&app] {
        if (!QDBusConnection::sessionBus().isConnected()) {
            app.exit(0);
        }
    });
    busWatch.start(500);

    // Set before the event loop starts, so the first D-Bus call is already handled in the chosen
    // mode.
    callManager.setLively(parser.isSet(livelyOption));
    if (parser.isSet(ringAfterOption)) {
        bool ok = false;
        const double seconds = parser.value(ringAfterOption).toDouble(&ok);
        if (!ok || seconds < 0) {
            std::fprintf(stderr, "velkord-sim: --ring-after takes a number of seconds\n");
            return 1;
        }
        // Fractions of a second count down to the millisecond: 1.5 gives 1500 ms. The mode is
        // checked when the timer fires, so outside lively mode nothing rings.
        QTimer::singleShot(int(seconds * 1000), &callManager, [&callManager, &state] {
            if (!callManager.isLively()) {
                return;
            }
            // Looked up when the call rings, not at start-up. Without accounts the id stays empty
            // and the call rings all the same.
            QString accountId;
            if (!state.accounts.isEmpty()) {
                accountId = state.accounts.first().id;
            }
            callManager.ringIncoming(accountId, QStringLiteral("sip:1234@example.org"), QStringLiteral("Alice"));
        });
    }

    return app.exec();
}
