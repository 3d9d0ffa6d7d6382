/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef ACCOUNTLISTMODEL_H
#define ACCOUNTLISTMODEL_H

#include <QAbstractListModel>
#include <QString>

class AccountList;

/**
 * The daemon's accounts as a one-column item model: alias, enable box and a
 * registration lamp per row, with local add, remove and reorder. Nothing is
 * written to the daemon.
 */
class AccountListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit AccountListModel(QObject *parent = nullptr);
    ~AccountListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    bool addAccount(QString alias);
    bool removeAccount(int index);
    bool accountUp(int index);
    bool accountDown(int index);
    QString getOrderedList() const;

private:
    AccountList *accounts;
};

#endif // ACCOUNTLISTMODEL_H
