/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "dlgaccounts.h"

#include <QDebug>
#include <QIcon>
#include <QInputDialog>
#include <QListView>
#include <QPushButton>

#include <KConfigDialog>
#include <KLocalizedString>

#include "account.h"
#include "accountitemwidget.h"
#include "accountlist.h"
#include "conf/private_addcodecdialog.h"
#include "configurationmanager_interface_singleton.h"

namespace {
// Boolean details travel as these two texts. loadAccount() compares with trueText exactly, so
// "True", "1" or an empty detail all count as not set.
const QString trueText = QStringLiteral("true");
const QString falseText = QStringLiteral("false");

// Writing side of the comparisons with trueText in loadAccount(); both must use the same constants
// or a saved tick would come back unticked.
QString yesNo(bool value)
{
    return value ? trueText : falseText;
}

/// A decimal number of an account detail; anything else reads as @p fallback.
int number(const QString &text, int fallback = 0)
{
    // toInt() gives 0 on failure, so ok is what tells a real "0" from unreadable text: with a
    // fallback of 600, "0" gives 0, while an empty text and "12x" both give 600.
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : fallback;
}

// Account details keys.
const QString aliasKey = QStringLiteral("Account.alias");
// saveAccount() writes "IAX" or "SIP" here. loadAccount() looks the text up in the protocol box
// and also compares it with "SIP" to decide whether the STUN fields apply.
const QString typeKey = QStringLiteral("Account.type");
const QString hostnameKey = QStringLiteral("hostname");
const QString usernameKey = QStringLiteral("username");
const QString passwordKey = QStringLiteral("password");
const QString mailboxKey = QStringLiteral("Account.mailbox");
const QString enableKey = QStringLiteral("Account.enable");
const QString idKey = QStringLiteral("Account.id");
const QString expireKey = QStringLiteral("Account.expire");
const QString resolveOnceKey = QStringLiteral("Account.resolveOnce");
const QString localInterfaceKey = QStringLiteral("Account.localInterface");
const QString publishedSameAsLocalKey = QStringLiteral("Account.publishedSameAsLocal");
const QString publishedAddressKey = QStringLiteral("Account.publishedAddress");
// Shown and edited in spinBox_pa_published_port.
const QString localPortKey = QStringLiteral("Account.localPort");
const QString stunEnableKey = QStringLiteral("STUN.enable");
const QString stunServerKey = QStringLiteral("STUN.server");
// Holds the row number of combo_security_STRP as decimal text. updateCombo() gives a meaning to
// rows 0, 1 and 2, so reordering the box in the form would change what stored accounts mean.
const QString keyExchangeKey = QStringLiteral("TLS.method");
const QString displaySasOnceKey = QStringLiteral("ZRTP.displaySasOnce");
const QString rtpFallbackKey = QStringLiteral("SRTP.rtpFallback");
const QString displaySasKey = QStringLiteral("ZRTP.displaySAS");
const QString notSuppWarningKey = QStringLiteral("ZRTP.notSuppWarning");
const QString helloHashKey = QStringLiteral("ZRTP.helloHashEnable");
const QString tlsEnableKey = QStringLiteral("TLS.enable");
const QString tlsListenerPortKey = QStringLiteral("TLS.listenerPort");
const QString tlsCertificateListKey = QStringLiteral("TLS.certificateListFile");
const QString tlsCertificateKey = QStringLiteral("TLS.certificateFile");
const QString tlsPrivateKeyKey = QStringLiteral("TLS.privateKeyFile");
const QString tlsPasswordKey = QStringLiteral("TLS.password");
const QString tlsCiphersKey = QStringLiteral("TLS.ciphers");
const QString tlsServerNameKey = QStringLiteral("TLS.serverName");
const QString tlsTimeoutSecKey = QStringLiteral("TLS.negotiationTimeoutSec");
// The spelling "Timemout" is part of the key text, for reading and writing alike; changing it here
// would address a different detail.
const QString tlsTimeoutMsecKey = QStringLiteral("TLS.negotiationTimemoutMsec");
const QString tlsVerifyServerKey = QStringLiteral("TLS.verifyServer");
const QString tlsVerifyClientKey = QStringLiteral("TLS.verifyClient");
const QString tlsRequireCertificateKey = QStringLiteral("TLS.requireClientCertificate");

// "TRUE" is how a box left unticked is kept; any other text ticks it.
const QString resolveOnceStored = QStringLiteral("TRUE");
const QString resolveOnceCleared = QStringLiteral("FALSE");

// Codec record keys.
const QString codecName = QStringLiteral("name");
const QString codecFrequency = QStringLiteral("frequency");
const QString codecBitrate = QStringLiteral("bitrate");
const QString codecBandwidth = QStringLiteral("bandwidth");
// The catalogue id, kept as text because it is compared with the texts of the active codec list
// and sent back in the same form.
const QString codecId = QStringLiteral("id");
// Computed by loadCodecList(), not delivered by the daemon. It is the text of a row in the codec
// list box and the way back from that row to its record.
const QString codecAlias = QStringLiteral("alias");

// Credential map keys.
const QString credentialUser = QStringLiteral("username");
const QString credentialPassword = QStringLiteral("password");
const QString credentialRealm = QStringLiteral("realm");
} // namespace

