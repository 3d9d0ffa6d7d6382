/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// The desktop data the client ships: the menus and tool bar that the XMLGUI
// file builds from the window's action names, and the notification
// description that lets a build that is not installed post its notifications.

#include <KActionCollection>
#include <KLocalizedString>
#include <KNotification>
#include <KToolBar>
#include <KXmlGuiWindow>

#include <QAction>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTest>

#include "config-velkor.h"

// Stands in for the desktop's notification server on the test's own bus.
class NotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // Notify() appends to all three lists together, so one index describes the same notification
    // in each.
    QStringList summaries;
    QStringList bodies;
    QStringList applications;

public Q_SLOTS:
    // Qt D-Bus picks the slot by the types of the incoming arguments, so the unused parameters
    // must stay, with their types and order, for the call to be delivered.
    uint Notify(const QString &application, uint, const QString &, const QString &summary, const QString &body, const QStringList &, const QVariantMap &, int)
    {
        applications << application;
        summaries << summary;
        bodies << body;
        // The size is taken after the append, so the first notification gets id 1 and the second
        // 2. Zero is not a valid id in the notification protocol.
        return uint(summaries.size());
    }

    // Tells callers that body text is supported. A client may leave the body out otherwise, and
    // the test looks for the caller's name there.
    QStringList GetCapabilities()
    {
        return {QStringLiteral("body")};
    }

    // Accepted so that the call does not fail, but the recorded lists stay as they are.
    void CloseNotification(uint)
    {
    }
};

// The layout tests build a fresh window each from the shipped file and read back which actions
// landed where. The notification test takes the place of the desktop's server on the session bus.
class DataFilesTest : public QObject
{
    Q_OBJECT

private:
    // The order here does not matter to the tests, which look names up by count. A new action in
    // the client needs an entry here and a place in the expected menu rows.
    static QStringList actionNames()
    {
        return {
            QStringLiteral("action_accept"),
            QStringLiteral("action_refuse"),
            QStringLiteral("action_hold"),
            QStringLiteral("action_transfer"),
            QStringLiteral("action_record"),
            QStringLiteral("action_main"),
            QStringLiteral("action_history"),
            QStringLiteral("action_addressBook"),
            QStringLiteral("action_mailBox"),
            QStringLiteral("action_close"),
            QStringLiteral("action_quit"),
            QStringLiteral("action_displayVolumeControls"),
            QStringLiteral("action_displayDialpad"),
            QStringLiteral("action_configureVelkor"),
            QStringLiteral("action_accountCreationWizard"),
        };
    }

    // Compares object names, which XMLGUI takes from the layout file, and not titles, which may be
    // translated. Returns null when no menu has the name.
    static QMenu *menuNamed(KXmlGuiWindow &window, const QString &name)
    {
        const auto entries = window.menuBar()->actions();
        for (QAction *entry : entries) {
            // A menu bar entry may be a plain action without a menu, so that is tested first.
            if (entry->menu() && entry->menu()->objectName() == name) {
                return entry->menu();
            }
        }
        return nullptr;
    }

    static QStringList namesIn(const QList<QAction *> &actions)
    {
        QStringList names;
        for (QAction *action : actions) {
            // XMLGUI can add separators and standard entries of its own. Only names with the
            // prefix are kept, so action_close, a separator and a help entry would give just
            // action_close.
            if (!action->isSeparator() && action->objectName().startsWith(QLatin1String("action_"))) {
                names << action->objectName();
            }
        }
        return names;
    }

