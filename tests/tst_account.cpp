/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// One account and its row: details read from velkord-sim, the row's box and
// lamp, the status colours and texts, and who frees the row.

#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "account.h"
#include "accountitemwidget.h"
#include "accountlist.h"
#include "dbus/metatypes.h"
#include "simfixture.h"

namespace {
// Starts from the shared one-account state and overrides just the two details the tests vary, so
// the id "acc1" and the alias "Alice" stay in place. The JSON getters return copies, so the edited
// details go back into the account, the account into the array and the array into the state,
// innermost first. Leaving out one of those steps would lose the change.
QJsonObject accountState(const QString &enable, const QString &status)
{
    QJsonObject state = SimFixture::oneAccountState();
    QJsonArray accounts = state.value(QStringLiteral("accounts")).toArray();
    QJsonObject account = accounts.at(0).toObject();
    QJsonObject details = account.value(QStringLiteral("details")).toObject();
    details.insert(QStringLiteral("Account.enable"), enable);
    details.insert(QStringLiteral("Status"), status);
    account.insert(QStringLiteral("details"), details);
    accounts.replace(0, account);
    state.insert(QStringLiteral("accounts"), accounts);
    return state;
}

// Finds the lamp by its object name, so a renamed label gives a null image and a failed comparison
// instead of a crash. Images are used because QImage compares by content.
QImage lampImage(const AccountItemWidget *widget)
{
    const auto *led = widget->findChild<QLabel *>(QStringLiteral("led"));
    return led ? led->pixmap(Qt::ReturnByValue).toImage() : QImage();
}

// Needs a running application object, as QPixmap does. A misspelt name gives a null image, and two
// null images compare equal, so initTestCase() first makes sure that a picture really loads.
QImage picture(const char *name)
{
    return QPixmap(QStringLiteral(":/images/icons/") + QLatin1String(name)).toImage();
}

// Filled by captureMessage() and read by passwordsNeverReachTheLog(). It sits at namespace scope
// because a Qt message handler is a plain function and has no object to keep its data in.
QStringList capturedLog;

void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedLog.append(message);
}
} // namespace

