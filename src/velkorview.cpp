/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "velkorview.h"

#include <KLocalizedString>

#include <QAction>
#include <QBrush>
#include <QContextMenuEvent>
#include <QDBusPendingCall>
#include <QDebug>
#include <QErrorMessage>
#include <QIcon>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPalette>
#include <QScopedValueRollback>
#include <QTreeWidgetItem>

#include "account.h"
#include "accountinuse.h"
#include "accountlist.h"
#include "accountwizard.h"
#include "actionsetaccountfirst.h"
#include "addressbook.h"
#include "callmanager_interface_singleton.h"
#include "conf/configurationdialog.h"
#include "configurationmanager_interface_singleton.h"
#include "contact.h"
#include "contactitemwidget.h"
#include "velkor.h"

// Runs the three screens of the window (calls, history and address book) and turns user input and
// daemon signals into steps on calls. User commands such as accept, hold or transfer go through
// action(), which performs the step and then has updateWindowCallState() work out the six call
// actions again and send them to the window by signal. A call state reported by the daemon goes to
// the call tree and ends in the same refresh. Settings and volumes are not cached: they are read
// from the daemon when a control is updated. The constructor builds the parts, and loadWindow()
// must follow once the window has bound its slots.
ConfigurationDialog *VelkorView::configDialog = nullptr;
// Shared by the whole class because accountInUseId() is handed out as a plain function and has no
// view object to ask. Null until the constructor has run.
AccountList *VelkorView::accountList = nullptr;
// Id of the account chosen in the context menu. Empty means no choice was made, and the menu then
// checks its default entry.
QString VelkorView::priorAccountId;
// When set, contextMenuEvent() gives the finished menu to this function and does not block in
// QMenu::exec(). Null means the normal menu.
VelkorView::ContextMenuRunner VelkorView::contextMenuRunner = nullptr;
// When set, editBeforeCall() takes the number from this function and opens no dialog. It must set
// the flag passed to it, since false counts as cancelled.
VelkorView::TextInput VelkorView::textInput = nullptr;

namespace {
// How long the quit path waits for the daemon to take the history: long
// enough for a daemon that is alive, short enough not to hang the quit.
const int quitReplyBoundMs = 3000;
} // namespace

// Signals sent while this runs do not reach the main window, which binds its slots later in
// Velkor::initialize(). For that reason no attempt is made here to bring the controls up to date;
// loadWindow() does it afterwards.
VelkorView::VelkorView(QWidget *parent)
    : QWidget(parent)
    , wizard(nullptr)
    , errorWindow(nullptr)
    , historyLoaded(false)
    , addressBookTree(CallModel::Address)
    , callTreeModel(CallModel::ActiveCall)
    , historyTreeModel(CallModel::History)
{
    // Creates the pages, lists, sliders and buttons used from here on, so it must come before any
    // of them is touched.
    setupUi(this);

    ConfigurationManagerInterface &configurationManager = ConfigurationManagerInterfaceSingleton::getInstance();
    CallManagerInterface &callManager = CallManagerInterfaceSingleton::getInstance();

    errorWindow = new QErrorMessage(this);

    callTreeModel.setTitle(QStringLiteral("Calls"));
    historyTreeModel.setTitle(QStringLiteral("History"));

    // The models bring their own tree widgets. Adding them to the page layouts makes them children
    // of the pages, so they show and hide with the screen.
    page_callList->layout()->addWidget(callTreeModel.getWidget());
    page_callHistory->layout()->addWidget(historyTreeModel.getWidget());

    historyLoaded = false;

    accountList = new AccountList(false);
    // The list is filled before the resolver is installed, so a lookup finds accounts from the
    // beginning. The refreshes tied to accountListUpdated() are connected further down and
    // therefore do not run for this first fill.
    accountList->updateAccounts();
    // Calls placed without an account ask the view which one to use.
    AccountInUse::setResolver(&VelkorView::accountInUseId);

    configDialog = new ConfigurationDialog(this);
    configDialog->setObjectName(QStringLiteral("configDialog"));
    configDialog->setModal(true);

    wizard = new AccountWizard(this);
    // Not modal, so calls can still be answered and ended while an account is being set up. The
    // settings dialog above does block the window.
    wizard->setModal(false);

    QPalette pal = palette();
    // alternateColors() takes the shade of every second address-book row from this palette entry.
    pal.setBrush(QPalette::All, QPalette::AlternateBase, QBrush(Qt::lightGray));
    setPalette(pal);

    stackedWidget_screen->setCurrentWidget(page_callList);

    connect(&callManager, SIGNAL(callStateChanged(QString, QString)), this, SLOT(on1_callStateChanged(QString, QString)));
    // The signal has three arguments and the slot takes the first two, the account and the call
    // id. Qt allows a slot to ignore trailing arguments.
    connect(&callManager, SIGNAL(incomingCall(QString, QString, QString)), this, SLOT(on1_incomingCall(QString, QString)));
    connect(&callManager, SIGNAL(conferenceCreated(QString)), this, SLOT(on1_incomingConference(QString)));
    connect(&callManager, SIGNAL(conferenceChanged(QString, QString)), this, SLOT(on1_changingConference(QString, QString)));
    connect(&callManager, SIGNAL(conferenceRemoved(QString)), this, SLOT(on1_conferenceRemoved(QString)));
    connect(&callManager, SIGNAL(incomingMessage(QString, QString)), this, SLOT(on1_incomingMessage(QString, QString)));
    connect(&callManager, SIGNAL(voiceMailNotify(QString, int)), this, SLOT(on1_voiceMailNotify(QString, int)));
    connect(&callManager, SIGNAL(volumeChanged(QString, double)), this, SLOT(on1_volumeChanged(QString, double)));
    // A change reported by the daemon first updates the list. The view refreshes when the list
    // itself reports that it was updated, so it does not read accounts that are out of date.
    connect(&configurationManager, SIGNAL(accountsChanged()), accountList, SLOT(updateAccounts()));
    // The daemon's proxy has no such signal: audio manager changes reach no slot.
    connect(&configurationManager, SIGNAL(audioManagerChanged()), this, SLOT(on1_audioManagerChanged()));
    // Applied settings can touch the volume controls, the dial pad, the address book and more, so
    // the whole window is refreshed and not single parts.
    connect(configDialog, SIGNAL(changesApplied()), this, SLOT(loadWindow()));
    // A changed list can alter which account is in use and whether it has a voicemail number. The
    // first shows in the status text, the second in the call actions, so both are worked out
    // again.
    connect(accountList, SIGNAL(accountListUpdated()), this, SLOT(updateStatusMessage()));
    connect(accountList, SIGNAL(accountListUpdated()), this, SLOT(updateWindowCallState()));
    // None of these name a signal or slot that exists: the call tree's item
    // changes and double clicks reach none of the view's slots.
    connect(&callTreeModel, SIGNAL(itemChanged()), this, SLOT(on_callTree_currentItemChanged()));
    connect(&callTreeModel, SIGNAL(itemChanged()), this, SLOT(on_callTree_itemChanged()));
    connect(&callTreeModel, SIGNAL(doubleClicked(const QModelIndex &)), this, SLOT(on_callTree_itemDoubleClicked(const QModelIndex &)));
    // "Clear history" in the settings: the History screen empties, and the
    // emptied history is what goes back to the daemon at quit.
    connect(configDialog, &ConfigurationDialog::clearCallHistoryAsked, this, [this] {
        callTreeModel.clearHistory();
        historyTreeModel.clearHistory();
        addressBookTree.clearHistory();
        updateCallHistory();
    });
}

