/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "velkor.h"

#include <KActionCollection>
#include <KLocalizedString>
#include <KNotification>
#include <KStandardAction>
#include <KToolBar>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDBusPendingCall>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QSize>
#include <QStatusBar>

#include <unistd.h>

#include "accountwizard.h"
#include "call.h"
#include "config-velkor.h"
#include "configurationmanager_interface_singleton.h"
#include "instance_interface_singleton.h"
#include "velkortray.h"
#include "velkorview.h"

namespace {
// How long Quit waits for the daemon to take the unregistration before the
// process ends.
const int quitReplyBoundMs = 3000;

// The installed folder and both working-directory candidates in setupActions() end in this one
// name, so all three searches look for the same file.
const QString rcFileName = QStringLiteral("velkor-client-kdeui.rc");

// The menu description found from the working directory: @p levels up, then
// into "data". A step into a folder that does not exist leaves the folder
// where it is.
QString rcFileAbove(int levels)
{
    QDir dir(QDir::currentPath());
    // From /work/velkor/build, one level gives /work/velkor/data/ plus the file name, if that data
    // folder exists. Without it the last step has no effect and the result is /work/velkor/ plus
    // the file name.
    for (int i = 0; i < levels; ++i) {
        dir.cdUp();
    }
    dir.cd(QStringLiteral("data"));
    // filePath() just joins the two parts and does not look at the disk, so the caller has to test
    // whether the file exists.
    return dir.filePath(rcFileName);
}

// The action starts without text or icon. Both come later, when the view sends its arrays to the
// on_view_ slots, because they change with the state of the selected call. The parent owns the
// action.
QAction *makeCallAction(QObject *parent, const QKeySequence &shortcut)
{
    auto *action = new QAction(parent);
    action->setShortcut(shortcut);
    return action;
}
} // namespace

Velkor::Velkor(QWidget *parent)
    : KXmlGuiWindow(parent)
    , initialized_(false)
    , action_accept(nullptr)
    , action_refuse(nullptr)
    , action_hold(nullptr)
    , action_transfer(nullptr)
    , action_record(nullptr)
    , action_screen(nullptr)
    , action_main(nullptr)
    , action_history(nullptr)
    , action_addressBook(nullptr)
    , action_mailBox(nullptr)
    , action_close(nullptr)
    , action_quit(nullptr)
    , action_displayVolumeControls(nullptr)
    , action_displayDialpad(nullptr)
    , action_configureVelkor(nullptr)
    , action_accountCreationWizard(nullptr)
    , view(nullptr)
    , trayIconMenu(nullptr)
    , iconChanged(false)
    , trayIcon(nullptr)
    , notification(nullptr)
    , statusBarWidget(nullptr)
{
    // The view has to exist before setupActions(), which uses it as the receiver of the call
    // actions. Its signals reach no slot of the window yet: they are bound in initialize(), which
    // then has the view send its whole state again.
    view = new VelkorView(this);
    setupActions();
}

// The actions, the view and the tray icon all descend from the window in Qt's object tree, so Qt
// deletes them with it and nothing is left to release here.
Velkor::~Velkor()
{
}