// Builds the page in a fixed order: widgets, account list, codec catalogue, accounts, and then the
// connections that mark the page changed. With those made last, the first filling of the editor
// does not go through them.
DlgAccounts::DlgAccounts(KConfigDialog *parent) : QWidget(parent)
{
    // setupUi() also connects the on_<object>_<signal> slots by name. Renaming a widget in the
    // form or one of those slots drops the connection without a compile error. From here on, a
    // change of the current account row already runs its slot.
    setupUi(this);

    button_accountUp->setIcon(QIcon::fromTheme(QStringLiteral("go-up")));
    button_accountDown->setIcon(QIcon::fromTheme(QStringLiteral("go-down")));
    button_accountAdd->setIcon(QIcon::fromTheme(QStringLiteral("list-add")));
    button_accountRemove->setIcon(QIcon::fromTheme(QStringLiteral("list-remove")));

    // The codec list holds only codecs of the daemon's catalogue, added
    // through the add-codec dialog: no free typing, and the Add button opens
    // the dialog instead of adding the line's text.
    keditlistbox_codec->lineEdit()->hide();
    disconnect(keditlistbox_codec->addButton(), nullptr, keditlistbox_codec, nullptr);
    // The list box enables and disables Add by the hidden line's text (it
    // copies the selected item into it); our rule comes after its own.
    connect(keditlistbox_codec->lineEdit(), &QLineEdit::textChanged, this, [this] {
        // Add stays on while the list box holds a different number of rows than the catalogue:
        // with 5 known codecs, 4 rows leave it on and 5 turn it off. An empty catalogue with an
        // empty list turns it off too.
        keditlistbox_codec->addButton()->setEnabled(keditlistbox_codec->count() != codecList.size());
    });

    // Owned by this page through a plain pointer and deleted in the destructor. It must exist
    // before loadAccountList() runs.
    accountList = new AccountList(false);

    ConfigurationManagerInterface &configurationManager = ConfigurationManagerInterfaceSingleton::getInstance();
    // Asked once per page. loadAccount() fills the address box from this copy for whichever
    // account is shown, so interfaces that come up later are not listed until the page is built
    // again.
    localInterfaces = configurationManager.getAllIpInterface().value();

    // The catalogue first: the first account shown needs it for its codecs,
    // which would otherwise look empty and be sent back empty.
    loadCodecList();
    // Selects the first row, which shows that account in the editor through the slot connected by
    // setupUi().
    loadAccountList();
    accountListHasChanged = false;

    // Every user change of what the editor stores marks the page changed.
    const QList<QLineEdit *> textEdits{edit1_alias,
                                       edit3_server,
                                       edit4_user,
                                       edit5_password,
                                       edit6_mailbox,
                                       edit_tls_private_key_password,
                                       edit_tls_cipher,
                                       edit_tls_outgoing,
                                       line_stun,
                                       lineEdit_pa_published_address,
                                       edit_credential_realm,
                                       edit_credential_auth,
                                       edit_credential_password};
    // textEdited comes from typing and not from setText(), so loadAccount() can fill these fields
    // without marking the page changed. textChanged would not make that difference.
    for (QLineEdit *edit : textEdits) {
        connect(edit, &QLineEdit::textEdited, this, &DlgAccounts::changedAccountList);
    }
    // activated is sent for a choice made by the user, not for setCurrentIndex() in loadAccount().
    connect(edit2_protocol, QOverload<int>::of(&QComboBox::activated), this, &DlgAccounts::changedAccountList);
    connect(combo_security_STRP, QOverload<int>::of(&QComboBox::activated), this, &DlgAccounts::changedAccountList);
    connect(comboBox_ni_local_address, QOverload<int>::of(&QComboBox::activated), this, &DlgAccounts::changedAccountList);
    const QList<QSpinBox *> spinBoxes{spinbox_regExpire, spinbox_tls_listener, spinbox_tls_timeout_sec, spinbox_tls_timeout_msec, spinBox_pa_published_port};
    // editingFinished comes on Return or when the field loses focus, and setValue() does not send
    // it. A new value is therefore reported when the user leaves the field, not at each step of
    // the arrows.
    for (QSpinBox *spinBox : spinBoxes) {
        connect(spinBox, &QSpinBox::editingFinished, this, &DlgAccounts::changedAccountList);
    }
    const QList<QAbstractButton *> checkables{checkBox_conformRFC,
                                              check_tls_incoming,
                                              check_tls_answer,
                                              check_tls_requier_cert,
                                              checkbox_ZTRP_send_hello,
                                              checkbox_ZRTP_warn_supported,
                                              checkbox_ZRTP_Ask_user,
                                              checkbox_ZRTP_display_SAS,
                                              checkbox_SDES_fallback_rtp,
                                              checkbox_stun,
                                              radioButton_pa_same_as_local,
                                              radioButton_pa_custom};
    // clicked is not sent by setChecked(), which keeps loadAccount() quiet here; toggled would
    // fire for both.
    for (QAbstractButton *button : checkables) {
        connect(button, &QAbstractButton::clicked, this, &DlgAccounts::changedAccountList);
    }
    connect(group_security_tls, &QGroupBox::clicked, this, &DlgAccounts::changedAccountList);
    const QList<QAbstractButton *> buttons{
        button_accountUp, button_accountDown, button_accountAdd, button_accountRemove, button_add_credential, button_remove_credential};
    // The click itself marks the page changed, whatever the button's own handler then does.
    for (QAbstractButton *button : buttons) {
        connect(button, &QAbstractButton::clicked, this, &DlgAccounts::changedAccountList);
    }
    const QList<KUrlRequester *> requesters{file_tls_authority, file_tls_endpoint, file_tls_private_key};
    // Unlike textEdited, this signal also follows setText(), so showing an account with other file
    // names raises the flag. The same holds for combo_tls_method below. This is why a reload must
    // clear the flag after filling the editor, not before.
    for (KUrlRequester *requester : requesters) {
        connect(requester, &KUrlRequester::textChanged, this, &DlgAccounts::changedAccountList);
    }
    connect(combo_tls_method, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &DlgAccounts::changedAccountList);

    // saveAccountList() cuts this connection for the time of a save and makes it again. The unique
    // type keeps the slot from running twice per signal if both places have connected it.
    connect(&configurationManager, &ConfigurationManagerInterface::accountsChanged, this, &DlgAccounts::updateAccountStates, Qt::UniqueConnection);
    if (parent) {
        // The dialog's own updateButtons() re-reads hasChanged().
        connect(this, SIGNAL(updateButtons()), parent, SLOT(updateButtons()));
    }

    connect(keditlistbox_codec->listView(), &QAbstractItemView::clicked, this, &DlgAccounts::codecClicked);
    // clicked carries a bool, which does not fit addCodec(QString). The lambda drops it and calls
    // addCodec() with its default argument, the empty name that opens the dialog.
    connect(keditlistbox_codec->addButton(), &QAbstractButton::clicked, this, [this] { addCodec(); });
    connect(keditlistbox_codec, &KEditListWidget::changed, this, &DlgAccounts::codecChanged);
    // currentIndexChanged, unlike activated above, also follows a change made by the program, so
    // the visible boxes match the account being loaded.
    connect(combo_security_STRP, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &DlgAccounts::updateCombo);
    connect(button_add_credential, &QAbstractButton::clicked, this, &DlgAccounts::addCredential);
    connect(button_remove_credential, &QAbstractButton::clicked, this, &DlgAccounts::removeCredential);
    connect(list_credential, &QListWidget::currentItemChanged, this, &DlgAccounts::selectCredential);
}

