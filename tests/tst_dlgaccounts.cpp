/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// The Accounts page's account list against velkord-sim: loading, the list
// buttons, storing an account when the selection moves, the one-pass save on
// Apply, and the daemon's accountsChanged signal around it.

#include <QCheckBox>
#include <QLabel>
#include <QMetaMethod>
#include <QSignalSpy>

#include "accountspagefixture.h"
#include "configurationmanager_interface_singleton.h"

#include <functional>

using namespace AccountsPage;

namespace {
/// The alias label text of each row widget (the label that is not the lamp).
QStringList rowTexts(const Page &p)
{
    // Appends one text per row, empty if no label has any, so an index in the result is also the
    // row number. If several labels had text, the last one found would win.
    QStringList texts;
    for (int i = 0; i < p.list()->count(); ++i) {
        QString text;
        const QList<QLabel *> labels = p.rowWidget(i)->findChildren<QLabel *>();
        for (const QLabel *label : labels) {
            if (!label->text().isEmpty()) {
                text = label->text();
            }
        }
        texts.append(text);
    }
    return texts;
}

// The states are turned into text so that one comparison covers the whole list and a failure
// prints it.
QStringList rowStates(const Page &p)
{
    QStringList states;
    for (int i = 0; i < p.list()->count(); ++i) {
        states.append(QString::number(p.rowWidget(i)->getState()));
    }
    return states;
}

// Debug lines seen while a test watches them.
QStringList *debugLines = nullptr;
// Set when captureMessage is installed. It must be valid for as long as that handler is in place,
// because each message is passed on to it.
QtMessageHandler previousHandler = nullptr;
// Run for each captured line while it is set, which lets a test act at the moment the code under
// test logs something.
std::function<void(const QString &)> onDebugLine;

// Records the line if a test is watching, runs the hook, then passes the message on. Forwarding
// keeps Qt Test's own handling of messages working.
void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (debugLines) {
        debugLines->append(message);
        if (onDebugLine) {
            // The hook is copied out and cleared while it runs. A line logged from inside it is
            // still recorded but does not start the hook again, which could otherwise recurse
            // without end. It is put back afterwards for the next line.
            auto hook = onDebugLine;
            onDebugLine = nullptr; // the hook may log as well
            hook(message);
            onDebugLine = hook;
        }
    }
    previousHandler(type, context, message);
}
} // namespace