// Builds the actions in a fixed order: create them, connect them to their receivers, register them
// by name, then build the menus and tool bar from the registered set. It runs once, from the
// constructor.
void Velkor::setupActions()
{
    qDebug() << "setupActions";
    ConfigurationManagerInterface &configurationManager = ConfigurationManagerInterfaceSingleton::getInstance();

    action_accept = makeCallAction(this, QKeySequence(Qt::CTRL | Qt::Key_A));
    action_refuse = makeCallAction(this, QKeySequence(Qt::CTRL | Qt::Key_D));
    action_hold = makeCallAction(this, QKeySequence(Qt::CTRL | Qt::Key_H));
    action_transfer = makeCallAction(this, QKeySequence(Qt::CTRL | Qt::Key_T));
    action_record = makeCallAction(this, QKeySequence(Qt::CTRL | Qt::Key_R));
    action_mailBox = makeCallAction(this, QKeySequence(Qt::CTRL | Qt::Key_M));
    // A click flips the check mark of these two before the view has done anything. The view then
    // sends the real state through the two CheckStateChangeAsked slots, so the mark ends up
    // following the call and not the click.
    action_transfer->setCheckable(true);
    action_record->setCheckable(true);

    action_screen = new QActionGroup(this);
    // Checking one of the three screen actions unchecks the other two, so on_view_screenChanged()
    // has to set just the one that became current.
    action_screen->setExclusive(true);
    action_main = new QAction(QIcon(QStringLiteral(":/images/icons/velkor.svg")), i18n("Main screen"), action_screen);
    action_history = new QAction(QIcon(QStringLiteral(":/images/icons/history2.svg")), i18n("Call history"), action_screen);
    action_addressBook = new QAction(QIcon(QStringLiteral(":/images/icons/x-office-address-book.png")), i18n("Address book"), action_screen);
    action_main->setCheckable(true);
    action_history->setCheckable(true);
    action_addressBook->setCheckable(true);
    // Matches the view, whose constructor has already put the call list page in front.
    action_main->setChecked(true);
    action_screen->addAction(action_main);
    action_screen->addAction(action_history);
    action_screen->addAction(action_addressBook);

    // Close goes through QWidget::close() and so ends in queryClose(), which hides the window.
    // Quit goes to quitButton(), which saves the history and ends the process.
    action_close = KStandardAction::close(this, SLOT(close()), this);
    action_quit = KStandardAction::quit(this, SLOT(quitButton()), this);
    action_configureVelkor = KStandardAction::preferences(view, SLOT(configureVelkor()), this);
    action_configureVelkor->setText(i18n("Configure Velkor"));

    action_displayVolumeControls = new QAction(QIcon(QStringLiteral(":/images/icons/icon_volume_off.svg")), i18n("Display volume controls"), this);
    action_displayDialpad = new QAction(QIcon(QStringLiteral(":/images/icons/icon_dialpad.svg")), i18n("Display dialpad"), this);
    action_displayVolumeControls->setCheckable(true);
    action_displayDialpad->setCheckable(true);
    action_displayVolumeControls->setChecked(configurationManager.getVolumeControls().value() != 0);
    // The mark has to agree with the stored setting from the start: a click flips the mark here
    // and the setting in VelkorView::displayDialpad(), each from its own current value.
    action_displayDialpad->setChecked(configurationManager.getDialpad().value() != 0);

    action_accountCreationWizard = new QAction(i18n("Account creation wizard"), this);

    connect(action_accept, SIGNAL(triggered()), view, SLOT(accept()));
    connect(action_refuse, SIGNAL(triggered()), view, SLOT(refuse()));
    connect(action_hold, SIGNAL(triggered()), view, SLOT(hold()));
    connect(action_transfer, SIGNAL(triggered()), view, SLOT(transfer()));
    connect(action_record, SIGNAL(triggered()), view, SLOT(record()));
    connect(action_mailBox, SIGNAL(triggered()), view, SLOT(mailBox()));
    connect(action_displayVolumeControls, SIGNAL(triggered()), view, SLOT(displayVolumeControls()));
    connect(action_displayDialpad, SIGNAL(triggered()), view, SLOT(displayDialpad()));
    connect(action_accountCreationWizard, SIGNAL(triggered()), view, SLOT(accountCreationWizard()));
    // triggered() comes from a user's activation and not from setChecked(). That is why
    // on_view_screenChanged() can check an action without causing another change of screen.
    connect(action_screen, SIGNAL(triggered(QAction *)), this, SLOT(updateScreen(QAction *)));

    // These names are the keys by which the XML menu description refers to the actions. A name
    // changed here but not there leaves that action out of the menus and the tool bar.
    KActionCollection *collection = actionCollection();
    collection->addAction(QStringLiteral("action_accept"), action_accept);
    collection->addAction(QStringLiteral("action_refuse"), action_refuse);
    collection->addAction(QStringLiteral("action_hold"), action_hold);
    collection->addAction(QStringLiteral("action_transfer"), action_transfer);
    collection->addAction(QStringLiteral("action_record"), action_record);
    collection->addAction(QStringLiteral("action_main"), action_main);
    collection->addAction(QStringLiteral("action_history"), action_history);
    collection->addAction(QStringLiteral("action_addressBook"), action_addressBook);
    collection->addAction(QStringLiteral("action_mailBox"), action_mailBox);
    collection->addAction(QStringLiteral("action_close"), action_close);
    collection->addAction(QStringLiteral("action_quit"), action_quit);
    collection->addAction(QStringLiteral("action_displayVolumeControls"), action_displayVolumeControls);
    collection->addAction(QStringLiteral("action_displayDialpad"), action_displayDialpad);
    collection->addAction(QStringLiteral("action_configureVelkor"), action_configureVelkor);
    collection->addAction(QStringLiteral("action_accountCreationWizard"), action_accountCreationWizard);
    // The call actions' shortcuts are their defaults too, so that the
    // shortcut editor can restore them.
    for (QAction *action : {action_accept, action_refuse, action_hold, action_transfer, action_record, action_mailBox}) {
        collection->setDefaultShortcut(action, action->shortcut());
    }

    QString rcFilePath = QStringLiteral(VELKOR_DATA_PREFIX "/kxmlgui5/velkor-client-kde/") + rcFileName;
    // The installed description is preferred; the folder above the working directory and then the
    // one above that serve a program started from a build tree. The last candidate is passed on
    // without a test of its own.
    if (!QFileInfo::exists(rcFilePath)) {
        rcFilePath = rcFileAbove(1);
        qDebug() << "rcFilePath = " << rcFilePath;
        if (!QFileInfo::exists(rcFilePath)) {
            rcFilePath = rcFileAbove(2);
        }
    }
    qDebug() << "rcFilePath = " << rcFilePath;
    // Must come after the registration above: createGUI() reads the description and plugs in the
    // actions it finds by name in the collection.
    createGUI(rcFilePath);
}

