/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// Handling calls in the real main window against velkord-sim, as a user
// does it: typing a number (keys or dial pad) and placing it, picking up an
// incoming call, holding, transferring, recording and hanging up, the
// daemon's state changes, the context menu with the account in use, and
// what the daemon receives and the rows and actions show for each.
//
// The whole test runs on a bus of its own, which the last test takes down.

#include <KActionCollection>
#include <KLocalizedString>

#include <QDBusConnection>
#include <QErrorMessage>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>

#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/types.h>

#include "account.h"
#include "accountlist.h"
#include "callwindowfixture.h"
#include "dbus/metatypes.h"
#include "velkorapplication.h"

using namespace CallWindowFixture;

namespace {
/// A session bus of the test's own: started before anything connects to a
/// bus, so that the client's proxies live on it and can lose it.
struct PrivateBus
{
    // Handed to the client through DBUS_SESSION_BUS_ADDRESS in main().
    QByteArray address;
    // 0 means there is no bus to stop.
    pid_t pid = 0;

    bool start()
    {
        // With --fork the command returns once the bus runs in the background, so reading its
        // output does not block for the life of the bus. Both values go to standard output, the
        // address on the first line and the process id on the second, which is the order of the
        // two reads below.
        FILE *out = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
        if (!out) {
            return false;
        }
        char line[512];
        if (fgets(line, sizeof line, out)) {
            // fgets() keeps the line end; trimmed() removes it, or it would become part of the
            // address in the environment.
            address = QByteArray(line).trimmed();
        }
        if (fgets(line, sizeof line, out)) {
            // toLong() gives 0 for text that is no number, which the last line of start() then
            // takes as a failure.
            pid = pid_t(QByteArray(line).trimmed().toLong());
        }
        pclose(out);
        // Both values are needed: the address to connect to the bus, the process id to end it.
        return !address.isEmpty() && pid > 0;
    }

    void stop()
    {
        // stop() runs twice in a full run, from the last test and again from main(), so the id is
        // set back to 0 after the first. The check also matters because kill() with 0 would signal
        // the test's own process group.
        if (pid > 0) {
            kill(pid, SIGTERM);
            pid = 0;
        }
    }
};
// Global because main() starts it before the test object exists and the last test stops it from
// inside.
PrivateBus privateBus;

/// What the context menu showed, one entry a line: its text, "*" after a
/// checked entry, "|" for a separator.
QStringList menuSeen;
/// The entry the user picks in the next context menu; empty picks none.
QString menuChoice;
/// Runs while the menu is open, before the choice.
std::function<void()> whileMenuOpen;

// Takes the place of showing the menu: it notes the entries, runs the hook and triggers the chosen
// entry, all before it returns. A test can thus read menuSeen as soon as the context menu event
// has been sent.
void answerMenu(QMenu *menu, const QPoint &)
{
    menuSeen.clear();
    const QList<QAction *> entries = menu->actions();
    for (QAction *entry : entries) {
        // A checked entry "Bob" is noted as "Bob*". The mark exists only in this list; menuChoice
        // is compared with the plain text.
        menuSeen << (entry->isSeparator() ? QStringLiteral("|") : entry->text() + (entry->isChecked() ? QStringLiteral("*") : QString()));
    }
    // Runs after the entries were noted and before one is triggered, so a test can change the
    // daemon's accounts in between. menuSeen keeps what was shown at opening.
    if (whileMenuOpen) {
        whileMenuOpen();
    }
    for (QAction *entry : menu->actions()) {
        // The first entry with the chosen text is triggered and the loop ends there, so the menu
        // is not touched again after the action has run. A text that matches no entry picks none,
        // without an error.
        if (!menuChoice.isEmpty() && entry->text() == menuChoice) {
            entry->trigger();
            return;
        }
    }
}

/// The "Edit before call" input: what the user leaves in it, or a cancel.
QString editedNumber;
// Goes back through *ok. On a cancel answerInput() still returns editedNumber, so the caller has
// to look at the flag and not at the text.
bool editConfirmed = false;
QString editShown;

// Answers at once in place of an input dialog. The title and the text offered are kept in
// editShown as "title: text", so that a test can check what the user would have seen.
QString answerInput(QWidget *, const QString &title, const QString &text, bool *ok)
{
    editShown = title + QStringLiteral(": ") + text;
    *ok = editConfirmed;
    return editedNumber;
}

// The number 123 and the name Bob are what the tests expect back from this entry.
const QJsonObject bobInHistory{{QStringLiteral("1290000000"), QStringLiteral("2|123|Bob|1290000060|acc1")}};

// Builds the arguments of one daemon call in the form the simulator's journal has them. callsTo()
// gives an array of such arrays, which is why one expected call is written
// QJsonArray{args({...})}.
QJsonArray args(std::initializer_list<QString> values)
{
    QJsonArray array;
    for (const QString &value : values) {
        array.append(value);
    }
    return array;
}
} // namespace

// Each test opens its own window with open() and cleanup() takes it down again, while the
// simulator and the hooks for menu and input serve the whole run. The usual path is a key press, a
// check of the simulator's journal, a state signal in the daemon's name, and a check of rows and
// actions. What the daemon signals arrives later through the event loop, so those checks wait with
// QTRY_ macros.
class CallHandlingTest : public QObject
{
    Q_OBJECT

private:
    SimFixture sim;
    std::unique_ptr<Velkor> window;
    // Belongs to the window. Null while no window is open, which cleanup() relies on.
    VelkorView *view = nullptr;

    // Clearing the journal last drops what the client asked the daemon during start-up, so a test
    // counts only the calls it caused. The result is false when no window came up.
    bool open(const QJsonObject &state)
    {
        window = makeWindow(sim, state);
        view = window ? viewOf(window.get()) : nullptr;
        sim.clearJournal();
        return view;
    }

