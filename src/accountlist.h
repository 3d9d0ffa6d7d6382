/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef ACCOUNTLIST_H
#define ACCOUNTLIST_H

#include <QObject>
#include <QStringList>
#include <QVector>

class Account;
class QListWidgetItem;

/**
 * The ordered accounts mirrored from the daemon. The list owns its accounts
 * and hands out plain pointers; accounts that a reload or a removal drops are
 * released later (deleteLater), so a caller still holding one is safe until
 * it returns to the event loop. The list itself never writes to the daemon.
 */
class AccountList : public QObject
{
    Q_OBJECT

public:
    explicit AccountList(bool fill);
    explicit AccountList(const QStringList &_accountIds);
    ~AccountList() override;

    int size() const;
    Account *getAccountAt(int i);
    const Account *getAccountAt(int i) const;
    Account *operator[](int i);
    const Account *operator[](int i) const;
    QVector<Account *> &getAccounts();

    /// Null for an empty id; never finds a new account.
    Account *getAccountById(const QString &id) const;
    Account *getAccountByItem(QListWidgetItem *item) const;
    QVector<Account *> getAccountByState(const QString &state) const;
    Account *firstRegisteredAccount() const;
    QVector<Account *> registeredAccounts() const;
    /// Every id followed by "/", in list order ("a/b/").
    QString getOrderedList() const;

    /// Appends a new account (no id) and returns it.
    Account *addAccount(const QString &alias);
    void removeAccount(Account *account);
    void removeAccount(QListWidgetItem *item);
    void upAccount(int index);
    void downAccount(int index);

public Q_SLOTS:
    /// Reloads from the daemon, keeping the new (unsaved) accounts after the
    /// daemon's; emits nothing.
    void update();
    /// Reloads every account from the daemon, then emits accountListUpdated().
    void updateAccounts();

Q_SIGNALS:
    void accountListUpdated();

private:
    void dropLater(Account *account);

    QVector<Account *> accounts;
};

#endif // ACCOUNTLIST_H
