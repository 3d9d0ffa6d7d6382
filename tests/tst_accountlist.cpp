/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// The ordered account list: its order and the order text sent to the daemon,
// moving and removing accounts, the registered lookups, the account in use,
// and reloading from velkord-sim.

#include <QJsonArray>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "account.h"
#include "accountinuse.h"
#include "accountlist.h"
#include "dbus/metatypes.h"
#include "simfixture.h"

namespace {
/// A list of accounts with the ids and statuses given, as "id:STATUS".
void fill(AccountList &list, const QStringList &accounts)
{
    for (const QString &entry : accounts) {
        const QString id = entry.section(QLatin1Char(':'), 0, 0);
        // addAccount() creates a new account under an alias, and the id set next turns it into an
        // existing one. The entry "a:REGISTERED" thus gives alias "A", id "a" and status
        // REGISTERED. Keeping alias and id different lets a test notice when one is taken for the
        // other.
        Account *account = list.addAccount(id.toUpper());
        account->setAccountId(id);
        // Takes what follows the first colon, so "b:" sets an empty status.
        account->setAccountDetail(QStringLiteral("Status"), entry.section(QLatin1Char(':'), 1));
    }
}

// New accounts are shown as "(new)" because asking one for its id logs an error message and gives
// an empty string.
QStringList ids(const AccountList &list)
{
    QStringList result;
    for (int i = 0; i < list.size(); ++i) {
        const Account *account = list[i];
        result.append(account->isNew() ? QStringLiteral("(new)") : account->getAccountId());
    }
    return result;
}

// For the results of the registered and by-state lookups, whose accounts have ids in these tests,
// so it makes no exception for new ones.
QStringList ids(const QVector<Account *> &accounts)
{
    QStringList result;
    for (const Account *account : accounts) {
        result.append(account->getAccountId());
    }
    return result;
}

// Builds one entry of the sim's "accounts" array. The alias is the id in upper case, so "d1" is
// expected to come back as "D1".
QJsonObject daemonAccount(const QString &id, const QString &status)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("details"),
                        QJsonObject{{QStringLiteral("Account.alias"), id.toUpper()},
                                    {QStringLiteral("Account.type"), QStringLiteral("SIP")},
                                    {QStringLiteral("Account.enable"), QStringLiteral("true")},
                                    {QStringLiteral("Status"), status}}}};
}

// Tests rely on both the order, d1 before d2, and on exactly one of the two being registered.
QJsonObject twoAccountState()
{
    return QJsonObject{
        {QStringLiteral("accounts"),
         QJsonArray{daemonAccount(QStringLiteral("d1"), QStringLiteral("REGISTERED")), daemonAccount(QStringLiteral("d2"), QStringLiteral("TRYING"))}}};
}
} // namespace