    CallModel *tree()
    {
        return callTree(window.get());
    }

    Call *current()
    {
        return tree()->getCurrentItem();
    }

    // Gives an empty id when no row is selected, so that a test can wait on it before the call has
    // arrived.
    QString currentId()
    {
        return current() ? current()->getCallId() : QString();
    }

    /// Where the user's keys go: the focused widget of the view (a dial-pad
    /// button at start-up, which leaves the keys to the view).
    QWidget *keyTarget()
    {
        QWidget *focused = QApplication::focusWidget();
        // When nothing has the focus, or a widget outside the view has it, the keys go to the view
        // itself.
        return focused && view->isAncestorOf(focused) ? focused : view;
    }

    void type(const QString &keys)
    {
        // The target is looked up once for the whole string: all characters go to the widget that
        // had the focus at the start, even if the first one moves the focus.
        QTest::keyClicks(keyTarget(), keys);
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(keyTarget(), key, modifiers);
    }

    void daemonSays(const QString &callId, const QString &state)
    {
        // This sends the signal alone. The client handles it when events are processed, so callers
        // have to wait before they look at the result.
        sim.emitSignal(QStringLiteral("CallManager"), QStringLiteral("callStateChanged"), {callId, state});
    }

    void accountsChanged(const QJsonObject &state)
    {
        // The new state is loaded before the signal goes out, because the client reads the
        // accounts again in answer to it and would otherwise get the old ones.
        sim.loadState(state);
        sim.emitSignal(QStringLiteral("ConfigurationManager"), QStringLiteral("accountsChanged"), {});
    }

    QString statusText()
    {
        return window->statusBar()->findChildren<QLabel *>().value(0)->text();
    }