DlgAccounts::~DlgAccounts()
{
    // The child widgets go after this body; what they emit while going must
    // not reach this half-destroyed page.
    const QList<QObject *> children = findChildren<QObject *>();
    // findChildren() goes down the whole widget tree. The null signal and slot are wildcards:
    // whatever leads from a child to this page is cut, while connections among the children stay.
    for (QObject *child : children) {
        disconnect(child, nullptr, this, nullptr);
    }
    // The rows and row widgets go with the list widget, the accounts here.
    delete accountList;
    // The keys are bare pointers to rows owned by the list widget; clearing the map deletes no
    // row.
    credentialInfo.clear();
    codecList.clear();
}

// ----------------------------------------------------------------------------
// Operations of the configuration dialog

bool DlgAccounts::hasChanged()
{
    qDebug() << "DlgAccounts::hasChanged " << (accountListHasChanged ? "true" : "false");
    return accountListHasChanged;
}

// Sends the accounts only if something on this page was marked changed, so applying another page
// of the dialog does not write the accounts again. The flag goes down after the save.
void DlgAccounts::updateSettings()
{
    qDebug() << "DlgAccounts::updateSettings";
    if (accountListHasChanged) {
        saveAccountList();
        accountListHasChanged = false;
    }
}

void DlgAccounts::updateWidgets()
{
    qDebug() << "DlgAccounts::updateWidgets";
    loadAccountList();
    // Must follow the load: filling the file requesters and combo_tls_method can send signals that
    // end in changedAccountList() and raise the flag.
    accountListHasChanged = false;
}

// Common end of the change signals. It takes no arguments, so signals carrying a text, an index or
// a bool can all be connected to it, as Qt drops the extra ones. The emitted updateButtons() is
// passed on to the dialog.
void DlgAccounts::changedAccountList()
{
    qDebug() << "changedAccountList";
    accountListHasChanged = true;
    Q_EMIT updateButtons();
}

// ----------------------------------------------------------------------------
// The account list and its synchronisation with the daemon

void DlgAccounts::loadAccountList()
{
    qDebug() << "loadAccountList";
    // Comes first because the rows added below are taken from the Account objects in this list.
    accountList->updateAccounts();
    listWidget_accountList->clear();
    for (int i = 0; i < accountList->size(); ++i) {
        addAccountToAccountList((*accountList)[i]);
    }
    if (listWidget_accountList->count() > 0) {
        // Making the row current is what fills the editor: it runs the currentItemChanged slot,
        // which calls loadAccount().
        listWidget_accountList->setCurrentRow(0);
    } else {
        // With no account there is nothing to edit. loadAccount() enables the frame again as soon
        // as one is shown.
        frame2_editAccounts->setEnabled(false);
    }
}

// Brings the daemon in line with the page: the editor is stored first, then accounts are added or
// updated, those no longer on the page are removed, and the order is sent last.
void DlgAccounts::saveAccountList()
{
    qDebug() << "saveAccountList";
    // Keeps accountsChanged from running updateAccountStates() while the list is half sent;
    // connectAccountsChangedSignal() at the end undoes it.
    disconnectAccountsChangedSignal();

    if (QListWidgetItem *current = listWidget_accountList->currentItem()) {
        // Accounts selected earlier were stored when the selection left them. The current one may
        // still have edits that exist only in the widgets.
        saveAccount(current);
    }

    ConfigurationManagerInterface &configurationManager = ConfigurationManagerInterfaceSingleton::getInstance();
    // Taken before any account is added. The snapshot tells which accounts still exist and,
    // further down, which ones to remove; ids given out during this save are not in it.
    const QStringList ids = configurationManager.getAccountList().value();

    for (int i = 0; i < accountList->size(); ++i) {
        Account *account = (*accountList)[i];
        QString id;
        if (account->isNew()) {
            const QString newId = configurationManager.addAccount(account->getAccountDetails()).value();
            // The new id must be in the account before setAccountsOrder() sends the ordered list
            // below.
            account->setAccountId(newId);
            id = newId;
        } else if (ids.contains(account->getAccountId())) {
            id = account->getAccountId();
            configurationManager.setAccountDetails(id, account->getAccountDetails());
        } else {
            // Nothing is sent for this account and id stays empty, which is what the log line
            // below then prints.
            qDebug() << "The account with id " << account->getAccountId() << " doesn't exist. It might have been removed by another Velkor client.";
        }
        qDebug() << id << " : " << (account->isChecked() ? "true" : "false");
    }

    // Whatever the daemon listed and this page does not hold is removed. With A, B and C in the
    // snapshot, and A, C and a new D on the page, only B goes.
    for (const QString &id : ids) {
        if (!accountList->getAccountById(id)) {
            qDebug() << "remove account " << id;
            configurationManager.removeAccount(id);
        }
    }

    // Last, so that new accounts have their ids and removed ones are gone from the daemon.
    configurationManager.setAccountsOrder(accountList->getOrderedList());
    connectAccountsChangedSignal();
}