// A list made with false starts empty and is filled by hand, so those tests need no sim. A list
// made with true, or from ids, loads its accounts in the constructor, which is why the sim is
// started and given its state before such a list is created.
class AccountListTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        registerMapTypes();
    }

    // The slash closes an id rather than separating two, so the last one has it as well, and an
    // empty list gives an empty text. The status plays no part: "b:" is listed too.
    void orderedListEndsEveryIdWithASlash()
    {
        AccountList list(false);
        QCOMPARE(list.getOrderedList(), QString());
        fill(list, {QStringLiteral("a:REGISTERED"), QStringLiteral("b:")});
        QCOMPARE(list.getOrderedList(), QStringLiteral("a/b/"));
    }

    // The new account sits at index 0 and has no id, so a search for the empty id must not hit it.
    // Searching for "A", the alias of the account "a", finds nothing either. That leaves "a" at
    // index 1.
    void newAccountsAreNeverFoundById()
    {
        AccountList list(false);
        list.addAccount(QStringLiteral("Fresh"));
        fill(list, {QStringLiteral("a:REGISTERED")});
        QCOMPARE(list.getAccountById(QString()), nullptr);
        QCOMPARE(list.getAccountById(QStringLiteral("A")), nullptr); // exact, case-sensitive
        QCOMPARE(list.getAccountById(QStringLiteral("a")), list[1]);
    }

    // Moving swaps two neighbours: up 2 turns a, b, c into a, c, b. Rows that would leave the
    // list, such as up 0 or down 2, and indexes outside it, such as 3 or -1, must change nothing.
    void movingAccounts_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("order");
        const QStringList unchanged{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        QTest::newRow("up 0") << true << 0 << unchanged;
        QTest::newRow("up 1") << true << 1 << QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")};
        QTest::newRow("up 2") << true << 2 << QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b")};
        QTest::newRow("up 3") << true << 3 << unchanged;
        QTest::newRow("down -1") << false << -1 << unchanged;
        QTest::newRow("down 0") << false << 0 << QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")};
        QTest::newRow("down 2 (last)") << false << 2 << unchanged;
    }

    void movingAccounts()
    {
        QFETCH(bool, up);
        QFETCH(int, index);
        QFETCH(QStringList, order);
        AccountList list(false);
        fill(list, {QStringLiteral("a:"), QStringLiteral("b:"), QStringLiteral("c:")});
        // The expected order equals the starting order exactly in the rows that must be refused,
        // so this finds the cases in which the message is due. It is announced before the move,
        // and the same text is expected for both directions.
        if (order == ids(list)) {
            QTest::ignoreMessage(QtDebugMsg, "Error : index or future index out of range in upAccount.");
        }
        if (up) {
            list.upAccount(index);
        } else {
            list.downAccount(index);
        }
        QCOMPARE(ids(list), order);
    }

    void removingByRowKeepsTheOthersInOrder()
    {
        AccountList list(false);
        fill(list, {QStringLiteral("a:"), QStringLiteral("b:"), QStringLiteral("c:")});
        // A QPointer turns null when its object is deleted, which lets the test tell "out of the
        // list" from "freed".
        QPointer<Account> second = list[1];
        QListWidgetItem *row = second->getItem();
        QCOMPARE(list.getAccountByItem(row), second.data());
        // The account leaves the list immediately but is only scheduled for deletion, so it stays
        // valid until the deferred deletions are delivered below.
        list.removeAccount(row);
        QCOMPARE(ids(list), QStringList({QStringLiteral("a"), QStringLiteral("c")}));
        QVERIFY(second); // a caller may still hold it until the event loop runs
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!second);

        QTest::ignoreMessage(QtDebugMsg, "Attempting to remove an account from a NULL item.");
        list.removeAccount(static_cast<QListWidgetItem *>(nullptr));
        // An item that belongs to no account in the list is ignored, so two accounts remain.
        QListWidgetItem stranger;
        list.removeAccount(&stranger);
        QCOMPARE(list.size(), 2);
    }

    void registeredLookupsSkipOtherStates()
    {
        AccountList list(false);
        // Two accounts that are not registered come first, so the first registered one is at index
        // 2. An empty status counts as not registered.
        fill(list, {QStringLiteral("t:TRYING"), QStringLiteral("e:"), QStringLiteral("r1:REGISTERED"), QStringLiteral("r2:REGISTERED")});
        QCOMPARE(list.firstRegisteredAccount(), list[2]);
        QCOMPARE(ids(list.registeredAccounts()), QStringList({QStringLiteral("r1"), QStringLiteral("r2")}));
        QCOMPARE(ids(list.getAccountByState(QStringLiteral("TRYING"))), QStringList({QStringLiteral("t")}));

        AccountList none(false);
        fill(none, {QStringLiteral("t:TRYING")});
        QCOMPARE(none.firstRegisteredAccount(), nullptr);
    }

    // The preferred account is returned while it is registered, otherwise the first registered one
    // in list order. The answer is worked out anew on each call: with "b" preferred it changes to
    // "a" when "b" drops out and back to "b" when it returns.
    void accountInUseFollowsThePreferredAccountWhileItIsRegistered()
    {
        AccountList list(false);
        fill(list, {QStringLiteral("a:REGISTERED"), QStringLiteral("b:REGISTERED")});
        QCOMPARE(AccountInUse::lookupId(&list, QString()), QStringLiteral("a"));
        QCOMPARE(AccountInUse::lookupId(&list, QStringLiteral("b")), QStringLiteral("b"));
        list[1]->setAccountDetail(QStringLiteral("Status"), QStringLiteral("UNREGISTERED"));
        QCOMPARE(AccountInUse::lookupId(&list, QStringLiteral("b")), QStringLiteral("a"));
        list[1]->setAccountDetail(QStringLiteral("Status"), QStringLiteral("REGISTERED"));
        QCOMPARE(AccountInUse::lookupId(&list, QStringLiteral("b")), QStringLiteral("b"));
        QCOMPARE(AccountInUse::lookupId(&list, QStringLiteral("gone")), QStringLiteral("a"));

        AccountList none(false);
        fill(none, {QStringLiteral("t:TRYING")});
        // Being preferred and present is not enough: "t" is only trying, so there is no account to
        // use, and the id lookup gives an empty string instead of failing.
        QCOMPARE(AccountInUse::lookup(&none, QStringLiteral("t")), nullptr);
        QCOMPARE(AccountInUse::lookupId(&none, QString()), QString());
    }

    // A full reload replaces the content, local new accounts included, and announces it once. The
    // dropped account is freed later, so a caller still holding it has until the next event
    // processing.
    void updateAccountsMirrorsTheDaemonAndDropsNewAccounts()
    {
        SimFixture sim;
        QVERIFY(sim.start());
        QVERIFY(sim.loadState(twoAccountState()));
        AccountList list(false);
        QPointer<Account> fresh = list.addAccount(QStringLiteral("Fresh"));
        QSignalSpy updated(&list, &AccountList::accountListUpdated);
        list.updateAccounts();
        QCOMPARE(updated.count(), 1);
        QCOMPARE(ids(list), QStringList({QStringLiteral("d1"), QStringLiteral("d2")}));
        QCOMPARE(list[0]->getAlias(), QStringLiteral("D1"));
        QCOMPARE(list.getOrderedList(), QStringLiteral("d1/d2/"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!fresh);
    }

    // Unlike updateAccounts(), update() keeps accounts the daemon does not know, places them
    // behind the daemon's and emits no signal, so callers have to refresh their view themselves.
    void updateKeepsNewAccountsAfterTheDaemons()
    {
        SimFixture sim;
        QVERIFY(sim.start());
        QVERIFY(sim.loadState(twoAccountState()));
        AccountList list(true);
        list.addAccount(QStringLiteral("Fresh"));
        QSignalSpy updated(&list, &AccountList::accountListUpdated);
        list.update();
        QCOMPARE(updated.count(), 0);
        QCOMPARE(ids(list), QStringList({QStringLiteral("d1"), QStringLiteral("d2"), QStringLiteral("(new)")}));
        QCOMPARE(list[2]->getAlias(), QStringLiteral("Fresh"));
    }

    void failedReloadEmptiesTheListAndStillAnnouncesIt()
    {
        SimFixture sim;
        QVERIFY(sim.start());
        QVERIFY(sim.loadState(twoAccountState()));
        AccountList list(true);
        QCOMPARE(list.size(), 2);
        // Injected once the list holds two accounts, so that the failing reload has something to
        // drop. The signal still comes, so receivers learn that the list is now empty.
        sim.injectFault(QStringLiteral("getAccountList"), QStringLiteral("error"));
        QSignalSpy updated(&list, &AccountList::accountListUpdated);
        list.updateAccounts();
        QCOMPARE(updated.count(), 1);
        QCOMPARE(list.size(), 0);
    }

    // The ids are given in the opposite order to the daemon's, so a list that followed the daemon
    // would fail. The details are loaded as well, which is how d1 counts as registered.
    void listFromIdsKeepsTheirOrder()
    {
        SimFixture sim;
        QVERIFY(sim.start());
        QVERIFY(sim.loadState(twoAccountState()));
        AccountList list(QStringList{QStringLiteral("d2"), QStringLiteral("d1")});
        QCOMPARE(ids(list), QStringList({QStringLiteral("d2"), QStringLiteral("d1")}));
        QCOMPARE(list.registeredAccounts().size(), 1);
    }

    void reloadingWhileAListWidgetShowsTheRowsFreesNothingTwice()
    {
        // The accounts page reloads its list first, then clears the rows of
        // the old accounts from its list widget.
        SimFixture sim;
        QVERIFY(sim.start());
        QVERIFY(sim.loadState(twoAccountState()));
        // Declared before the account list and therefore destroyed after it: at the end of the
        // test the accounts go first, while their rows are still shown.
        QListWidget widget;
        AccountList list(true);
        for (int i = 0; i < list.size(); ++i) {
            widget.addItem(list[i]->getItem());
            widget.setItemWidget(list[i]->getItem(), list[i]->getItemWidget());
        }
        // The old accounts are only scheduled for deletion here, and their rows are still in the
        // widget. clear() then frees the rows, and the deferred deletion after it meets accounts
        // whose rows are already gone.
        list.updateAccounts();
        widget.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int i = 0; i < list.size(); ++i) {
            widget.addItem(list[i]->getItem());
            widget.setItemWidget(list[i]->getItem(), list[i]->getItemWidget());
        }
        QCOMPARE(widget.count(), 2);
    }
};

QTEST_MAIN(AccountListTest)
#include "tst_accountlist.moc"