    QStringList contextMenu(const QString &choice = QString())
    {
        // Set on each call, so contextMenu() without an argument also clears the choice of an
        // earlier one. sendEvent() returns only after the event was handled, which makes menuSeen
        // current in the return line.
        menuChoice = choice;
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), view->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(view, &event);
        return menuSeen;
    }

    /// An incoming call of Dave's, picked up, that the daemon made current.
    Call *answeredCall()
    {
        // Goes the whole way a user would: ring, wait for the row, pick up, and let the daemon
        // report the call as current. Returns null if either wait runs out, so callers check the
        // result first.
        const QString id = sim.ringIncoming(QStringLiteral("acc1"), QStringLiteral("300"), QStringLiteral("Dave"));
        // Ctrl+A works on the selected call, so the new call must be selected before the key is
        // pressed.
        if (!QTest::qWaitFor([&] { return currentId() == id; })) {
            return nullptr;
        }
        press(Qt::Key_A, Qt::ControlModifier);
        // Picking up only sends a request; the state of the call changes with this signal.
        daemonSays(id, QStringLiteral("CURRENT"));
        if (!QTest::qWaitFor([&] { return current()->getState() == CALL_STATE_CURRENT; })) {
            return nullptr;
        }
        // Drops the accept request, so that tests start counting after the pick-up.
        sim.clearJournal();
        return current();
    }

    // Returns the action whether it is visible or not; the tests ask isVisible() themselves.
    QAction *shown(Velkor::CallAction which)
    {
        return callAction(window.get(), which);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(sim.start());
        // Both hooks are static and stay in place for all windows of the run. Without them a
        // context menu or input dialog would wait for a real user.
        VelkorView::contextMenuRunner = &answerMenu;
        VelkorView::textInput = &answerInput;
    }

    void cleanupTestCase()
    {
        sim.stop();
    }

    void cleanup()
    {
        // The account put first outlives the window: forget it again.
        if (view && QDBusConnection::sessionBus().isConnected()) {
            // The next line opens the menu once more, which would run a hook left over from a
            // test, with references to locals that no longer exist.
            whileMenuOpen = nullptr;
            // Choosing "Default account" undoes the choice a test made, so the next window again
            // starts with the first registered account. After the last test the bus is gone and
            // this step is skipped.
            contextMenu(QStringLiteral("Default account"));
        }
        whileMenuOpen = nullptr;
        // Cleared before the window is destroyed, so the pointer does not outlive its view.
        view = nullptr;
        window.reset();
        deleteParentlessWizards();
        sim.clearFaults();
    }

    void typedNumberIsPlacedThroughTheAccountInUse_data()
    {
        // The rows cross two ways of typing with two ways of placing, one pair each, and expect
        // the same daemon calls.
        QTest::addColumn<bool>("dialPad");
        QTest::addColumn<bool>("enter");
        QTest::newRow("keys, then Enter") << false << true;
        QTest::newRow("dial pad, then Ctrl+A") << true << false;
    }

    void typedNumberIsPlacedThroughTheAccountInUse()
    {
        QFETCH(bool, dialPad);
        QFETCH(bool, enter);
        QVERIFY(open(aliceState()));

        if (dialPad) {
            // The three buttons give "1", "2" and "#", the same text the keyboard row types.
            for (const char *button : {"pushButton_1", "pushButton_2", "pushButton_diese"}) {
                QTest::mouseClick(view->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
            }
        } else {
            type(QStringLiteral("12#"));
        }
        const QString number = QStringLiteral("12#");
        // One tone for each character, in typing order, although no call is connected yet.
        QCOMPARE(sim.callsTo(QStringLiteral("playDTMF")), (QJsonArray{args({QStringLiteral("1")}), args({QStringLiteral("2")}), args({QStringLiteral("#")})}));
        Call *call = current();
        QVERIFY(call);
        QCOMPARE(call->getState(), CALL_STATE_DIALING);
        // The first character opens the dialing call and the next ones add to it: three keys, one
        // row.
        QCOMPARE(tree()->topLevelItemCount(), 1);
        QCOMPARE(rowText(tree(), 0, QStringLiteral("labelCallNumber2")), number);
        QCOMPARE(shown(Velkor::Accept)->text(), QStringLiteral("Pick up"));
        QVERIFY(!shown(Velkor::Hold)->isVisible());

        if (enter) {
            press(Qt::Key_Return);
        } else {
            press(Qt::Key_A, Qt::ControlModifier);
        }
        // The arguments are the account, the id the client gave the call, and the number. The
        // daemon's signals below use the same id to reach this call.
        QCOMPARE(sim.callsTo(QStringLiteral("placeCall")), QJsonArray{args({QStringLiteral("acc1"), call->getCallId(), number})});

        daemonSays(call->getCallId(), QStringLiteral("RINGING"));
        QTRY_COMPARE(call->getState(), CALL_STATE_RINGING);
        // Once the daemon reports ringing, the call is no longer the user's to place, and accept
        // turns back into "New call".
        QCOMPARE(shown(Velkor::Accept)->text(), QStringLiteral("New call"));
        QVERIFY(!shown(Velkor::Hold)->isVisible());
        QVERIFY(shown(Velkor::Refuse)->isVisible());

        daemonSays(call->getCallId(), QStringLiteral("CURRENT"));
        QTRY_COMPARE(call->getState(), CALL_STATE_CURRENT);
        QVERIFY(shown(Velkor::Hold)->isVisible());
        QVERIFY(showsIcon(shown(Velkor::Record), QStringLiteral(":/images/icons/record.svg")));
        // The typed number must outlast the state changes in the row.
        QCOMPARE(rowText(tree(), 0, QStringLiteral("labelCallNumber2")), number);
    }

    void placingWithoutRegisteredAccountShowsTheErrorAndKeepsDialing()
    {
        QVERIFY(open(daemonState({account(QStringLiteral("acc1"), QStringLiteral("Alice"), QStringLiteral("UNREGISTERED"))})));
        type(QStringLiteral("5"));
        press(Qt::Key_Return);

        QErrorMessage *errorWindow = view->getErrorWindow();
        QTRY_VERIFY(errorWindow->isVisible());
        QCOMPARE(errorWindow->findChild<QTextEdit *>()->toPlainText(), QStringLiteral("No account registered!"));
        // No request reaches the daemon, and the call with its number stays as it was, so the user
        // can try again when an account is registered.
        QVERIFY(sim.callsTo(QStringLiteral("placeCall")).isEmpty());
        QCOMPARE(current()->getState(), CALL_STATE_DIALING);
        QCOMPARE(rowText(tree(), 0, QStringLiteral("labelCallNumber2")), QStringLiteral("5"));
        QCOMPARE(shown(Velkor::Accept)->text(), QStringLiteral("Pick up"));
    }

    void incomingCallComesOnTopAndCtrlAPicksItUp_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::newRow("window shown, call screen") << false;
        QTest::newRow("window closed on the History screen") << true;
    }

    void incomingCallComesOnTopAndCtrlAPicksItUp()
    {
        QFETCH(bool, hidden);
        QVERIFY(open(aliceState({}, bobInHistory)));
        // Leaves a dialing call in the list, so the incoming one has a row to come on top of: two
        // rows, the new one at index 0.
        type(QStringLiteral("9"));
        if (hidden) {
            window->actionCollection()->action(QStringLiteral("action_history"))->trigger();
            // close() returns false because the window refuses to close and hides itself instead.
            // It goes on living and can come back for the incoming call.
            QVERIFY(!window->close());
            QVERIFY(!window->isVisible());
        }

        const QString id = sim.ringIncoming(QStringLiteral("acc1"), QStringLiteral("300"), QStringLiteral("Dave"));
        QTRY_COMPARE(currentId(), id);
        QCOMPARE(tree()->topLevelItemCount(), 2);
        QCOMPARE(tree()->indexOfTopLevelItem(tree()->currentItem()), 0);
        QCOMPARE(rowText(tree(), 0, QStringLiteral("labelPeerName")), QStringLiteral("Dave"));
        // Screen 0 is the call screen. In the second row the window was hidden on the History
        // screen, so here it must have changed the screen and shown itself again.
        QCOMPARE(screen(window.get()), 0);
        QVERIFY(window->isVisible());
        QVERIFY(window->actionCollection()->action(QStringLiteral("action_main"))->isChecked());
        QCOMPARE(shown(Velkor::Accept)->text(), QStringLiteral("Pick up"));
        QVERIFY(showsIcon(shown(Velkor::Refuse), QStringLiteral(":/images/icons/refuse.svg")));

        // An inactive window has no focus widget, and the window may have only just been shown
        // again, so the shortcut waits for it to be active.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        press(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(sim.callsTo(QStringLiteral("accept")), QJsonArray{args({id})});
        // The request alone does not change the state; the daemon has not yet reported the call as
        // current.
        QCOMPARE(current()->getState(), CALL_STATE_INCOMING);
    }

    void holdAndResumeFollowTheDaemon()
    {
        QVERIFY(open(aliceState()));
        Call *call = answeredCall();
        QVERIFY(call);
        const QString id = call->getCallId();

        press(Qt::Key_H, Qt::ControlModifier);
        // The key only asks the daemon. State and text stay those of a current call until the HOLD
        // signal below arrives.
        QCOMPARE(sim.callsTo(QStringLiteral("hold")), QJsonArray{args({id})});
        QCOMPARE(call->getState(), CALL_STATE_CURRENT);
        QCOMPARE(shown(Velkor::Hold)->text(), QStringLiteral("Hold on"));

        daemonSays(id, QStringLiteral("HOLD"));
        QTRY_COMPARE(call->getState(), CALL_STATE_HOLD);
        QCOMPARE(shown(Velkor::Hold)->text(), QStringLiteral("Hold off"));
        QVERIFY(showsIcon(shown(Velkor::Hold), QStringLiteral(":/images/icons/unhold.svg")));

        // The same key now sends "unhold", because the call is held: the request depends on the
        // state at the moment of the key press.
        press(Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(sim.callsTo(QStringLiteral("unhold")), QJsonArray{args({id})});
        // UNHOLD_CURRENT brings the call back to the plain current state, the same one CURRENT
        // leads to.
        daemonSays(id, QStringLiteral("UNHOLD_CURRENT"));
        QTRY_COMPARE(call->getState(), CALL_STATE_CURRENT);
        QCOMPARE(shown(Velkor::Hold)->text(), QStringLiteral("Hold on"));

        press(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(sim.callsTo(QStringLiteral("hangUp")), QJsonArray{args({id})});
        daemonSays(id, QStringLiteral("HUNGUP"));
        // The row goes with the daemon's HUNGUP, not with the hang-up request. With no call left,
        // the refuse action hides.
        QTRY_COMPARE(tree()->topLevelItemCount(), 0);
        QVERIFY(!shown(Velkor::Refuse)->isVisible());
    }

    void transferSendsTheNumberTypedIntoIt()
    {
        QVERIFY(open(aliceState()));
        Call *call = answeredCall();
        QVERIFY(call);
        const QString id = call->getCallId();

        press(Qt::Key_T, Qt::ControlModifier);
        // Transfer mode is the client's own: the state changes with the key press, without a
        // signal from the daemon.
        QCOMPARE(call->getState(), CALL_STATE_TRANSFER);
        QVERIFY(shown(Velkor::Transfer)->isChecked());
        QCOMPARE(shown(Velkor::Transfer)->text(), QStringLiteral("Give up transfer"));

        type(QStringLiteral("42"));
        // Digits for the transfer still play a tone each, but they collect in the call's transfer
        // number. No dialing call opens, so the list keeps its one row.
        QCOMPARE(sim.callsTo(QStringLiteral("playDTMF")).size(), 2);
        QCOMPARE(call->getTransferNumber(), QStringLiteral("42"));
        QCOMPARE(rowText(tree(), 0, QStringLiteral("labelTransferNumber")), QStringLiteral("42"));
        QCOMPARE(tree()->topLevelItemCount(), 1);
        QVERIFY(sim.callsTo(QStringLiteral("transfert")).isEmpty());

        press(Qt::Key_Return);
        // Enter acts on the mode: in a transfer it sends the call's id and the collected number,
        // and places no new call.
        QCOMPARE(sim.callsTo(QStringLiteral("transfert")), QJsonArray{args({id, QStringLiteral("42")})});
        QVERIFY(sim.callsTo(QStringLiteral("placeCall")).isEmpty());
    }

    void recordTogglesTheDaemonsRecording()
    {
        QVERIFY(open(aliceState()));
        Call *call = answeredCall();
        QVERIFY(call);

        press(Qt::Key_R, Qt::ControlModifier);
        // The request carries only the call's id and no on or off value. Sending it a second time
        // is what switches the recording off again.
        QCOMPARE(sim.callsTo(QStringLiteral("setRecording")), QJsonArray{args({call->getCallId()})});
        QVERIFY(shown(Velkor::Record)->isChecked());
        press(Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(sim.callsTo(QStringLiteral("setRecording")).size(), 2);
        QVERIFY(!shown(Velkor::Record)->isChecked());
    }

    void typedDigitsGoToTheRightCall_data()
    {
        QTest::addColumn<QJsonArray>("calls");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<QString>("dialed"); // the dialing call's number; empty: no dialing call
        QTest::addColumn<int>("callCount");

        QTest::newRow("empty call screen: a new dialing call") << QJsonArray() << QString() << "5" << QStringList() << "5" << 1;
        // The key 7 makes a tone for c1 and opens no dialing call, so the count stays 2. The other
        // current call, c2, is asked to hold.
        QTest::newRow("current call selected: only the tone, the other current call held")
            << QJsonArray{daemonCall(QStringLiteral("c1"), QStringLiteral("CURRENT")), daemonCall(QStringLiteral("c2"), QStringLiteral("CURRENT"))} << "c1"
            << "7" << QStringList{QStringLiteral("c2")} << QString() << 2;
        // Each key asks c2 to hold, so "15" gives two requests: no HOLD signal comes from the
        // daemon, and c2 still counts as current at the second key. The digits go to a new dialing
        // call, the third in the list.
        QTest::newRow("held call selected: current calls held, digits dialed")
            << QJsonArray{daemonCall(QStringLiteral("c1"), QStringLiteral("HOLD")), daemonCall(QStringLiteral("c2"), QStringLiteral("CURRENT"))} << "c1"
            << "15" << QStringList{QStringLiteral("c2"), QStringLiteral("c2")} << "15" << 3;
    }

    void typedDigitsGoToTheRightCall()
    {
        QFETCH(QJsonArray, calls);
        QFETCH(QString, selected);
        QFETCH(QString, keys);
        QFETCH(QStringList, held);
        QFETCH(QString, dialed);
        QFETCH(int, callCount);
        QVERIFY(open(aliceState(calls)));
        // The first row has no call to select and leaves this out.
        if (!selected.isEmpty()) {
            QVERIFY(tree()->selectItem(tree()->findCallByCallId(selected)));
        }

        type(keys);

        // Each key plays a tone wherever its digit goes.
        QCOMPARE(sim.callsTo(QStringLiteral("playDTMF")).size(), keys.size());
        QStringList holds;
        // The first argument of each request is the call's id. The order and the repeats are kept,
        // as the expected list contains c2 twice.
        for (const QJsonValue &hold : sim.callsTo(QStringLiteral("hold"))) {
            holds << hold.toArray().at(0).toString();
        }
        QCOMPARE(holds, held);
        QCOMPARE(tree()->getCallList().size(), callCount);
        QString dialing;
        // A dialing call is looked for among all calls and not just the selected one, so one that
        // opened by mistake also shows up.
        for (Call *call : tree()->getCallList()) {
            if (call->getState() == CALL_STATE_DIALING) {
                dialing = call->getCallNumber();
            }
        }
        QCOMPARE(dialing, dialed);
        QVERIFY(sim.callsTo(QStringLiteral("placeCall")).isEmpty());
    }

    void escapeAndBackspace_data()
    {
        QTest::addColumn<bool>("answered"); // else a dialing call is typed
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text"); // number dialed or transfer number
        QTest::addColumn<int>("hangUps");
        QTest::addColumn<int>("rows");

        // "12" less one digit leaves "1", and the call keeps its row.
        QTest::newRow("Backspace takes back the last digit")
            << false << QStringList{QStringLiteral("12"), QStringLiteral("Backspace")} << int(CALL_STATE_DIALING) << "1" << 0 << 1;
        // The first Backspace empties the number, the second one ends the call. The daemon is not
        // told, so there are no hang-ups.
        QTest::newRow("Backspace on an empty number ends the call")
            << false << QStringList{QStringLiteral("1"), QStringLiteral("Backspace"), QStringLiteral("Backspace")} << int(CALL_STATE_OVER) << "" << 0 << 0;
        // Unlike Backspace, Escape does send a hang-up for the dialing call. The number stays in
        // the finished call: "12".
        QTest::newRow("Escape cancels a dialing call")
            << false << QStringList{QStringLiteral("12"), QStringLiteral("Escape")} << int(CALL_STATE_OVER) << "12" << 1 << 0;
        QTest::newRow("Backspace edits the transfer number")
            << true << QStringList{QStringLiteral("Ctrl+T"), QStringLiteral("42"), QStringLiteral("Backspace")} << int(CALL_STATE_TRANSFER) << "4" << 0 << 1;
        // Here an empty number does not end anything: a real call stands behind the transfer, and
        // it stays in transfer mode.
        QTest::newRow("Backspace on an empty transfer number keeps the call")
            << true << QStringList{QStringLiteral("Ctrl+T"), QStringLiteral("Backspace")} << int(CALL_STATE_TRANSFER) << "" << 0 << 1;
        // The first Escape only leaves the mode and sends no hang-up. The row below shows Escape
        // on a current call outside a transfer, which does.
        QTest::newRow("Escape leaves transfer mode") << true << QStringList{QStringLiteral("Ctrl+T"), QStringLiteral("Escape")} << int(CALL_STATE_CURRENT) << ""
                                                     << 0 << 1;
        // The request goes out once, but without a HUNGUP from the daemon the call stays current
        // and keeps its row.
        QTest::newRow("Escape hangs up a current call") << true << QStringList{QStringLiteral("Escape")} << int(CALL_STATE_CURRENT) << "" << 1 << 1;
        // Ctrl+D hangs up directly, where Escape would only give up the transfer. The state
        // remains until the daemon answers.
        QTest::newRow("Hang up during a transfer hangs up")
            << true << QStringList{QStringLiteral("Ctrl+T"), QStringLiteral("Ctrl+D")} << int(CALL_STATE_TRANSFER) << "" << 1 << 1;
    }

    void escapeAndBackspace()
    {
        QFETCH(bool, answered);
        QFETCH(QStringList, steps);
        QFETCH(int, state);
        QFETCH(QString, text);
        QFETCH(int, hangUps);
        QFETCH(int, rows);
        QVERIFY(open(aliceState()));
        Call *call = nullptr;
        if (answered) {
            call = answeredCall();
            QVERIFY(call);
        }

        for (const QString &step : qAsConst(steps)) {
            if (step == QLatin1String("Backspace")) {
                press(Qt::Key_Backspace);
            } else if (step == QLatin1String("Escape")) {
                press(Qt::Key_Escape);
            } else if (step == QLatin1String("Ctrl+T")) {
                press(Qt::Key_T, Qt::ControlModifier);
            } else if (step == QLatin1String("Ctrl+D")) {
                press(Qt::Key_D, Qt::ControlModifier);
            } else {
                type(step);
            }
            // Kept from the first step on, because a dialing call that has ended loses its row and
            // current() would no longer return it. The checks below still read its state and
            // number.
            if (!call) {
                call = current();
            }
        }

        QVERIFY(call);
        QCOMPARE(int(call->getState()), state);
        // Answered calls are judged by the transfer number, typed ones by the number dialed.
        QCOMPARE(answered ? call->getTransferNumber() : call->getCallNumber(), text);
        QCOMPARE(sim.callsTo(QStringLiteral("hangUp")).size(), hangUps);
        QCOMPARE(tree()->topLevelItemCount(), rows);
        // A dialing call that ends was never in the history.
        QCOMPARE(historyTree(window.get())->topLevelItemCount(), 0);
    }

    void endingADialingCallLeavesTheOtherCallsRowAlone()
    {
        QVERIFY(open(aliceState()));
        const QString id = sim.ringIncoming(QStringLiteral("acc1"), QStringLiteral("300"), QStringLiteral("Dave"));
        QTRY_COMPARE(currentId(), id);
        type(QStringLiteral("1"));
        QCOMPARE(tree()->topLevelItemCount(), 2);
        // Row 0 is the dialing call, which came on top of Dave's; the next line makes sure of that
        // before the keys are sent.
        tree()->setCurrentItem(tree()->topLevelItem(0));
        QVERIFY(current() && current()->getState() == CALL_STATE_DIALING);

        // The first Backspace removes the "1", the second ends the call and takes its row out.
        press(Qt::Key_Backspace);
        press(Qt::Key_Backspace);

        QCOMPARE(tree()->topLevelItemCount(), 1);
        QVERIFY(tree()->findCallByCallId(id));
        // The remaining row must keep its widget, not just its item: the labels that show name and
        // number live in that widget.
        QVERIFY(tree()->itemWidget(tree()->topLevelItem(0), 0));
        QCOMPARE(rowText(tree(), 0, QStringLiteral("labelPeerName")), QStringLiteral("Dave"));
    }

    void stateChangeOfAnUnknownCall_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("created");
        QTest::newRow("RINGING makes a ringing call") << "RINGING" << true;
        QTest::newRow("CURRENT is only logged") << "CURRENT" << false;
        QTest::newRow("HUNGUP is only logged") << "HUNGUP" << false;
    }

    void stateChangeOfAnUnknownCall()
    {
        QFETCH(QString, state);
        QFETCH(bool, created);
        QVERIFY(open(aliceState()));
        // Counts how often the view asks for the actions to be computed again, which tells a
        // handled change from one that is only logged.
        QSignalSpy recomputed(view, &VelkorView::enabledActionsChangeAsked);

        daemonSays(QStringLiteral("elsewhere"), state);
        // With an expected 0 this passes at once, perhaps before the signal has arrived. The
        // second signal further down is what proves that nothing happened.
        QTRY_COMPARE(recomputed.size(), created ? 1 : 0);
        Call *call = tree()->findCallByCallId(QStringLiteral("elsewhere"));
        QCOMPARE(call != nullptr, created);
        if (created) {
            QCOMPARE(call->getState(), CALL_STATE_RINGING);
            QCOMPARE(currentId(), QStringLiteral("elsewhere"));
            QVERIFY(!shown(Velkor::Hold)->isVisible());
        }

        // Signals arrive in order: once a later ringing call is shown, the
        // first change has been handled.
        daemonSays(QStringLiteral("later"), QStringLiteral("RINGING"));
        QTRY_VERIFY(tree()->findCallByCallId(QStringLiteral("later")));
        // The later call adds one request of its own: 2 when the first signal made a call, 1 when
        // it did not.
        QCOMPARE(recomputed.size(), created ? 2 : 1);
        QCOMPARE(tree()->findCallByCallId(QStringLiteral("elsewhere")) != nullptr, created);
        QCOMPARE(tree()->topLevelItemCount(), created ? 2 : 1);
    }

    void voicemailDialsTheNumberOfTheAccountInUse_data()
    {
        QTest::addColumn<QString>("first"); // the account put first
        QTest::addColumn<QString>("placedThrough"); // empty: nothing placed
        QTest::newRow("Alice's voicemail number") << "Alice"
                                                  << "acc1";
        QTest::newRow("Bob has no voicemail number") << "Bob" << QString();
    }

    void voicemailDialsTheNumberOfTheAccountInUse()
    {
        QFETCH(QString, first);
        QFETCH(QString, placedThrough);
        // Alice has the number 888 and Bob has none, so the result depends on which account is in
        // use when the key is pressed.
        QVERIFY(open(daemonState({account(QStringLiteral("acc1"), QStringLiteral("Alice"), QStringLiteral("REGISTERED"), QStringLiteral("888")),
                                  account(QStringLiteral("acc2"), QStringLiteral("Bob"))})));
        contextMenu(first);
        // Putting an account first does not recompute the actions: the
        // voicemail action is still offered.
        QVERIFY(shown(Velkor::Mailbox)->isVisible());

        press(Qt::Key_M, Qt::ControlModifier);

        if (placedThrough.isEmpty()) {
            QVERIFY(sim.callsTo(QStringLiteral("placeCall")).isEmpty());
            // Without a number not even an unplaced call may be left in the list.
            QCOMPARE(tree()->getCallList().size(), 0);
        } else {
            // The id is that of the call just made, which is the selected one by now.
            QCOMPARE(sim.callsTo(QStringLiteral("placeCall")), QJsonArray{args({placedThrough, currentId(), QStringLiteral("888")})});
            QCOMPARE(screen(window.get()), 0);
        }
    }

    void contextMenuOffersTheCallActionsAndTheAccounts_data()
    {
        QTest::addColumn<QJsonArray>("accounts");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("inUse");
        // With no account to offer, the menu still ends in a checked "Default account", and there
        // is no account in use.
        QTest::newRow("no registered account") << QJsonArray{account(QStringLiteral("acc1"), QStringLiteral("Alice"), QStringLiteral("UNREGISTERED"))}
                                               << QStringList{QStringLiteral("New call"), QStringLiteral("|"), QStringLiteral("Default account*")} << QString();
        // Bob's account is in the state ERROR and is left out; Alice and Carol keep their order.
        // With the default chosen, the first registered account is in use, here acc1.
        QTest::newRow("registered accounts in list order") << QJsonArray{account(QStringLiteral("acc1"), QStringLiteral("Alice")),
                                                                         account(QStringLiteral("acc2"), QStringLiteral("Bob"), QStringLiteral("ERROR")),
                                                                         account(QStringLiteral("acc3"), QStringLiteral("Carol"))}
                                                           << QStringList{QStringLiteral("New call"),
                                                                          QStringLiteral("|"),
                                                                          QStringLiteral("Default account*"),
                                                                          QStringLiteral("Alice"),
                                                                          QStringLiteral("Carol")}
                                                           << "acc1";
    }

    void contextMenuOffersTheCallActionsAndTheAccounts()
    {
        QFETCH(QJsonArray, accounts);
        QFETCH(QStringList, entries);
        QFETCH(QString, inUse);
        QVERIFY(open(daemonState(accounts)));
        // Opened without a choice, so the menu changes nothing and accountInUseId() gives the
        // account of the fresh window.
        QCOMPARE(contextMenu(), entries);
        QCOMPARE(VelkorView::accountInUseId(), inUse);
    }

    void contextMenuRepeatsTheShownCallActions()
    {
        QVERIFY(open(aliceState()));
        QVERIFY(answeredCall());
        // Voicemail stays out; "Edit before call" is for the other screens.
        QCOMPARE(contextMenu().mid(0, 6),
                 (QStringList{QStringLiteral("New call"),
                              QStringLiteral("Hang up"),
                              QStringLiteral("Hold on"),
                              QStringLiteral("Transfer"),
                              QStringLiteral("Record"),
                              QStringLiteral("|")}));
        // The menu entry has to reach the daemon just as Ctrl+H does.
        contextMenu(QStringLiteral("Hold on"));
        QCOMPARE(sim.callsTo(QStringLiteral("hold")), QJsonArray{args({currentId()})});
    }

    void accountPutFirstServesWhileRegistered()
    {
        const QJsonObject both
            = daemonState({account(QStringLiteral("acc1"), QStringLiteral("Alice")), account(QStringLiteral("acc2"), QStringLiteral("Bob"))});
        // Same ids and names as before, only Bob's registration differs, so a change of account
        // can come from nothing else.
        const QJsonObject bobDown = daemonState(
            {account(QStringLiteral("acc1"), QStringLiteral("Alice")), account(QStringLiteral("acc2"), QStringLiteral("Bob"), QStringLiteral("UNREGISTERED"))});
        QVERIFY(open(both));
        QCOMPARE(VelkorView::accountInUseId(), QStringLiteral("acc1"));

        contextMenu(QStringLiteral("Bob"));
        QCOMPARE(VelkorView::accountInUseId(), QStringLiteral("acc2"));
        QCOMPARE(statusText(), QStringLiteral("Using account 'Bob' (SIP)"));
        // mid(2) skips "New call" and the separator. The check mark has moved from the default
        // entry to Bob.
        QCOMPARE(contextMenu().mid(2), (QStringList{QStringLiteral("Default account"), QStringLiteral("Alice"), QStringLiteral("Bob*")}));

        accountsChanged(bobDown);
        // While Bob is not registered the first registered account steps in. His choice is not
        // forgotten: the next reload brings him back without another visit to the menu.
        QTRY_COMPARE(VelkorView::accountInUseId(), QStringLiteral("acc1"));
        QCOMPARE(statusText(), QStringLiteral("Using account 'Alice' (SIP)"));
        accountsChanged(both);
        QTRY_COMPARE(VelkorView::accountInUseId(), QStringLiteral("acc2"));

        // A call typed now goes out through Bob.
        type(QStringLiteral("77"));
        press(Qt::Key_Return);
        // Reads the first argument of the first request, which is the account.
        QCOMPARE(sim.callsTo(QStringLiteral("placeCall")).at(0).toArray().at(0).toString(), QStringLiteral("acc2"));

        // Gives up the choice, so the first registered account serves again even though Bob is
        // still registered.
        contextMenu(QStringLiteral("Default account"));
        QCOMPARE(VelkorView::accountInUseId(), QStringLiteral("acc1"));
        QCOMPARE(statusText(), QStringLiteral("Using account 'Alice' (SIP)"));
    }

    void accountEntryChosenAfterTheAccountsReloaded()
    {
        const QJsonObject before
            = daemonState({account(QStringLiteral("acc1"), QStringLiteral("Alice")), account(QStringLiteral("acc2"), QStringLiteral("Bob"))});
        const QJsonObject after
            = daemonState({account(QStringLiteral("acc1"), QStringLiteral("Alice")), account(QStringLiteral("acc2"), QStringLiteral("Robert"))});
        QVERIFY(open(before));

        // The daemon's accountsChanged arrives while the menu is open; the
        // accounts the menu was filled from are freed before the choice.
        bool reloaded = false;
        // The hook refers to the locals of this function. It only runs inside contextMenu() below
        // and is removed right after.
        whileMenuOpen = [&] {
            accountsChanged(after);
            // Waits until the list holds the new name, which shows that the accounts were read
            // again while the menu was still open.
            reloaded = QTest::qWaitFor([] {
                const Account *bob = VelkorView::getAccountList()->getAccountById(QStringLiteral("acc2"));
                return bob && const_cast<Account *>(bob)->getAlias() == QLatin1String("Robert");
            });
            // Runs the deletions queued by deleteLater() now, so the old accounts are gone before
            // the entry is triggered. An entry that still pointed to its account would then use
            // freed memory.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        // The entry still reads "Bob", as the menu was filled before the reload. The account it
        // stands for is now called Robert, so only the id acc2 can link the two.
        contextMenu(QStringLiteral("Bob"));
        whileMenuOpen = nullptr;
        QVERIFY(reloaded);

        QCOMPARE(VelkorView::accountInUseId(), QStringLiteral("acc2"));
        QCOMPARE(statusText(), QStringLiteral("Using account 'Robert' (SIP)"));
    }

    void editBeforeCallDialsTheEditedNumberUnderTheEntrysName_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }

    void editBeforeCallDialsTheEditedNumberUnderTheEntrysName()
    {
        QFETCH(bool, confirmed);
        QVERIFY(open(aliceState({}, bobInHistory)));
        window->actionCollection()->action(QStringLiteral("action_history"))->trigger();
        // Both values must be set before the menu opens, since the input is answered while the
        // entry is being triggered.
        editConfirmed = confirmed;
        editedNumber = QStringLiteral("999");

        const QStringList entries = contextMenu(QStringLiteral("Edit before call"));
        QCOMPARE(entries.value(0), QStringLiteral("Edit before call"));
        // The input offers the number of the selected entry, 123, before it is changed to 999.
        QCOMPARE(editShown, QStringLiteral("Edit before call: 123"));

        if (confirmed) {
            QCOMPARE(screen(window.get()), 0);
            QCOMPARE(sim.callsTo(QStringLiteral("placeCall")), QJsonArray{args({QStringLiteral("acc1"), currentId(), QStringLiteral("999")})});
            // Only the number was edited: 999 is dialed, but the call carries the name of the
            // entry.
            QCOMPARE(current()->getPeerName(), QStringLiteral("Bob"));
        } else {
            // Screen 1 is the History screen: a cancel leaves the user where they were, with no
            // call made.
            QCOMPARE(screen(window.get()), 1);
            QVERIFY(sim.callsTo(QStringLiteral("placeCall")).isEmpty());
            QCOMPARE(tree()->getCallList().size(), 0);
        }
    }

    void historyEntryIsCalledThroughItsAccountOrTheAccountInUse_data()
    {
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("placedThrough");
        QTest::newRow("Enter: the entry's account") << true << "acc2";
        QTest::newRow("Call back: the account in use") << false << "acc1";
    }

    void historyEntryIsCalledThroughItsAccountOrTheAccountInUse()
    {
        QFETCH(bool, enter);
        QFETCH(QString, placedThrough);
        // The entry belongs to acc2, while acc1 is in use as the first registered account. The
        // account in the request therefore tells which rule was followed.
        const QJsonObject bobsCall{{QStringLiteral("1290000000"), QStringLiteral("1|123|Bob|1290000060|acc2")}};
        QVERIFY(open(
            daemonState({account(QStringLiteral("acc1"), QStringLiteral("Alice")), account(QStringLiteral("acc2"), QStringLiteral("Bob"))}, {}, bobsCall)));
        window->actionCollection()->action(QStringLiteral("action_history"))->trigger();
        QCOMPARE(shown(Velkor::Accept)->text(), QStringLiteral("Call back"));

        if (enter) {
            press(Qt::Key_Return);
        } else {
            press(Qt::Key_A, Qt::ControlModifier);
        }

        QCOMPARE(screen(window.get()), 0);
        QCOMPARE(sim.callsTo(QStringLiteral("placeCall")), QJsonArray{args({placedThrough, currentId(), QStringLiteral("123")})});
        QCOMPARE(rowText(tree(), 0, QStringLiteral("labelPeerName")), QStringLiteral("Bob"));
    }

    void typingOnTheHistoryScreenSearches()
    {
        QVERIFY(open(aliceState({}, bobInHistory)));
        window->actionCollection()->action(QStringLiteral("action_history"))->trigger();
        type(QStringLiteral("12"));
        auto *search = view->findChild<QLineEdit *>(QStringLiteral("lineEdit_searchHistory"));
        QCOMPARE(search->text(), QStringLiteral("12"));
        // The keys went to the view, which passed them on to the search line and gave it the
        // focus. No tone is played and no dialing call opens on this screen.
        QVERIFY(search->hasFocus());
        QVERIFY(sim.callsTo(QStringLiteral("playDTMF")).isEmpty());
        QCOMPARE(tree()->getCallList().size(), 0);

        // The search line has the focus now, so keyTarget() sends Escape there. It empties the
        // search instead of hanging up.
        press(Qt::Key_Escape);
        QCOMPARE(search->text(), QString());
    }

    // Takes the test's bus down: keep it last.
    void busLostDuringACallActionEndsTheProgramAsAtStartUp()
    {
        // The window opens and the digit is typed while the bus still runs, so that Enter is the
        // first action to meet the lost bus.
        QVERIFY(open(aliceState()));
        type(QStringLiteral("5"));
        Call *call = current();
        QVERIFY(call);

        privateBus.stop();
        // The client learns of the loss through its event loop; pressing Enter earlier could still
        // find the connection marked as alive.
        QTRY_VERIFY(!QDBusConnection::sessionBus().isConnected());
        auto *app = static_cast<VelkorApplication *>(QCoreApplication::instance());

        press(Qt::Key_Return);

        try {
            // The error raised during the key press is held by the application and thrown again
            // here, as a QString. If none was held, the call returns and the next line fails the
            // test.
            app->rethrowPendingException();
            QFAIL("the lost bus went unnoticed");
        } catch (const QString &text) {
            QCOMPARE(text, QStringLiteral("Error : velkord not connected. Service org.velkor.Velkor not connected. From call manager interface."));
        }
        // Not the user's business: the error window stays closed.
        QVERIFY(!view->getErrorWindow()->isVisible());
    }
};

int main(int argc, char **argv)
{
    // Comes before anything can connect to a session bus, because a connection made earlier would
    // not be to this one.
    if (!privateBus.start()) {
        std::fprintf(stderr, "cannot start a session bus\n");
        return 1;
    }
    // QtDBus takes the address from the environment when it first connects, so this has to be set
    // before the application object exists.
    qputenv("DBUS_SESSION_BUS_ADDRESS", privateBus.address);
    // Stays a failure unless the test run sets it.
    int result = 1;
    {
        // The inner block destroys the test and then the application before the bus is stopped, so
        // neither loses its connection while it is being taken down.
        VelkorApplication app(argc, argv);
        KLocalizedString::setApplicationDomain("velkor-client-kde");
        registerMapTypes();
        CallHandlingTest test;
        result = QTest::qExec(&test, argc, argv);
    }
    // Does nothing when the last test has already stopped the bus. It is needed when only some of
    // the tests are run, as the bus would otherwise live on in the background.
    privateBus.stop();
    return result;
}

#include "tst_callhandling.moc"
