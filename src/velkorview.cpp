/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "velkorview.h"

#include <KLocalizedString>

#include <QBrush>
#include <QContextMenuEvent>
#include <QDBusPendingCall>
#include <QDebug>
#include <QErrorMessage>
#include <QKeyEvent>
#include <QListWidget>
#include <QPalette>
#include <QTreeWidgetItem>

#include "account.h"
#include "accountinuse.h"
#include "accountlist.h"
#include "accountwizard.h"
#include "callmanager_interface_singleton.h"
#include "conf/configurationdialog.h"
#include "configurationmanager_interface_singleton.h"
#include "contact.h"
#include "velkor.h"

ConfigurationDialog *VelkorView::configDialog = nullptr;
AccountList *VelkorView::accountList = nullptr;
QString VelkorView::priorAccountId;

namespace {
// How long the quit path waits for the daemon to take the history: long
// enough for a daemon that is alive, short enough not to hang the quit.
const int quitReplyBoundMs = 3000;
} // namespace

VelkorView::VelkorView(QWidget *parent)
    : QWidget(parent)
    , wizard(nullptr)
    , errorWindow(nullptr)
    , historyLoaded(false)
    , addressBookTree(CallModel::Address)
    , callTreeModel(CallModel::ActiveCall)
    , historyTreeModel(CallModel::History)
{
    setupUi(this);

    ConfigurationManagerInterface &configurationManager = ConfigurationManagerInterfaceSingleton::getInstance();
    CallManagerInterface &callManager = CallManagerInterfaceSingleton::getInstance();

    errorWindow = new QErrorMessage(this);

    callTreeModel.setTitle(QStringLiteral("Calls"));
    historyTreeModel.setTitle(QStringLiteral("History"));

    page_callList->layout()->addWidget(callTreeModel.getWidget());
    page_callHistory->layout()->addWidget(historyTreeModel.getWidget());

    historyLoaded = false;

    accountList = new AccountList(false);
    accountList->updateAccounts();
    // Calls placed without an account ask the view which one to use.
    AccountInUse::setResolver(&VelkorView::accountInUseId);

    configDialog = new ConfigurationDialog(this);
    configDialog->setObjectName(QStringLiteral("configDialog"));
    configDialog->setModal(true);

    wizard = new AccountWizard(this);
    wizard->setModal(false);

    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::AlternateBase, QBrush(Qt::lightGray));
    setPalette(pal);

    stackedWidget_screen->setCurrentWidget(page_callList);

    connect(&callManager, SIGNAL(callStateChanged(QString, QString)), this, SLOT(on1_callStateChanged(QString, QString)));
    connect(&callManager, SIGNAL(incomingCall(QString, QString, QString)), this, SLOT(on1_incomingCall(QString, QString)));
    connect(&callManager, SIGNAL(conferenceCreated(QString)), this, SLOT(on1_incomingConference(QString)));
    connect(&callManager, SIGNAL(conferenceChanged(QString, QString)), this, SLOT(on1_changingConference(QString, QString)));
    connect(&callManager, SIGNAL(conferenceRemoved(QString)), this, SLOT(on1_conferenceRemoved(QString)));
    connect(&callManager, SIGNAL(incomingMessage(QString, QString)), this, SLOT(on1_incomingMessage(QString, QString)));
    connect(&callManager, SIGNAL(voiceMailNotify(QString, int)), this, SLOT(on1_voiceMailNotify(QString, int)));
    connect(&callManager, SIGNAL(volumeChanged(QString, double)), this, SLOT(on1_volumeChanged(QString, double)));
    connect(&configurationManager, SIGNAL(accountsChanged()), accountList, SLOT(updateAccounts()));
    // The daemon's proxy has no such signal: audio manager changes reach no slot.
    connect(&configurationManager, SIGNAL(audioManagerChanged()), this, SLOT(on1_audioManagerChanged()));
    connect(configDialog, SIGNAL(changesApplied()), this, SLOT(loadWindow()));
    connect(accountList, SIGNAL(accountListUpdated()), this, SLOT(updateStatusMessage()));
    connect(accountList, SIGNAL(accountListUpdated()), this, SLOT(updateWindowCallState()));
    // None of these name a signal or slot that exists: the call tree's item
    // changes and double clicks reach none of the view's slots.
    connect(&callTreeModel, SIGNAL(itemChanged()), this, SLOT(on_callTree_currentItemChanged()));
    connect(&callTreeModel, SIGNAL(itemChanged()), this, SLOT(on_callTree_itemChanged()));
    connect(&callTreeModel, SIGNAL(doubleClicked(const QModelIndex &)), this, SLOT(on_callTree_itemDoubleClicked(const QModelIndex &)));
}

