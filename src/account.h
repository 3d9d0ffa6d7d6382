/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef ACCOUNT_H
#define ACCOUNT_H

#include <QColor>
#include <QObject>
#include <QString>

#include <memory>

#include "accountitemwidget.h"
#include "item.h"
#include "typedefs.h"

/**
 * The client's copy of one daemon account: its id (none while the account is
 * new, made locally and not saved yet) and its details map. Nothing here
 * writes to the daemon.
 */
class Account : public QObject, public Item<AccountItemWidget>
{
    Q_OBJECT

public:
    ~Account() override;

    /// An account read from the daemon (getAccountDetails), with its row.
    static Account *buildExistingAccountFromId(const QString &_accountId);
    /// A new local account holding only "Account.alias", with its row.
    static Account *buildNewAccountFromAlias(const QString &alias);

    bool isNew() const;
    /// The id; empty (with a debug line) for a new account.
    const QString &getAccountId() const;
    void setAccountId(const QString &id);
    /// True when both accounts have ids and they are equal.
    bool operator==(const Account &a) const;

    MapStringString &getAccountDetails();
    void setAccountDetails(const MapStringString &m);
    /// One detail; a missing key is added with an empty value.
    QString getAccountDetail(const QString &param);
    void setAccountDetail(const QString &param, const QString &val);
    QString getAlias();
    bool isEnabled();
    bool isRegistered();
    /// Whether the row's box is ticked.
    bool isChecked() const;

    /// "black" for "UNREGISTERED", "darkGreen" for "REGISTERED", else "red".
    QString getStateColorName();
    QColor getStateColor();
    /// The user text for a "Status" value.
    static QString getStateName(const QString &state);
    /// Refreshes only "Status" (and the lamp) from the daemon.
    void updateState();

    void initItem() override;

public Q_SLOTS:
    void setEnabled(bool checked);

protected:
    void initItemWidget() override;

private:
    Account();

    std::unique_ptr<QString> accountId;
    MapStringString accountDetails;
};

#endif // ACCOUNT_H
