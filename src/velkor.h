/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef VELKOR_H
#define VELKOR_H

#include <KXmlGuiWindow>

#include <QList>
#include <QString>

class Call;
class KNotification;
class QAction;
class QActionGroup;
class QEvent;
class QLabel;
class QMenu;
class VelkorTray;
class VelkorView;

/**
 * The main window. The central view decides everything about calls; the
 * window carries out what the view asks through its signals (bound by
 * object name to the on_view_ slots), posts the incoming-call notification,
 * hides instead of closing, and on Quit hands the history back to the
 * daemon and unregisters.
 */
class Velkor : public KXmlGuiWindow
{
    Q_OBJECT

    // The view enables and checks the volume-controls action itself.
    friend class VelkorView;

public:
    /// Indexes the six-entry arrays the view sends for the call actions.
    enum CallAction {
        Accept = 0,
        Refuse = 1,
        Hold = 2,
        Transfer = 3,
        Record = 4,
        Mailbox = 5,
        NumberOfCallActions = 6,
    };

    explicit Velkor(QWidget *parent = nullptr);
    ~Velkor() override;

    /// Finishes the window; true the first time, false afterwards.
    bool initialize();
    void setupActions();
    VelkorView *getView();
    /// Accept, refuse, hold, transfer, record and mailbox, in that order.
    QList<QAction *> getCallActions();
    /// Posts the incoming-call notification naming @p caller.
    void sendNotif(QString caller);
    void trayIconSignal();

protected:
    bool queryClose() override;
    void changeEvent(QEvent *event) override;

private Q_SLOTS:
    void on_view_statusMessageChangeAsked(const QString &message);
    void on_view_windowTitleChangeAsked(const QString &message);
    void on_view_enabledActionsChangeAsked(const bool *enabledActions);
    void on_view_actionIconsChangeAsked(const QString *actionIcons);
    void on_view_actionTextsChangeAsked(const QString *actionTexts);
    void on_view_transferCheckStateChangeAsked(bool transferCheckState);
    void on_view_recordCheckStateChangeAsked(bool recordCheckState);
    void on_view_addressBookEnableAsked(bool enabled);
    void on_view_screenChanged(int screen);
    void on_view_incomingCall(const Call *call);
    void updateScreen(QAction *action);
    void quitButton();

private:
    bool initialized_;
    QAction *action_accept;
    QAction *action_refuse;
    QAction *action_hold;
    QAction *action_transfer;
    QAction *action_record;
    QActionGroup *action_screen;
    QAction *action_main;
    QAction *action_history;
    QAction *action_addressBook;
    QAction *action_mailBox;
    QAction *action_close;
    QAction *action_quit;
    QAction *action_displayVolumeControls;
    QAction *action_displayDialpad;
    QAction *action_configureVelkor;
    QAction *action_accountCreationWizard;
    VelkorView *view;
    QMenu *trayIconMenu;
    bool iconChanged;
    VelkorTray *trayIcon;
    KNotification *notification;
    QLabel *statusBarWidget;
};

#endif // VELKOR_H