VelkorView::~VelkorView()
{
}

void VelkorView::saveState()
{
    ConfigurationManagerInterface &configurationManager = ConfigurationManagerInterfaceSingleton::getInstance();
    if (callTreeModel.historyReadFailed()) {
        // An empty map here would replace the daemon's history with nothing.
        qDebug() << "History was not read at start-up; leaving the daemon's history as it is.";
        return;
    }
    // The process ends right after this: wait, within a bound, for the
    // daemon to take the history so the request is not lost on the way out.
    const int previousTimeout = configurationManager.timeout();
    configurationManager.setTimeout(previousTimeout < 0 || previousTimeout > quitReplyBoundMs ? quitReplyBoundMs : previousTimeout);
    QDBusPendingCall pending = configurationManager.setHistory(callTreeModel.getHistoryMap());
    configurationManager.setTimeout(previousTimeout);
    pending.waitForFinished();
}

Account *VelkorView::accountInUse()
{
    return AccountInUse::lookup(accountList, priorAccountId);
}

QString VelkorView::accountInUseId()
{
    const Account *account = accountInUse();
    return account ? account->getAccountId() : QString();
}

AccountList *VelkorView::getAccountList()
{
    return accountList;
}

QErrorMessage *VelkorView::getErrorWindow()
{
    return errorWindow;
}

void VelkorView::loadWindow()
{
    qDebug() << "\nloadWindow";
    updateWindowCallState();
    updateRecordButton();
    updateVolumeButton();
    updateRecordBar();
    updateVolumeBar();
    updateVolumeControls();
    updateDialpad();
    updateSearchHistory();
    updateAddressBookEnabled();
    updateAddressBook();
    updateStatusMessage();
    qDebug() << "Finished loadWindow\n";
}

void VelkorView::updateStatusMessage()
{
    Account *account = accountInUse();
    if (account) {
        Q_EMIT statusMessageChangeAsked(i18n("Using account") + QStringLiteral(" '") + account->getAlias() + QStringLiteral("' (")
                                        + account->getAccountDetail(QStringLiteral("Account.type")) + QStringLiteral(")"));
    } else {
        Q_EMIT statusMessageChangeAsked(i18n("No registered accounts"));
    }
}

void VelkorView::configureVelkor()
{
    configDialog->reload();
    configDialog->show();
}

void VelkorView::accountCreationWizard()
{
    wizard->show();
}

void VelkorView::changeScreen(int screen)
{
    qDebug() << "changeScreen";
    switch (screen) {
    case 0:
        stackedWidget_screen->setCurrentWidget(page_callList);
        break;
    case 1:
        stackedWidget_screen->setCurrentWidget(page_callHistory);
        break;
    case 2:
        stackedWidget_screen->setCurrentWidget(page_addressBook);
        break;
    default:
        break;
    }
    updateWindowCallState();
    Q_EMIT screenChanged(screen);
}

void VelkorView::on_stackedWidget_screen_currentChanged(int index)
{
    switch (index) {
    case 0:
        qDebug() << "Switched to call list screen.";
        Q_EMIT windowTitleChangeAsked(i18n("Velkor") + QStringLiteral(" - ") + i18n("Main screen"));
        break;
    case 1:
        qDebug() << "Switched to call history screen.";
        if (!historyLoaded) {
            updateCallHistory();
            historyLoaded = true;
        }
        Q_EMIT windowTitleChangeAsked(i18n("Velkor") + QStringLiteral(" - ") + i18n("Call history"));
        break;
    case 2:
        qDebug() << "Switched to address book screen.";
        updateAddressBook();
        Q_EMIT windowTitleChangeAsked(i18n("Velkor") + QStringLiteral(" - ") + i18n("Address book"));
        break;
    default:
        qDebug() << "Error : reached an unknown index \"" << index << "\" with on_stackedWidget_screen_currentChanged.";
        break;
    }
}

void VelkorView::alternateColors(QListWidget *listWidget)
{
    for (int i = 0; i < listWidget->count(); ++i) {
        QListWidgetItem *item = listWidget->item(i);
        const QBrush brush = (i % 2 == 0) ? palette().brush(QPalette::AlternateBase) : palette().brush(QPalette::Base);
        item->setBackground(brush);
    }
    listWidget->setUpdatesEnabled(true);
}

// Call actions per call state.