void DlgAccounts::addAccountToAccountList(Account *account)
{
    if (!account) {
        return;
    }
    // Both the row and its widget belong to the Account. The item has to be in the list before
    // setItemWidget() can attach the widget to it.
    AccountItemWidget *widget = account->getItemWidget();
    connect(widget, &AccountItemWidget::checkStateChanged, this, &DlgAccounts::changedAccountList);
    listWidget_accountList->addItem(account->getItem());
    listWidget_accountList->setItemWidget(account->getItem(), widget);
}

void DlgAccounts::on_button_accountAdd_clicked()
{
    qDebug() << "on_button_accountAdd_clicked";
    // simplified() trims the text and folds inner blanks, so "  my   phone " becomes "my phone".
    // Cancelling gives an empty text, so it leaves by the same return as a name made of blanks.
    const QString alias = QInputDialog::getText(this, i18n("New account"), i18n("Enter new account's alias"), QLineEdit::Normal, QString()).simplified();
    if (alias.isEmpty()) {
        return;
    }
    addAccountToAccountList(accountList->addAccount(alias));
    // The new row is the last one. Selecting it stores the editor into the account shown before,
    // then loads the new account.
    listWidget_accountList->setCurrentRow(listWidget_accountList->count() - 1);
    frame2_editAccounts->setEnabled(true);
}

void DlgAccounts::on_button_accountRemove_clicked()
{
    qDebug() << "on_button_accountRemove_clicked";
    const int r = listWidget_accountList->currentRow();
    // Taking the current row out moves the selection, which stores the
    // editor into the account before it goes.
    QListWidgetItem *item = listWidget_accountList->takeItem(r);
    // takeItem() has ended the list widget's ownership of the row, but the pointer still serves to
    // find the account that belongs to it.
    accountList->removeAccount(item);
    // The comparison counts as 0 or 1. Removing row 2 of 3 leaves 2 rows, so 2 >= 2 selects row 1;
    // removing row 0 of 3 selects the new row 0. Removing the only row gives -1, which means no
    // selection.
    listWidget_accountList->setCurrentRow(r - (r >= listWidget_accountList->count()));
}

void DlgAccounts::on_button_accountUp_clicked()
{
    qDebug() << "on_button_accountUp_clicked";
    moveCurrentAccount(-1);
}

void DlgAccounts::on_button_accountDown_clicked()
{
    qDebug() << "on_button_accountDown_clicked";
    moveCurrentAccount(+1);
}

// Moves the selected account by one row, in the list widget and in accountList alike. A step of -1
// from row 2 inserts at row 1. The range is not checked here: updateAccountListCommands() turns
// off Up on the first row and Down on the last.
void DlgAccounts::moveCurrentAccount(int step)
{
    if (!listWidget_accountList->currentItem()) {
        return;
    }
    const int r = listWidget_accountList->currentRow();
    QListWidgetItem *item = listWidget_accountList->takeItem(r);
    // The lookup goes by the row pointer, so it has to happen before initItem() below.
    Account *account = accountList->getAccountByItem(item);
    if (!account) {
        return;
    }
    // A row taken out of a list widget loses the widget shown in it. After this call the item and
    // widget are asked for again from the account, and the old item pointer is no longer used.
    account->initItem();
    // accountList has to follow the visible order, because saveAccountList() takes the order it
    // sends from there.
    if (step < 0) {
        accountList->upAccount(r);
    } else {
        accountList->downAccount(r);
    }
    listWidget_accountList->insertItem(r + step, account->getItem());
    // The row widget is attached anew, so its check box must be connected again for a tick to mark
    // the page changed.
    connect(account->getItemWidget(), &AccountItemWidget::checkStateChanged, this, &DlgAccounts::changedAccountList);
    listWidget_accountList->setItemWidget(account->getItem(), account->getItemWidget());
    // Taking the row out had moved the selection to a neighbour, if there was one. This brings the
    // editor back to the moved account.
    listWidget_accountList->setCurrentItem(account->getItem());
}

void DlgAccounts::updateAccountListCommands()
{
    qDebug() << "updateAccountListCommands";
    const QListWidgetItem *current = listWidget_accountList->currentItem();
    const int row = listWidget_accountList->currentRow();
    // With no selection the row is -1, which would pass the test against 0, hence the check of
    // current as well. With a single account, row 0 is both first and last, and Up and Down are
    // both off.
    button_accountUp->setEnabled(current && row != 0);
    button_accountDown->setEnabled(current && row != listWidget_accountList->count() - 1);
    button_accountAdd->setEnabled(true);
    button_accountRemove->setEnabled(current);
}

void DlgAccounts::on_listWidget_accountList_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    qDebug() << "on_listWidget_accountList_currentItemChanged";
    // Store before load: there is one set of editor widgets for all accounts, and loading first
    // would overwrite the edits of the account being left. previous is null on the first selection
    // and current is null when the list runs empty; both calls return on null.
    saveAccount(previous);
    loadAccount(current);
    updateAccountListCommands();
}

// Keeps the row's text in step with the alias field, while typing and when loadAccount() fills the
// field. The account itself gets the alias later, in saveAccount().
void DlgAccounts::on_edit1_alias_textChanged(const QString &text)
{
    qDebug() << "on_edit1_alias_textChanged";
    QListWidgetItem *current = listWidget_accountList->currentItem();
    if (!current) {
        return;
    }
    if (AccountItemWidget *widget = qobject_cast<AccountItemWidget *>(listWidget_accountList->itemWidget(current))) {
        widget->setAccountText(text);
    }
}

void DlgAccounts::updateStatusLabel(QListWidgetItem *item)
{
    if (!item) {
        return;
    }
    updateStatusLabel(accountList->getAccountByItem(item));
}

void DlgAccounts::updateStatusLabel(Account *account)
{
    if (!account) {
        return;
    }
    // Read from the account's details on each call, so callers refresh the state first, as
    // updateAccountStates() does.
    const QString status = account->getAccountDetail(QStringLiteral("Status"));
    edit7_state->setText(QStringLiteral("<FONT COLOR=\"") + account->getStateColorName() + QStringLiteral("\">") + status + QStringLiteral("</FONT>"));
}