VelkorView::~VelkorView()
{
}

// Called on the way out, before the client unregisters. The history goes back as one complete map
// that takes the place of what the daemon holds, which is why a failed read at start-up has to
// stop it.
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
    // Shortens the wait where needed but does not lengthen it: 500 ms stays 500, while 10000 ms or
    // a negative value, meaning the library's default, becomes 3000.
    configurationManager.setTimeout(previousTimeout < 0 || previousTimeout > quitReplyBoundMs ? quitReplyBoundMs : previousTimeout);
    QDBusPendingCall pending = configurationManager.setHistory(callTreeModel.getHistoryMap());
    // The call just made keeps the shorter timeout; the old value is put back for whatever uses
    // this shared proxy next.
    configurationManager.setTimeout(previousTimeout);
    pending.waitForFinished();
}

// Worked out anew at each call from the list and the chosen id, so it follows both without any
// cached pointer. The result can be null, and callers have to test for that.
Account *VelkorView::accountInUse()
{
    return AccountInUse::lookup(accountList, priorAccountId);
}

// The resolver that AccountInUse uses for calls placed without an account. Having no account in
// use gives an empty id.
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

// Brings all controls in line with the daemon, at start-up and again after settings were applied.
// The address-book setting is handled before the list, so a disabled book has already been left
// when its rows are cleared.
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
        // With the alias Office and the type SIP, the untranslated text reads: Using account
        // 'Office' (SIP).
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

// The single way to change screen from code. Putting another page in front sets the title and
// fills the page through the stacked widget's slot. The call actions are then worked out again
// because they depend on the page, and the window is told last so it can check the matching entry.
// An unknown number leaves the page as it is.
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

// The index is the position of the page in the stacked widget. It must stay in step with the
// numbers in changeScreen(): a page moved in the form would get another page's title and loading.
void VelkorView::on_stackedWidget_screen_currentChanged(int index)
{
    switch (index) {
    case 0:
        qDebug() << "Switched to call list screen.";
        Q_EMIT windowTitleChangeAsked(i18n("Velkor") + QStringLiteral(" - ") + i18n("Main screen"));
        break;
    case 1:
        qDebug() << "Switched to call history screen.";
        // Listing a long history is slow, so it waits until the screen is first opened. Later
        // visits keep the list; a new search text or a cleared history lists it again through
        // updateCallHistory().
        if (!historyLoaded) {
            updateCallHistory();
            historyLoaded = true;
        }
        Q_EMIT windowTitleChangeAsked(i18n("Velkor") + QStringLiteral(" - ") + i18n("Call history"));
        break;
    case 2:
        qDebug() << "Switched to address book screen.";
        // Searched again on each visit, since the book may have finished loading or changed since
        // the last one.
        updateAddressBook();
        Q_EMIT windowTitleChangeAsked(i18n("Velkor") + QStringLiteral(" - ") + i18n("Address book"));
        break;
    default:
        qDebug() << "Error : reached an unknown index \"" << index << "\" with on_stackedWidget_screen_currentChanged.";
        break;
    }
}

// Rows 0, 2, 4 get the alternate colour and rows 1, 3, 5 the base colour. The colours are fixed on
// the items, so this has to run again whenever the rows change.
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
    // The three arrays are indexed by Velkor::CallAction, from 0 for Accept to 5 for Mailbox. The
    // window's slots loop over all six entries, so the arrays must keep that size and order.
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
    // Voicemail depends on the account alone: it is offered when the account in use has a mailbox
    // number, whatever the screen or the state of the call.
    enabledActions[Velkor::Mailbox] = account && !account->getAccountDetail(QStringLiteral("Account.mailbox")).isEmpty();
    // Both marks start cleared and are sent every time. A mark that a click has set therefore
    // disappears again if the call did not really change its state.
    bool transferChecked = false;
    bool recordChecked = false;

    // The page decides which model supplies the selected call. On the call list its state then
    // refines the defaults.
    QWidget *page = stackedWidget_screen->currentWidget();
    if (page == page_callList) {
        Call *call = callTreeModel.getCurrentItem();
        if (!call) {
            qDebug() << "No item selected.";
            // With nothing selected, just "New call" is left, besides voicemail if there is a
            // number. accept() opens an empty dialing call in this situation.
            enabledActions[Velkor::Refuse] = false;
            enabledActions[Velkor::Hold] = false;
            enabledActions[Velkor::Transfer] = false;
            enabledActions[Velkor::Record] = false;
        } else {
            const QString callId = call->getCallId();
            // The recording mark comes from the call itself and applies in any state, so it
            // survives putting a recorded call on hold.
            recordChecked = call->getRecording();
            switch (call->getState()) {
            case CALL_STATE_INCOMING:
                qDebug() << "Reached CALL_STATE_INCOMING with call " << callId;
                // The same two actions now answer and turn down the call. action() receives ACCEPT
                // and REFUSE, and the call works out what they mean in its state.
                actionIcons[Velkor::Accept] = QStringLiteral(":/images/icons/accept.svg");
                actionIcons[Velkor::Refuse] = QStringLiteral(":/images/icons/refuse.svg");
                actionTexts[Velkor::Accept] = i18n("Pick up");
                actionTexts[Velkor::Refuse] = i18n("Hang up");
                break;
            case CALL_STATE_RINGING:
                qDebug() << "Reached CALL_STATE_RINGING with call " << callId;
                // A ringing call can be neither held nor transferred. Accept keeps its "New call"
                // look here because accept() opens another call in this state and does not act on
                // the selected one.
                enabledActions[Velkor::Hold] = false;
                enabledActions[Velkor::Transfer] = false;
                break;
            case CALL_STATE_CURRENT: {
                qDebug() << "Reached CALL_STATE_CURRENT with call " << callId;
                const MapStringString details = CallManagerInterfaceSingleton::getInstance().getCallDetails(callId).value();
                qDebug() << "details = " << details;
                actionIcons[Velkor::Record] = QStringLiteral(":/images/icons/record.svg");
                break;
            }
            case CALL_STATE_DIALING:
                qDebug() << "Reached CALL_STATE_DIALING with call " << callId;
                // The number is still being typed, so there is nothing to hold, transfer or
                // record. Accept places the call.
                enabledActions[Velkor::Hold] = false;
                enabledActions[Velkor::Transfer] = false;
                enabledActions[Velkor::Record] = false;
                actionTexts[Velkor::Accept] = i18n("Pick up");
                actionIcons[Velkor::Accept] = QStringLiteral(":/images/icons/accept.svg");
                break;
            case CALL_STATE_HOLD:
                qDebug() << "Reached CALL_STATE_HOLD with call " << callId;
                // It is the same Hold action: pressed on a held call it takes the call back, so
                // the text and icon change to say so.
                actionTexts[Velkor::Hold] = i18n("Hold off");
                actionIcons[Velkor::Hold] = QStringLiteral(":/images/icons/unhold.svg");
                break;
            case CALL_STATE_FAILURE:
                qDebug() << "Reached CALL_STATE_FAILURE with call " << callId;
                // A failed or busy call can just be cleared away, so of the actions on the call
                // Hang up is the one that stays.
                enabledActions[Velkor::Accept] = false;
                enabledActions[Velkor::Hold] = false;
                enabledActions[Velkor::Transfer] = false;
                enabledActions[Velkor::Record] = false;
                break;
            case CALL_STATE_BUSY:
                qDebug() << "Reached CALL_STATE_BUSY with call " << callId;
                enabledActions[Velkor::Accept] = false;
                enabledActions[Velkor::Hold] = false;
                enabledActions[Velkor::Transfer] = false;
                enabledActions[Velkor::Record] = false;
                break;
            case CALL_STATE_TRANSFER:
                qDebug() << "Reached CALL_STATE_TRANSFER with call " << callId;
                // Pressing Transfer again leaves transfer mode, which the text and the check mark
                // show. Accept then sends the call to the number typed meanwhile.
                actionTexts[Velkor::Transfer] = i18n("Give up transfer");
                actionIcons[Velkor::Accept] = QStringLiteral(":/images/icons/call.svg");
                actionIcons[Velkor::Record] = QStringLiteral(":/images/icons/record.svg");
                transferChecked = true;
                break;
            case CALL_STATE_TRANSF_HOLD:
                qDebug() << "Reached CALL_STATE_TRANSF_HOLD with call " << callId;
                // Transfer mode entered from a held call. Both reversals are on offer: giving up
                // the transfer and taking the call off hold.
                actionTexts[Velkor::Transfer] = i18n("Give up transfer");
                actionTexts[Velkor::Hold] = i18n("Hold off");
                actionIcons[Velkor::Accept] = QStringLiteral(":/images/icons/call.svg");
                actionIcons[Velkor::Hold] = QStringLiteral(":/images/icons/unhold.svg");
                transferChecked = true;
                break;
            case CALL_STATE_OVER:
                // This state and the two cases after it are logged and keep the default actions.
                qDebug() << "Error : Reached CALL_STATE_OVER with call " << callId << "!";
                break;
            case CALL_STATE_ERROR:
                qDebug() << "Error : Reached CALL_STATE_ERROR with call " << callId << "!";
                break;
            default:
                qDebug() << "Error : Reached unexisting state for call " << callId << "!";
                break;
            }
        }
    } else if (page == page_callHistory) {
        // On this screen Accept calls the selected entry back and is hidden when no entry is
        // selected. A past call has nothing to hang up, hold, transfer or record.
        actionIcons[Velkor::Accept] = QStringLiteral(":/images/icons/accept.svg");
        actionTexts[Velkor::Accept] = i18n("Call back");
        if (!historyTreeModel.getCurrentItem()) {
            qDebug() << "No item selected.";
            enabledActions[Velkor::Accept] = false;
        }
        enabledActions[Velkor::Refuse] = false;
        enabledActions[Velkor::Hold] = false;
        enabledActions[Velkor::Transfer] = false;
        enabledActions[Velkor::Record] = false;
    }
    // The address-book screen keeps the defaults.

    qDebug() << "Updating Window.";
    // The arrays are local and travel as bare pointers. The slots must therefore run directly
    // inside the emit; a queued connection would read them after this method has returned.
    Q_EMIT enabledActionsChangeAsked(enabledActions);
    Q_EMIT actionIconsChangeAsked(actionIcons);
    Q_EMIT actionTextsChangeAsked(actionTexts);
    Q_EMIT transferCheckStateChangeAsked(transferChecked);
    Q_EMIT recordCheckStateChangeAsked(recordChecked);
    qDebug() << "Window updated.";
}