// Completes what the constructor began, and the order matters: the status label and the object
// names come first, then the binding of the view's signals, then the first full refresh, whose
// signals need all of these. Showing the window comes after that, so it appears with its contents
// in place.
bool Velkor::initialize()
{
    // A second pass would add another status label and tray icon and bind the view's signals
    // twice, so that each request of the view would be carried out two times.
    if (initialized_) {
        qDebug() << "Already initialized.";
        return false;
    }

    ConfigurationManagerInterface &configurationManager = ConfigurationManagerInterfaceSingleton::getInstance();
    setAcceptDrops(true);
    setCentralWidget(view);
    setWindowIcon(QIcon(QStringLiteral(":/images/icons/velkor.svg")));
    setWindowTitle(i18n("Velkor"));

    // on_view_statusMessageChangeAsked() writes to this label without a null test, so it has to
    // exist before loadWindow() sends the first status message.
    statusBarWidget = new QLabel;
    statusBar()->addWidget(statusBarWidget, 0);

    // Takes the icon set on the window a few lines above. The tray item is built passive and
    // appears with the show() call that follows.
    trayIcon = new VelkorTray(windowIcon(), this);
    trayIcon->show();
    iconChanged = false;

    // connectSlotsByName() looks for a child called "view" to match the on_view_ slots. The name
    // must therefore be set first; under another name the slots would stay unconnected.
    view->setObjectName(QStringLiteral("view"));
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    trayIcon->setObjectName(QStringLiteral("trayIcon"));
    QMetaObject::connectSlotsByName(this);

    // The stacked widget is already on its first page and will not signal a change, so its slot is
    // called directly to set the window title. loadWindow() then sends the actions, status text
    // and volumes.
    view->on_stackedWidget_screen_currentChanged(0);
    view->loadWindow();

    // Wide enough for the whole tool bar, so that no action starts out of
    // sight behind the overflow button.
    adjustSize();
    // The height of 0 leaves the height from adjustSize() alone, and just the width can grow. A
    // window 640 wide with a tool bar that wants 900 becomes 900 wide; one already 1000 wide stays
    // so.
    resize(size().expandedTo(QSize(toolBar()->sizeHint().width(), 0)));
    const QPoint pointer = QCursor::pos();
    // Centres the window on the mouse pointer. With the pointer at (1000, 500) and a window of 900
    // by 600, the top left corner goes to (550, 200).
    move(pointer.x() - width() / 2, pointer.y() - height() / 2);

    // When the setting keeps the window hidden, the tray icon shown above is the way to bring it
    // up.
    if (configurationManager.isStartHidden().value() == 0) {
        show();
    }

    if (configurationManager.getAccountList().value().isEmpty()) {
        // A second wizard besides the view's own; it lives as long as the
        // process, like the window.
        auto *wizard = new AccountWizard();
        wizard->show();
    }

    // Set at the very end, after the steps that must not be repeated.
    initialized_ = true;
    return true;
}

