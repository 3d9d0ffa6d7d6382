/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef ACCOUNTSPAGEFIXTURE_H
#define ACCOUNTSPAGEFIXTURE_H

// The Accounts page built inside a plain configuration dialog over an
// in-memory settings skeleton, against velkord-sim, plus the daemon states
// and journal look-ups its tests share.

#include <QApplication>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <KConfigDialog>
#include <KConfigSkeleton>
#include <KLocalizedString>
#include <KSharedConfig>

#include <memory>

#include "accountitemwidget.h"
#include "conf/dlgaccounts.h"
#include "dbus/metatypes.h"
#include "simfixture.h"

namespace AccountsPage {

/// A daemon account: id, alias, type, status and further details.
inline QJsonObject
account(const QString &id, const QString &alias, const QJsonObject &extra = {}, const QJsonArray &credentials = {}, const QJsonArray &codecs = {})
{
    QJsonObject details{{QStringLiteral("Account.alias"), alias},
                        {QStringLiteral("Account.type"), QStringLiteral("SIP")},
                        {QStringLiteral("Account.enable"), QStringLiteral("true")},
                        {QStringLiteral("Status"), QStringLiteral("REGISTERED")}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        details.insert(it.key(), it.value());
    }
    QJsonObject result{{QStringLiteral("id"), id}, {QStringLiteral("details"), details}, {QStringLiteral("credentials"), credentials}};
    result.insert(QStringLiteral("activeCodecs"), codecs);
    return result;
}

inline QJsonObject credential(const QString &user, const QString &password, const QString &realm)
{
    return QJsonObject{{QStringLiteral("username"), user}, {QStringLiteral("password"), password}, {QStringLiteral("realm"), realm}};
}

inline QJsonObject codec(int payload, const QString &name, const QString &frequency, const QString &bitrate, const QString &bandwidth)
{
    return QJsonObject{{QStringLiteral("payload"), payload},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("frequency"), frequency},
                       {QStringLiteral("bitrate"), bitrate},
                       {QStringLiteral("bandwidth"), bandwidth}};
}

/// The codec catalogue the tests use unless they bring their own.
inline QJsonArray catalogue()
{
    return QJsonArray{codec(0, QStringLiteral("PCMU"), QStringLiteral("8000"), QStringLiteral("64"), QStringLiteral("80")),
                      codec(8, QStringLiteral("PCMA"), QStringLiteral("8000"), QStringLiteral("64"), QStringLiteral("80")),
                      codec(3, QStringLiteral("GSM"), QStringLiteral("8000"), QStringLiteral("13"), QStringLiteral("29"))};
}

inline QJsonObject state(const QJsonArray &accounts, const QJsonArray &codecs = catalogue())
{
    return QJsonObject{{QStringLiteral("accounts"), accounts}, {QStringLiteral("codecs"), codecs}};
}

/// Three registered SIP accounts a, b, c with aliases A, B, C.
inline QJsonObject threeAccounts()
{
    return state(QJsonArray{account(QStringLiteral("a"), QStringLiteral("A")),
                            account(QStringLiteral("b"), QStringLiteral("B")),
                            account(QStringLiteral("c"), QStringLiteral("C"))});
}

/// The page inside its dialog.
struct Page
{
    std::unique_ptr<KConfigDialog> dialog;
    DlgAccounts *page = nullptr;

    QListWidget *list() const
    {
        return page->listWidget_accountList;
    }
    AccountItemWidget *rowWidget(int row) const
    {
        return qobject_cast<AccountItemWidget *>(list()->itemWidget(list()->item(row)));
    }
};

inline KConfigSkeleton *skeleton()
{
    static KConfigSkeleton *settings = new KConfigSkeleton(KSharedConfig::openConfig(QString(), KConfig::SimpleConfig));
    return settings;
}

inline Page makePage()
{
    KLocalizedString::setApplicationDomain("velkor-client-kde");
    Page p;
    p.dialog.reset(new KConfigDialog(nullptr, QStringLiteral("accountsTest"), skeleton()));
    p.page = new DlgAccounts(p.dialog.get());
    p.dialog->addPage(p.page, QStringLiteral("Accounts"), QStringLiteral("personal"), QString(), true);
    return p;
}

/// Answers the next modal text-input dialog with @p text, or cancels it when
/// @p accept is false.
inline void answerNextInputDialog(const QString &text, bool accept = true)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, text, accept] {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        if (accept) {
            dialog->setTextValue(text);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
    timer->start();
}

/// The argument arrays of the journaled calls of @p member for @p accountId
/// (matched at @p position), in order.
inline QList<QJsonArray> callsFor(SimFixture &sim, const QString &member, const QString &accountId, int position)
{
    QList<QJsonArray> result;
    const QJsonArray calls = sim.callsTo(member);
    for (const QJsonValue &call : calls) {
        const QJsonArray args = call.toArray();
        if (args.at(position).toString() == accountId) {
            result.append(args);
        }
    }
    return result;
}

/// The members of the configuration manager that write, in journal order.
inline QStringList writes(SimFixture &sim)
{
    static const QStringList writers{QStringLiteral("addAccount"),
                                     QStringLiteral("setAccountDetails"),
                                     QStringLiteral("removeAccount"),
                                     QStringLiteral("setAccountsOrder"),
                                     QStringLiteral("setActiveCodecList"),
                                     QStringLiteral("setNumberOfCredential"),
                                     QStringLiteral("setCredential")};
    QStringList result;
    const QStringList members = sim.journalMembers();
    for (const QString &member : members) {
        if (writers.contains(member)) {
            result.append(member);
        }
    }
    return result;
}

/// The first journaled details map of @p member (addAccount: argument 0,
/// setAccountDetails: argument 1).
inline QJsonObject sentDetails(SimFixture &sim, const QString &member, int index = 0)
{
    const QJsonArray calls = sim.callsTo(member);
    const QJsonArray args = calls.at(index).toArray();
    return args.at(member == QLatin1String("addAccount") ? 0 : 1).toObject();
}

} // namespace AccountsPage

#endif // ACCOUNTSPAGEFIXTURE_H