// Keyboard input, dialing and call actions.

void VelkorView::keyPressEvent(QKeyEvent *event)
{
    // Handles the keys that the focused child did not take. Keys with text are typed into the
    // current screen, while a modifier pressed alone has no text and is passed over.
    switch (event->key()) {
    case Qt::Key_Escape:
        escape();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        enter();
        break;
    case Qt::Key_Backspace:
        backspace();
        break;
    default:
        if (!event->text().isEmpty()) {
            typeString(event->text());
        }
        break;
    }
}

// The dial pad takes the same path as the keyboard, so both behave alike on every screen.
void VelkorView::on_widget_dialpad_typed(QString text)
{
    typeString(text);
}

// Where the text goes depends on the screen: into a call on the call list, into the search line on
// the other two. The page is read once at the start, so one press acts on one screen.
void VelkorView::typeString(QString str)
{
    qDebug() << "typeString";
    QWidget *page = stackedWidget_screen->currentWidget();

    if (page == page_callList) {
        CallManagerInterface &callManager = CallManagerInterfaceSingleton::getInstance();
        Call *call = callTreeModel.getCurrentItem();
        // Played whatever is selected. For a selected current call this is all that becomes of the
        // text, since nothing is appended to its number below.
        callManager.playDTMF(str);

        // Set just when the selected call is the one in conversation. A current call that is not
        // selected counts as another call and is put on hold by the loop.
        Call *currentCall = (call && call->getState() == CALL_STATE_CURRENT) ? call : nullptr;
        Call *candidate = nullptr;
        // Works on a copy of the list, because action() can change the model during the loop. With
        // A current but C selected and dialing, A is put on hold and C gets the digits. With A
        // selected, B is held if it is current too, and the digits go to A as tones. Of several
        // dialing calls, the last in the list is taken.
        const QList<Call *> calls = callTreeModel.getCallList();
        for (Call *other : calls) {
            if (other != currentCall && other->getState() == CALL_STATE_CURRENT) {
                action(other, CALL_ACTION_HOLD);
            } else if (other->getState() == CALL_STATE_DIALING) {
                candidate = other;
            }
        }
        // A call in transfer mode takes the digits into its transfer number,
        // which Enter then sends; a new dialing call would leave the transfer
        // without a number.
        if (call && (call->getState() == CALL_STATE_TRANSFER || call->getState() == CALL_STATE_TRANSF_HOLD)) {
            candidate = call;
        }
        // Nothing can take the digits, so a new call is opened for them. Typing 4 with an empty
        // call list gives a dialing call whose number begins with 4.
        if (!currentCall && !candidate) {
            qDebug() << "Typing when no item is selected. Opening an item.";
            candidate = callTreeModel.addDialingCall();
            // The new call is the current row: offer "Pick up" and "Hang up".
            updateWindowCallState();
        }
        if (!currentCall && candidate) {
            candidate->appendText(str);
        }
    }
    if (page == page_callHistory) {
        qDebug() << "In call history.";
        // The text is appended at the end of the search and filters the list through the
        // text-changed slot, which also reveals the line, hidden while empty. The focus follows,
        // so that further keys go straight into it.
        lineEdit_searchHistory->setText(lineEdit_searchHistory->text() + str);
        lineEdit_searchHistory->setFocus();
    }
    if (page == page_addressBook) {
        qDebug() << "In address book.";
        lineEdit_addressBook->setText(lineEdit_addressBook->text() + str);
        lineEdit_addressBook->setFocus();
    }
}

// Acts on the call list alone; on the other screens the key changes nothing. Taking away
// characters can end a call, so its state is looked at again afterwards.
void VelkorView::backspace()
{
    qDebug() << "backspace";
    if (stackedWidget_screen->currentWidget() != page_callList) {
        return;
    }
    qDebug() << "In call list.";
    Call *call = callTreeModel.getCurrentItem();
    if (!call) {
        qDebug() << "Error : Backspace on unexisting call.";
        return;
    }
    call->backspaceItemText();
    if (call->getState() == CALL_STATE_OVER) {
        // The call tree took the ended call's row out and cleared the
        // selection; whatever is current now is another call, which must
        // keep its row.
        callTreeModel.removeItem(call);
        // A call with no history state leaves no entry. updateCallHistory() applies the same test
        // when it lists the calls.
        if (call->getHistoryState() != NONE) {
            historyTreeModel.addCall(call, nullptr);
        }
    }
}