VelkorView *Velkor::getView()
{
    return view;
}

QList<QAction *> Velkor::getCallActions()
{
    // The order has to equal the CallAction values in the header. The slots below and the view's
    // context menu pick actions by index, so a swap here would give one action another's icon,
    // text and visibility.
    return {action_accept, action_refuse, action_hold, action_transfer, action_record, action_mailBox};
}

// The array must hold at least NumberOfCallActions entries; a bare pointer carries no length to
// check. Actions that make no sense for the current call are hidden and not greyed out.
void Velkor::on_view_enabledActionsChangeAsked(const bool *enabledActions)
{
    qDebug() << "on_view_enabledActionsChangeAsked";
    const QList<QAction *> actions = getCallActions();
    for (int i = 0; i < NumberOfCallActions; ++i) {
        actions[i]->setVisible(enabledActions[i]);
    }
}

// Each string is the path of an icon in the compiled-in resources, in the same order as
// getCallActions().
void Velkor::on_view_actionIconsChangeAsked(const QString *actionIcons)
{
    qDebug() << "on_view_actionIconsChangeAsked";
    const QList<QAction *> actions = getCallActions();
    for (int i = 0; i < NumberOfCallActions; ++i) {
        actions[i]->setIcon(QIcon(actionIcons[i]));
    }
}

void Velkor::on_view_actionTextsChangeAsked(const QString *actionTexts)
{
    qDebug() << "on_view_actionTextsChangeAsked";
    const QList<QAction *> actions = getCallActions();
    for (int i = 0; i < NumberOfCallActions; ++i) {
        actions[i]->setText(actionTexts[i]);
    }
}

void Velkor::on_view_transferCheckStateChangeAsked(bool transferCheckState)
{
    qDebug() << "Changing transfer action checkState";
    // setChecked() does not emit triggered(), so this does not call the view's transfer() again.
    action_transfer->setChecked(transferCheckState);
}

void Velkor::on_view_recordCheckStateChangeAsked(bool recordCheckState)
{
    qDebug() << "Changing record action checkState";
    action_record->setChecked(recordCheckState);
}

void Velkor::on_view_addressBookEnableAsked(bool enabled)
{
    qDebug() << "on_view_addressBookEnableAsked" << enabled;
    // This removes just the way to the screen. If the address book is in front when it gets
    // disabled, the view itself goes back to the main screen.
    action_addressBook->setVisible(enabled);
}

