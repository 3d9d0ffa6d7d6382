/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// The six call actions of the real main window (accept, refuse, hold,
// transfer, record, voicemail): which are shown, with which text and icon,
// and the transfer and record check states, for each state of the selected
// call and on each screen. The calls come from velkord-sim at start-up or
// are brought to their state by the user's keys and actions.

#include <KActionCollection>
#include <KLocalizedString>

#include <QAction>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include "callwindowfixture.h"
#include "dbus/metatypes.h"
#include "velkorapplication.h"

using namespace CallWindowFixture;

namespace {
// The order must match Velkor::CallAction, because the test compares entry i of this list with the
// action Velkor::CallAction(i). An entry added or moved here needs the same change in defaultIcons
// and in the flag strings of the data rows.
const QStringList defaultTexts{
    QStringLiteral("New call"),
    QStringLiteral("Hang up"),
    QStringLiteral("Hold on"),
    QStringLiteral("Transfer"),
    QStringLiteral("Record"),
    QStringLiteral("Voicemail"),
};
// Base names only: the check puts ":/images/icons/" in front and ".svg" behind, so "hold" stands
// for ":/images/icons/hold.svg". Same order as defaultTexts.
const QStringList defaultIcons{
    QStringLiteral("call"),
    QStringLiteral("hang_up"),
    QStringLiteral("hold"),
    QStringLiteral("transfert"),
    QStringLiteral("record_disabled"),
    QStringLiteral("mailbox"),
};

/// The defaults with some entries replaced: index → value.
QStringList with(QStringList list, const QMap<int, QString> &changes)
{
    // The list came in by value, so the shared defaults stay as they are for the next row. A key
    // must be an index the list already has, since operator[] on a QStringList does not grow it.
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        list[it.key()] = it.value();
    }
    return list;
}

// One entry is enough to give the History screen a row to select. The rows that pass an empty
// object instead show that screen with nothing to call back.
const QJsonObject oneHistoryEntry{{QStringLiteral("1290000000"), QStringLiteral("2|123|Bob|1290000060|acc1")}};
} // namespace

// One simulator serves all the tests. Each data row gives makeWindow() a complete daemon state and
// owns its window through a unique_ptr, so the window is gone before the next row opens its own.
class CallActionsTest : public QObject
{
    Q_OBJECT

private:
    SimFixture sim;

private Q_SLOTS:
    void initTestCase()
    {
        // When this fails, Qt Test runs none of the test functions, so no row has to check the
        // simulator itself.
        QVERIFY(sim.start());
    }

    void cleanupTestCase()
    {
        sim.stop();
    }

