/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef CALLWINDOWFIXTURE_H
#define CALLWINDOWFIXTURE_H

// The real main window against velkord-sim, and what the call tests look at:
// the call and history trees, the rows' texts and the six call actions.

#include <KActionCollection>

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidgetItem>

#include <memory>

#include "accountwizard.h"
#include "call.h"
#include "callmodel.h"
#include "simfixture.h"
#include "velkor.h"
#include "velkorview.h"

namespace CallWindowFixture {
/// An account of the daemon with its registration state and voicemail number.
inline QJsonObject account(const QString &id, const QString &alias, const QString &status = QStringLiteral("REGISTERED"), const QString &mailbox = QString())
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("details"),
         QJsonObject{
             {QStringLiteral("Account.alias"), alias},
             {QStringLiteral("Account.type"), QStringLiteral("SIP")},
             {QStringLiteral("Account.enable"), QStringLiteral("true")},
             {QStringLiteral("Account.mailbox"), mailbox},
             {QStringLiteral("Status"), status},
         }},
    };
}

/// One daemon call of "acc1"; type "0" is incoming, "1" outgoing.
inline QJsonObject daemonCall(const QString &id, const QString &state, bool recording = false, const QString &type = QStringLiteral("1"))
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("details"),
         QJsonObject{
             {QStringLiteral("PEER_NUMBER"), QStringLiteral("200")},
             {QStringLiteral("DISPLAY_NAME"), QStringLiteral("Carol")},
             {QStringLiteral("ACCOUNTID"), QStringLiteral("acc1")},
             {QStringLiteral("CALL_STATE"), state},
             {QStringLiteral("CALL_TYPE"), type},
         }},
        {QStringLiteral("recording"), recording},
        {QStringLiteral("codec"), QStringLiteral("PCMU")},
    };
}

/// A daemon with these accounts, calls and history; no notification, the
/// dial pad shown.
inline QJsonObject daemonState(const QJsonArray &accounts, const QJsonArray &calls = {}, const QJsonObject &history = {})
{
    return QJsonObject{
        {QStringLiteral("accounts"), accounts},
        {QStringLiteral("calls"), calls},
        {QStringLiteral("history"), history},
        {QStringLiteral("preferences"),
         QJsonObject{
             {QStringLiteral("getNotify"), 0},
             {QStringLiteral("isStartHidden"), 0},
             {QStringLiteral("getDialpad"), 1},
             {QStringLiteral("getVolumeControls"), 0},
         }},
    };
}

/// Alice ("acc1"), registered, voicemail "888".
inline QJsonObject aliceState(const QJsonArray &calls = {}, const QJsonObject &history = {})
{
    return daemonState({account(QStringLiteral("acc1"), QStringLiteral("Alice"), QStringLiteral("REGISTERED"), QStringLiteral("888"))}, calls, history);
}

/// Loads the state into the daemon, then builds, initialises and activates
/// the window, as start-up does.
inline std::unique_ptr<Velkor> makeWindow(SimFixture &sim, const QJsonObject &state)
{
    if (!sim.loadState(state)) {
        return nullptr;
    }
    auto window = std::make_unique<Velkor>();
    window->initialize();
    window->show();
    QApplication::setActiveWindow(window.get());
    if (!QTest::qWaitForWindowActive(window.get())) {
        return nullptr;
    }
    return window;
}

/// The wizards that start-up opens for an empty account list.
inline void deleteParentlessWizards()
{
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    for (QWidget *widget : topLevels) {
        if (qobject_cast<AccountWizard *>(widget) && !widget->parentWidget()) {
            delete widget;
        }
    }
}

inline VelkorView *viewOf(Velkor *window)
{
    return window->findChild<VelkorView *>(QStringLiteral("view"));
}

inline CallModel *treeOn(Velkor *window, const QString &page)
{
    return window->findChild<QWidget *>(page)->findChild<CallModel *>();
}

/// The call screen's tree.
inline CallModel *callTree(Velkor *window)
{
    return treeOn(window, QStringLiteral("page_callList"));
}

/// The History screen's tree.
inline CallModel *historyTree(Velkor *window)
{
    return treeOn(window, QStringLiteral("page_callHistory"));
}

inline int screen(Velkor *window)
{
    return window->findChild<QStackedWidget *>(QStringLiteral("stackedWidget_screen"))->currentIndex();
}

/// The text a row's widget shows in the label of that name.
inline QString rowText(CallModel *tree, int row, const QString &label)
{
    QWidget *widget = tree->itemWidget(tree->topLevelItem(row), 0);
    QLabel *shown = widget ? widget->findChild<QLabel *>(label) : nullptr;
    return shown ? shown->text() : QString();
}

inline QAction *callAction(Velkor *window, Velkor::CallAction which)
{
    return window->getCallActions().at(which);
}

inline bool showsIcon(const QAction *action, const QString &path)
{
    const auto picture = [](const QIcon &icon) { return icon.pixmap(QSize(32, 32)).toImage(); };
    return !action->icon().isNull() && picture(action->icon()) == picture(QIcon(path));
}
} // namespace CallWindowFixture

#endif // CALLWINDOWFIXTURE_H