// Keeps the checked action right when the view changes screen on its own, as it does for an
// incoming call or a call back from the history. A number outside 0 to 2 leaves the check mark
// where it is.
void Velkor::on_view_screenChanged(int screen)
{
    qDebug() << "on_view_screenChanged" << screen;
    switch (screen) {
    case 0:
        action_main->setChecked(true);
        break;
    case 1:
        action_history->setChecked(true);
        break;
    case 2:
        action_addressBook->setChecked(true);
        break;
    default:
        break;
    }
}

void Velkor::on_view_windowTitleChangeAsked(const QString &message)
{
    qDebug() << "on_view_windowTitleChangeAsked : " << message;
    setWindowTitle(message);
}

void Velkor::on_view_statusMessageChangeAsked(const QString &message)
{
    qDebug() << "on_view_statusMessageChangeAsked : " << message;
    statusBarWidget->setText(message);
}

void Velkor::on_view_incomingCall(const Call *call)
{
    qDebug() << "on_view_incomingCall";
    ConfigurationManagerInterface &configurationManager = ConfigurationManagerInterfaceSingleton::getInstance();
    if (configurationManager.getNotify().value() != 0) {
        const QString name = call->getPeerName();
        // A caller without a name is announced by phone number, so the notification still says who
        // is calling.
        sendNotif(name.isEmpty() ? call->getPeerPhoneNumber() : name);
    }
}

// The first argument is the event id that KNotification looks up in the application's notification
// configuration, so it has to match the entry there. With CloseOnTimeout the notification goes
// away without the user having to dismiss it.
void Velkor::sendNotif(QString caller)
{
    // The caller's name comes from the network; a notification server may
    // render markup in the text, so it is shown escaped, as typed.
    KNotification::event(QStringLiteral("notification"),
                         QStringLiteral("New incomming call"),
                         QStringLiteral("New call from: \n") + caller.toHtmlEscaped(),
                         QPixmap(),
                         nullptr,
                         KNotification::CloseOnTimeout);
}

// The numbers are those of VelkorView::changeScreen() and on_view_screenChanged(). The view
// answers with screenChanged(), which checks the action that is already checked and so ends there.
void Velkor::updateScreen(QAction *action)
{
    if (action == action_main) {
        view->changeScreen(0);
    } else if (action == action_history) {
        view->changeScreen(1);
    } else if (action == action_addressBook) {
        view->changeScreen(2);
    }
}

bool Velkor::queryClose()
{
    qDebug() << "queryClose";
    // At logout the session manager closes every window and takes a refused
    // close as a veto: let it close so the desktop can log out.
    if (qApp->isSavingSession()) {
        return true;
    }
    // Returning false makes the main window ignore the close event. The window object and its view
    // stay alive while hidden and go on handling calls.
    hide();
    return false;
}

void Velkor::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && iconChanged && isActiveWindow()) {
        iconChanged = false;
    }
    KXmlGuiWindow::changeEvent(event);
}

// The history is saved before this client unregisters, so the daemon receives it while the client
// is still known to it.
void Velkor::quitButton()
{
    InstanceInterface &instance = InstanceInterfaceSingleton::getInstance();
    view->saveState();

    // The event loop ends right after this: wait, within a bound, for the
    // daemon's answer so that the request has left the process.
    const int previousTimeout = instance.timeout();
    // A negative timeout stands for Qt's own default, which is longer than the bound. So -1 and
    // 25000 both become 3000, while 1000 stays 1000.
    instance.setTimeout(previousTimeout < 0 || previousTimeout > quitReplyBoundMs ? quitReplyBoundMs : previousTimeout);
    QDBusPendingCall pending = instance.Unregister(getpid());
    // The timeout is taken when a call is made, so restoring it here affects later calls and not
    // the one already pending.
    instance.setTimeout(previousTimeout);
    // The result is not looked at: whether the daemon answers, fails or runs into the timeout, the
    // program goes on to quit.
    pending.waitForFinished();

    // Ends the event loop without sending the window a close event, so queryClose() gets no chance
    // to turn the quit into a hide.
    QCoreApplication::quit();
}