    // A window holding the fifteen actions under their collection names,
    // built from the shipped layout file.
    static void buildWindow(KXmlGuiWindow &window)
    {
        const auto names = actionNames();
        for (const QString &name : names) {
            // The window is the parent and deletes the action with itself. The name doubles as the
            // visible text.
            auto *action = new QAction(name, &window);
            // The collection also gives the action this object name, which namesIn() reads later.
            window.actionCollection()->addAction(name, action);
        }
        // Comes after the loop because the layout refers to actions by their collection names, and
        // a name that is not yet in the collection gets no entry.
        window.createGUI(QStringLiteral(VELKOR_SOURCE_DATA_DIR "/velkor-client-kdeui.rc"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Points the standard paths at test locations before the first window is made, so a user's
        // own settings neither affect the result nor get changed.
        QStandardPaths::setTestModeEnabled(true);
        KLocalizedString::setApplicationDomain("velkor-client-kde");
        // KNotification looks for the description under the application's name, so this must match
        // the resource checked in the notification test.
        QCoreApplication::setApplicationName(QStringLiteral("velkor-client-kde"));
    }

    void layoutPlacesEveryActionInAMenu()
    {
        KXmlGuiWindow window;
        buildWindow(window);

        QStringList inMenus;
        const auto entries = window.menuBar()->actions();
        for (QAction *entry : entries) {
            if (entry->menu()) {
                inMenus << namesIn(entry->menu()->actions());
            }
        }
        const auto names = actionNames();
        for (const QString &name : names) {
            // A count of 0 means the layout forgot the action and 2 that it is placed twice. Only
            // direct entries of the top-level menus are counted, not those of submenus.
            QVERIFY2(inMenus.count(name) == 1, qPrintable(name));
        }
    }

    // The rows hold 1, 7, 5 and 2 actions, together the fifteen of actionNames().
    void menuHoldsItsActionsInOrder_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("actions");

        QTest::newRow("file") << QStringLiteral("file") << QStringList{QStringLiteral("action_close")};
        QTest::newRow("calls") << QStringLiteral("calls")
                               << QStringList{QStringLiteral("action_accept"),
                                              QStringLiteral("action_refuse"),
                                              QStringLiteral("action_hold"),
                                              QStringLiteral("action_transfer"),
                                              QStringLiteral("action_record"),
                                              QStringLiteral("action_mailBox"),
                                              QStringLiteral("action_quit")};
        QTest::newRow("view") << QStringLiteral("view")
                              << QStringList{QStringLiteral("action_main"),
                                             QStringLiteral("action_history"),
                                             QStringLiteral("action_addressBook"),
                                             QStringLiteral("action_displayVolumeControls"),
                                             QStringLiteral("action_displayDialpad")};
        QTest::newRow("settings") << QStringLiteral("settings")
                                  << QStringList{QStringLiteral("action_configureVelkor"), QStringLiteral("action_accountCreationWizard")};
    }

    void menuHoldsItsActionsInOrder()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, actions);

        KXmlGuiWindow window;
        buildWindow(window);
        QMenu *container = menuNamed(window, menu);
        QVERIFY2(container, qPrintable(menu));
        // Compares order as well as content. Separators are filtered out, so moving one does not
        // fail the test.
        QCOMPARE(namesIn(container->actions()), actions);
    }

    void mainToolBarHoldsCallAndScreenActions()
    {
        KXmlGuiWindow window;
        buildWindow(window);

        // KMainWindow makes an empty bar when none has the name, so it is the comparison of the
        // contents that shows the layout was used.
        KToolBar *bar = window.toolBar(QStringLiteral("mainToolBar"));
        QVERIFY(bar);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(namesIn(bar->actions()),
                 (QStringList{QStringLiteral("action_accept"),
                              QStringLiteral("action_refuse"),
                              QStringLiteral("action_hold"),
                              QStringLiteral("action_transfer"),
                              QStringLiteral("action_record"),
                              QStringLiteral("action_mailBox"),
                              QStringLiteral("action_main"),
                              QStringLiteral("action_history"),
                              QStringLiteral("action_addressBook")}));
    }

    void notificationReachesTheDesktopFromTheCompiledInDescription()
    {
        QVERIFY(QFile::exists(QStringLiteral(":/knotifications5/velkor-client-kde.notifyrc")));

        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            QSKIP("no session bus");
        }
        NotificationServer server;
        // The object is registered before the name, so that a caller who sees the name appear
        // finds the object already there.
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server, QDBusConnection::ExportAllSlots));
        // Fails if another notification server already owns the name, so the test needs a bus of
        // its own.
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.Notifications")));

        // The application's own "notification" event: its description is
        // found among the compiled-in resources.
        KNotification::event(QStringLiteral("notification"),
                             QStringLiteral("New incomming call"),
                             QStringLiteral("New call from: \nbob"),
                             QPixmap(),
                             nullptr,
                             KNotification::CloseOnTimeout);

        // The notification travels over the bus, so this waits for it. Once a summary is there,
        // index 0 is valid in the other two lists as well.
        QTRY_COMPARE(server.summaries, QStringList{QStringLiteral("New incomming call")});
        // Only the caller's name is looked for, which leaves the line break free to be rendered
        // differently.
        QVERIFY(server.bodies.at(0).contains(QLatin1String("bob")));
        // This differs from the application name set in initTestCase, so a match points to the
        // description having been read.
        QCOMPARE(server.applications.at(0), QStringLiteral("Velkor KDE Client"));

        // Gives up the name and then the object while the server, a local, still exists.
        bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    }
};

QTEST_MAIN(DataFilesTest)

#include "tst_datafiles.moc"
