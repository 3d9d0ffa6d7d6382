/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "accountlist.h"

#include <QDebug>

#include "account.h"
#include "configurationmanager_interface_singleton.h"

namespace {
// Keeps accounts in an order that callers can change, and rebuilds them from the daemon's ids.
// Single lookups walk the vector from the front, so the first match in list order wins. A reload
// makes new Account objects instead of refreshing the old ones, so pointers to saved accounts
// taken before it refer to dropped objects. Removals and reloads take an account out of the vector
// and hand it to dropLater(), while the destructor deletes what is still listed.
const QString statusKey = QStringLiteral("Status");
const QString registeredStatus = QStringLiteral("REGISTERED");
} // namespace

AccountList::AccountList(bool fill)
{
    // With fill set, accountListUpdated() is emitted during construction, before anyone can have
    // connected to it; with it unset the list starts empty.
    if (fill) {
        updateAccounts();
    }
}

AccountList::AccountList(const QStringList &_accountIds)
{
    for (const QString &id : _accountIds) {
        accounts.append(Account::buildExistingAccountFromId(id));
    }
}

AccountList::~AccountList()
{
    // Accounts already passed to dropLater() have left the vector, so none is deleted twice.
    qDeleteAll(accounts);
}

int AccountList::size() const
{
    return accounts.size();
}

// The index is not checked here: it must lie between 0 and size() - 1.
Account *AccountList::getAccountAt(int i)
{
    return accounts[i];
}

const Account *AccountList::getAccountAt(int i) const
{
    return accounts[i];
}

Account *AccountList::operator[](int i)
{
    return accounts[i];
}

const Account *AccountList::operator[](int i) const
{
    return accounts[i];
}

QVector<Account *> &AccountList::getAccounts()
{
    return accounts;
}

Account *AccountList::getAccountById(const QString &id) const
{
    if (id.isEmpty()) {
        return nullptr;
    }
    for (Account *account : accounts) {
        if (!account->isNew() && account->getAccountId() == id) {
            return account;
        }
    }
    return nullptr;
}

Account *AccountList::getAccountByItem(QListWidgetItem *item) const
{
    if (!item) {
        // Accounts whose rows went with a list widget hold no row either.
        return nullptr;
    }
    for (Account *account : accounts) {
        if (account->getItem() == item) {
            return account;
        }
    }
    return nullptr;
}

QVector<Account *> AccountList::getAccountByState(const QString &state) const
{
    QVector<Account *> found;
    for (Account *account : accounts) {
        if (account->getAccountDetail(statusKey) == state) {
            found.append(account);
        }
    }
    return found;
}

Account *AccountList::firstRegisteredAccount() const
{
    for (Account *account : accounts) {
        if (account->getAccountDetail(statusKey) == registeredStatus) {
            return account;
        }
    }
    return nullptr;
}

QVector<Account *> AccountList::registeredAccounts() const
{
    qDebug() << "registeredAccounts";
    QVector<Account *> registered;
    for (Account *account : accounts) {
        if (account->getAccountDetail(statusKey) == registeredStatus) {
            qDebug() << account->getAlias() << " : " << account;
            registered.append(account);
        }
    }
    return registered;
}

QString AccountList::getOrderedList() const
{
    QString order;
    // A new account has no id and adds a bare slash: "a", a new one and "b" give "a//b/".
    for (const Account *account : accounts) {
        order += account->getAccountId() + QLatin1Char('/');
    }
    return order;
}

Account *AccountList::addAccount(const QString &alias)
{
    Account *account = Account::buildNewAccountFromAlias(alias);
    accounts.append(account);
    return account;
}

void AccountList::removeAccount(Account *account)
{
    // An account that is not in the list is left alone and not freed.
    const int index = accounts.indexOf(account);
    if (index < 0) {
        return;
    }
    accounts.remove(index);
    dropLater(account);
}

void AccountList::removeAccount(QListWidgetItem *item)
{
    if (!item) {
        qDebug() << "Attempting to remove an account from a NULL item.";
        return;
    }
    if (Account *account = getAccountByItem(item)) {
        removeAccount(account);
    }
}

void AccountList::upAccount(int index)
{
    // The first account cannot move up. With three accounts, index 1 or 2 passes, and 2 swaps the
    // last with the middle one.
    if (index <= 0 || index >= accounts.size()) {
        qDebug() << "Error : index or future index out of range in upAccount.";
        return;
    }
    std::swap(accounts[index], accounts[index - 1]);
}

void AccountList::downAccount(int index)
{
    // size() - 1 is the last index, which has nothing below it; for an empty list it is -1 and
    // every index fails.
    if (index < 0 || index >= accounts.size() - 1) {
        qDebug() << "Error : index or future index out of range in upAccount.";
        return;
    }
    std::swap(accounts[index], accounts[index + 1]);
}

void AccountList::update()
{
    QVector<Account *> kept;
    // New accounts have no id to be read back by, so the same objects are kept; the others are
    // dropped and built again, losing local edits.
    for (Account *account : qAsConst(accounts)) {
        if (account->isNew()) {
            kept.append(account);
        } else {
            dropLater(account);
        }
    }
    accounts.clear();

    ConfigurationManagerInterface &configurationManager = ConfigurationManagerInterfaceSingleton::getInstance();
    const QStringList ids = configurationManager.getAccountList().value();
    for (const QString &id : ids) {
        accounts.append(Account::buildExistingAccountFromId(id));
    }
    // New accounts end up last, in their former order among themselves.
    accounts += kept;
}

void AccountList::updateAccounts()
{
    qDebug() << "updateAccounts";
    ConfigurationManagerInterface &configurationManager = ConfigurationManagerInterfaceSingleton::getInstance();
    const QStringList ids = configurationManager.getAccountList().value();
    // Unlike update(), this drops new accounts as well.
    for (Account *account : qAsConst(accounts)) {
        dropLater(account);
    }
    accounts.clear();
    for (const QString &id : ids) {
        accounts.append(Account::buildExistingAccountFromId(id));
    }
    // Emitted last, so listeners see the reloaded list.
    Q_EMIT accountListUpdated();
}

void AccountList::dropLater(Account *account)
{
    // Callers may still hold the account (an open context menu, the accounts
    // page between taking a row out and reloading); free it once control is
    // back in the event loop.
    account->deleteLater();
}
