/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef ACCOUNTINUSE_H
#define ACCOUNTINUSE_H

#include <QString>

class Account;
class AccountList;

/**
 * Which account places a call that has none.
 *
 * The central view owns the process-wide account list and the account the
 * user put first; it answers through the resolver it installs here, so the
 * call model does not depend on the view. lookup() is the rule itself.
 */
class AccountInUse
{
public:
    typedef QString (*Resolver)();

    /// The account named by @p priorAccountId when it is registered, else the
    /// list's first registered account, else null.
    static Account *lookup(const AccountList *list, const QString &priorAccountId);
    /// The id of lookup(), empty when there is none.
    static QString lookupId(const AccountList *list, const QString &priorAccountId);

    /// The id of the account in use, as the installed resolver answers;
    /// empty while none is installed.
    static QString id();
    /// Installs the resolver (the view's accountInUseId); null removes it.
    static void setResolver(Resolver resolver);

private:
    AccountInUse() = delete;
    static Resolver resolver;
};

#endif // ACCOUNTINUSE_H