    void actionsFollowTheSelectedCallAndTheScreen_data()
    {
        QTest::addColumn<QString>("mailbox");
        QTest::addColumn<QJsonArray>("calls");
        QTest::addColumn<QJsonObject>("history");
        QTest::addColumn<QStringList>("steps"); // "type:<digits>" or an action name
        QTest::addColumn<QString>("shown"); // one flag per action, in order
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("icons");
        QTest::addColumn<bool>("transferChecked");
        QTest::addColumn<bool>("recordChecked");

        const QString voicemail = QStringLiteral("888");
        // Builds a list of one call, with the id "c1". Only the "incoming" row passes another type
        // than "1".
        const auto call = [](const QString &state, bool recording = false, const QString &type = QStringLiteral("1")) {
            return QJsonArray{daemonCall(QStringLiteral("c1"), state, recording, type)};
        };
        // These small maps hold just what differs from the defaults. They are keyed by the
        // action's enum value, which with() uses as the list index.
        const QMap<int, QString> pickUp{{Velkor::Accept, QStringLiteral("Pick up")}};
        const QMap<int, QString> acceptIcon{{Velkor::Accept, QStringLiteral("accept")}};
        const QMap<int, QString> recordIcon{{Velkor::Record, QStringLiteral("record")}};
        const QMap<int, QString> holdOff{{Velkor::Hold, QStringLiteral("Hold off")}};
        const QMap<int, QString> unholdIcon{{Velkor::Hold, QStringLiteral("unhold")}};

        // The call screen.
        QTest::newRow("no call") << voicemail << QJsonArray() << QJsonObject() << QStringList() << "100001" << defaultTexts << defaultIcons << false << false;
        // The refuse icon changes but its text does not: the action still reads "Hang up" for an
        // incoming call.
        QTest::newRow("incoming") << voicemail << call(QStringLiteral("INCOMING"), false, QStringLiteral("0")) << QJsonObject() << QStringList() << "111111"
                                  << with(defaultTexts, pickUp)
                                  << with(defaultIcons, {{Velkor::Accept, QStringLiteral("accept")}, {Velkor::Refuse, QStringLiteral("refuse")}}) << false
                                  << false;
        // "110011" reads by position: accept and refuse shown, hold and transfer hidden, record
        // and voicemail shown.
        QTest::newRow("ringing") << voicemail << call(QStringLiteral("RINGING")) << QJsonObject() << QStringList() << "110011" << defaultTexts << defaultIcons
                                 << false << false;
        // The record icon turns from "record_disabled" to "record" although nothing is being
        // recorded: it follows the state of the call, while the check mark follows the recording.
        QTest::newRow("current") << voicemail << call(QStringLiteral("CURRENT")) << QJsonObject() << QStringList() << "111111" << defaultTexts
                                 << with(defaultIcons, recordIcon) << false << false;
        // Differs from the row before only in the check mark.
        QTest::newRow("current, recorded") << voicemail << call(QStringLiteral("CURRENT"), true) << QJsonObject() << QStringList() << "111111" << defaultTexts
                                           << with(defaultIcons, recordIcon) << false << true;
        // No call comes from the daemon here: the typed digit itself opens the dialing call.
        QTest::newRow("dialing") << voicemail << QJsonArray() << QJsonObject() << QStringList{QStringLiteral("type:5")} << "110001"
                                 << with(defaultTexts, pickUp) << with(defaultIcons, acceptIcon) << false << false;
        // Expects exactly what the typed digit gives, so both ways into a dialing call must leave
        // the actions alike.
        QTest::newRow("dialing, opened by New call") << voicemail << QJsonArray() << QJsonObject() << QStringList{QStringLiteral("action_accept")} << "110001"
                                                     << with(defaultTexts, pickUp) << with(defaultIcons, acceptIcon) << false << false;
        QTest::newRow("held") << voicemail << call(QStringLiteral("HOLD")) << QJsonObject() << QStringList() << "111111" << with(defaultTexts, holdOff)
                              << with(defaultIcons, unholdIcon) << false << false;
        // The recording flag checks the action, yet the icon stays "record_disabled", because only
        // the hold icon is replaced in the expected list.
        QTest::newRow("held, recorded keeps the disabled icon") << voicemail << call(QStringLiteral("HOLD"), true) << QJsonObject() << QStringList() << "111111"
                                                                << with(defaultTexts, holdOff) << with(defaultIcons, unholdIcon) << false << true;
        // A failed call can only be hung up. Voicemail stays, since it depends on the account's
        // number and not on the call.
        QTest::newRow("failure") << voicemail << call(QStringLiteral("FAILURE")) << QJsonObject() << QStringList() << "010001" << defaultTexts << defaultIcons
                                 << false << false;
        QTest::newRow("busy") << voicemail << call(QStringLiteral("BUSY")) << QJsonObject() << QStringList() << "010001" << defaultTexts << defaultIcons
                              << false << false;
        QTest::newRow("transfer") << voicemail << call(QStringLiteral("CURRENT")) << QJsonObject() << QStringList{QStringLiteral("action_transfer")} << "111111"
                                  << with(defaultTexts, {{Velkor::Transfer, QStringLiteral("Give up transfer")}}) << with(defaultIcons, recordIcon) << true
                                  << false;
        // Two texts change at once, so both go into one map. The icons are those of a held call,
        // with "record_disabled" kept.
        QTest::newRow("transfer of a held call") << voicemail << call(QStringLiteral("HOLD")) << QJsonObject() << QStringList{QStringLiteral("action_transfer")}
                                                 << "111111"
                                                 << with(defaultTexts,
                                                         {{Velkor::Hold, QStringLiteral("Hold off")}, {Velkor::Transfer, QStringLiteral("Give up transfer")}})
                                                 << with(defaultIcons, unholdIcon) << true << false;
        // Hold is hidden for a ringing call ("110011" above), but the step triggers the action by
        // name and so reaches it all the same. The error that follows shows all six actions with
        // their default texts and icons.
        QTest::newRow("error (hold on a ringing call)")
            << voicemail << call(QStringLiteral("RINGING")) << QJsonObject() << QStringList{QStringLiteral("action_hold")} << "111111" << defaultTexts
            << defaultIcons << false << false;
        // With an empty mailbox the last flag drops: "100001" of the "no call" row becomes
        // "100000".
        QTest::newRow("no voicemail number") << QString() << QJsonArray() << QJsonObject() << QStringList() << "100000" << defaultTexts << defaultIcons << false
                                             << false;

        // The History screen.
        QTest::newRow("history, an entry selected") << voicemail << call(QStringLiteral("CURRENT"), true) << oneHistoryEntry
                                                    << QStringList{QStringLiteral("action_history")} << "100001"
                                                    << with(defaultTexts, {{Velkor::Accept, QStringLiteral("Call back")}}) << with(defaultIcons, acceptIcon)
                                                    << false << false;
        // Without an entry there is nothing to call back, so accept is hidden. Its text and icon
        // are still expected to change, because the test compares them for hidden actions too.
        QTest::newRow("history, no entry") << voicemail << QJsonArray() << QJsonObject() << QStringList{QStringLiteral("action_history")} << "000001"
                                           << with(defaultTexts, {{Velkor::Accept, QStringLiteral("Call back")}}) << with(defaultIcons, acceptIcon) << false
                                           << false;
        QTest::newRow("history without voicemail number")
            << QString() << QJsonArray() << oneHistoryEntry << QStringList{QStringLiteral("action_history")} << "100000"
            << with(defaultTexts, {{Velkor::Accept, QStringLiteral("Call back")}}) << with(defaultIcons, acceptIcon) << false << false;

        // The address-book screen keeps the defaults, whatever the calls.
        QTest::newRow("address book") << voicemail << call(QStringLiteral("CURRENT"), true) << QJsonObject()
                                      << QStringList{QStringLiteral("action_addressBook")} << "111111" << defaultTexts << defaultIcons << false << false;
    }

