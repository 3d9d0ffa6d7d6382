/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef ACTIONSETACCOUNTFIRST_H
#define ACTIONSETACCOUNTFIRST_H

#include <QAction>
#include <QString>

class Account;

/**
 * A context-menu entry that puts one account first for the calls placed
 * without one, or, without an account, "Default account" (no preference).
 *
 * The entry keeps the account's id rather than the account: the view's
 * account list may reload while the menu runs and free the accounts it
 * held. The id is looked up again in the view's account list when the entry
 * is chosen.
 */
class ActionSetAccountFirst : public QAction
{
    Q_OBJECT

public:
    /// Titled with the account's alias, or "Default account" for none.
    ActionSetAccountFirst(Account *account, QObject *parent);
    ~ActionSetAccountFirst() override;

    /// The id of the entry's account, empty for "Default account".
    QString accountId() const;

Q_SIGNALS:
    /// The entry was chosen: @p account is the account as the view's list
    /// holds it now, null for "Default account".
    void setFirst(Account *account);

private Q_SLOTS:
    void emitSetFirst();

private:
    QString account;
};

#endif // ACTIONSETACCOUNTFIRST_H
