/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "simjournal.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QJsonDocument>
#include <QJsonObject>

#include "dbus/metatypes.h"

// Keeps one JSON array that grows by an object per received call. record() passes each argument
// through argumentToJson() and appends the result, toJson() prints the array as compact text, and
// clear() empties it. Entries keep the order of the record() calls and stay until clear() runs.
// argumentToJson() touches no member, so it can be used without a journal.
void SimJournal::record(const QString &interface, const QString &member, const QVariantList &arguments)
{
    QJsonArray args;
    for (const QVariant &argument : arguments) {
        args.append(argumentToJson(argument));
    }
    entries_.append(QJsonObject{
        {QStringLiteral("interface"), interface},
        {QStringLiteral("member"), member},
        {QStringLiteral("args"), args},
    });
}

void SimJournal::clear()
{
    entries_ = QJsonArray();
}

QByteArray SimJournal::toJson() const
{
    return QJsonDocument(entries_).toJson(QJsonDocument::Compact);
}

QJsonValue SimJournal::argumentToJson(const QVariant &argument)
{
    // The wrapper is opened and its content goes through the same rules again, one level for each
    // call.
    if (argument.userType() == qMetaTypeId<QDBusVariant>()) {
        return argumentToJson(argument.value<QDBusVariant>().variant());
    }
    // A container that QtDBus has not unpacked arrives as a QDBusArgument. Its signature picks the
    // type to cast to, so it is read before anything is extracted.
    if (argument.userType() == qMetaTypeId<QDBusArgument>()) {
        const QDBusArgument dbusArgument = argument.value<QDBusArgument>();
        const QString signature = dbusArgument.currentSignature();
        if (signature == QLatin1String("a{ss}")) {
            QJsonObject object;
            const MapStringString map = qdbus_cast<MapStringString>(dbusArgument);
            for (auto it = map.begin(); it != map.end(); ++it) {
                object.insert(it.key(), it.value());
            }
            return object;
        }
        if (signature == QLatin1String("a{si}")) {
            QJsonObject object;
            const MapStringInt map = qdbus_cast<MapStringInt>(dbusArgument);
            for (auto it = map.begin(); it != map.end(); ++it) {
                object.insert(it.key(), it.value());
            }
            return object;
        }
        if (signature == QLatin1String("as")) {
            return QJsonArray::fromStringList(qdbus_cast<QStringList>(dbusArgument));
        }
        // No daemon member takes another container; keep its signature.
        return signature;
    }
    if (argument.userType() == QMetaType::QStringList) {
        return QJsonArray::fromStringList(argument.toStringList());
    }
    return QJsonValue::fromVariant(argument);
}