// Refreshes the state of the accounts and the status label, but leaves the editor fields alone, so
// a signal from the daemon does not discard what the user is typing.
void DlgAccounts::updateAccountStates()
{
    qDebug() << "updateAccountStates";
    for (int i = 0; i < accountList->size(); ++i) {
        (*accountList)[i]->updateState();
    }
    updateStatusLabel(listWidget_accountList->currentItem());
}

void DlgAccounts::connectAccountsChangedSignal()
{
    qDebug() << "connectAccountsChangedSignal";
    connect(&ConfigurationManagerInterfaceSingleton::getInstance(),
            &ConfigurationManagerInterface::accountsChanged,
            this,
            &DlgAccounts::updateAccountStates,
            Qt::UniqueConnection);
}

// The four arguments must match those of the connect call, or the connection would stay in place.
// Cutting one that does not exist is harmless.
void DlgAccounts::disconnectAccountsChangedSignal()
{
    qDebug() << "disconnectAccountsChangedSignal";
    disconnect(
        &ConfigurationManagerInterfaceSingleton::getInstance(), &ConfigurationManagerInterface::accountsChanged, this, &DlgAccounts::updateAccountStates);
}

// ----------------------------------------------------------------------------
// The account editor

void DlgAccounts::loadAccount(QListWidgetItem *item)
{
    if (!item) {
        qDebug() << "Attempting to load details of an account from a NULL item";
        return;
    }
    Account *account = accountList->getAccountByItem(item);
    if (!account) {
        qDebug() << "Attempting to load details of an unexisting account";
        return;
    }

    edit1_alias->setText(account->getAccountDetail(aliasKey));
    // findText() gives -1 for a type not in the box, and the first row is shown instead.
    // saveAccount() then stores that row as "SIP".
    const int protocol = edit2_protocol->findText(account->getAccountDetail(typeKey));
    edit2_protocol->setCurrentIndex(protocol < 0 ? 0 : protocol);
    edit3_server->setText(account->getAccountDetail(hostnameKey));
    edit4_user->setText(account->getAccountDetail(usernameKey));
    edit5_password->setText(account->getAccountDetail(passwordKey));
    edit6_mailbox->setText(account->getAccountDetail(mailboxKey));

    spinbox_regExpire->setValue(number(account->getAccountDetail(expireKey), 600));
    // The test is inverted and depends on case: "TRUE" unticks the box, while "FALSE", "true" and
    // an empty detail all tick it.
    checkBox_conformRFC->setChecked(account->getAccountDetail(resolveOnceKey) != resolveOnceStored);

    // The daemon's interfaces, plus the stored one should the daemon not list
    // it, so that saving keeps what was stored unless the user picks another.
    const QString localInterface = account->getAccountDetail(localInterfaceKey);
    comboBox_ni_local_address->clear();
    comboBox_ni_local_address->addItems(localInterfaces);
    if (!localInterface.isEmpty() && !localInterfaces.contains(localInterface)) {
        comboBox_ni_local_address->addItem(localInterface);
    }
    // Filling an empty box selects its first entry by itself. The explicit -1 keeps an account
    // without an interface from being shown, and later saved, with one it did not have.
    comboBox_ni_local_address->setCurrentIndex(localInterface.isEmpty() ? -1 : comboBox_ni_local_address->findText(localInterface));

    if (account->getAccountDetail(publishedSameAsLocalKey) == trueText) {
        radioButton_pa_same_as_local->setChecked(true);
    } else {
        radioButton_pa_custom->setChecked(true);
    }
    lineEdit_pa_published_address->setText(account->getAccountDetail(publishedAddressKey));
    spinBox_pa_published_port->setValue(number(account->getAccountDetail(localPortKey)));

    const QString keyExchange = account->getAccountDetail(keyExchangeKey);
    // A text that is no number reads as 0 and so selects the first row. Assuming three rows, "1"
    // selects row 1 and "7" selects none.
    const int keyExchangeIndex = number(keyExchange);
    combo_security_STRP->setCurrentIndex(keyExchangeIndex >= 0 && keyExchangeIndex < combo_security_STRP->count() ? keyExchangeIndex : -1);
    // Called directly because the box sends no signal when the index stays the same, and the
    // visible boxes must be right in that case too.
    updateCombo(combo_security_STRP->currentIndex());
    checkbox_ZRTP_Ask_user->setChecked(account->getAccountDetail(displaySasOnceKey) == trueText);
    checkbox_SDES_fallback_rtp->setChecked(account->getAccountDetail(rtpFallbackKey) == trueText);
    checkbox_ZRTP_display_SAS->setChecked(account->getAccountDetail(displaySasKey) == trueText);
    checkbox_ZRTP_warn_supported->setChecked(account->getAccountDetail(notSuppWarningKey) == trueText);
    checkbox_ZTRP_send_hello->setChecked(account->getAccountDetail(helloHashKey) == trueText);

    group_security_tls->setChecked(account->getAccountDetail(tlsEnableKey) == trueText);
    spinbox_tls_listener->setValue(number(account->getAccountDetail(tlsListenerPortKey)));
    file_tls_authority->setText(account->getAccountDetail(tlsCertificateListKey));
    file_tls_endpoint->setText(account->getAccountDetail(tlsCertificateKey));
    file_tls_private_key->setText(account->getAccountDetail(tlsPrivateKeyKey));
    edit_tls_private_key_password->setText(account->getAccountDetail(tlsPasswordKey));
    // The TLS protocol method has no key of its own: "TLS.method" carries the
    // SRTP key exchange.
    combo_tls_method->setCurrentIndex(combo_tls_method->findText(keyExchange));
    edit_tls_cipher->setText(account->getAccountDetail(tlsCiphersKey));
    edit_tls_outgoing->setText(account->getAccountDetail(tlsServerNameKey));
    spinbox_tls_timeout_sec->setValue(number(account->getAccountDetail(tlsTimeoutSecKey)));
    spinbox_tls_timeout_msec->setValue(number(account->getAccountDetail(tlsTimeoutMsecKey)));
    check_tls_incoming->setChecked(account->getAccountDetail(tlsVerifyServerKey) == trueText);
    check_tls_answer->setChecked(account->getAccountDetail(tlsVerifyClientKey) == trueText);
    check_tls_requier_cert->setChecked(account->getAccountDetail(tlsRequireCertificateKey) == trueText);

    // The active codecs, by alias, in order of preference. Filling the list
    // box is no change of the user's: its changed() stays quiet meanwhile.
    const QSignalBlocker codecSignals(keditlistbox_codec);
    keditlistbox_codec->clear();
    ConfigurationManagerInterface &configurationManager = ConfigurationManagerInterfaceSingleton::getInstance();
    const QStringList activeCodecs = configurationManager.getActiveCodecList(account->getAccountDetail(idKey)).value();
    // The outer loop follows the account's list, so rows appear in order of preference and not in
    // catalogue order. With catalogue ids 0, 8 and 9 and active ids 9 and 0, the row for 9 comes
    // first. An id that the catalogue lacks gets no row.
    for (const QString &payload : activeCodecs) {
        for (const StringHash &codec : qAsConst(codecList)) {
            if (codec.value(codecId) == payload) {
                keditlistbox_codec->insertItem(codec.value(codecAlias));
            }
        }
    }
    // Without this an account with no active codec could never get one: the
    // list box keeps Add off until something in it is clicked.
    keditlistbox_codec->addButton()->setEnabled(keditlistbox_codec->count() != codecList.size());

    if (account->getAccountDetail(typeKey) == QLatin1String("SIP")) {
        checkbox_stun->setChecked(account->getAccountDetail(stunEnableKey) == trueText);
        line_stun->setText(account->getAccountDetail(stunServerKey));
        tab_advanced->setEnabled(true);
        line_stun->setEnabled(checkbox_stun->isChecked());
    } else {
        // For other account types the box is cleared, so saveAccount() stores "false" for
        // STUN.enable. The server text is still shown and goes back as it was.
        checkbox_stun->setChecked(false);
        line_stun->setText(account->getAccountDetail(stunServerKey));
        tab_advanced->setEnabled(false);
    }

    updateStatusLabel(account);
    frame2_editAccounts->setEnabled(true);

    loadCredentails(account->getAccountDetail(idKey));
}