// QTest runs the private slots one by one, and a slot ending in _data supplies the rows for the
// slot of the same name. Tests that need daemon data start a sim of their own, so a loaded state
// or an injected fault ends with the test. The others build accounts from an alias and run without
// a sim.
class AccountTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. The map types come first because QtDBus can only unpack custom
    // types that have been registered with it.
    void initTestCase()
    {
        registerMapTypes();
        QVERIFY2(!picture("led-gray.svg").isNull(), "the lamp pictures are compiled in");
    }

    void newRowWidgetIsGreyUncheckedAndEmpty()
    {
        AccountItemWidget widget;
        QCOMPARE(widget.getEnabled(), false);
        QCOMPARE(widget.findChild<QCheckBox *>(QStringLiteral("checkBox"))->checkState(), Qt::Unchecked);
        QCOMPARE(lampImage(&widget), picture("led-gray.svg"));
        QCOMPARE(widget.findChild<QLabel *>(QStringLiteral("textLabel"))->text(), QString());
    }

    // The box goes from unchecked to checked once; setting the same value again leaves the count
    // at 1, so a receiver that sets the value it was just told about starts no loop.
    void setEnabledEmitsOnlyOnChange()
    {
        AccountItemWidget widget;
        QSignalSpy spy(&widget, &AccountItemWidget::checkStateChanged);
        widget.setEnabled(true);
        QCOMPARE(spy.count(), 1);
        // The first at() picks the emission, the second its argument.
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        widget.setEnabled(true);
        QCOMPARE(spy.count(), 1);
        QVERIFY(widget.isEnabled()); // the row itself stays usable
    }

    // mouseClick() without a position aims at the centre of the widget, so the row is shown first
    // to give the box its real geometry. The box starts unchecked, hence true and then false.
    void clickingTheBoxEmitsItsNewState()
    {
        AccountItemWidget widget;
        widget.show();
        auto *box = widget.findChild<QCheckBox *>(QStringLiteral("checkBox"));
        QSignalSpy spy(&widget, &AccountItemWidget::checkStateChanged);
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QCOMPARE(spy.at(1).at(0).toBool(), false);
    }

    // Setting the partial state also makes a QCheckBox tristate. getEnabled() has just two
    // answers, and this third state has to count as on.
    void partlyCheckedCountsAsChecked()
    {
        AccountItemWidget widget;
        widget.findChild<QCheckBox *>(QStringLiteral("checkBox"))->setCheckState(Qt::PartiallyChecked);
        QVERIFY(widget.getEnabled());
    }

    void unknownStateKeepsTheLamp()
    {
        AccountItemWidget widget;
        widget.setState(AccountItemWidget::Registered);
        // The expected text must be announced before the call that logs it and has to match
        // exactly, double space included. The test also fails when the message does not come.
        QTest::ignoreMessage(QtDebugMsg, "Calling AccountItemWidget::setState with value  3 , not part of enum AccountItemWidget::State.");
        widget.setState(3);
        QCOMPARE(lampImage(&widget), picture("led-green.svg"));
    }

    void newAccountHoldsOnlyItsAlias()
    {
        // The factory hands out a bare pointer that the caller owns. The unique_ptr frees it even
        // when a failing check returns early from the test.
        std::unique_ptr<Account> account(Account::buildNewAccountFromAlias(QStringLiteral("Bob")));
        QVERIFY(account->isNew());
        // Compared before the getters below run, because reading a detail that is missing can add
        // it to this map.
        QCOMPARE(account->getAccountDetails(), MapStringString({{QStringLiteral("Account.alias"), QStringLiteral("Bob")}}));
        QVERIFY(!account->isChecked());
        QCOMPARE(lampImage(account->getItemWidget()), picture("led-gray.svg"));
        QCOMPARE(account->getItem()->sizeHint(), QSize(140, 25));
        QCOMPARE(int(account->getItem()->flags()), 45);
        QTest::ignoreMessage(QtDebugMsg, "Error : getting AccountId of a new account.");
        QCOMPARE(account->getAccountId(), QString());
    }

    // A read through getAccountDetail() changes the map: it holds the alias alone before the call,
    // and the alias plus an empty mailbox entry after it. Code that compares the details has to
    // take them before such a read.
    void readingAMissingDetailAddsItEmpty()
    {
        std::unique_ptr<Account> account(Account::buildNewAccountFromAlias(QStringLiteral("Bob")));
        QCOMPARE(account->getAccountDetail(QStringLiteral("Account.mailbox")), QString());
        QVERIFY(account->getAccountDetails().contains(QStringLiteral("Account.mailbox")));
        QCOMPARE(account->getAccountDetails().size(), 2);
    }

    // Equality goes by id and ignores the alias: "A" and "B" become equal once both have the id
    // "x". The first id also ends the new state.
    void idsMakeAccountsEqual()
    {
        std::unique_ptr<Account> a(Account::buildNewAccountFromAlias(QStringLiteral("A")));
        std::unique_ptr<Account> b(Account::buildNewAccountFromAlias(QStringLiteral("B")));
        QVERIFY(!(*a == *b)); // new accounts have no id to compare
        a->setAccountId(QStringLiteral("x"));
        b->setAccountId(QStringLiteral("x"));
        QVERIFY(*a == *b);
        QVERIFY(!a->isNew());
        // Replacing an id is logged as an error but still takes effect, so "y" is what the getter
        // returns afterwards.
        QTest::ignoreMessage(QtDebugMsg, "Error : setting AccountId of an existing account.");
        a->setAccountId(QStringLiteral("y"));
        QCOMPARE(a->getAccountId(), QStringLiteral("y"));
    }

    void clearingTheBoxDisablesTheAccountAtOnce()
    {
        std::unique_ptr<Account> account(Account::buildNewAccountFromAlias(QStringLiteral("Bob")));
        account->setAccountDetail(QStringLiteral("Account.enable"), QStringLiteral("true"));
        // The row built with the account knew no enable value. initItem() makes a fresh row from
        // the current details, so the widget pointer must be fetched after this call, not before.
        account->initItem();
        AccountItemWidget *widget = account->getItemWidget();
        widget->show();
        QVERIFY(account->isChecked());
        // No sim runs here: the click alone has to turn the account's own detail from "true" to
        // "false", without a save step.
        QTest::mouseClick(widget->findChild<QCheckBox *>(QStringLiteral("checkBox")), Qt::LeftButton);
        QCOMPARE(account->getAccountDetail(QStringLiteral("Account.enable")), QStringLiteral("false"));
        QVERIFY(!account->isChecked());
    }

    // REGISTERED and UNREGISTERED have colours of their own, while the other statuses listed here
    // give red. Matching is case-sensitive: "unregistered" in lower case is red and "Invalid", not
    // black and "Not Registered".
    void statusColourAndText_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("colourName");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("text");
        QTest::newRow("registered") << QStringLiteral("REGISTERED") << QStringLiteral("darkGreen") << QColor(Qt::darkGreen) << QStringLiteral("Registered");
        QTest::newRow("unregistered") << QStringLiteral("UNREGISTERED") << QStringLiteral("black") << QColor(Qt::black) << QStringLiteral("Not Registered");
        QTest::newRow("lower case") << QStringLiteral("unregistered") << QStringLiteral("red") << QColor(Qt::red) << QStringLiteral("Invalid");
        QTest::newRow("trying") << QStringLiteral("TRYING") << QStringLiteral("red") << QColor(Qt::red) << QStringLiteral("Trying...");
        QTest::newRow("empty") << QString() << QStringLiteral("red") << QColor(Qt::red) << QStringLiteral("Invalid");
        QTest::newRow("auth") << QStringLiteral("ERROR_AUTH") << QStringLiteral("red") << QColor(Qt::red) << QStringLiteral("Authentication Failed");
        QTest::newRow("stun") << QStringLiteral("ERROR_EXIST_STUN") << QStringLiteral("red") << QColor(Qt::red) << QStringLiteral("Stun server invalid");
    }

    // The colours are read from the account's Status detail, whereas getStateName() is static and
    // works on the text passed to it, so it needs no account.
    void statusColourAndText()
    {
        QFETCH(QString, status);
        QFETCH(QString, colourName);
        QFETCH(QColor, colour);
        QFETCH(QString, text);
        std::unique_ptr<Account> account(Account::buildNewAccountFromAlias(QStringLiteral("Bob")));
        account->setAccountDetail(QStringLiteral("Status"), status);
        QCOMPARE(account->getStateColorName(), colourName);
        QCOMPARE(account->getStateColor(), colour);
        QCOMPARE(Account::getStateName(status), text);
    }

    // The enable value wins over the status: a disabled account has a gray lamp even when it is
    // REGISTERED, and the status picks between green and red only for an enabled one.
    void existingAccountRowShowsBoxAndLamp_data()
    {
        QTest::addColumn<QString>("enable");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("lamp");
        QTest::newRow("registered") << QStringLiteral("true") << QStringLiteral("REGISTERED") << true << QStringLiteral("led-green.svg");
        QTest::newRow("trying") << QStringLiteral("true") << QStringLiteral("TRYING") << true << QStringLiteral("led-red.svg");
        QTest::newRow("disabled, registered") << QStringLiteral("false") << QStringLiteral("REGISTERED") << false << QStringLiteral("led-gray.svg");
        QTest::newRow("disabled, trying") << QStringLiteral("false") << QStringLiteral("TRYING") << false << QStringLiteral("led-gray.svg");
    }

    void existingAccountRowShowsBoxAndLamp()
    {
        QFETCH(QString, enable);
        QFETCH(QString, status);
        QFETCH(bool, checked);
        QFETCH(QString, lamp);
        SimFixture sim;
        QVERIFY(sim.start());
        // The state must be in the sim before the account is built, since building it by id is
        // what fetches the details.
        QVERIFY(sim.loadState(accountState(enable, status)));

        std::unique_ptr<Account> account(Account::buildExistingAccountFromId(QStringLiteral("acc1")));
        QCOMPARE(account->getAccountId(), QStringLiteral("acc1"));
        QCOMPARE(account->getAlias(), QStringLiteral("Alice"));
        QCOMPARE(account->isChecked(), checked);
        QCOMPARE(account->isEnabled(), checked);
        QCOMPARE(lampImage(account->getItemWidget()), picture(lamp.toLatin1().constData()));
        QCOMPARE(account->getItemWidget()->findChild<QLabel *>(QStringLiteral("textLabel"))->text(), QStringLiteral("Alice"));
    }

    // Refreshing must not overwrite local edits. The alias is changed here only, so the sim goes
    // on reporting "Alice" while the account says "Edited".
    void updateStateTakesOnlyTheStatus()
    {
        SimFixture sim;
        QVERIFY(sim.start());
        QVERIFY(sim.loadState(accountState(QStringLiteral("true"), QStringLiteral("TRYING"))));
        std::unique_ptr<Account> account(Account::buildExistingAccountFromId(QStringLiteral("acc1")));
        account->setAccountDetail(QStringLiteral("Account.alias"), QStringLiteral("Edited"));

        QVERIFY(sim.loadState(accountState(QStringLiteral("true"), QStringLiteral("REGISTERED"))));
        account->updateState();
        QCOMPARE(account->getAccountDetail(QStringLiteral("Status")), QStringLiteral("REGISTERED"));
        QCOMPARE(account->getAlias(), QStringLiteral("Edited"));
        QCOMPARE(lampImage(account->getItemWidget()), picture("led-green.svg"));
        QVERIFY(account->isRegistered());
    }

    void failedDetailsGiveADisabledAccountWithoutAlias()
    {
        SimFixture sim;
        QVERIFY(sim.start());
        QVERIFY(sim.loadState(SimFixture::oneAccountState()));
        // Set before the account is built, because that is when the details are requested. The
        // failed call still yields an account object, just one without alias or enable value.
        sim.injectFault(QStringLiteral("getAccountDetails"), QStringLiteral("error"));
        std::unique_ptr<Account> account(Account::buildExistingAccountFromId(QStringLiteral("acc1")));
        QCOMPARE(account->getAlias(), QString());
        QVERIFY(!account->isChecked());
        QCOMPARE(lampImage(account->getItemWidget()), picture("led-gray.svg"));
    }

    void passwordsNeverReachTheLog()
    {
        SimFixture sim;
        QVERIFY(sim.start());
        QVERIFY(sim.loadState(SimFixture::oneAccountState()));
        capturedLog.clear();
        // Put no QVERIFY or QCOMPARE between here and the call that restores the previous handler:
        // a failing check returns at once and would leave the capturing handler installed for the
        // tests that follow.
        const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
        {
            // The inner block destroys the account and the list while messages are still captured,
            // so their destructors are covered too.
            std::unique_ptr<Account> account(Account::buildExistingAccountFromId(QStringLiteral("acc1")));
            account->updateState();
            account->isEnabled();
            account->isRegistered();
            account->setAccountId(QStringLiteral("acc1"));
            AccountList list(true);
            list.registeredAccounts();
            list.update();
            list.updateAccounts();
        }
        qInstallMessageHandler(previous);
        // Without any captured line the loop below would pass without checking anything. At least
        // one is expected, because setting the id of an account that already has one is logged.
        QVERIFY(!capturedLog.isEmpty());
        for (const QString &line : qAsConst(capturedLog)) {
            QVERIFY2(!line.contains(QLatin1String("secret")), qPrintable(line));
            QVERIFY2(!line.contains(QLatin1String("example.org")), qPrintable(line));
        }
    }

    // As long as no list widget has taken the row, the account owns it. Replacing the row frees
    // the old widget immediately, without waiting for events, and destroying the account frees the
    // current one.
    void rowsNeverShownGoWithTheAccount()
    {
        QPointer<AccountItemWidget> widget;
        {
            std::unique_ptr<Account> account(Account::buildNewAccountFromAlias(QStringLiteral("Bob")));
            widget = account->getItemWidget();
            account->initItem(); // a fresh row replaces the first one
            QVERIFY(!widget);
            widget = account->getItemWidget();
        }
        QVERIFY(!widget);
    }

    // Once added, the item and its widget belong to the list. The account dies first here, and its
    // destructor has to leave both alone.
    void rowsShownBelongToTheListWidget()
    {
        QListWidget list;
        QPointer<AccountItemWidget> widget;
        {
            std::unique_ptr<Account> account(Account::buildNewAccountFromAlias(QStringLiteral("Bob")));
            list.addItem(account->getItem());
            list.setItemWidget(account->getItem(), account->getItemWidget());
            widget = account->getItemWidget();
        }
        QCOMPARE(list.count(), 1);
        QVERIFY(widget);
        QCOMPARE(list.itemWidget(list.item(0)), widget.data());
        list.clear(); // the list frees its row and widget
        // The view releases item widgets with deleteLater(), which waits for the event loop. This
        // delivers the pending deletions for all objects, so the pointer can be checked right
        // away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!widget);
    }

    // The reverse order of the test above: the list frees the row while the account lives on. The
    // account must then report null instead of keeping pointers to freed objects.
    void accountOutlivingItsClearedListFreesNothingTwice()
    {
        QListWidget list;
        std::unique_ptr<Account> account(Account::buildNewAccountFromAlias(QStringLiteral("Bob")));
        list.addItem(account->getItem());
        list.setItemWidget(account->getItem(), account->getItemWidget());
        list.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(account->getItem(), nullptr);
        QCOMPARE(account->getItemWidget(), nullptr);
        QVERIFY(!account->isChecked());
        AccountList accounts(false);
        accounts.getAccounts().append(account.release());
        // This account's row is null by now, so a plain pointer comparison would match a null
        // item. The lookup must find nothing instead.
        QCOMPARE(accounts.getAccountByItem(nullptr), nullptr);
    }

    void movingARowRebuildsIt()
    {
        // The accounts page takes the row out, asks for a fresh one and puts
        // that in: the old row is freed once, the list keeps the new one.
        QListWidget list;
        std::unique_ptr<Account> account(Account::buildNewAccountFromAlias(QStringLiteral("Bob")));
        list.addItem(account->getItem());
        list.setItemWidget(account->getItem(), account->getItemWidget());
        // takeItem() ends the list's ownership, so freeing the item falls to the account again.
        // The initItem() call below does that, and the taken pointer must not be used afterwards.
        QListWidgetItem *taken = list.takeItem(0);
        QCOMPARE(taken, account->getItem());
        account->initItem();
        QVERIFY(account->getItem() != nullptr);
        list.insertItem(0, account->getItem());
        list.setItemWidget(account->getItem(), account->getItemWidget());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(list.count(), 1);
        QCOMPARE(list.itemWidget(list.item(0)), account->getItemWidget());
        // The new row is in the list, so it has to survive the account.
        account.reset();
        QCOMPARE(list.count(), 1);
    }
};

// Supplies a main() with the application object that the widgets and pixmaps need.
QTEST_MAIN(AccountTest)
#include "tst_account.moc"
