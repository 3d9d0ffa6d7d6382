/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "actionsetaccountfirst.h"

#include <KLocalizedString>

#include <QDebug>

#include "account.h"
#include "accountlist.h"
#include "velkorview.h"

ActionSetAccountFirst::ActionSetAccountFirst(Account *account, QObject *parent)
    : QAction(account ? account->getAlias() : i18n("Default account"), parent), account(account ? account->getAccountId() : QString())
{
    setCheckable(true);
    connect(this, &QAction::triggered, this, &ActionSetAccountFirst::emitSetFirst);
}

ActionSetAccountFirst::~ActionSetAccountFirst()
{
}

QString ActionSetAccountFirst::accountId() const
{
    return account;
}

void ActionSetAccountFirst::emitSetFirst()
{
    if (account.isEmpty()) {
        Q_EMIT setFirst(nullptr);
        return;
    }
    const AccountList *list = VelkorView::getAccountList();
    Account *current = list ? list->getAccountById(account) : nullptr;
    if (!current) {
        // Gone from the daemon while the menu was open: there is nothing
        // left to put first, and "Default account" is not what was chosen.
        qDebug() << "Account " << account << " no longer exists; preference left as it was.";
        return;
    }
    Q_EMIT setFirst(current);
}