// The counterpart of loadAccount(), run when the selection leaves an account and again at the
// start of a save. The details go into the Account object and wait there for saveAccountList(),
// but the active codecs and the credentials are sent to the daemon from here.
void DlgAccounts::saveAccount(QListWidgetItem *item)
{
    if (!item) {
        qDebug() << "Attempting to save details of an account from a NULL item";
        return;
    }
    Account *account = accountList->getAccountByItem(item);
    if (!account) {
        qDebug() << "Attempting to save details of an unexisting account : " << item->text();
        return;
    }

    account->setAccountDetail(aliasKey, edit1_alias->text());
    // Row 1 of the protocol box means "IAX"; any other index, -1 included, is stored as "SIP". The
    // order of the rows in the form has to agree with this.
    account->setAccountDetail(typeKey, edit2_protocol->currentIndex() == 1 ? QStringLiteral("IAX") : QStringLiteral("SIP"));
    account->setAccountDetail(hostnameKey, edit3_server->text());
    account->setAccountDetail(usernameKey, edit4_user->text());
    account->setAccountDetail(passwordKey, edit5_password->text());
    account->setAccountDetail(mailboxKey, edit6_mailbox->text());
    // Comes from the check box in the account's row, not from the editor.
    account->setAccountDetail(enableKey, yesNo(account->isChecked()));
    account->setAccountDetail(expireKey, QString::number(spinbox_regExpire->value()));

    // An unticked box is kept as "TRUE"; a ticked one keeps whatever other
    // text the daemon had, and becomes "FALSE" only when it was "TRUE".
    if (!checkBox_conformRFC->isChecked()) {
        account->setAccountDetail(resolveOnceKey, resolveOnceStored);
    } else if (account->getAccountDetail(resolveOnceKey) == resolveOnceStored) {
        account->setAccountDetail(resolveOnceKey, resolveOnceCleared);
    }

    account->setAccountDetail(localInterfaceKey, comboBox_ni_local_address->currentText());
    account->setAccountDetail(publishedSameAsLocalKey, yesNo(radioButton_pa_same_as_local->isChecked()));
    account->setAccountDetail(publishedAddressKey, lineEdit_pa_published_address->text());
    account->setAccountDetail(localPortKey, QString::number(spinBox_pa_published_port->value()));
    account->setAccountDetail(stunEnableKey, yesNo(checkbox_stun->isChecked()));
    account->setAccountDetail(stunServerKey, line_stun->text());

    const int keyExchange = combo_security_STRP->currentIndex();
    qDebug() << "ZRTP: " << keyExchange;
    // With no entry chosen (the daemon's value is none of them) the stored
    // value stays as it was.
    if (keyExchange >= 0) {
        account->setAccountDetail(keyExchangeKey, QString::number(keyExchange));
    }
    account->setAccountDetail(displaySasOnceKey, yesNo(checkbox_ZRTP_Ask_user->isChecked()));
    account->setAccountDetail(rtpFallbackKey, yesNo(checkbox_SDES_fallback_rtp->isChecked()));
    account->setAccountDetail(displaySasKey, yesNo(checkbox_ZRTP_display_SAS->isChecked()));
    account->setAccountDetail(notSuppWarningKey, yesNo(checkbox_ZRTP_warn_supported->isChecked()));
    account->setAccountDetail(helloHashKey, yesNo(checkbox_ZTRP_send_hello->isChecked()));

    account->setAccountDetail(tlsEnableKey, yesNo(group_security_tls->isChecked()));
    account->setAccountDetail(tlsListenerPortKey, QString::number(spinbox_tls_listener->value()));
    account->setAccountDetail(tlsCertificateListKey, file_tls_authority->text());
    account->setAccountDetail(tlsCertificateKey, file_tls_endpoint->text());
    account->setAccountDetail(tlsPrivateKeyKey, file_tls_private_key->text());
    account->setAccountDetail(tlsPasswordKey, edit_tls_private_key_password->text());
    account->setAccountDetail(tlsCiphersKey, edit_tls_cipher->text());
    account->setAccountDetail(tlsServerNameKey, edit_tls_outgoing->text());
    account->setAccountDetail(tlsTimeoutSecKey, QString::number(spinbox_tls_timeout_sec->value()));
    account->setAccountDetail(tlsTimeoutMsecKey, QString::number(spinbox_tls_timeout_msec->value()));
    account->setAccountDetail(tlsVerifyServerKey, yesNo(check_tls_incoming->isChecked()));
    account->setAccountDetail(tlsVerifyClientKey, yesNo(check_tls_answer->isChecked()));
    account->setAccountDetail(tlsRequireCertificateKey, yesNo(check_tls_requier_cert->isChecked()));

    // The active codecs, as payload numbers in order of preference.
    const QString accountId = account->getAccountDetail(idKey);
    QStringList activeCodecs;
    const QStringList aliases = keditlistbox_codec->items();
    // Reverses the lookup of loadAccount(), from alias to id. The outer loop follows the rows, so
    // their order from top to bottom becomes the order of preference. A row whose text matches no
    // alias adds nothing.
    for (const QString &alias : aliases) {
        for (const StringHash &codec : qAsConst(codecList)) {
            if (codec.value(codecAlias) == alias) {
                activeCodecs.append(codec.value(codecId));
            }
        }
    }
    ConfigurationManagerInterface &configurationManager = ConfigurationManagerInterfaceSingleton::getInstance();
    configurationManager.setActiveCodecList(activeCodecs, accountId);
    qDebug() << "Account codec have been saved" << activeCodecs << accountId;

    saveCredential(accountId);
}