void VelkorView::updateWindowCallState()
{
    qDebug() << "updateWindowCallState";

    // The actions as they stand with nothing selected; the rules per screen
    // and per call state refine them.
    bool enabledActions[6] = {true, true, true, true, true, false};
    QString actionIcons[6] = {
        QStringLiteral(":/images/icons/call.svg"),
        QStringLiteral(":/images/icons/hang_up.svg"),
        QStringLiteral(":/images/icons/hold.svg"),
        QStringLiteral(":/images/icons/transfert.svg"),
        QStringLiteral(":/images/icons/record_disabled.svg"),
        QStringLiteral(":/images/icons/mailbox.svg"),
    };
    QString actionTexts[6] = {
        i18n("New call"),
        i18n("Hang up"),
        i18n("Hold on"),
        i18n("Transfer"),
        i18n("Record"),
        i18n("Voicemail"),
    };
    Account *account = accountInUse();
    enabledActions[Velkor::Mailbox] = account && !account->getAccountDetail(QStringLiteral("Account.mailbox")).isEmpty();

    qDebug() << "Updating Window.";
    Q_EMIT enabledActionsChangeAsked(enabledActions);
    Q_EMIT actionIconsChangeAsked(actionIcons);
    Q_EMIT actionTextsChangeAsked(actionTexts);
    Q_EMIT transferCheckStateChangeAsked(false);
    Q_EMIT recordCheckStateChangeAsked(false);
    qDebug() << "Window updated.";
}

// Keyboard input, dialing and call actions.

void VelkorView::keyPressEvent(QKeyEvent *event)
{
    Q_UNUSED(event)
    qDebug() << "keyPressEvent";
}

void VelkorView::on_widget_dialpad_typed(QString text)
{
    qDebug() << "on_widget_dialpad_typed" << text;
}

void VelkorView::typeString(QString str)
{
    qDebug() << "typeString" << str;
}

void VelkorView::backspace()
{
    qDebug() << "backspace";
}

void VelkorView::escape()
{
    qDebug() << "escape";
}

void VelkorView::enter()
{
    qDebug() << "enter";
}

void VelkorView::accept()
{
    qDebug() << "accept";
}

void VelkorView::refuse()
{
    qDebug() << "refuse";
}

void VelkorView::hold()
{
    qDebug() << "hold";
}

void VelkorView::transfer()
{
    qDebug() << "transfer";
}

void VelkorView::record()
{
    qDebug() << "record";
}

void VelkorView::mailBox()
{
    qDebug() << "mailBox";
}

void VelkorView::editBeforeCall()
{
    qDebug() << "editBeforeCall";
}

void VelkorView::action(Call *call, call_action action)
{
    Q_UNUSED(call)
    qDebug() << "action" << action;
}

// Daemon events.

void VelkorView::on1_callStateChanged(const QString &callID, const QString &state)
{
    qDebug() << "Signal : Call State Changed for call  " << callID << " . New state : " << state;
}

void VelkorView::on1_incomingCall(const QString &accountID, const QString &callID)
{
    Q_UNUSED(accountID)
    qDebug() << "Signal : Incoming Call ! ID = " << callID;
}

void VelkorView::on1_incomingConference(const QString &confID)
{
    qDebug() << "on1_incomingConference" << confID;
}

void VelkorView::on1_changingConference(const QString &confID, const QString &state)
{
    qDebug() << "on1_changingConference" << confID << state;
}

void VelkorView::on1_conferenceRemoved(const QString &confId)
{
    qDebug() << "on1_conferenceRemoved" << confId;
}

void VelkorView::on1_incomingMessage(const QString &accountID, const QString &message)
{
    qDebug() << "Signal : Incoming Message for account " << accountID << " ! \nMessage : " << message;
}

void VelkorView::on1_voiceMailNotify(const QString &accountID, int count)
{
    qDebug() << "Signal : VoiceMail Notify ! " << count << " new voice mails for account " << accountID;
}

void VelkorView::on1_volumeChanged(const QString &device, double value)
{
    Q_UNUSED(device)
    Q_UNUSED(value)
    qDebug() << "Signal : Volume Changed !";
}

void VelkorView::on1_audioManagerChanged()
{
    qDebug() << "Signal : Audio Manager Changed !";
}

void VelkorView::on1_error(MapStringString details)
{
    qDebug() << "Signal : Daemon error : " << details;
}

// Address book.

bool VelkorView::isAddressBookEnabled()
{
    qDebug() << "isAddressBookEnabled";
    return false;
}

void VelkorView::updateAddressBookEnabled()
{
    qDebug() << "updateAddressBookEnabled";
}

int VelkorView::phoneNumberTypesDisplayed()
{
    qDebug() << "phoneNumberTypesDisplayed";
    return 0;
}

