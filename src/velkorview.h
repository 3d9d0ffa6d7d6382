/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef VELKORVIEW_H
#define VELKORVIEW_H

#include <QString>
#include <QVector>
#include <QWidget>

#include "call.h"
#include "callmodel.h"
#include "typedefs.h"
#include "ui_velkorview_base.h"

class Account;
class AccountList;
class AccountWizard;
class CallTreeItem;
class ConfigurationDialog;
class Contact;
class QContextMenuEvent;
class QErrorMessage;
class QKeyEvent;
class QListWidget;
class QMenu;
class QPoint;
class QTreeWidgetItem;

/**
 * The main window's central widget: the call, history and address-book
 * screens above the dial pad and the volume controls.
 *
 * The view decides everything about calls. It tells the main window what to
 * show only through its signals, which the window binds by object name to
 * its slots named on_view_ plus the signal's name. The three array signals
 * carry six entries indexed by Velkor::CallAction and live only during the
 * emission.
 */
class VelkorView : public QWidget, public Ui::Velkor_view
{
    Q_OBJECT

public:
    explicit VelkorView(QWidget *parent);
    ~VelkorView() override;

    /// Hands the active calls' history map back to the daemon; called when
    /// the user quits. Waits (briefly) for the daemon's answer so that the
    /// request is out before the process ends.
    void saveState();

    /// The account a call without one is placed through: the account the
    /// user put first when it is registered, else the first registered one.
    static Account *accountInUse();
    /// The id of accountInUse(), empty when there is none.
    static QString accountInUseId();

    /// Stand-ins for the view's two modal dialogs, so that tests can answer
    /// them; null (the default) runs the toolkit's own. The menu runner runs
    /// the filled context menu (a chosen entry is triggered inside it); the
    /// text input returns the edited number and sets *ok when confirmed.
    typedef void (*ContextMenuRunner)(QMenu *menu, const QPoint &globalPosition);
    typedef QString (*TextInput)(QWidget *parent, const QString &title, const QString &text, bool *ok);
    static ContextMenuRunner contextMenuRunner;
    static TextInput textInput;

    static AccountList *getAccountList();
    QErrorMessage *getErrorWindow();

    int phoneNumberTypesDisplayed();
    bool isAddressBookEnabled();
    QVector<Contact *> findContactsInKAddressBook(QString textSearched, bool &full);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

public Q_SLOTS:
    void keyPressEvent(QKeyEvent *event) override;

    void loadWindow();
    void updateStatusMessage();
    void configureVelkor();
    void accountCreationWizard();
    void changeScreen(int screen);
    void on_stackedWidget_screen_currentChanged(int index);

    void accept();
    void refuse();
    void hold();
    void transfer();
    void record();
    void mailBox();
    void on_widget_dialpad_typed(QString text);

    void on1_callStateChanged(const QString &callID, const QString &state);
    void on1_incomingCall(const QString &accountID, const QString &callID);
    void on1_incomingConference(const QString &confID);
    void on1_changingConference(const QString &confID, const QString &state);
    void on1_conferenceRemoved(const QString &confId);
    void on1_incomingMessage(const QString &accountID, const QString &message);
    void on1_voiceMailNotify(const QString &accountID, int count);
    void on1_volumeChanged(const QString &device, double value);
    void on1_audioManagerChanged();
    void on1_error(MapStringString details);

    void enableAddressBook();
    bool loadAddressBook();
    void updateAddressBookEnabled();
    void on_lineEdit_addressBook_textChanged();
    void on_listWidget_addressBook_currentItemChanged();
    void on_listWidget_addressBook_itemDoubleClicked(CallTreeItem *item);

    void on_lineEdit_searchHistory_textChanged();
    void on_listWidget_callHistory_currentItemChanged();
    void on_listWidget_callHistory_itemDoubleClicked(Call *item);
    void on_callTree_currentItemChanged();
    void on_callTree_itemChanged();
    void on_callTree_itemDoubleClicked(QTreeWidgetItem *item, int column);

    void updateRecordButton();
    void updateVolumeButton();
    void updateRecordBar();
    void updateVolumeBar();
    void updateVolumeControls();
    void displayVolumeControls();
    void displayDialpad();
    void on_slider_recVol_valueChanged(int value);
    void on_slider_sndVol_valueChanged(int value);
    void on_slider_recVol_2_valueChanged(int value);
    void on_slider_sndVol_2_valueChanged(int value);
    void on_toolButton_recVol_clicked(bool checked);
    void on_toolButton_sndVol_clicked(bool checked);
    void on_toolButton_recVol_2_clicked(bool checked);
    void on_toolButton_sndVol_2_clicked(bool checked);

private Q_SLOTS:
    void alternateColors(QListWidget *listWidget);
    void updateWindowCallState();

    void typeString(QString str);
    void backspace();
    void escape();
    void enter();
    void editBeforeCall();
    void action(Call *call, call_action action);

    void updateAddressBook();
    void addContactToContactList(Contact *contact);

    void updateSearchHistory();
    void updateCallHistory();

    void updateDialpad();

    void setAccountFirst(Account *account);

Q_SIGNALS:
    void statusMessageChangeAsked(const QString &message);
    void windowTitleChangeAsked(const QString &title);
    void enabledActionsChangeAsked(const bool *enabledActions);
    void actionIconsChangeAsked(const QString *actionIcons);
    void actionTextsChangeAsked(const QString *actionTexts);
    void transferCheckStateChangeAsked(bool transferCheckState);
    void recordCheckStateChangeAsked(bool recordCheckState);
    void addressBookEnableAsked(bool enableAddressBook);
    void screenChanged(int screen);
    void incomingCall(const Call *call);

private:
    AccountWizard *wizard;
    QErrorMessage *errorWindow;
    bool historyLoaded;
    CallModel addressBookTree;
    CallModel callTreeModel;
    CallModel historyTreeModel;

    static ConfigurationDialog *configDialog;
    static AccountList *accountList;
    static QString priorAccountId;

    /// The contacts of the last address-book search; freed when their rows go.
    QVector<Contact *> shownContacts;
    /// Set while a slider is being set from the daemon's volume, so that the
    /// position (cut to the hundredth) is not written back as a new volume.
    bool refreshingVolume = false;
};

#endif // VELKORVIEW_H
