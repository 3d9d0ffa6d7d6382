/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// The desktop services the client talks to, played for the tests on their
// private bus: a notification server that records what Notify receives and a
// status-notifier watcher that records the tray items registering with it.
// A process of its own, because the toolkit's calls to these services block
// and a blocking call to an object of the calling thread never returns.
//
// The tests read the records through org.velkor.Test.DesktopPeers on
// /DesktopPeers: Notifications() gives a JSON array of {"app", "summary",
// "body"}, Items() the registered item services, Clear() forgets both.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QVariantMap>

#include <cstdio>

class Records : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.velkor.Test.DesktopPeers")

public:
    QJsonArray notifications;
    QStringList items;

public Q_SLOTS:
    QString Notifications()
    {
        return QString::fromUtf8(QJsonDocument(notifications).toJson(QJsonDocument::Compact));
    }

    QStringList Items()
    {
        return items;
    }

    void Clear()
    {
        notifications = QJsonArray();
        items.clear();
    }
};

class NotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    explicit NotificationServer(Records *records) : records(records)
    {
    }

public Q_SLOTS:
    QStringList GetCapabilities()
    {
        // A server that renders markup in the body: what reaches it must be
        // safe to render.
        return {QStringLiteral("body"), QStringLiteral("body-markup"), QStringLiteral("actions")};
    }

    QString GetServerInformation(QString &vendor, QString &version, QString &specVersion)
    {
        vendor = QStringLiteral("Velkor tests");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("desktoppeers");
    }

    uint Notify(const QString &appName,
                uint replacesId,
                const QString &appIcon,
                const QString &summary,
                const QString &body,
                const QStringList &actions,
                const QVariantMap &hints,
                int expireTimeout)
    {
        Q_UNUSED(replacesId)
        Q_UNUSED(appIcon)
        Q_UNUSED(actions)
        Q_UNUSED(hints)
        Q_UNUSED(expireTimeout)
        records->notifications.append(QJsonObject{
            {QStringLiteral("app"), appName},
            {QStringLiteral("summary"), summary},
            {QStringLiteral("body"), body},
        });
        return uint(records->notifications.size());
    }

    void CloseNotification(uint id)
    {
        Q_UNUSED(id)
    }

Q_SIGNALS:
    void NotificationClosed(uint id, uint reason);
    void ActionInvoked(uint id, const QString &actionKey);

private:
    Records *records;
};

class StatusNotifierWatcher : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredStatusNotifierItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    explicit StatusNotifierWatcher(Records *records) : records(records)
    {
    }

    QStringList registeredStatusNotifierItems() const
    {
        return records->items;
    }

    bool isStatusNotifierHostRegistered() const
    {
        return true;
    }

    int protocolVersion() const
    {
        return 0;
    }

public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString &service)
    {
        // An item may name only its path; it then lives on the sender.
        const QString item = service.startsWith(QLatin1Char('/')) ? message().service() : service;
        records->items.append(item);
        Q_EMIT StatusNotifierItemRegistered(item);
    }

    void RegisterStatusNotifierHost(const QString &service)
    {
        Q_UNUSED(service)
    }

Q_SIGNALS:
    void StatusNotifierItemRegistered(const QString &service);
    void StatusNotifierItemUnregistered(const QString &service);
    void StatusNotifierHostRegistered();

private:
    Records *records;
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    const auto exportAll = QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals | QDBusConnection::ExportAllProperties;

    Records records;
    NotificationServer notifications(&records);
    StatusNotifierWatcher watcher(&records);
    if (!bus.registerObject(QStringLiteral("/DesktopPeers"), &records, exportAll)
        || !bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &notifications, exportAll)
        || !bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher, exportAll)) {
        std::fprintf(stderr, "desktoppeers: cannot export the objects\n");
        return 1;
    }
    // The records' name last: once it is on the bus, the other two are too.
    for (const char *name : {"org.freedesktop.Notifications", "org.kde.StatusNotifierWatcher", "org.velkor.Test.DesktopPeers"}) {
        if (!bus.registerService(QString::fromLatin1(name))) {
            std::fprintf(stderr, "desktoppeers: %s is taken\n", name);
            return 1;
        }
    }
    return app.exec();
}

#include "desktoppeers.moc"
