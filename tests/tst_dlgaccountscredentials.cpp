/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// The Credential tab of the Accounts page against velkord-sim: the rows read
// for an account, editing, adding and removing them, and the whole list sent
// back each time the editor stores the account.

#include "accountspagefixture.h"

using namespace AccountsPage;

namespace {
// The row labels from top to bottom; an empty list gives an empty result, which compares equal to
// a page without credentials.
QStringList rowTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        texts.append(list->item(i)->text());
    }
    return texts;
}

/// Account "a" with the given credentials, and a plain account "b".
QJsonObject withCredentials(const QJsonArray &credentials)
{
    // Account b has no credentials. Selecting it makes the editor store account a, and it shows
    // whether a's rows are cleared away.
    return state(QJsonArray{account(QStringLiteral("a"), QStringLiteral("A"), {}, credentials), account(QStringLiteral("b"), QStringLiteral("B"))});
}

// User, password and realm differ in every entry, so a value that lands in the wrong field or row
// shows up in the comparison.
QJsonArray threeCredentials()
{
    return QJsonArray{credential(QStringLiteral("ann"), QStringLiteral("pw-ann"), QStringLiteral("r1")),
                      credential(QStringLiteral("bob"), QStringLiteral("pw-bob"), QStringLiteral("r2")),
                      credential(QStringLiteral("cid"), QStringLiteral("pw-cid"), QStringLiteral("r3"))};
}

/// What the daemon received for account "a": the number, then each map.
QJsonArray sentFor(SimFixture &sim, int *number)
{
    // The call carries the account id at 0 and the number at 1. A result of -1 means that no
    // number was sent at all, which is not the same as a sent 0.
    const QList<QJsonArray> numbers = callsFor(sim, QStringLiteral("setNumberOfCredential"), QStringLiteral("a"), 0);
    *number = numbers.isEmpty() ? -1 : numbers.last().at(1).toInt();
    QJsonArray maps;
    // Takes every call in the journal, so the caller has to clear it right before the store under
    // test, or the calls of an earlier store are counted too.
    const QList<QJsonArray> calls = callsFor(sim, QStringLiteral("setCredential"), QStringLiteral("a"), 0);
    for (const QJsonArray &call : calls) {
        // The call is id, index, map. Putting the index into the map lets one comparison check the
        // values, the indexes and the order of the calls.
        QJsonObject entry = call.at(2).toObject();
        entry.insert(QStringLiteral("index"), call.at(1));
        maps.append(entry);
    }
    return maps;
}

// Builds an entry in the shape sentFor returns, the credential map with its index added.
QJsonObject sent(int index, const QString &user, const QString &password, const QString &realm)
{
    QJsonObject entry = credential(user, password, realm);
    entry.insert(QStringLiteral("index"), index);
    return entry;
}

// Kept outside the class because a Qt message handler is a plain function and has no access to a
// test object.
QStringList capturedLog;

// Keeps the text and passes nothing on, so messages do not reach the test output while this
// handler is installed.
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedLog << message;
}
} // namespace