// Shows the options that belong to the chosen key exchange. The argument is ignored and the box
// itself is asked, so the slot and the direct call in loadAccount() give the same result. Hidden
// boxes keep their ticks and are still saved.
void DlgAccounts::updateCombo(int value)
{
    Q_UNUSED(value)
    const QList<QCheckBox *> zrtpBoxes{checkbox_ZRTP_Ask_user, checkbox_ZRTP_display_SAS, checkbox_ZRTP_warn_supported, checkbox_ZTRP_send_hello};
    // Left without a value on purpose of the switch below: cases 0 to 2 set both, and the default
    // returns before they are read.
    bool zrtp;
    bool sdes;
    switch (combo_security_STRP->currentIndex()) {
    case 0:
        zrtp = false;
        sdes = false;
        break;
    case 1:
        zrtp = true;
        sdes = false;
        break;
    case 2:
        zrtp = false;
        sdes = true;
        break;
    default:
        // For -1 or a row beyond 2, the boxes stay as they were last shown.
        return;
    }
    for (QCheckBox *box : zrtpBoxes) {
        box->setVisible(zrtp);
    }
    checkbox_SDES_fallback_rtp->setVisible(sdes);
}

// ----------------------------------------------------------------------------
// Codecs

void DlgAccounts::loadCodecList()
{
    ConfigurationManagerInterface &configurationManager = ConfigurationManagerInterfaceSingleton::getInstance();
    const QStringList ids = configurationManager.getCodecList().value();
    QStringList names;
    for (const QString &id : ids) {
        // The answer is read by position: name, frequency, bitrate, bandwidth. value() gives an
        // empty text where the list is too short, while an index with [] would be out of range.
        const QStringList details = configurationManager.getCodecDetails(id.toInt()).value();
        StringHash codec;
        codec.insert(codecName, details.value(0));
        codec.insert(codecFrequency, details.value(1));
        codec.insert(codecBitrate, details.value(2));
        codec.insert(codecBandwidth, details.value(3));
        codec.insert(codecId, id);
        names.append(codec.value(codecName));
        // The list is only appended to. The constructor calls this method once; a second call
        // would enter the codecs twice and upset the count that controls the Add button.
        codecList.append(codec);
    }
    // A second pass, since a name can be judged unique only when all are known. Two codecs called
    // "speex" with frequencies 8000 and 16000 become "speex (8000)" and "speex (16000)", while a
    // name that occurs once is used as it is.
    for (StringHash &codec : codecList) {
        const QString name = codec.value(codecName);
        if (names.indexOf(name) == names.lastIndexOf(name)) {
            codec.insert(codecAlias, name);
        } else {
            codec.insert(codecAlias, name + QStringLiteral(" (") + codec.value(codecFrequency) + QLatin1Char(')'));
        }
    }
}

void DlgAccounts::codecClicked(const QModelIndex &model)
{
    Q_UNUSED(model)
    const QString current = keditlistbox_codec->currentText();
    for (const StringHash &codec : qAsConst(codecList)) {
        if (codec.value(codecAlias) == current) {
            label_frequency_value->setText(codec.value(codecFrequency));
            label_bitrate_value->setText(codec.value(codecBitrate));
            label_bandwidth_value->setText(codec.value(codecBandwidth));
        }
    }
    // The click also changes the hidden line's text, on which the list box bases its own setting
    // of Add; the rule by count is applied again here.
    keditlistbox_codec->addButton()->setEnabled(keditlistbox_codec->count() != codecList.size());
}

// Reached when the user changes the codec list. Besides marking the page as changedAccountList()
// does, it must set Add again, since the number of rows may be different now.
void DlgAccounts::codecChanged()
{
    keditlistbox_codec->addButton()->setEnabled(keditlistbox_codec->count() != codecList.size());
    accountListHasChanged = true;
    Q_EMIT updateButtons();
}

