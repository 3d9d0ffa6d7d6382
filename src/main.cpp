/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include <KAboutData>
#include <KLocalizedString>

#include <QCommandLineParser>
#include <QDebug>

#include <unistd.h>

#include "dbus/metatypes.h"
#include "instance_interface_singleton.h"
#include "velkorapplication.h"

// Starts the client in the order its steps depend on: application object, about data, command
// line, map types, registration with the daemon, then initialize() and the event loop. One try
// block spans them all, so a thrown text, such as the QString from ensureConnected() when the bus
// is down, is logged and ends the program with status 0.
int main(int argc, char **argv)
{
    try {
        KLocalizedString::setApplicationDomain("velkor-client-kde");

        // Qt 5 wants the application object before the about data and the
        // bus; it builds no window until initialize() below.
        VelkorApplication app(argc, argv);

        KAboutData about(QStringLiteral("velkor-client-kde"),
                         i18n("Velkor KDE Client"),
                         QStringLiteral("0.9.6"),
                         i18n("A KDE 4 Client for Velkor"),
                         KAboutLicense::GPL_V3,
                         i18n("(C) 2026 The Velkor developers"),
                         QString(),
                         QStringLiteral("https://velkor.org"),
                         QStringLiteral("bugs@velkor.org"));
        about.addAuthor(i18n("The Velkor developers"), QString(), QStringLiteral("devel@velkor.org"));
        about.setTranslator(i18nc("NAME OF TRANSLATORS", "Your names"), i18nc("EMAIL OF TRANSLATORS", "Your emails"));
        KAboutData::setApplicationData(about);

        QCommandLineParser parser;
        about.setupCommandLine(&parser);
        // Exits the process itself for --help, --version or an unknown option, so such a run does
        // not reach the daemon.
        parser.process(app);
        about.processCommandLine(&parser);

        registerMapTypes();

        InstanceInterfaceSingleton::getInstance().Register(getpid(), QStringLiteral("Velkor KDE Client"));

        app.initialize();
        const int result = app.exec();
        // Stays inside the try block so that a text thrown here reaches the handlers below instead
        // of the return of result.
        app.rethrowPendingException();
        return result;
    } catch (const char *text) {
        qDebug() << text;
        return 0;
    } catch (QString text) {
        qDebug() << text;
        return 0;
    }
}