// The tests store an account in two ways, by selecting the other account and by updateSettings().
// Both must send the complete list, not only the changed entry.
class DlgAccountsCredentialsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        registerMapTypes();
        QVERIFY(sim.start());
    }

    void init()
    {
        // Only the journal is emptied between tests; the stored credentials are replaced by each
        // test's own loadState.
        sim.clearJournal();
    }

    void theCredentialsShowAsRowsNoneSelected()
    {
        QVERIFY(sim.loadState(withCredentials(QJsonArray{threeCredentials().at(0), threeCredentials().at(1)})));
        Page p = makePage();
        QCOMPARE(rowTexts(p.page->list_credential), QStringList({QStringLiteral("ann"), QStringLiteral("bob")}));
        // With no row selected the fields have no credential to write to, so they stay disabled
        // until a row is chosen.
        QCOMPARE(p.page->list_credential->currentRow(), -1);
        QVERIFY(!p.page->edit_credential_auth->isEnabled());

        p.page->list_credential->setCurrentRow(1);
        QCOMPARE(p.page->edit_credential_realm->text(), QStringLiteral("r2"));
        QCOMPARE(p.page->edit_credential_auth->text(), QStringLiteral("bob"));
        QCOMPARE(p.page->edit_credential_password->text(), QStringLiteral("pw-bob"));
        QVERIFY(p.page->edit_credential_auth->isEnabled());

        // Another account replaces the rows.
        p.list()->setCurrentRow(1);
        QCOMPARE(p.page->list_credential->count(), 0);
    }

    void readingTheCredentialsLogsNoPartOfThem()
    {
        // The texts are long and distinct, so finding one of them in the log cannot be a chance
        // match with another word.
        QVERIFY(sim.loadState(withCredentials(QJsonArray{credential(QStringLiteral("login-ann"), QStringLiteral("pw-ann"), QStringLiteral("realm-one")),
                                                         credential(QStringLiteral("login-bob"), QStringLiteral("pw-bob"), QStringLiteral("realm-two"))})));
        capturedLog.clear();
        // Installed before the page is made, because the credentials are read and logged while it
        // loads.
        QtMessageHandler previous = qInstallMessageHandler(captureMessage);
        Page p = makePage();
        p.page->list_credential->setCurrentRow(1);
        // Put back before the checks: a failing check returns at once and would leave the handler
        // installed for later tests.
        qInstallMessageHandler(previous);

        QCOMPARE(rowTexts(p.page->list_credential), QStringList({QStringLiteral("login-ann"), QStringLiteral("login-bob")}));
        // One line for each credential shows that the reading was logged and captured. Without it
        // the search below would also pass on an empty log.
        QCOMPARE(capturedLog.filter(QStringLiteral("Credential: ")).size(), 2);
        const QString log = capturedLog.join(QLatin1Char('\n'));
        for (const char *secret : {"login-ann", "login-bob", "realm-one", "realm-two", "pw-ann", "pw-bob"}) {
            // The second argument names the text that was found, as the loop alone would not tell.
            QVERIFY2(!log.contains(QLatin1String(secret)), secret);
        }
    }

    void editingTheSelectedCredentialRelabelsItsRowAndIsSent()
    {
        QVERIFY(sim.loadState(withCredentials(QJsonArray{threeCredentials().at(0), threeCredentials().at(1)})));
        Page p = makePage();
        p.page->list_credential->setCurrentRow(0);
        p.page->edit_credential_auth->clear();
        // Key clicks make the line edit emit textEdited, as typing does; setText() and clear()
        // emit only textChanged.
        QTest::keyClicks(p.page->edit_credential_auth, QStringLiteral("anna"));
        p.page->edit_credential_password->clear();
        QTest::keyClicks(p.page->edit_credential_password, QStringLiteral("new-pw"));
        QVERIFY(p.page->hasChanged());
        // Leaving the row must keep the typed values for row 0 and then load bob into the same
        // fields.
        p.page->list_credential->setCurrentRow(1);
        QCOMPARE(rowTexts(p.page->list_credential), QStringList({QStringLiteral("anna"), QStringLiteral("bob")}));
        QCOMPARE(p.page->edit_credential_auth->text(), QStringLiteral("bob"));

        // The realm of the second, then another account: the whole list goes.
        p.page->edit_credential_realm->setText(QStringLiteral("r2b"));
        sim.clearJournal();
        // Row 1 is still selected with its new realm, so the store has to pick up an edit that no
        // change of row has confirmed.
        p.list()->setCurrentRow(1);
        int number = 0;
        QCOMPARE(sentFor(sim, &number),
                 QJsonArray({sent(0, QStringLiteral("anna"), QStringLiteral("new-pw"), QStringLiteral("r1")),
                             sent(1, QStringLiteral("bob"), QStringLiteral("pw-bob"), QStringLiteral("r2b"))}));
        QCOMPARE(number, 2);
    }

    void anEditedPasswordIsWrittenOnApply()
    {
        QVERIFY(sim.loadState(withCredentials(QJsonArray{threeCredentials().at(0)})));
        Page p = makePage();
        p.page->list_credential->setCurrentRow(0);
        p.page->edit_credential_password->clear();
        QTest::keyClicks(p.page->edit_credential_password, QStringLiteral("applied-pw"));
        sim.clearJournal();
        // The Apply path: the account stays selected, and the password still in the field must be
        // sent.
        p.page->updateSettings();
        int number = 0;
        QCOMPARE(sentFor(sim, &number), QJsonArray{sent(0, QStringLiteral("ann"), QStringLiteral("applied-pw"), QStringLiteral("r1"))});
        QCOMPARE(number, 1);
    }

    void anAddedCredentialIsWrittenAsNewCredential()
    {
        QVERIFY(sim.loadState(withCredentials(QJsonArray{threeCredentials().at(0)})));
        Page p = makePage();
        p.page->list_credential->setCurrentRow(0);
        // Left unsaved on purpose. Add moves the selection to the new row, and this realm must
        // survive that.
        p.page->edit_credential_realm->setText(QStringLiteral("edited-before-add"));
        p.page->button_add_credential->click();
        QVERIFY(p.page->hasChanged());
        QCOMPARE(rowTexts(p.page->list_credential), QStringList({QStringLiteral("ann"), QStringLiteral("New credential")}));
        QCOMPARE(p.page->list_credential->currentRow(), 1);
        // The label of the new row is also its user name, so an untouched new entry is sent with
        // the user "New credential" and an empty password and realm.
        QCOMPARE(p.page->edit_credential_auth->text(), QStringLiteral("New credential"));
        QCOMPARE(p.page->edit_credential_password->text(), QString());
        QCOMPARE(p.page->edit_credential_realm->text(), QString());

        sim.clearJournal();
        p.list()->setCurrentRow(1);
        int number = 0;
        QCOMPARE(sentFor(sim, &number),
                 QJsonArray({sent(0, QStringLiteral("ann"), QStringLiteral("pw-ann"), QStringLiteral("edited-before-add")),
                             sent(1, QStringLiteral("New credential"), QString(), QString())}));
        QCOMPARE(number, 2);
    }

    void removingTheFirstOfThreeWritesTheOtherTwo()
    {
        QVERIFY(sim.loadState(withCredentials(threeCredentials())));
        Page p = makePage();
        p.page->list_credential->setCurrentRow(0);
        // The indexes close up after this: bob moves from 1 to 0 and cid from 2 to 1.
        p.page->button_remove_credential->click();
        QCOMPARE(rowTexts(p.page->list_credential), QStringList({QStringLiteral("bob"), QStringLiteral("cid")}));
        // Whichever row is current after the removal, the fields must belong to it, or the next
        // store would write one credential's values into another.
        QCOMPARE(p.page->edit_credential_auth->text(), p.page->list_credential->currentItem()->text());

        sim.clearJournal();
        p.page->updateSettings();
        int number = 0;
        QCOMPARE(sentFor(sim, &number),
                 QJsonArray({sent(0, QStringLiteral("bob"), QStringLiteral("pw-bob"), QStringLiteral("r2")),
                             sent(1, QStringLiteral("cid"), QStringLiteral("pw-cid"), QStringLiteral("r3"))}));
        QCOMPARE(number, 2);
    }

    void removingTheOnlyCredentialWritesNone()
    {
        QVERIFY(sim.loadState(withCredentials(QJsonArray{threeCredentials().at(0)})));
        Page p = makePage();
        p.page->list_credential->setCurrentRow(0);
        p.page->button_remove_credential->click();
        QCOMPARE(p.page->list_credential->count(), 0);
        // With the last row gone the fields must be empty too, so that no old value is left to be
        // stored.
        QCOMPARE(p.page->edit_credential_auth->text(), QString());
        QCOMPARE(p.page->edit_credential_password->text(), QString());
        QCOMPARE(p.page->edit_credential_realm->text(), QString());

        // Remove with nothing selected takes nothing.
        p.page->button_remove_credential->click();

        sim.clearJournal();
        p.page->updateSettings();
        int number = 0;
        QCOMPARE(sentFor(sim, &number), QJsonArray());
        // A sent 0, not the -1 that stands for no call: the number is what tells the daemon that
        // the list is now empty.
        QCOMPARE(number, 0);
        // Looks at the state the simulator holds afterwards, not only at the calls; entry 0 is
        // account a.
        QCOMPARE(sim.state().value(QStringLiteral("accounts")).toArray().at(0).toObject().value(QStringLiteral("credentials")).toArray(), QJsonArray());
    }

private:
    SimFixture sim;
};

QTEST_MAIN(DlgAccountsCredentialsTest)

#include "tst_dlgaccountscredentials.moc"