// Steps back by one level. In transfer mode this gives up the transfer and keeps the call, in
// other states it refuses or hangs up. On the search screens it empties the search, which lists
// the results again.
void VelkorView::escape()
{
    qDebug() << "escape";
    QWidget *page = stackedWidget_screen->currentWidget();

    if (page == page_callList) {
        qDebug() << "In call list.";
        Call *call = callTreeModel.getCurrentItem();
        if (!call) {
            qDebug() << "Escape when no item is selected. Doing nothing.";
        } else if (call->getState() == CALL_STATE_TRANSFER || call->getState() == CALL_STATE_TRANSF_HOLD) {
            action(call, CALL_ACTION_TRANSFER);
        } else {
            action(call, CALL_ACTION_REFUSE);
        }
    }
    if (page == page_callHistory) {
        qDebug() << "In call history.";
        lineEdit_searchHistory->clear();
    }
    if (page == page_addressBook) {
        qDebug() << "In address book.";
        lineEdit_addressBook->clear();
    }
}

void VelkorView::enter()
{
    qDebug() << "enter";

    // The call list is tested before the other screens on purpose. Those blocks switch to the call
    // list and place a call; were this test to come after them, it would act on the new call a
    // second time.
    if (stackedWidget_screen->currentWidget() == page_callList) {
        qDebug() << "In call list.";
        Call *call = callTreeModel.getCurrentItem();
        if (!call) {
            qDebug() << "Error : Enter on unexisting call.";
        } else {
            const call_state state = call->getState();
            // In these states Enter has a clear meaning: answer, dial, or send the transfer to the
            // typed number. In the others it does nothing, unlike accept(), which opens a new call
            // for some of them.
            if (state == CALL_STATE_INCOMING || state == CALL_STATE_DIALING || state == CALL_STATE_TRANSFER || state == CALL_STATE_TRANSF_HOLD) {
                action(call, CALL_ACTION_ACCEPT);
            } else {
                qDebug() << "Enter when call selected not in appropriate state. Doing nothing.";
            }
        }
    }
    if (stackedWidget_screen->currentWidget() == page_callHistory) {
        qDebug() << "In call history.";
        Call *pastCall = historyTreeModel.getCurrentItem();
        if (!pastCall) {
            qDebug() << "pastCall null";
        } else {
            changeScreen(0);
            // Dialled through the account of the old call. accept() on the same entry leaves the
            // account out and uses the one in use.
            Call *newCall = callTreeModel.addDialingCall(pastCall->getPeerName(), pastCall->getAccountId());
            newCall->appendText(pastCall->getPeerPhoneNumber());
            action(newCall, CALL_ACTION_ACCEPT);
        }
    }
    if (stackedWidget_screen->currentWidget() == page_addressBook) {
        qDebug() << "In address book.";
        QListWidgetItem *item = listWidget_addressBook->currentItem();
        // The contact's data sits in the widget of the row, not in the list item. The result is
        // null when no row is selected or the row has no such widget, and nothing is dialled then.
        auto *contact = item ? qobject_cast<ContactItemWidget *>(listWidget_addressBook->itemWidget(item)) : nullptr;
        if (!contact) {
            qDebug() << "Enter when no item is selected. Doing nothing.";
        } else {
            // Leaving the address book does not rebuild its list, so the contact read above is
            // still there when its name and number are used below.
            changeScreen(0);
            Call *newCall = callTreeModel.addDialingCall(contact->getContactName());
            newCall->appendText(contact->getContactNumber());
            action(newCall, CALL_ACTION_ACCEPT);
        }
    }
}

// What the Accept action does on each screen. On the call list it either acts on the selected call
// or opens an empty one to type into; on the other two it calls the selected entry.
void VelkorView::accept()
{
    if (stackedWidget_screen->currentWidget() == page_callList) {
        Call *call = callTreeModel.getCurrentItem();
        if (!call) {
            qDebug() << "Calling when no item is selected. Opening an item.";
            // The empty call is just opened. The user types the number, and a second Accept or
            // Enter dials it.
            callTreeModel.addDialingCall();
            updateWindowCallState();
        } else {
            const call_state state = call->getState();
            // These calls have nothing left to accept, so the wish is taken as one for another
            // call. An incoming, dialing or transferring call gets the action itself.
            if (state == CALL_STATE_RINGING || state == CALL_STATE_CURRENT || state == CALL_STATE_HOLD || state == CALL_STATE_BUSY) {
                qDebug() << "Calling when item currently ringing, current, hold or busy. Opening an item.";
                callTreeModel.addDialingCall();
                updateWindowCallState();
            } else {
                action(call, CALL_ACTION_ACCEPT);
            }
        }
    }
    if (stackedWidget_screen->currentWidget() == page_callHistory) {
        Call *pastCall = historyTreeModel.getCurrentItem();
        if (pastCall) {
            changeScreen(0);
            // Called back through the account in use, not the entry's.
            Call *newCall = callTreeModel.addDialingCall(pastCall->getPeerName());
            newCall->appendText(pastCall->getPeerPhoneNumber());
            action(newCall, CALL_ACTION_ACCEPT);
        }
    }
    if (stackedWidget_screen->currentWidget() == page_addressBook) {
        QListWidgetItem *item = listWidget_addressBook->currentItem();
        auto *contact = item ? qobject_cast<ContactItemWidget *>(listWidget_addressBook->itemWidget(item)) : nullptr;
        if (contact) {
            changeScreen(0);
            Call *newCall = callTreeModel.addDialingCall(contact->getContactName());
            newCall->appendText(contact->getContactNumber());
            action(newCall, CALL_ACTION_ACCEPT);
        }
    }
}

// Differs from escape() for a call in transfer mode: here the call is hung up, there the transfer
// is given up and the call stays.
void VelkorView::refuse()
{
    QWidget *page = stackedWidget_screen->currentWidget();
    if (page == page_callList) {
        Call *call = callTreeModel.getCurrentItem();
        if (!call) {
            qDebug() << "Error : Hanging up when no item selected. Should not happen.";
        } else {
            action(call, CALL_ACTION_REFUSE);
        }
    }
    if (page == page_callHistory) {
        lineEdit_searchHistory->clear();
    }
    if (page == page_addressBook) {
        lineEdit_addressBook->clear();
    }
}

// Acts on the call selected in the call tree whatever screen is in front. The same holds for
// transfer() and record(). Pressing it again on a held call takes the call back.
void VelkorView::hold()
{
    Call *call = callTreeModel.getCurrentItem();
    if (!call) {
        qDebug() << "Error : Holding when no item selected. Should not happen.";
    } else {
        action(call, CALL_ACTION_HOLD);
    }
}

void VelkorView::transfer()
{
    Call *call = callTreeModel.getCurrentItem();
    if (!call) {
        qDebug() << "Error : Transfering when no item selected. Should not happen.";
    } else {
        // One action starts and gives up a transfer; the call decides by its state. The number for
        // it is typed in between and sent with Accept or Enter.
        action(call, CALL_ACTION_TRANSFER);
    }
}

