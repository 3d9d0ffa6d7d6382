/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef CALLTREEFIXTURE_H
#define CALLTREEFIXTURE_H

// Daemon states and tree lookups shared by the call-tree tests.

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QTreeWidgetItemIterator>

#include "call.h"
#include "callmanager_interface_singleton.h"
#include "callmodel.h"
#include "calltreeitem.h"
#include "simfixture.h"

namespace CallTreeFixture {
/// One daemon call of account "acc1".
inline QJsonObject daemonCall(const QString &id,
                              const QString &number,
                              const QString &name,
                              const QString &state = QStringLiteral("CURRENT"),
                              bool recording = false,
                              const QString &codec = QStringLiteral("PCMU"))
{
    const QJsonObject details{
        {QStringLiteral("PEER_NUMBER"), number},
        {QStringLiteral("DISPLAY_NAME"), name},
        {QStringLiteral("ACCOUNTID"), QStringLiteral("acc1")},
        {QStringLiteral("CALL_STATE"), state},
        {QStringLiteral("CALL_TYPE"), QStringLiteral("1")},
    };
    return QJsonObject{
        {QStringLiteral("id"), id}, {QStringLiteral("details"), details}, {QStringLiteral("recording"), recording}, {QStringLiteral("codec"), codec}};
}

inline QJsonObject daemonConference(const QString &id, const QStringList &participants)
{
    return QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("participants"), QJsonArray::fromStringList(participants)}};
}

/// The one-account state with these calls, conferences and history.
inline QJsonObject daemonState(const QJsonArray &calls = {}, const QJsonArray &conferences = {}, const QJsonObject &history = {})
{
    QJsonObject state = SimFixture::oneAccountState();
    state.insert(QStringLiteral("calls"), calls);
    state.insert(QStringLiteral("conferences"), conferences);
    state.insert(QStringLiteral("history"), history);
    return state;
}

/// Calls "c1" ... "cN", numbers "101" ... and names "Peer 1" ...
inline QJsonArray numberedCalls(int count)
{
    QJsonArray calls;
    for (int i = 1; i <= count; ++i) {
        calls.append(daemonCall(QStringLiteral("c%1").arg(i), QStringLiteral("10%1").arg(i), QStringLiteral("Peer %1").arg(i)));
    }
    return calls;
}

/// The id a row shows: its call id, or its conference id.
inline QString rowId(const CallModel &model, QTreeWidgetItem *item)
{
    const auto *widget = qobject_cast<CallTreeItem *>(model.itemWidget(item, 0));
    if (!widget || !widget->call()) {
        return QString();
    }
    return widget->call()->isConference() ? widget->call()->getConfId() : widget->call()->getCallId();
}

inline QTreeWidgetItem *rowOf(const CallModel &model, const QString &id)
{
    for (QTreeWidgetItemIterator it(const_cast<CallModel *>(&model)); *it; ++it) {
        if (rowId(model, *it) == id) {
            return *it;
        }
    }
    return nullptr;
}

/// The tree as text, top to bottom: "c2 conf1[c1 c3] c4".
inline QString shape(const CallModel &model)
{
    QStringList rows;
    for (int i = 0; i < model.topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = model.topLevelItem(i);
        QString text = rowId(model, item);
        if (item->childCount() > 0) {
            QStringList children;
            for (int c = 0; c < item->childCount(); ++c) {
                children << rowId(model, item->child(c));
            }
            text += QLatin1Char('[') + children.join(QLatin1Char(' ')) + QLatin1Char(']');
        }
        rows << text;
    }
    return rows.join(QLatin1Char(' '));
}

/// Waits until the sim has handled every request sent so far: replies come
/// back in the order the requests went out.
inline void syncWithDaemon()
{
    CallManagerInterfaceSingleton::getInstance().getCallList().waitForFinished();
}

/// The conference requests the daemon received, as "member(arg,arg)".
inline QStringList conferenceRequests(SimFixture &sim)
{
    static const QStringList members{
        QStringLiteral("joinParticipant"), QStringLiteral("addParticipant"), QStringLiteral("detachParticipant"), QStringLiteral("joinConference")};
    QStringList requests;
    const QJsonArray journal = sim.journal();
    for (const QJsonValue &entry : journal) {
        const QString member = entry.toObject().value(QStringLiteral("member")).toString();
        if (!members.contains(member)) {
            continue;
        }
        QStringList args;
        const QJsonArray arguments = entry.toObject().value(QStringLiteral("args")).toArray();
        for (const QJsonValue &arg : arguments) {
            args << arg.toString();
        }
        requests << member + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return requests;
}
} // namespace CallTreeFixture

#endif // CALLTREEFIXTURE_H
