/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef SIMJOURNAL_H
#define SIMJOURNAL_H

#include <QJsonArray>
#include <QVariantList>

/// The daemon method calls received, in order, with their arguments as JSON,
/// for the tests to read back through the control interface.
class SimJournal
{
public:
    void record(const QString &interface, const QString &member, const QVariantList &arguments);
    void clear();
    QByteArray toJson() const;

    /// A D-Bus argument as JSON: texts, numbers, booleans, arrays for lists,
    /// objects for maps.
    static QJsonValue argumentToJson(const QVariant &argument);

private:
    QJsonArray entries_;
};

#endif // SIMJOURNAL_H