void VelkorView::record()
{
    Call *call = callTreeModel.getCurrentItem();
    if (!call) {
        qDebug() << "Error : Recording when no item selected. Should not happen.";
    } else {
        action(call, CALL_ACTION_RECORD);
    }
}

void VelkorView::mailBox()
{
    // Checked again although the action is hidden without a number, so that the method does not
    // depend on the action's visibility being up to date.
    Account *account = accountInUse();
    if (!account) {
        return;
    }
    const QString mailBoxNumber = account->getAccountDetail(QStringLiteral("Account.mailbox"));
    if (mailBoxNumber.isEmpty()) {
        // An empty number would be placed as a call to nobody.
        qDebug() << "No voicemail number for the account in use. Doing nothing.";
        return;
    }
    Call *call = callTreeModel.addDialingCall();
    // The number has to be in the call before ACCEPT, which dials what the call holds at that
    // moment.
    call->appendText(mailBoxNumber);
    action(call, CALL_ACTION_ACCEPT);
}

void VelkorView::editBeforeCall()
{
    qDebug() << "editBeforeCall";
    // Name and number are copied as text before the dialog opens. Its event loop lets other events
    // run, and the list may be rebuilt in the meantime.
    QString name;
    QString number;
    QWidget *page = stackedWidget_screen->currentWidget();
    if (page == page_callHistory) {
        if (Call *call = historyTreeModel.getCurrentItem()) {
            name = call->getPeerName();
            number = call->getPeerPhoneNumber();
        }
    } else if (page == page_addressBook) {
        QListWidgetItem *item = listWidget_addressBook->currentItem();
        if (auto *contact = item ? qobject_cast<ContactItemWidget *>(listWidget_addressBook->itemWidget(item)) : nullptr) {
            name = contact->getContactName();
            number = contact->getContactNumber();
        }
    } else {
        return;
    }

    bool ok = false;
    const QString title = i18n("Edit before call");
    const QString newNumber = textInput ? textInput(this, title, number, &ok) : QInputDialog::getText(this, title, QString(), QLineEdit::Normal, number, &ok);
    // Cancelling leaves the screen and the calls as they were. After a confirmation the call keeps
    // the entry's name, even when the number was changed.
    if (!ok) {
        return;
    }
    changeScreen(0);
    Call *call = callTreeModel.addDialingCall(name);
    call->appendText(newNumber);
    action(call, CALL_ACTION_ACCEPT);
}

void VelkorView::action(Call *call, call_action action)
{
    if (!call) {
        qDebug() << "Error : action " << action << "applied on null object call. Should not happen.";
        return;
    }
    // Only the model's own text (no account to place the call) is the user's
    // business; anything else, such as a lost bus, goes on to the
    // application, which ends the program the way it does at start-up.
    try {
        // A failed step is reported and still followed by the refresh below, so a check mark
        // flipped by the click returns to the call's real state. An exception of another type
        // leaves before the refresh.
        call->actionPerformed(action);
    } catch (const char *message) {
        // showMessage() does not block, so the refresh happens while the message is still on the
        // screen.
        errorWindow->showMessage(QString::fromUtf8(message));
    }
    updateWindowCallState();
}

// Daemon events.

void VelkorView::on1_callStateChanged(const QString &callID, const QString &state)
{
    qDebug() << "Signal : Call State Changed for call  " << callID << " . New state : " << state;
    Call *call = callTreeModel.findCallByCallId(callID);
    if (call) {
        // The daemon's state is handed on as text, and the call maps it to its own state.
        call->stateChanged(state);
    } else if (state == QLatin1String("RINGING")) {
        // An unknown call that rings was started outside this window, so it joins the list.
        // Unknown calls in other states are ignored, and no refresh is needed then.
        callTreeModel.addRingingCall(callID);
    } else {
        qDebug() << "Call doesn't exist in this client. Might have been initialized by another client instance before this one started.";
        return;
    }
    updateWindowCallState();
}

// The call is added before the screen changes, so that the refresh inside changeScreen() already
// finds it in the model. The signal for the notification goes out last, when the window is up.
void VelkorView::on1_incomingCall(const QString &accountID, const QString &callID)
{
    Q_UNUSED(accountID)
    qDebug() << "Signal : Incoming Call ! ID = " << callID;
    Call *call = callTreeModel.addIncomingCall(callID);
    changeScreen(0);
    // Also when the user closed (hid) the window: the call must be seen.
    QWidget *mainWindow = window();
    mainWindow->activateWindow();
    mainWindow->raise();
    mainWindow->show();
    Q_EMIT incomingCall(call);
}

// The three conference slots pass the change on to the call tree and leave the call actions as
// they are.
void VelkorView::on1_incomingConference(const QString &confID)
{
    callTreeModel.addConference(confID);
}

void VelkorView::on1_changingConference(const QString &confID, const QString &state)
{
    callTreeModel.conferenceChanged(confID, state);
}

void VelkorView::on1_conferenceRemoved(const QString &confId)
{
    callTreeModel.conferenceRemoved(confId);
}

void VelkorView::on1_incomingMessage(const QString &accountID, const QString &message)
{
    qDebug() << "Signal : Incoming Message for account " << accountID << " ! \nMessage : " << message;
}

void VelkorView::on1_voiceMailNotify(const QString &accountID, int count)
{
    qDebug() << "Signal : VoiceMail Notify ! " << count << " new voice mails for account " << accountID;
}

// The named device is not used: both sliders are read again from the daemon. With the microphone
// muted from position 70, the report of 0 leaves its slider at 70, and unmuting sends 0.7 again.
void VelkorView::on1_volumeChanged(const QString &device, double value)
{
    Q_UNUSED(device)
    qDebug() << "Signal : Volume Changed !";
    // A muted device reports 0: its slider keeps the position to return to.
    if (!(toolButton_recVol->isChecked() && value == 0.0)) {
        updateRecordBar();
    }
    if (!(toolButton_sndVol->isChecked() && value == 0.0)) {
        updateVolumeBar();
    }
}

void VelkorView::on1_audioManagerChanged()
{
    qDebug() << "Signal : Audio Manager Changed !";
    updateVolumeControls();
}

void VelkorView::on1_error(MapStringString details)
{
    qDebug() << "Signal : Daemon error : " << details;
}

// Address book.

namespace {
// Address-book number types, as the address-book library numbers them.
const int phoneTypeHome = KContacts::PhoneNumber::Home;
// The library's number types are bit flags. They can be joined into one integer with "or" and
// tested with "and", as the two methods below do.
const int phoneTypeWork = KContacts::PhoneNumber::Work;
const int phoneTypeCell = KContacts::PhoneNumber::Cell;

// Asked from the daemon at each use, so a changed setting takes effect with the next search.
// Callers read a missing key as 0, which means switched off.
MapStringInt addressBookSettings()
{
    return ConfigurationManagerInterfaceSingleton::getInstance().getAddressbookSettings().value();
}

/// The entry's name: its NAME property, or, as most vCards carry only FN and
/// N, the full name made from those.
QString entryName(const KContacts::Addressee &entry)
{
    return entry.name().isEmpty() ? entry.realName() : entry.name();
}

} // namespace

bool VelkorView::isAddressBookEnabled()
{
    return addressBookSettings().value(QStringLiteral("ADDRESSBOOK_ENABLE"), 0) != 0;
}

