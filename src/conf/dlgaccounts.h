/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef DLGACCOUNTS_H
#define DLGACCOUNTS_H

#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "stringhash.h"
#include "ui_dlgaccountsbase.h"

class Account;
class AccountList;
class KConfigDialog;
class QListWidgetItem;

/// One credential of the account in the editor, kept per row of the list.
struct CredentialData
{
    QListWidgetItem *pointer = nullptr;
    QString name;
    QString password;
    QString realm;
};

typedef QHash<QListWidgetItem *, CredentialData> QListWidgetItemHash;

/**
 * The "Accounts" page of the configuration dialog. It edits a private copy of
 * the daemon's accounts and writes the whole list back on Apply; an account's
 * codec list and credentials go to the daemon each time the editor stores
 * that account.
 */
class DlgAccounts : public QWidget, public Ui_DlgAccountsBase
{
    Q_OBJECT

public:
    explicit DlgAccounts(KConfigDialog *parent = nullptr);
    ~DlgAccounts() override;

    /// Writes the editor's widgets into the account of @p item, then sends
    /// that account's codec list and credentials.
    void saveAccount(QListWidgetItem *item);
    /// Fills the editor from the account of @p item.
    void loadAccount(QListWidgetItem *item);

public Q_SLOTS:
    void saveAccountList();
    void loadAccountList();
    bool hasChanged();
    void updateSettings();
    void updateWidgets();

private Q_SLOTS:
    void changedAccountList();
    void connectAccountsChangedSignal();
    void disconnectAccountsChangedSignal();
    void on_button_accountUp_clicked();
    void on_button_accountDown_clicked();
    void on_button_accountAdd_clicked();
    void on_button_accountRemove_clicked();
    void on_edit1_alias_textChanged(const QString &text);
    void on_listWidget_accountList_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void updateAccountStates();
    void addAccountToAccountList(Account *account);
    void updateAccountListCommands();
    void updateStatusLabel(QListWidgetItem *item);
    void updateStatusLabel(Account *account);
    void codecClicked(const QModelIndex &model);
    void addCodec(QString name = QString());
    void codecChanged();
    void updateCombo(int value);
    void addCredential();
    void removeCredential();
    void selectCredential(QListWidgetItem *item, QListWidgetItem *previous);
    void loadCredentails(QString accountId);
    void saveCredential(QString accountId);

Q_SIGNALS:
    void updateButtons();

private:
    void loadCodecList();
    /// Moves the selected account one row up (-1) or down (+1), in the list
    /// widget and in the working account list.
    void moveCurrentAccount(int step);

    AccountList *accountList = nullptr;
    QList<StringHash> codecList;
    QListWidgetItemHash credentialInfo;
    bool accountListHasChanged = false;
    /// The daemon's network interfaces, offered for "Account.localInterface".
    QStringList localInterfaces;
};

#endif // DLGACCOUNTS_H
