/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "accountlistmodel.h"

#include <QDebug>
#include <QIcon>

#include "account.h"
#include "accountlist.h"

// Presents an account list to Qt views and passes their edits on to it. The model fills the list
// from the daemon when it is built, and owns it. Row numbers are the list's positions, so each
// change made through the model is paired with the matching signal: insert and remove are
// bracketed by begin and end calls, while ticks and swaps are reported as changed data.
AccountListModel::AccountListModel(QObject *parent) : QAbstractListModel(parent), accounts(new AccountList(true))
{
}

AccountListModel::~AccountListModel()
{
    // The list was given no QObject parent, so it has to be deleted here.
    delete accounts;
}

int AccountListModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return accounts->size();
}

QVariant AccountListModel::data(const QModelIndex &index, int role) const
{
    // Also keeps the row within range for operator[], which does not check it.
    if (!index.isValid() || index.model() != this || index.row() >= rowCount() || index.column() != 0) {
        return QVariant();
    }
    Account *account = (*accounts)[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return account->getAlias();
    case Qt::CheckStateRole:
        return account->isEnabled() ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole:
        // Disabled comes first: such an account shows gray even if its status is "REGISTERED".
        if (!account->isEnabled()) {
            return QIcon(QStringLiteral(":/images/icons/led-gray.svg"));
        }
        if (account->isRegistered()) {
            return QIcon(QStringLiteral(":/images/icons/led-green.svg"));
        }
        return QIcon(QStringLiteral(":/images/icons/led-red.svg"));
    default:
        return QVariant();
    }
}

bool AccountListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    qDebug() << "setData";
    if (!index.isValid() || index.model() != this || index.row() >= rowCount() || index.column() != 0 || role != Qt::CheckStateRole) {
        return false;
    }
    // Qt::Checked (2) and true read as enabled, Qt::Unchecked (0) and false not.
    (*accounts)[index.row()]->setEnabled(value.toBool());
    // No roles are named, so views also refetch the lamp, which depends on the enable flag.
    Q_EMIT dataChanged(index, index);
    return true;
}

Qt::ItemFlags AccountListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QAbstractListModel::flags(index);
    // An invalid index has column -1 and keeps the base flags.
    if (index.column() == 0) {
        result |= Qt::ItemIsUserCheckable;
    }
    return result;
}

bool AccountListModel::addAccount(QString alias)
{
    // Attached views learn of the row as of any model's new row.
    const int row = rowCount();
    // The list appends, so the old count is the new row's number.
    beginInsertRows(QModelIndex(), row, row);
    accounts->addAccount(alias);
    endInsertRows();
    return true;
}

bool AccountListModel::removeAccount(int index)
{
    if (index < 0 || index >= rowCount()) {
        return false;
    }
    beginRemoveRows(QModelIndex(), index, index);
    accounts->removeAccount((*accounts)[index]);
    endRemoveRows();
    return true;
}

bool AccountListModel::accountUp(int index)
{
    if (index <= 0 || index >= rowCount()) {
        return false;
    }
    accounts->upAccount(index);
    // The two rows trade contents, not places: persistent indexes stay on their row numbers. For
    // index 2, rows 1 and 2 are reported.
    Q_EMIT dataChanged(this->index(index - 1, 0), this->index(index, 0));
    return true;
}

bool AccountListModel::accountDown(int index)
{
    if (index < 0 || index + 1 >= rowCount()) {
        return false;
    }
    accounts->downAccount(index);
    Q_EMIT dataChanged(this->index(index, 0), this->index(index + 1, 0));
    return true;
}

QString AccountListModel::getOrderedList() const
{
    return accounts->getOrderedList();
}