void VelkorView::updateAddressBookEnabled()
{
    qDebug() << "updateAddressBookEnabled";
    const bool enabled = isAddressBookEnabled();
    Q_EMIT addressBookEnableAsked(enabled);
    // Without this the user would stay on a screen whose action has just been hidden.
    if (!enabled && stackedWidget_screen->currentWidget() == page_addressBook) {
        changeScreen(0);
    }
}

// Joins the wanted kinds into one value. With none switched on the result is 0, no number passes
// the test in the search, and the list stays empty.
int VelkorView::phoneNumberTypesDisplayed()
{
    const MapStringInt settings = addressBookSettings();
    int types = 0;
    if (settings.value(QStringLiteral("ADDRESSBOOK_DISPLAY_PHONE_BUSINESS"), 0) != 0) {
        types |= phoneTypeWork;
    }
    if (settings.value(QStringLiteral("ADDRESSBOOK_DISPLAY_PHONE_MOBILE"), 0) != 0) {
        types |= phoneTypeCell;
    }
    if (settings.value(QStringLiteral("ADDRESSBOOK_DISPLAY_PHONE_HOME"), 0) != 0) {
        types |= phoneTypeHome;
    }
    return types;
}

// The caller owns the returned contacts and has to delete them. The flag says that the limit was
// reached, which is also the case when the results match it exactly and nothing was left out.
QVector<Contact *> VelkorView::findContactsInKAddressBook(QString textSearched, bool &full)
{
    const MapStringInt settings = addressBookSettings();
    const int maxResults = settings.value(QStringLiteral("ADDRESSBOOK_MAX_RESULTS"), 0);
    const int wantedTypes = phoneNumberTypesDisplayed();
    const bool displayPhoto = settings.value(QStringLiteral("ADDRESSBOOK_DISPLAY_CONTACT_PHOTO"), 0) != 0;

    const AddressBook *book = AddressBook::self();
    QVector<Contact *> results;
    full = false;
    int count = 0;
    for (auto it = book->begin(); it != book->end() && !full; ++it) {
        const QString name = entryName(*it);
        // A hit in either the name or the nick name is enough, anywhere in the text and in any
        // case. An empty search would match every entry; updateAddressBook() returns before it
        // comes to that.
        if (name.contains(textSearched, Qt::CaseInsensitive) || it->nickName().contains(textSearched, Qt::CaseInsensitive)) {
            // The row shows and dials under the name the search matched.
            KContacts::Addressee entry = *it;
            entry.setName(name);
            // The library loses the nick name when a copy detaches.
            entry.setNickName(it->nickName());
            const KContacts::PhoneNumber::List numbers = entry.phoneNumbers();
            for (const KContacts::PhoneNumber &number : numbers) {
                // One shared flag is enough: a number marked as both work and mobile is taken when
                // just one of the two is wanted.
                if (int(number.type()) & wantedTypes) {
                    // Each wanted number becomes a row of its own, so a person with two of them
                    // appears twice, once for each number to dial.
                    results.append(new Contact(entry, number, displayPhoto));
                    ++count;
                }
            }
        }
        // Checked between entries only: the last entry's numbers all come.
        if (count >= maxResults) {
            // With a limit of 3 and two wanted numbers per entry, the count is 2 after the first
            // entry and 4 after the second. The search stops there and returns all 4.
            full = true;
        }
    }
    return results;
}

bool VelkorView::loadAddressBook()
{
    qDebug() << "loadAddressBook";
    AddressBook *book = AddressBook::self();
    if (book->loadingHasFinished()) {
        return true;
    }
    // This is reached again for every update while the book is loading. UniqueConnection keeps the
    // repeats from stacking up, so enableAddressBook() runs once for the signal.
    connect(book, &AddressBook::addressBookChanged, this, &VelkorView::enableAddressBook, Qt::UniqueConnection);
    return false;
}

void VelkorView::enableAddressBook()
{
    qDebug() << "\nenableAddressBook\n";
    lineEdit_addressBook->setPlaceholderText(QString());
    lineEdit_addressBook->setEnabled(true);
    // Needed just once: from now on loadAddressBook() answers true, and later changes of the book
    // must not come back here.
    disconnect(AddressBook::self(), &AddressBook::addressBookChanged, this, &VelkorView::enableAddressBook);
}

void VelkorView::updateAddressBook()
{
    qDebug() << "updateAddressBook";
    // Deleting the rows deletes their widgets; the contacts behind them go
    // afterwards, and they leave alone what the list has already disposed of.
    listWidget_addressBook->clear();
    qDeleteAll(shownContacts);
    // Emptied at once, because the early returns below would otherwise leave pointers to deleted
    // contacts for the next round to delete again.
    shownContacts.clear();

    if (!isAddressBookEnabled()) {
        return;
    }
    // Until the book is ready the search line is locked and says so. enableAddressBook() undoes
    // both.
    if (!loadAddressBook()) {
        lineEdit_addressBook->setPlaceholderText(i18n("Address book loading..."));
        lineEdit_addressBook->setEnabled(false);
        label_addressBookFull->hide();
        return;
    }
    qDebug() << "add loaded";
    const QString textSearched = lineEdit_addressBook->text();
    // Without a search text nothing is listed; the whole book could be very long.
    if (textSearched.isEmpty()) {
        label_addressBookFull->hide();
        return;
    }
    bool full = false;
    shownContacts = findContactsInKAddressBook(textSearched, full);
    qDebug() << "Full : " << (full ? "true" : "false");
    label_addressBookFull->setVisible(full);
    for (Contact *contact : qAsConst(shownContacts)) {
        // The view becomes the parent, so contacts still shown when it is destroyed go with it.
        // Those deleted earlier by this method leave the parent's list by themselves.
        contact->setParent(this);
        addContactToContactList(contact);
    }
    alternateColors(listWidget_addressBook);
}

void VelkorView::addContactToContactList(Contact *contact)
{
    if (!contact || !contact->getItemWidget() || !contact->getItem()) {
        return;
    }
    // The order matters: the list can attach a widget just to an item that already belongs to it.
    listWidget_addressBook->addItem(contact->getItem());
    listWidget_addressBook->setItemWidget(contact->getItem(), contact->getItemWidget());
}

void VelkorView::on_lineEdit_addressBook_textChanged()
{
    qDebug() << "on_lineEdit_addressBook_textChanged";
    updateAddressBook();
    // The rows were rebuilt, so the earlier selection is gone and the actions have to be worked
    // out again.
    updateWindowCallState();
}

void VelkorView::on_listWidget_addressBook_currentItemChanged()
{
    qDebug() << "on_listWidget_addressBook_currentItemChanged";
    updateWindowCallState();
}

void VelkorView::on_listWidget_addressBook_itemDoubleClicked(CallTreeItem *item)
{
    Q_UNUSED(item)
    qDebug() << "on_listWidget_addressBook_itemDoubleClicked";
    changeScreen(0);
}

// History.

void VelkorView::updateSearchHistory()
{
    qDebug() << "updateSearchHistory";
    // The line takes no room while there is nothing to search for. Typing on the history screen
    // puts text into it through typeString(), and that brings it into view.
    lineEdit_searchHistory->setVisible(!lineEdit_searchHistory->text().isEmpty());
}