QVector<Contact *> VelkorView::findContactsInKAddressBook(QString textSearched, bool &full)
{
    qDebug() << "findContactsInKAddressBook" << textSearched;
    full = false;
    return QVector<Contact *>();
}

bool VelkorView::loadAddressBook()
{
    qDebug() << "loadAddressBook";
    return false;
}

void VelkorView::enableAddressBook()
{
    qDebug() << "\nenableAddressBook\n";
}

void VelkorView::updateAddressBook()
{
    qDebug() << "updateAddressBook";
}

void VelkorView::addContactToContactList(Contact *contact)
{
    Q_UNUSED(contact)
    qDebug() << "addContactToContactList";
}

void VelkorView::on_lineEdit_addressBook_textChanged()
{
    qDebug() << "on_lineEdit_addressBook_textChanged";
}

void VelkorView::on_listWidget_addressBook_currentItemChanged()
{
    qDebug() << "on_listWidget_addressBook_currentItemChanged";
}

void VelkorView::on_listWidget_addressBook_itemDoubleClicked(CallTreeItem *item)
{
    Q_UNUSED(item)
    qDebug() << "on_listWidget_addressBook_itemDoubleClicked";
}

// History.

void VelkorView::updateSearchHistory()
{
    qDebug() << "updateSearchHistory";
}

void VelkorView::updateCallHistory()
{
    qDebug() << "updateCallHistory";
}

void VelkorView::on_lineEdit_searchHistory_textChanged()
{
    qDebug() << "on_lineEdit_searchHistory_textChanged";
}

void VelkorView::on_listWidget_callHistory_currentItemChanged()
{
    qDebug() << "on_listWidget_callHistory_currentItemChanged";
}

void VelkorView::on_listWidget_callHistory_itemDoubleClicked(Call *item)
{
    Q_UNUSED(item)
    qDebug() << "on_listWidget_callHistory_itemDoubleClicked";
}

void VelkorView::on_callTree_currentItemChanged()
{
    qDebug() << "on_callTree_currentItemChanged";
}

void VelkorView::on_callTree_itemChanged()
{
    qDebug() << "on_callTree_itemChanged";
}

void VelkorView::on_callTree_itemDoubleClicked(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(item)
    Q_UNUSED(column)
    qDebug() << "on_callTree_itemDoubleClicked";
}

// Volume controls and dial pad.

void VelkorView::updateRecordButton()
{
    qDebug() << "updateRecordButton";
}

void VelkorView::updateVolumeButton()
{
    qDebug() << "updateVolumeButton";
}

void VelkorView::updateRecordBar()
{
    qDebug() << "updateRecordBar";
}

void VelkorView::updateVolumeBar()
{
    qDebug() << "updateVolumeBar";
}

void VelkorView::updateVolumeControls()
{
    qDebug() << "updateVolumeControls";
}

void VelkorView::displayVolumeControls()
{
    qDebug() << "displayVolumeControls";
}

void VelkorView::updateDialpad()
{
    qDebug() << "updateDialpad";
}

void VelkorView::displayDialpad()
{
    qDebug() << "displayDialpad";
}

void VelkorView::on_slider_recVol_valueChanged(int value)
{
    qDebug() << "on_slider_recVol_valueChanged(" << value << ")";
}

void VelkorView::on_slider_sndVol_valueChanged(int value)
{
    qDebug() << "on_slider_sndVol_valueChanged(" << value << ")";
}

void VelkorView::on_slider_recVol_2_valueChanged(int value)
{
    on_slider_recVol_valueChanged(value);
}

void VelkorView::on_slider_sndVol_2_valueChanged(int value)
{
    on_slider_sndVol_valueChanged(value);
}

void VelkorView::on_toolButton_recVol_clicked(bool checked)
{
    Q_UNUSED(checked)
    qDebug() << "on_toolButton_recVol_clicked().";
}

void VelkorView::on_toolButton_sndVol_clicked(bool checked)
{
    Q_UNUSED(checked)
    qDebug() << "on_toolButton_sndVol_clicked().";
}

void VelkorView::on_toolButton_recVol_2_clicked(bool checked)
{
    on_toolButton_recVol_clicked(checked);
}

void VelkorView::on_toolButton_sndVol_2_clicked(bool checked)
{
    on_toolButton_sndVol_clicked(checked);
}

// Context menu and default account.

void VelkorView::contextMenuEvent(QContextMenuEvent *event)
{
    Q_UNUSED(event)
    qDebug() << "contextMenuEvent";
}

void VelkorView::setAccountFirst(Account *account)
{
    qDebug() << "setAccountFirst : " << (account ? account->getAlias() : QString());
    priorAccountId = account ? account->getAccountId() : QString();
    updateStatusMessage();
}