// Drives a real Accounts page against one simulator. A typical test loads a daemon state, makes a
// page from it, acts on the widgets, clears the journal and then compares the calls that Apply
// sent. The state has to be loaded before makePage(), as the page shows what the daemon lists when
// it is made.
class DlgAccountsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        registerMapTypes();
        QVERIFY(sim.start());
    }

    // Runs before each test. Faults and recorded calls are dropped, but the simulator's accounts
    // are not, so a test that depends on accounts loads its own.
    void init()
    {
        sim.clearFaults();
        sim.clearJournal();
    }

    void loadingShowsTheDaemonsAccountsInOrderWithTheirStates()
    {
        // Three cases for the lamp: Zoe gets no Status here and is expected as REGISTERED, Max is
        // trying, and Kim is disabled.
        QJsonObject trying{{QStringLiteral("Status"), QStringLiteral("TRYING")}};
        QJsonObject disabled{{QStringLiteral("Account.enable"), QStringLiteral("false")}, {QStringLiteral("Status"), QStringLiteral("UNREGISTERED")}};
        QJsonObject first{{QStringLiteral("hostname"), QStringLiteral("sip.example.org")},
                          {QStringLiteral("username"), QStringLiteral("zoe")},
                          {QStringLiteral("password"), QStringLiteral("hunter2")}};
        // The ids z, m, k and the aliases run against the alphabet, so a page that sorted its list
        // would fail the order check.
        QVERIFY(sim.loadState(state(QJsonArray{account(QStringLiteral("z"), QStringLiteral("Zoe"), first),
                                               account(QStringLiteral("m"), QStringLiteral("Max"), trying),
                                               account(QStringLiteral("k"), QStringLiteral("Kim"), disabled)})));
        Page p = makePage();

        QCOMPARE(rowTexts(p), QStringList({QStringLiteral("Zoe"), QStringLiteral("Max"), QStringLiteral("Kim")}));
        // UNREGISTERED gives the Unregistered lamp here because Kim's account is disabled. The
        // same status on an account that is not disabled is expected as NotWorking in
        // accountsChangedDuringEditingRefreshesOnlyLampsAndStatus.
        QCOMPARE(rowStates(p),
                 QStringList({QString::number(AccountItemWidget::Registered),
                              QString::number(AccountItemWidget::NotWorking),
                              QString::number(AccountItemWidget::Unregistered)}));
        QVERIFY(p.rowWidget(0)->getEnabled());
        QVERIFY(!p.rowWidget(2)->getEnabled());

        // The first account is in the editor, its status in its colour.
        QCOMPARE(p.list()->currentRow(), 0);
        QVERIFY(p.page->frame2_editAccounts->isEnabled());
        QCOMPARE(p.page->edit1_alias->text(), QStringLiteral("Zoe"));
        QCOMPARE(p.page->edit3_server->text(), QStringLiteral("sip.example.org"));
        QCOMPARE(p.page->edit4_user->text(), QStringLiteral("zoe"));
        QCOMPARE(p.page->edit5_password->text(), QStringLiteral("hunter2"));
        QCOMPARE(p.page->edit5_password->echoMode(), QLineEdit::Password);
        QCOMPARE(p.page->edit7_state->text(), QStringLiteral("<FONT COLOR=\"darkGreen\">REGISTERED</FONT>"));
        // Filling the editor while loading sets the same fields a user would type in, and that
        // must not count as a change.
        QVERIFY(!p.page->hasChanged());

        p.list()->setCurrentRow(1);
        QCOMPARE(p.page->edit1_alias->text(), QStringLiteral("Max"));
        QCOMPARE(p.page->edit7_state->text(), QStringLiteral("<FONT COLOR=\"red\">TRYING</FONT>"));
    }

    void anEmptyDaemonListDisablesTheEditorUntilAnAccountIsAdded()
    {
        QVERIFY(sim.loadState(state(QJsonArray())));
        Page p = makePage();
        QCOMPARE(p.list()->count(), 0);
        QVERIFY(!p.page->frame2_editAccounts->isEnabled());

        // Up, Down and Remove do nothing while no row is current.
        p.page->button_accountUp->click();
        p.page->button_accountDown->click();
        p.page->button_accountRemove->click();
        QCOMPARE(p.list()->count(), 0);

        // The answer is arranged first because the click itself brings up the dialog, and the
        // checks right after it expect the account to be in the list.
        answerNextInputDialog(QStringLiteral("  My   new\taccount "));
        p.page->button_accountAdd->click();
        QCOMPARE(p.list()->count(), 1);
        QCOMPARE(p.list()->currentRow(), 0);
        QVERIFY(p.page->frame2_editAccounts->isEnabled());
        // Blanks at the ends are dropped and runs of blanks and tabs become one space.
        QCOMPARE(p.page->edit1_alias->text(), QStringLiteral("My new account"));
        QCOMPARE(rowTexts(p), QStringList{QStringLiteral("My new account")});
        QVERIFY(p.page->hasChanged());
    }

    void addWithoutAnAliasAddsNothingButMarksTheChange_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("accept");
        // The two ways to end up without an alias: an accepted answer that is empty once its
        // blanks are removed, and a usable text in a cancelled dialog.
        QTest::newRow("blanks only") << QStringLiteral("   \t ") << true;
        QTest::newRow("cancel") << QStringLiteral("Ignored") << false;
    }

    void addWithoutAnAliasAddsNothingButMarksTheChange()
    {
        QFETCH(QString, answer);
        QFETCH(bool, accept);
        QVERIFY(sim.loadState(threeAccounts()));
        Page p = makePage();
        QSignalSpy buttons(p.page, &DlgAccounts::updateButtons);
        answerNextInputDialog(answer, accept);
        p.page->button_accountAdd->click();
        QCOMPARE(p.list()->count(), 3);
        QCOMPARE(p.list()->currentRow(), 0);
        QVERIFY(p.page->hasChanged());
        // One signal for one click, even though the list stayed the same.
        QCOMPARE(buttons.count(), 1);
    }

    void typingTheAliasRenamesTheRow()
    {
        QVERIFY(sim.loadState(threeAccounts()));
        Page p = makePage();
        // Typed after the existing "A", which gives "Alpha". The row must follow the editor at
        // once, without a change of selection.
        QTest::keyClicks(p.page->edit1_alias, QStringLiteral("lpha"));
        QCOMPARE(rowTexts(p).first(), QStringLiteral("Alpha"));
        QVERIFY(p.page->hasChanged());
    }

    // Codecs and credentials go to the daemon as soon as the selection leaves an account, while
    // its other details are only kept in the page until Apply.
    void movingTheSelectionSendsTheCodecsAndCredentialsOfTheAccountLeft()
    {
        const QJsonArray credentials{credential(QStringLiteral("alice"), QStringLiteral("s3cret"), QStringLiteral("*"))};
        QVERIFY(sim.loadState(
            state(QJsonArray{account(QStringLiteral("a"), QStringLiteral("A"), {}, credentials, QJsonArray{QStringLiteral("8"), QStringLiteral("0")}),
                             account(QStringLiteral("b"), QStringLiteral("B"))})));
        Page p = makePage();
        // Cleared after the page is made, so that the calls made while loading are not mixed with
        // those of the selection change.
        sim.clearJournal();

        p.page->edit4_user->setText(QStringLiteral("edited"));
        p.list()->setCurrentRow(1);

        QCOMPARE(writes(sim), QStringList({QStringLiteral("setActiveCodecList"), QStringLiteral("setNumberOfCredential"), QStringLiteral("setCredential")}));
        // The argument order differs between the calls: setActiveCodecList takes the list first
        // and the account id second, while the two credential calls start with the id.
        QCOMPARE(sim.callsTo(QStringLiteral("setActiveCodecList")).at(0).toArray(),
                 QJsonArray({QJsonArray{QStringLiteral("8"), QStringLiteral("0")}, QStringLiteral("a")}));
        // One credential is announced, and the call after it sends that one at index 0.
        QCOMPARE(sim.callsTo(QStringLiteral("setNumberOfCredential")).at(0).toArray(), QJsonArray({QStringLiteral("a"), 1}));
        QCOMPARE(sim.callsTo(QStringLiteral("setCredential")).at(0).toArray(),
                 QJsonArray({QStringLiteral("a"), 0, credential(QStringLiteral("alice"), QStringLiteral("s3cret"), QStringLiteral("*"))}));

        // The details wait for Apply; coming back shows the stored edit.
        p.list()->setCurrentRow(0);
        QCOMPARE(p.page->edit4_user->text(), QStringLiteral("edited"));
        QVERIFY(sim.callsTo(QStringLiteral("setAccountDetails")).isEmpty());
    }

    // The list goes from A, B, C to A, C by the removal, to A, C, Dan by the addition, and then C
    // becomes Cleo. One Apply has to carry all three changes.
    void applyWritesTheWholeListInOnePass()
    {
        QVERIFY(sim.loadState(threeAccounts()));
        Page p = makePage();

        // Remove B, add "Dan", rename C.
        p.list()->setCurrentRow(1);
        p.page->button_accountRemove->click();
        QCOMPARE(rowTexts(p), QStringList({QStringLiteral("A"), QStringLiteral("C")}));
        answerNextInputDialog(QStringLiteral("Dan"));
        p.page->button_accountAdd->click();
        // Adding makes the new account current, so this edits Dan. The server name is checked in
        // the addAccount call below.
        p.page->edit3_server->setText(QStringLiteral("dan.example.org"));
        // Row 1 is C now that B is gone. Leaving Dan's row also has to store the server name just
        // typed.
        p.list()->setCurrentRow(1);
        p.page->edit1_alias->setText(QStringLiteral("Cleo"));
        QVERIFY(p.page->hasChanged());

        // The selection changes above have already sent codecs and credentials. Clearing here
        // leaves only what Apply itself writes.
        sim.clearJournal();
        p.page->updateSettings();
        QVERIFY(!p.page->hasChanged());

        // The editor's account first, then the list in order, then removals
        // and the order.
        QCOMPARE(writes(sim),
                 QStringList({QStringLiteral("setActiveCodecList"),
                              QStringLiteral("setNumberOfCredential"),
                              QStringLiteral("setAccountDetails"),
                              QStringLiteral("setAccountDetails"),
                              QStringLiteral("addAccount"),
                              QStringLiteral("removeAccount"),
                              QStringLiteral("setAccountsOrder")}));
        // The details follow the list, a before c, although c is the account in the editor and its
        // codecs were sent first.
        QCOMPARE(sim.callsTo(QStringLiteral("setAccountDetails")).at(0).toArray().at(0).toString(), QStringLiteral("a"));
        QCOMPARE(sim.callsTo(QStringLiteral("setAccountDetails")).at(1).toArray().at(0).toString(), QStringLiteral("c"));
        QCOMPARE(sentDetails(sim, QStringLiteral("setAccountDetails"), 1).value(QStringLiteral("Account.alias")).toString(), QStringLiteral("Cleo"));
        const QJsonObject added = sentDetails(sim, QStringLiteral("addAccount"));
        QCOMPARE(added.value(QStringLiteral("Account.alias")).toString(), QStringLiteral("Dan"));
        QCOMPARE(added.value(QStringLiteral("hostname")).toString(), QStringLiteral("dan.example.org"));
        QCOMPARE(sim.callsTo(QStringLiteral("removeAccount")), QJsonArray{QJsonArray{QStringLiteral("b")}});

        // The new account's order entry is the id the daemon gave it.
        QStringList daemonIds;
        // Read from the simulator and not from the page, to learn the id it gave to Dan.
        const QJsonArray accounts = sim.state().value(QStringLiteral("accounts")).toArray();
        for (const QJsonValue &account : accounts) {
            daemonIds.append(account.toObject().value(QStringLiteral("id")).toString());
        }
        // Three accounts less b plus Dan makes three again, with the new one at the end, index 2.
        QCOMPARE(daemonIds.size(), 3);
        const QString newId = daemonIds.at(2);
        QVERIFY(newId != QLatin1String("b") && !newId.isEmpty());
        // Each id is followed by a slash, the last one included, so a new id of x would give
        // "a/c/x/". The order can only be sent after addAccount has returned the id.
        QCOMPARE(sim.callsTo(QStringLiteral("setAccountsOrder")), QJsonArray{QJsonArray{QString(QStringLiteral("a/c/") + newId + QLatin1Char('/'))}});

        // The dialog's reload shows the daemon's list with the new id.
        p.page->updateWidgets();
        QCOMPARE(rowTexts(p), QStringList({QStringLiteral("A"), QStringLiteral("Cleo"), QStringLiteral("Dan")}));
        QVERIFY(!p.page->hasChanged());
    }

    // Reads the parameter name from the proxy's meta-object. The spelling is compared as it
    // stands, so tidying it in the proxy fails here.
    void removeAccountCarriesTheDaemonsArgumentName()
    {
        const QMetaObject *proxy = &ConfigurationManagerInterface::staticMetaObject;
        // If the signature is not found the index is -1 and the method is invalid, which the next
        // check reports before the names are compared.
        const QMetaMethod method = proxy->method(proxy->indexOfMethod("removeAccount(QString)"));
        QVERIFY(method.isValid());
        QCOMPARE(method.parameterNames(), QList<QByteArray>{QByteArrayLiteral("accoundID")});
    }

    void movingAnAccountUpChangesTheOrderSent()
    {
        QVERIFY(sim.loadState(threeAccounts()));
        Page p = makePage();
        p.list()->setCurrentRow(1);
        p.page->edit1_alias->setText(QStringLiteral("Bea")); // not yet stored when the row moves
        // Up has to store the editor's text in the account before the rows change places.
        // Otherwise "Bea" would be lost or end up on the wrong account.
        p.page->button_accountUp->click();
        QCOMPARE(rowTexts(p), QStringList({QStringLiteral("Bea"), QStringLiteral("A"), QStringLiteral("C")}));
        // The selection goes along with the moved account, so the editor keeps showing it.
        QCOMPARE(p.list()->currentRow(), 0);
        QCOMPARE(p.page->edit1_alias->text(), QStringLiteral("Bea"));
        QVERIFY(!p.page->button_accountUp->isEnabled());

        // The list is Bea, A, C, so row 1 is A. Moving it down gives Bea, C, A, and as A is now
        // last the Down button must be disabled.
        p.list()->setCurrentRow(1);
        p.page->button_accountDown->click();
        QCOMPARE(rowTexts(p), QStringList({QStringLiteral("Bea"), QStringLiteral("C"), QStringLiteral("A")}));
        QVERIFY(!p.page->button_accountDown->isEnabled());

        sim.clearJournal();
        p.page->updateSettings();
        // The ids move with their rows: Bea is still b, so the order is b, c, a.
        QCOMPARE(sim.callsTo(QStringLiteral("setAccountsOrder")), QJsonArray{QJsonArray{QStringLiteral("b/c/a/")}});
        QCOMPARE(sentDetails(sim, QStringLiteral("setAccountDetails"), 0).value(QStringLiteral("Account.alias")).toString(), QStringLiteral("Bea"));
    }

    // Removing the last row selects the one above it, and removing the first selects the one that
    // moves up into its place. The list goes A, B, C, then A, B with row 1 current, then B alone
    // at row 0, then empty with row -1.
    void removingMovesTheSelectionToTheNeighbour()
    {
        QVERIFY(sim.loadState(threeAccounts()));
        Page p = makePage();
        p.list()->setCurrentRow(2);
        p.page->button_accountRemove->click();
        QCOMPARE(p.list()->currentRow(), 1);
        QCOMPARE(p.page->edit1_alias->text(), QStringLiteral("B"));
        p.list()->setCurrentRow(0);
        p.page->button_accountRemove->click();
        QCOMPARE(p.list()->currentRow(), 0);
        QCOMPARE(p.page->edit1_alias->text(), QStringLiteral("B"));
        p.page->button_accountRemove->click();
        QCOMPARE(p.list()->count(), 0);
        QCOMPARE(p.list()->currentRow(), -1);
        QVERIFY(!p.page->button_accountRemove->isEnabled());
    }

    // An account added and removed between two Applies has no id at the daemon, so there is
    // nothing to add or remove there.
    void aRemovedAccountNeverAppliedSendsNothing()
    {
        QVERIFY(sim.loadState(threeAccounts()));
        Page p = makePage();
        answerNextInputDialog(QStringLiteral("Passing"));
        p.page->button_accountAdd->click();
        // Add has made the new account current, so Remove takes that one and leaves the three
        // loaded accounts alone.
        p.page->button_accountRemove->click();
        sim.clearJournal();
        p.page->updateSettings();
        QVERIFY(sim.callsTo(QStringLiteral("addAccount")).isEmpty());
        QVERIFY(sim.callsTo(QStringLiteral("removeAccount")).isEmpty());
        // The page still counts as changed, so the order is sent, and it holds just the three
        // original ids.
        QCOMPARE(sim.callsTo(QStringLiteral("setAccountsOrder")), QJsonArray{QJsonArray{QStringLiteral("a/b/c/")}});
    }

    // The page still has three rows while the daemon lists only a and c. Apply has to ask the
    // daemon again and skip b, or it would bring back an account that another client removed.
    void anAccountTheDaemonNoLongerListsIsNeitherUpdatedNorRecreated()
    {
        QVERIFY(sim.loadState(threeAccounts()));
        Page p = makePage();
        // Apply sends nothing from an unchanged page, so one edit is needed to start the save at
        // all.
        QTest::keyClicks(p.page->edit1_alias, QStringLiteral(" changed"));
        // Another client removes "b" meanwhile.
        QVERIFY(sim.loadState(state(QJsonArray{account(QStringLiteral("a"), QStringLiteral("A")), account(QStringLiteral("c"), QStringLiteral("C"))})));
        sim.clearJournal();
        // Matched against the whole message, doubled spaces included. The test also fails if the
        // message does not come, which shows that b was noticed and not just left out.
        QTest::ignoreMessage(QtDebugMsg, "The account with id  \"b\"  doesn't exist. It might have been removed by another Velkor client.");
        p.page->updateSettings();
        // Two calls for three rows: a and c are updated, b is not.
        QCOMPARE(sim.callsTo(QStringLiteral("setAccountDetails")).size(), 2);
        QVERIFY(sim.callsTo(QStringLiteral("addAccount")).isEmpty());
        QVERIFY(sim.callsTo(QStringLiteral("removeAccount")).isEmpty());
    }

    void applyWithNothingChangedSendsNothing()
    {
        QVERIFY(sim.loadState(threeAccounts()));
        Page p = makePage();
        sim.clearJournal();
        p.page->updateSettings();
        // This looks at the whole journal, so even a read from the daemon would fail the test.
        QCOMPARE(sim.journalMembers(), QStringList());
    }

    // Uses the page's debug output as a probe. The hook emits accountsChanged while the save is
    // under way, and the number of updateAccountStates lines tells whether the page reacted.
    void accountsChangedIsNotHandledDuringTheSaveButAfterIt()
    {
        QVERIFY(sim.loadState(threeAccounts()));
        Page p = makePage();
        QTest::keyClicks(p.page->edit1_alias, QStringLiteral(" changed"));

        QStringList lines;
        debugLines = &lines;
        // From here until the handler is put back, captured lines go into the local list. No check
        // that could leave the function early stands in between, so the handler is not left
        // pointing at a list that is gone.
        previousHandler = qInstallMessageHandler(captureMessage);
        // Deliver the daemon's signal right in the middle of the save.
        onDebugLine = [](const QString &line) {
            // This line is logged for the second of the three accounts, so one account is behind
            // it and one still to come when the signal is sent.
            if (line.startsWith(QLatin1String("\"b\"  : "))) {
                // Emitted on the proxy directly and not through the bus, so handlers connected
                // directly run before the save goes on.
                Q_EMIT ConfigurationManagerInterfaceSingleton::getInstance().accountsChanged();
            }
        };
        p.page->updateSettings();
        const int duringSave = lines.count(QStringLiteral("updateAccountStates"));
        // The second signal is sent by hand, so the hook is switched off first.
        onDebugLine = nullptr;
        Q_EMIT ConfigurationManagerInterfaceSingleton::getInstance().accountsChanged();
        // Counts over the whole list, so this includes what was counted during the save. The
        // expected 0 and then 1 mean that the second signal alone was handled.
        const int afterSave = lines.count(QStringLiteral("updateAccountStates"));
        qInstallMessageHandler(previousHandler);
        debugLines = nullptr;

        // Proves that the line the hook waits for was really logged. Without it the count of 0
        // below would also hold if no signal had been sent during the save.
        QVERIFY(lines.contains(QStringLiteral("\"b\"  :  true")));
        QCOMPARE(duringSave, 0);
        QCOMPARE(afterSave, 1);
    }

    // A reload on this signal would overwrite what the user is typing, so only the lamps and the
    // status text may change.
    void accountsChangedDuringEditingRefreshesOnlyLampsAndStatus()
    {
        QVERIFY(sim.loadState(threeAccounts()));
        Page p = makePage();
        // Both edits are unsaved and differ from what the daemon holds, so a full reload would
        // show up in the last three checks.
        p.page->edit1_alias->setText(QStringLiteral("Typing"));
        p.page->edit3_server->setText(QStringLiteral("half.typed"));

        QVERIFY(sim.loadState(
            state(QJsonArray{account(QStringLiteral("a"), QStringLiteral("A"), QJsonObject{{QStringLiteral("Status"), QStringLiteral("ERROR_AUTH")}}),
                             account(QStringLiteral("b"), QStringLiteral("B")),
                             account(QStringLiteral("c"), QStringLiteral("C"), QJsonObject{{QStringLiteral("Status"), QStringLiteral("UNREGISTERED")}})})));
        sim.emitSignal(QStringLiteral("ConfigurationManager"), QStringLiteral("accountsChanged"), {});
        // The signal comes over the bus, so the test waits for the status text to change. The
        // remaining checks can then be made at once.
        QTRY_COMPARE(p.page->edit7_state->text(), QStringLiteral("<FONT COLOR=\"red\">ERROR_AUTH</FONT>"));
        QCOMPARE(rowStates(p),
                 QStringList({QString::number(AccountItemWidget::NotWorking),
                              QString::number(AccountItemWidget::Registered),
                              QString::number(AccountItemWidget::NotWorking)}));
        QCOMPARE(p.page->edit1_alias->text(), QStringLiteral("Typing"));
        QCOMPARE(p.page->edit3_server->text(), QStringLiteral("half.typed"));
        // The row also keeps the typed alias and does not go back to the daemon's "A".
        QCOMPARE(rowTexts(p).first(), QStringLiteral("Typing"));
    }

    void togglingAnAccountsBoxIsSavedAsItsEnableFlag()
    {
        QVERIFY(sim.loadState(threeAccounts()));
        Page p = makePage();
        QSignalSpy buttons(p.page, &DlgAccounts::updateButtons);
        // Row 2 is not the account in the editor, so the box must be saved without the account
        // ever being selected.
        p.rowWidget(2)->findChild<QCheckBox *>()->click();
        QVERIFY(p.page->hasChanged());
        // How often the signal comes is left open, as long as it comes.
        QVERIFY(buttons.count() >= 1);
        sim.clearJournal();
        p.page->updateSettings();
        // The third argument picks the call: index 2 is the third account in the list, c. The flag
        // travels as the text "false" and not as a bool.
        QCOMPARE(sentDetails(sim, QStringLiteral("setAccountDetails"), 2).value(QStringLiteral("Account.enable")).toString(), QStringLiteral("false"));
        // The first account's flag stays true, so the toggle reached only its own row.
        QCOMPARE(sentDetails(sim, QStringLiteral("setAccountDetails"), 0).value(QStringLiteral("Account.enable")).toString(), QStringLiteral("true"));
    }

private:
    // Shared by all tests and started once in initTestCase. What one test loads stays until the
    // next loadState().
    SimFixture sim;
};

QTEST_MAIN(DlgAccountsTest)

#include "tst_dlgaccounts.moc"