void VelkorView::updateCallHistory()
{
    qDebug() << "updateCallHistory";
    listWidget_callHistory->clear();

    // A visible tree lays itself out again for every row taken out or added
    // and for every change of the current row; listing a long history that
    // way takes minutes. Hidden, it lays out once when shown again.
    const bool treeVisible = historyTreeModel.isVisibleTo(this);
    historyTreeModel.hide();
    // The rows come out before the matches go in, or a second search would list the same calls
    // again. The calls themselves stay in the model's history, read just below.
    historyTreeModel.extractAllItems();

    const QString textSearched = lineEdit_searchHistory->text();
    const QList<Call *> history = historyTreeModel.getHistory();
    QList<Call *> found;
    for (Call *call : history) {
        qDebug() << call->getCallId();
        // Running calls and ended calls without a history state are passed over.
        if (call->getState() != CALL_STATE_OVER || call->getHistoryState() == NONE) {
            continue;
        }
        // The search is case-sensitive, unlike the one in the address book, and looks in number
        // and name. The text 12 finds 5123, and an empty text matches every call, so clearing the
        // line brings back the full list.
        if (call->getPeerPhoneNumber().contains(textSearched) || call->getPeerName().contains(textSearched)) {
            qDebug() << "call->getPeerPhoneNumber()=" << call->getPeerPhoneNumber() << " contains textSearched=" << textSearched;
            found.append(call);
        }
    }
    // Each added on top of the ones before, the newest ending on top and current.
    historyTreeModel.addCalls(found);
    historyTreeModel.setVisible(treeVisible);
}

// Listing again can change the current row, so the call actions come last: whether "Call back" is
// offered depends on there being one.
void VelkorView::on_lineEdit_searchHistory_textChanged()
{
    qDebug() << "on_lineEdit_searchHistory_textChanged";
    updateSearchHistory();
    updateCallHistory();
    updateWindowCallState();
}

void VelkorView::on_listWidget_callHistory_currentItemChanged()
{
    qDebug() << "on_listWidget_callHistory_currentItemChanged";
    updateWindowCallState();
}

void VelkorView::on_listWidget_callHistory_itemDoubleClicked(Call *item)
{
    qDebug() << "on_listWidget_callHistory_itemDoubleClicked";
    changeScreen(0);
    if (!item) {
        return;
    }
    // As with Enter, the call goes out through the account of the old call and not the one in use.
    Call *newCall = callTreeModel.addDialingCall(item->getPeerName(), item->getAccountId());
    newCall->appendText(item->getPeerPhoneNumber());
    action(newCall, CALL_ACTION_ACCEPT);
}

void VelkorView::on_callTree_currentItemChanged()
{
    qDebug() << "on_callTree_currentItemChanged";
    updateWindowCallState();
}

void VelkorView::on_callTree_itemChanged()
{
    qDebug() << "on_callTree_itemChanged";
    stackedWidget_screen->setCurrentWidget(page_callList);
}

void VelkorView::on_callTree_itemDoubleClicked(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(item)
    Q_UNUSED(column)
}

// Volume controls and dial pad.

namespace {
// These names serve twice: the daemon takes them to tell the devices apart, and volumeIcon()
// builds the picture's file name from them. A change has to fit both.
const QString speakerDevice = QStringLiteral("speaker");
const QString micDevice = QStringLiteral("mic");

/// The slider position of a volume: v × 100 cut to an integer. The hair
/// added first keeps a volume the slider wrote itself on its own position:
/// 0.29 × 100 is 28.999… in binary floating point.
int sliderPosition(double volume)
{
    return static_cast<int>(volume * 100.0 + 1e-6);
}

/// The picture of a device's mute buttons for a volume: silent, then quarter,
/// half and three-quarter loudness, the bounds compared strictly below.
QIcon volumeIcon(const QString &device, double volume)
{
    QString suffix;
    if (volume == 0.0) {
        suffix = QStringLiteral(".svg");
    } else if (volume < 0.33) {
        suffix = QStringLiteral("_25.svg");
    } else if (volume < 0.67) {
        suffix = QStringLiteral("_50.svg");
    } else {
        suffix = QStringLiteral("_75.svg");
    }
    // A microphone at 0.5 gives :/images/icons/mic_50.svg. At the bounds the next picture applies:
    // 0.33 already shows _50 and 0.67 already shows _75.
    return QIcon(QStringLiteral(":/images/icons/") + device + suffix);
}
} // namespace

// Shows the microphone's volume on both of its mute buttons. A volume above 0 also releases them,
// since the device is then clearly not muted. A volume of 0 does not press them, because a slider
// pulled down to 0 is not a mute.
void VelkorView::updateRecordButton()
{
    qDebug() << "updateRecordButton";
    const double volume = CallManagerInterfaceSingleton::getInstance().getVolume(micDevice).value();
    const QIcon icon = volumeIcon(micDevice, volume);
    toolButton_recVol->setIcon(icon);
    toolButton_recVol_2->setIcon(icon);
    if (volume > 0) {
        toolButton_recVol->setChecked(false);
        toolButton_recVol_2->setChecked(false);
    }
}

void VelkorView::updateVolumeButton()
{
    qDebug() << "updateVolumeButton";
    const double volume = CallManagerInterfaceSingleton::getInstance().getVolume(speakerDevice).value();
    const QIcon icon = volumeIcon(speakerDevice, volume);
    toolButton_sndVol->setIcon(icon);
    toolButton_sndVol_2->setIcon(icon);
    // As for the microphone, sound coming back releases the mute buttons, while silence alone does
    // not press them.
    if (volume > 0) {
        toolButton_sndVol->setChecked(false);
        toolButton_sndVol_2->setChecked(false);
    }
}

void VelkorView::updateRecordBar()
{
    qDebug() << "updateRecordBar";
    const double volume = CallManagerInterfaceSingleton::getInstance().getVolume(micDevice).value();
    // The slider only shows the daemon's volume here; writing its position
    // back would wear the volume down by a hundredth at each refresh.
    QScopedValueRollback<bool> refreshing(refreshingVolume, true);
    // A changed position emits valueChanged() at once, while the flag is still set. The handler
    // then skips the write to the daemon but still brings the button's picture up to date.
    slider_recVol->setValue(sliderPosition(volume));
}

void VelkorView::updateVolumeBar()
{
    qDebug() << "updateVolumeBar";
    const double volume = CallManagerInterfaceSingleton::getInstance().getVolume(speakerDevice).value();
    // Sets the same flag as the microphone's refresh, and the rollback puts back the earlier value
    // on leaving, whatever way the method ends.
    QScopedValueRollback<bool> refreshing(refreshingVolume, true);
    slider_sndVol->setValue(sliderPosition(volume));
}

