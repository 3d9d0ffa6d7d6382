/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// A text thrown from inside an event handler must not cross the event loop:
// the application keeps it, ends every loop and hands it back to main().

#include <QDBusConnection>
#include <QEventLoop>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include "daemonlink.h"
#include "instance_dbus_interface.h"
#include "velkorapplication.h"

class BusLostTest : public QObject
{
    Q_OBJECT

public:
    explicit BusLostTest(VelkorApplication *app) : app_(app)
    {
    }

private Q_SLOTS:
    void textThrownInNestedLoopEndsAllLoopsAndReachesMain()
    {
        QTimer::singleShot(0, [] {
            QEventLoop nested; // a modal dialog's loop, say
            QTimer::singleShot(0, [] { throw "No account registered!"; });
            nested.exec();
        });
        QCOMPARE(app_->exec(), 0);
        try {
            app_->rethrowPendingException();
            QFAIL("nothing was kept");
        } catch (const char *text) {
            QCOMPARE(QByteArray(text), QByteArray("No account registered!"));
        }
        // Handed over once only.
        app_->rethrowPendingException();
    }

    void busLostAfterStartThrowsNotConnectedFromHandler()
    {
        QProcess bus;
        bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        QVERIFY(bus.waitForStarted());
        QVERIFY(bus.waitForReadyRead(10000));
        const QString address = QString::fromUtf8(bus.readLine()).trimmed();
        QVERIFY(!address.isEmpty());

        // A connection of its own, standing for the session bus the client started on.
        QDBusConnection connection = QDBusConnection::connectToBus(address, QStringLiteral("velkor-test"));
        QVERIFY(connection.isConnected());
        InstanceInterface proxy(QStringLiteral("org.velkor.Velkor"), QStringLiteral("/org/velkor/Velkor/Instance"), connection);

        bus.kill();
        bus.waitForFinished();
        QTRY_VERIFY(!proxy.connection().isConnected());

        QTimer::singleShot(0, [&proxy] { DaemonLink::ensureConnected(proxy, " not connected. From instance interface."); });
        QCOMPARE(app_->exec(), 0);
        try {
            app_->rethrowPendingException();
            QFAIL("nothing was kept");
        } catch (const QString &text) {
            QCOMPARE(text, QStringLiteral("Error : velkord not connected. Service org.velkor.Velkor not connected. From instance interface."));
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("velkor-test"));
    }

private:
    VelkorApplication *app_;
};

int main(int argc, char **argv)
{
    VelkorApplication app(argc, argv);
    BusLostTest test(&app);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_buslost.moc"