    void actionsFollowTheSelectedCallAndTheScreen()
    {
        QFETCH(QString, mailbox);
        QFETCH(QJsonArray, calls);
        QFETCH(QJsonObject, history);
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, icons);
        QFETCH(bool, transferChecked);
        QFETCH(bool, recordChecked);

        // The voicemail number belongs to the account, so the mailbox column goes in there and not
        // into the calls.
        const QJsonObject state
            = daemonState({account(QStringLiteral("acc1"), QStringLiteral("Alice"), QStringLiteral("REGISTERED"), mailbox)}, calls, history);
        std::unique_ptr<Velkor> window = makeWindow(sim, state);
        QVERIFY(window);
        for (const QString &step : qAsConst(steps)) {
            if (step.startsWith(QLatin1String("type:"))) {
                // mid(5) cuts off "type:", so "type:5" sends the single key 5 to the view.
                QTest::keyClicks(viewOf(window.get()), step.mid(5));
            } else {
                window->actionCollection()->action(step)->trigger();
            }
        }

        // The enum's count sets the number of rounds, so each row needs that many flags, texts and
        // icons; at() on a shorter list would stop the program in a debug build.
        for (int i = 0; i < Velkor::NumberOfCallActions; ++i) {
            const auto which = Velkor::CallAction(i);
            QAction *action = callAction(window.get(), which);
            // The text is given as the message because a failed comparison of two flags would not
            // tell which of the actions is wrong.
            QVERIFY2(action->isVisible() == (shown.at(i) == QLatin1Char('1')), qPrintable(texts.at(i)));
            QCOMPARE(action->text(), texts.at(i));
            QVERIFY2(showsIcon(action, QStringLiteral(":/images/icons/") + icons.at(i) + QStringLiteral(".svg")), qPrintable(icons.at(i)));
        }
        QCOMPARE(callAction(window.get(), Velkor::Transfer)->isChecked(), transferChecked);
        QCOMPARE(callAction(window.get(), Velkor::Record)->isChecked(), recordChecked);
    }

    void choosingAnotherCallRowDoesNotRecomputeTheActions()
    {
        // The two states differ in the hold action: a held call shows it as "Hold off", a ringing
        // one hides it. Actions left over from the other row can therefore be told apart.
        std::unique_ptr<Velkor> window = makeWindow(
            sim, aliceState({daemonCall(QStringLiteral("c1"), QStringLiteral("HOLD")), daemonCall(QStringLiteral("c2"), QStringLiteral("RINGING"))}));
        QVERIFY(window);
        CallModel *tree = callTree(window.get());
        const QString before = callAction(window.get(), Velkor::Hold)->text();
        const bool holdShown = callAction(window.get(), Velkor::Hold)->isVisible();

        // The user picks the other row: the actions stay as they were until
        // the next computation.
        Call *other = tree->getCurrentItem()->getCallId() == QLatin1String("c1") ? tree->findCallByCallId(QStringLiteral("c2"))
                                                                                 : tree->findCallByCallId(QStringLiteral("c1"));
        // Taking whichever call is not selected keeps the test independent of the row the window
        // selects at start-up.
        QVERIFY(tree->selectItem(other));
        QCOMPARE(callAction(window.get(), Velkor::Hold)->text(), before);
        QCOMPARE(callAction(window.get(), Velkor::Hold)->isVisible(), holdShown);

        // Going to the call screen computes the actions anew, now for the chosen call: with c2
        // (ringing) selected hold must be hidden, with c1 (held) it must be shown.
        window->actionCollection()->action(QStringLiteral("action_main"))->trigger();
        QCOMPARE(callAction(window.get(), Velkor::Hold)->isVisible(), other->getState() == CALL_STATE_HOLD);
    }
};

int main(int argc, char **argv)
{
    // Widgets need an application object, so it comes before the test, whose functions open the
    // windows.
    VelkorApplication app(argc, argv);
    KLocalizedString::setApplicationDomain("velkor-client-kde");
    registerMapTypes();
    CallActionsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_callactions.moc"