void VelkorView::updateVolumeControls()
{
    ConfigurationManagerInterface &configurationManager = ConfigurationManagerInterfaceSingleton::getInstance();
    // The cast gives null when the view sits in a window of another kind. The controls are still
    // shown or hidden then, and just the menu action is left out.
    auto *mainWindow = qobject_cast<Velkor *>(window());
    QAction *displayAction = mainWindow ? mainWindow->action_displayVolumeControls : nullptr;

    bool shown = false;
    if (configurationManager.getAudioManager().value() != 0) {
        // Only the ALSA back end has volumes the client can set.
        if (displayAction) {
            displayAction->setEnabled(false);
        }
    } else {
        shown = configurationManager.getVolumeControls().value() != 0;
        if (displayAction) {
            displayAction->setEnabled(true);
        }
    }
    qDebug() << "updateVolumeControls " << shown;
    if (displayAction) {
        // setChecked() does not emit triggered(), so this cannot start displayVolumeControls() and
        // flip the setting back.
        displayAction->setChecked(shown);
    }
    // The casts give all entries one type; a list of buttons and sliders mixed would not compile
    // in this loop.
    for (QWidget *control : {static_cast<QWidget *>(toolButton_recVol),
                             static_cast<QWidget *>(toolButton_sndVol),
                             static_cast<QWidget *>(slider_recVol),
                             static_cast<QWidget *>(slider_sndVol),
                             static_cast<QWidget *>(slider_sndVol_2),
                             static_cast<QWidget *>(slider_recVol_2),
                             static_cast<QWidget *>(toolButton_recVol_2),
                             static_cast<QWidget *>(toolButton_sndVol_2)}) {
        control->setVisible(shown);
    }
}

// Flips the stored setting and then draws from what is stored, so window and daemon cannot drift
// apart. Messages on one D-Bus connection keep their order, so the daemon gets the new value
// before it is asked for it.
void VelkorView::displayVolumeControls()
{
    ConfigurationManagerInterface &configurationManager = ConfigurationManagerInterfaceSingleton::getInstance();
    const bool shown = configurationManager.getVolumeControls().value() != 0;
    configurationManager.setVolumeControls(!shown);
    updateVolumeControls();
}

void VelkorView::updateDialpad()
{
    const int shown = ConfigurationManagerInterfaceSingleton::getInstance().getDialpad().value();
    qDebug() << "updateDialpad " << shown;
    widget_dialpad->setVisible(shown != 0);
}

void VelkorView::displayDialpad()
{
    ConfigurationManagerInterface &configurationManager = ConfigurationManagerInterfaceSingleton::getInstance();
    const bool shown = configurationManager.getDialpad().value() != 0;
    // Stored first and then read back, as for the volume controls. The setting is a number, and
    // anything other than 0 means shown.
    configurationManager.setDialpad(!shown);
    updateDialpad();
}

// Position 70 is sent as 0.7. While updateRecordBar() is moving the slider nothing is sent,
// because the position then comes from the daemon itself. The button is refreshed in both cases.
void VelkorView::on_slider_recVol_valueChanged(int value)
{
    qDebug() << "on_slider_recVol_valueChanged(" << value << ")";
    if (!refreshingVolume) {
        CallManagerInterfaceSingleton::getInstance().setVolume(micDevice, value / 100.0);
    }
    updateRecordButton();
}

void VelkorView::on_slider_sndVol_valueChanged(int value)
{
    qDebug() << "on_slider_sndVol_valueChanged(" << value << ")";
    // The flag is set while updateVolumeBar() moves the slider, so just a move made by the user is
    // written to the daemon.
    if (!refreshingVolume) {
        CallManagerInterfaceSingleton::getInstance().setVolume(speakerDevice, value / 100.0);
    }
    updateVolumeButton();
}

// The second microphone slider sets the same volume; it shares the first one's handler and so the
// same guard.
void VelkorView::on_slider_recVol_2_valueChanged(int value)
{
    on_slider_recVol_valueChanged(value);
}

void VelkorView::on_slider_sndVol_2_valueChanged(int value)
{
    on_slider_sndVol_valueChanged(value);
}

// Muting sends 0 and locks the slider without moving it, so its position remembers the volume.
// Unmuting sends that position again: a slider left at 70 brings back 0.7.
void VelkorView::on_toolButton_recVol_clicked(bool checked)
{
    qDebug() << "on_toolButton_recVol_clicked().";
    CallManagerInterface &callManager = CallManagerInterfaceSingleton::getInstance();
    // Has an effect when the click was on the second button, which forwards to here. setChecked()
    // emits no clicked(), so the two do not call each other in turn.
    toolButton_recVol->setChecked(checked);
    slider_recVol->setEnabled(!checked);
    callManager.setVolume(micDevice, checked ? 0.0 : slider_recVol->value() / 100.0);
    updateRecordButton();
}

// The speaker's mute works like the microphone's: the locked slider holds the volume to return to.
void VelkorView::on_toolButton_sndVol_clicked(bool checked)
{
    qDebug() << "on_toolButton_sndVol_clicked().";
    CallManagerInterface &callManager = CallManagerInterfaceSingleton::getInstance();
    toolButton_sndVol->setChecked(checked);
    slider_sndVol->setEnabled(!checked);
    // The slider is read and not the daemon, which reports 0 for as long as the device is muted.
    callManager.setVolume(speakerDevice, checked ? 0.0 : slider_sndVol->value() / 100.0);
    updateVolumeButton();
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
    // Owned by this call only: the entries made here go with it; the call
    // actions belong to the main window and stay.
    QMenu menu(this);

    QWidget *page = stackedWidget_screen->currentWidget();
    // The entry appears just where a row is selected, so editBeforeCall() has a name and a number
    // to begin with.
    if ((page == page_callHistory && historyTreeModel.getCurrentItem()) || (page == page_addressBook && listWidget_addressBook->currentItem())) {
        QAction *edit = menu.addAction(i18n("Edit before call"));
        connect(edit, &QAction::triggered, this, &VelkorView::editBeforeCall);
    }

    if (auto *mainWindow = qobject_cast<Velkor *>(window())) {
        const QList<QAction *> callActions = mainWindow->getCallActions();
        // The voicemail action stays out of the menu.
        for (int i = Velkor::Accept; i < Velkor::Mailbox; ++i) {
            // Visibility was set by updateWindowCallState(), so the menu offers the same actions
            // as the tool bar without repeating the rules for each state.
            if (callActions.at(i)->isVisible()) {
                menu.addAction(callActions.at(i));
            }
        }
    }
    menu.addSeparator();

    // The entry with a null account stands for "no account preferred". It is checked as long as no
    // id is stored, and choosing it empties the id again.
    auto *defaultEntry = new ActionSetAccountFirst(nullptr, &menu);
    defaultEntry->setChecked(priorAccountId.isEmpty());
    connect(defaultEntry, &ActionSetAccountFirst::setFirst, this, &VelkorView::setAccountFirst);
    menu.addAction(defaultEntry);
    const QVector<Account *> registered = accountList->registeredAccounts();
    for (Account *account : registered) {
        auto *entry = new ActionSetAccountFirst(account, &menu);
        // Compared by id. If the chosen account is no longer among the registered ones, none of
        // the entries is checked.
        entry->setChecked(account->getAccountId() == priorAccountId);
        connect(entry, &ActionSetAccountFirst::setFirst, this, &VelkorView::setAccountFirst);
        menu.addAction(entry);
    }

    if (contextMenuRunner) {
        // The menu lives on this method's stack, so the function has to be done with it when it
        // returns. The normal exec() below blocks until the menu closes, which meets the same
        // rule.
        contextMenuRunner(&menu, event->globalPos());
    } else {
        menu.exec(event->globalPos());
    }
}

void VelkorView::setAccountFirst(Account *account)
{
    qDebug() << "setAccountFirst : " << (account ? account->getAlias() : QString());
    // The id is kept and not the pointer, so the choice does not depend on how long the account
    // object lives. The next call to accountInUse() looks it up again, as the status message does
    // right away.
    priorAccountId = account ? account->getAccountId() : QString();
    updateStatusMessage();
}
