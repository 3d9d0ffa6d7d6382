/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "accountinuse.h"

#include "account.h"
#include "accountlist.h"

// Picks the account for a call: the preferred one if it is registered, otherwise the first
// registered in the list. id() asks the installed function afresh each time and keeps no result.
AccountInUse::Resolver AccountInUse::resolver = nullptr;

Account *AccountInUse::lookup(const AccountList *list, const QString &priorAccountId)
{
    if (!list) {
        return nullptr;
    }
    // An unknown or empty id gives null here and falls through to the list's order.
    Account *prior = list->getAccountById(priorAccountId);
    if (prior && prior->getAccountDetail(QStringLiteral("Status")) == QLatin1String("REGISTERED")) {
        return prior;
    }
    return list->firstRegisteredAccount();
}

QString AccountInUse::lookupId(const AccountList *list, const QString &priorAccountId)
{
    const Account *account = lookup(list, priorAccountId);
    return account ? account->getAccountId() : QString();
}

QString AccountInUse::id()
{
    return resolver ? resolver() : QString();
}

void AccountInUse::setResolver(Resolver resolver)
{
    // Qualified because the parameter hides the static member.
    AccountInUse::resolver = resolver;
}