// Works in two steps through the same method. The Add button calls it with an empty name, which
// opens the dialog; the dialog's addCodec signal then calls it with the chosen alias, which is
// inserted as a row.
void DlgAccounts::addCodec(QString name)
{
    if (!name.isEmpty()) {
        keditlistbox_codec->insertItem(name);
        accountListHasChanged = true;
        Q_EMIT updateButtons();
        return;
    }
    // Window-modal, so the list cannot change (nor a second dialog offer the
    // same codecs) while it is open; gone once closed.
    auto *dialog = new Private_AddCodecDialog(codecList, keditlistbox_codec->items(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &Private_AddCodecDialog::addCodec, this, &DlgAccounts::addCodec);
    // open() returns at once, so the choice arrives later through the signal and not as a result
    // here.
    dialog->open();
}

// ----------------------------------------------------------------------------
// Credentials

void DlgAccounts::loadCredentails(QString accountId)
{
    // Cleared before the list, because its keys point to the rows that list_credential->clear()
    // deletes.
    credentialInfo.clear();
    {
        // Emptying the list is no change of selection for the fields: they
        // keep what they show until a row of this account is chosen.
        const QSignalBlocker blocker(list_credential);
        list_credential->clear();
    }

    ConfigurationManagerInterface &configurationManager = ConfigurationManagerInterfaceSingleton::getInstance();
    const int count = configurationManager.getNumberOfCredential(accountId).value();
    for (int i = 0; i < count; ++i) {
        const MapStringString credential = configurationManager.getCredential(accountId, i).value();
        // Which user and realm a login is for stays out of the log, as its password does.
        qDebug() << "Credential: " << i;
        auto *row = new QListWidgetItem(credential.value(credentialUser));
        CredentialData data;
        data.pointer = row;
        data.name = credential.value(credentialUser);
        data.password = credential.value(credentialPassword);
        data.realm = credential.value(credentialRealm);
        // Entered before the row joins the list, so that selectCredential(), which finds data by
        // row pointer, has a record for any row it can be given.
        credentialInfo.insert(row, data);
        list_credential->addItem(row);
    }
}

void DlgAccounts::selectCredential(QListWidgetItem *item, QListWidgetItem *previous)
{
    // The fields hold the newest text of the row being left, so they are stored before they are
    // overwritten below. The check of the map skips a row that has no record.
    if (previous && credentialInfo.contains(previous)) {
        CredentialData &data = credentialInfo[previous];
        data.realm = edit_credential_realm->text();
        data.name = edit_credential_auth->text();
        data.password = edit_credential_password->text();
        previous->setText(data.name);
    }
    // When the list's own signal calls this, the item is already current and nothing happens here,
    // which prevents a second round. A row not yet in the list, as passed by addCredential(),
    // gives row() -1 and is skipped too.
    if (item && list_credential->currentItem() != item && list_credential->row(item) >= 0) {
        list_credential->setCurrentItem(item);
    }
    // For a null item value() returns an empty record, so the three fields are emptied when the
    // last row goes.
    const CredentialData data = credentialInfo.value(item);
    edit_credential_realm->setText(data.realm);
    edit_credential_auth->setText(data.name);
    edit_credential_password->setText(data.password);
    edit_credential_realm->setEnabled(true);
    edit_credential_auth->setEnabled(true);
    edit_credential_password->setEnabled(true);
}

void DlgAccounts::addCredential()
{
    const QString name = QStringLiteral("New credential");
    auto *row = new QListWidgetItem(name);
    CredentialData data;
    data.pointer = row;
    data.name = name;
    credentialInfo.insert(row, data);

    // Stores the fields into the row that was current and then shows the new record. The row is
    // not in the list yet, so this call leaves the selection as it is.
    selectCredential(row, list_credential->currentItem());
    // Appending and selecting the row must not store the fields (which now
    // show the new credential) into the row that was current: that was done
    // just above.
    const QSignalBlocker blocker(list_credential);
    list_credential->addItem(row);
    list_credential->setCurrentItem(row);
}

void DlgAccounts::removeCredential()
{
    qDebug() << "I am here";
    QListWidgetItem *current = list_credential->currentItem();
    if (!current) {
        return;
    }
    // Taking the row out moves the selection, which stores the fields into
    // the row that goes and shows the next one.
    QListWidgetItem *taken = list_credential->takeItem(list_credential->row(current));
    // The record had to stay until the row was out, since the slot stores into it. Now it goes
    // before the row is deleted, so the map does not keep a pointer to freed memory.
    credentialInfo.remove(taken);
    // takeItem() hands the row over to the caller, so it must be deleted here.
    delete taken;
}

void DlgAccounts::saveCredential(QString accountId)
{
    // Rows visited earlier were stored by selectCredential() when the selection left them; the
    // current one may have edits that are still in the fields alone.
    if (QListWidgetItem *current = list_credential->currentItem()) {
        if (credentialInfo.contains(current)) {
            CredentialData &data = credentialInfo[current];
            data.realm = edit_credential_realm->text();
            data.name = edit_credential_auth->text();
            data.password = edit_credential_password->text();
        }
        current->setText(edit_credential_auth->text());
    }

    ConfigurationManagerInterface &configurationManager = ConfigurationManagerInterfaceSingleton::getInstance();
    // The count goes first, then the entries under the indexes 0 to count - 1, the same numbering
    // loadCredentails() reads. Two rows give a count of 2 and entries 0 and 1; an empty list sends
    // a count of 0 and no entry.
    configurationManager.setNumberOfCredential(accountId, list_credential->count());
    for (int i = 0; i < list_credential->count(); ++i) {
        const CredentialData data = credentialInfo.value(list_credential->item(i));
        MapStringString credential;
        credential.insert(credentialUser, data.name);
        credential.insert(credentialPassword, data.password);
        credential.insert(credentialRealm, data.realm);
        configurationManager.setCredential(accountId, i, credential);
    }
}
