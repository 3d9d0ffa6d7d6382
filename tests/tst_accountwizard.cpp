/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// The account wizard end to end: the real wizard offscreen, velkord-sim as
// the daemon (what reached it is read from its journal), and a fake public
// account service on loopback for the free account.

#include <KLocalizedString>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>

#include <memory>

#include "accountwizard.h"
#include "dbus/metatypes.h"
#include "fakeaccountservice.h"
#include "rest_account.h"
#include "simfixture.h"

namespace {
// Global because a Qt message handler is a plain function and carries no object of its own.
// finishLogged empties it before each capture, so it holds the messages of one Finish at a time.
QStringList capturedLog;

// Records the text of a message whatever its severity and passes nothing on, so while it is
// installed these messages do not show up in the test output.
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedLog << message;
}

// The 17 keys of a new account, all empty, with some of them filled.
QJsonObject newAccount(const QJsonObject &filled)
{
    // Each key starts as an empty string rather than being absent. The comparison with the journal
    // is exact, so an account sent without one of these keys, or with an extra one, does not
    // match.
    QJsonObject details;
    const char *const keys[] = {
        "Account.alias",
        "Account.enable",
        "Account.mailbox",
        "Account.type",
        "hostname",
        "username",
        "password",
        "STUN.enable",
        "STUN.server",
        "SRTP.enable",
        "SRTP.keyExchange",
        "ZRTP.displaySAS",
        "ZRTP.notSuppWarning",
        "ZRTP.helloHashEnable",
        "ZRTP.displaySasOnce",
        "Account.localInterface",
        "Account.publishedAddress",
    };
    for (const char *key : keys) {
        details.insert(QString::fromLatin1(key), QString());
    }
    // Filled values replace the empty ones. A key outside the list would be added as an
    // eighteenth, so a misspelt key in a test makes the comparison fail instead of being dropped.
    for (auto it = filled.begin(); it != filled.end(); ++it) {
        details.insert(it.key(), it.value());
    }
    return details;
}

// What ticking the ZRTP box adds to an expected account. ZRTP.displaySasOnce is spelt out as
// "false" here, while an account without ZRTP keeps it empty, so the two cases differ in this key
// too.
const QJsonObject zrtpChosen{
    {QStringLiteral("SRTP.enable"), QStringLiteral("true")},
    {QStringLiteral("SRTP.keyExchange"), QStringLiteral("1")},
    {QStringLiteral("ZRTP.displaySAS"), QStringLiteral("true")},
    {QStringLiteral("ZRTP.notSuppWarning"), QStringLiteral("true")},
    {QStringLiteral("ZRTP.helloHashEnable"), QStringLiteral("true")},
    {QStringLiteral("ZRTP.displaySasOnce"), QStringLiteral("false")},
};

// Takes base by value, so the caller's object stays as it was and can serve for several rows.
// Where both have a key, more wins: STUN.enable "false" in a base becomes "true" when the STUN
// keys are merged in.
QJsonObject merged(QJsonObject base, const QJsonObject &more)
{
    for (auto it = more.begin(); it != more.end(); ++it) {
        base.insert(it.key(), it.value());
    }
    return base;
}

// The length is counted from the body, so it fits by construction: "free-user-4242\nfree-pw-1\n"
// announces 25. lengthHeader brings its own colon and blank, which lets a row vary the spelling.
// Replies with a wrong or missing length are written out by hand instead.
QByteArray okReply(const QByteArray &body, const QByteArray &lengthHeader = "Content-Length: ")
{
    return "HTTP/1.1 200 OK\r\n" + lengthHeader + QByteArray::number(body.size()) + "\r\nContent-Type: text/plain\r\n\r\n" + body;
}
} // namespace

// Qt Test runs the private slots in the order they stand, each once per row of its _data slot. All
// of them share one simulator and one account service, so a test that creates an account must load
// an empty account list again at its end. Most tests walk a fresh wizard with next, choose and
// fillForm, press Finish, and then compare what the service and the daemon received.
class AccountWizardTest : public QObject
{
    Q_OBJECT

private:
    SimFixture sim;
    FakeAccountService service;
    // The host and port the client was last pointed at. It is kept because the request must repeat
    // it word for word in its Host header.
    QByteArray serviceSetting;

    // Searches a single page, not the whole wizard: the SIP and IAX2 forms use the same object
    // names, such as lineEdit_alias, so a wider search could return the field of the wrong form.
    // The result is null if the page has no child of that name and type.
    template<typename T> static T *widget(AccountWizard *wizard, int page, const char *name)
    {
        return wizard->page(page)->findChild<T *>(QString::fromLatin1(name));
    }

    // Clicking a disabled button does nothing and reports nothing, so the state is checked first
    // and the caller can put the result in QVERIFY. A button counts as visible only once its
    // window is shown, so the wizard must come from shownWizard or have been shown again.
    static bool next(AccountWizard *wizard)
    {
        QAbstractButton *button = wizard->button(QWizard::NextButton);
        if (!button->isVisible() || !button->isEnabled()) {
            return false;
        }
        button->click();
        return true;
    }

    // The tests read the journal, the requests and the failure message right after this returns,
    // so they count on the whole account creation taking place within the click.
    static void finish(AccountWizard *wizard)
    {
        wizard->button(QWizard::FinishButton)->click();
    }

    // The caller owns the wizard. A failure message is found among the wizard's children, so it
    // goes away together with the wizard at the end of the test.
    static std::unique_ptr<AccountWizard> shownWizard()
    {
        auto wizard = std::make_unique<AccountWizard>();
        wizard->show();
        return wizard;
    }

    // A click takes the path of a user's choice. On a radio button that is already checked it
    // changes nothing, so a test may also choose the default.
    static void choose(AccountWizard *wizard, int page, const char *radio)
    {
        widget<QRadioButton>(wizard, page, radio)->click();
    }

    // Serves both forms, since their fields have the same names. The text is typed key by key and
    // joins whatever the field already holds, so the form has to be empty beforehand. An empty
    // string types nothing and leaves its field untouched.
    static void fillForm(AccountWizard *wizard,
                         int page,
                         const QString &alias,
                         const QString &server,
                         const QString &user,
                         const QString &password,
                         const QString &voicemail)
    {
        QTest::keyClicks(widget<QLineEdit>(wizard, page, "lineEdit_alias"), alias);
        QTest::keyClicks(widget<QLineEdit>(wizard, page, "lineEdit_server"), server);
        QTest::keyClicks(widget<QLineEdit>(wizard, page, "lineEdit_user"), user);
        QTest::keyClicks(widget<QLineEdit>(wizard, page, "lineEdit_password"), password);
        QTest::keyClicks(widget<QLineEdit>(wizard, page, "lineEdit_voicemail"), voicemail);
    }

    // Finish, keeping what the client logged meanwhile.
    static QStringList finishLogged(AccountWizard *wizard)
    {
        capturedLog.clear();
        // The handler is in place only around the click, and the previous one is put back straight
        // after, so that messages of later steps reach the test output again.
        QtMessageHandler previous = qInstallMessageHandler(captureMessage);
        finish(wizard);
        qInstallMessageHandler(previous);
        return capturedLog;
    }

    // Gathers the first argument of each addAccount call in the journal, which init empties before
    // every test. Comparing the result with an array of one element therefore checks the number of
    // calls as well as the details.
    QJsonArray addedAccounts()
    {
        QJsonArray details;
        const QJsonArray calls = sim.callsTo(QStringLiteral("addAccount"));
        for (const QJsonValue &call : calls) {
            details.append(call.toArray().first());
        }
        return details;
    }

    // Null when no failure was reported, which is what the tests of a successful creation check
    // for.
    static QMessageBox *failureMessage(AccountWizard *wizard)
    {
        return wizard->findChild<QMessageBox *>(QStringLiteral("accountCreationFailure"));
    }

    // The client takes the address from the environment, so this has to be called before the
    // wizard is made: the host also appears in the text of the free account choice.
    void pointServiceAt(int port)
    {
        serviceSetting = "127.0.0.1:" + QByteArray::number(port);
        qputenv("VELKOR_ACCOUNT_SERVICE", serviceSetting);
    }

private Q_SLOTS:
    // If a check fails here, Qt Test runs none of the tests. The simulator starts with an empty
    // account list, and the tests that add an account return to that state.
    void initTestCase()
    {
        QVERIFY(service.isListening());
        QVERIFY(sim.start());
        QVERIFY(sim.loadState(QJsonObject{{QStringLiteral("accounts"), QJsonArray()}}));
    }

    // Runs before every test and every data row. The service address is set anew each time because
    // some tests point it at a closed port or change the variable directly. Requests and journal
    // are emptied so that counts such as "one request" hold for a single row.
    void init()
    {
        pointServiceAt(service.port());
        service.clear();
        sim.clearJournal();
    }

    // Runs even when a failed check has ended the test early, so the short time limit of the
    // trickling test does not carry over into the tests after it.
    void cleanup()
    {
        setExchangeTimeLimit(0);
    }

    void freshWizardOpensOnTheIntroWithTheDefaults()
    {
        auto wizard = shownWizard();
        QCOMPARE(wizard->currentId(), int(AccountWizard::Page_Intro));
        QCOMPARE(wizard->windowTitle(), QStringLiteral("Account creation wizard"));
        auto *free = widget<QRadioButton>(wizard.get(), AccountWizard::Page_AutoMan, "radioButton_VKR");
        QVERIFY(free->isChecked());
        QCOMPARE(free->text(), QStringLiteral("Create a free SIP/IAX2 account on 127.0.0.1"));
        QVERIFY(widget<QRadioButton>(wizard.get(), AccountWizard::Page_Type, "radioButton_SIP")->isChecked());

        // Asks for far less than the wizard allows; it must stay at least 500 wide and 350 high.
        wizard->resize(100, 100);
        QVERIFY(wizard->width() >= 500);
        QVERIFY(wizard->height() >= 350);
    }

    void eachChoiceTakesItsPath_data()
    {
        QTest::addColumn<bool>("free");
        QTest::addColumn<bool>("iax");
        QTest::addColumn<QList<int>>("pages");
        // The iax column has no effect in this row, because the free path never reaches the page
        // where the protocol is chosen.
        QTest::newRow("free account") << true << false
                                      << QList<int>{AccountWizard::Page_Intro,
                                                    AccountWizard::Page_AutoMan,
                                                    AccountWizard::Page_Email,
                                                    AccountWizard::Page_Stun,
                                                    AccountWizard::Page_Conclusion};
        QTest::newRow("SIP by hand") << false << false
                                     << QList<int>{AccountWizard::Page_Intro,
                                                   AccountWizard::Page_AutoMan,
                                                   AccountWizard::Page_Type,
                                                   AccountWizard::Page_SIPForm,
                                                   AccountWizard::Page_Stun,
                                                   AccountWizard::Page_Conclusion};
        // The IAX2 form leads straight to the conclusion, so this path is one page shorter than
        // the SIP one.
        QTest::newRow("IAX2 by hand, no STUN") << false << true
                                               << QList<int>{AccountWizard::Page_Intro,
                                                             AccountWizard::Page_AutoMan,
                                                             AccountWizard::Page_Type,
                                                             AccountWizard::Page_IAXForm,
                                                             AccountWizard::Page_Conclusion};
    }

    void eachChoiceTakesItsPath()
    {
        QFETCH(bool, free);
        QFETCH(bool, iax);
        QFETCH(QList<int>, pages);
        auto wizard = shownWizard();
        QList<int> visited{wizard->currentId()};
        // The walk follows the page the wizard is really on, not the expected list, so a wrong
        // turn shows up as a difference in visited. A page that refuses Next fails the QVERIFY
        // below and ends the test, so the loop cannot hang there.
        while (wizard->currentId() != AccountWizard::Page_Conclusion) {
            switch (wizard->currentId()) {
            case AccountWizard::Page_AutoMan:
                choose(wizard.get(), AccountWizard::Page_AutoMan, free ? "radioButton_VKR" : "radioButton_manual");
                break;
            case AccountWizard::Page_Type:
                choose(wizard.get(), AccountWizard::Page_Type, iax ? "radioButton_IAX" : "radioButton_SIP");
                break;
            // One letter in each mandatory field is enough to go on; voicemail stays empty because
            // it is optional.
            case AccountWizard::Page_SIPForm:
            case AccountWizard::Page_IAXForm:
                fillForm(wizard.get(), wizard->currentId(), QStringLiteral("a"), QStringLiteral("s"), QStringLiteral("u"), QStringLiteral("p"), QString());
                break;
            // The intro, e-mail and STUN pages need no input: they let the user pass with what
            // they hold at the start, including an empty e-mail address.
            default:
                break;
            }
            QVERIFY(next(wizard.get()));
            visited << wizard->currentId();
        }
        QCOMPARE(visited, pages);
        QVERIFY(!wizard->button(QWizard::NextButton)->isVisible());
        QVERIFY(wizard->button(QWizard::FinishButton)->isVisible());
    }

    void mandatoryFieldsBlockNext_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("enabled");
        // Five rows for each form, ten in all: one for each mandatory field left empty, which must
        // block Next, and one for the voicemail, which must not.
        for (int page : {int(AccountWizard::Page_SIPForm), int(AccountWizard::Page_IAXForm)}) {
            const char *protocol = page == AccountWizard::Page_SIPForm ? "SIP" : "IAX2";
            for (const char *edit : {"lineEdit_alias", "lineEdit_server", "lineEdit_user", "lineEdit_password"}) {
                QTest::addRow("%s, %s empty", protocol, edit) << page << QString::fromLatin1(edit) << false;
            }
            QTest::addRow("%s, voicemail empty", protocol) << page << QStringLiteral("lineEdit_voicemail") << true;
        }
    }

    void mandatoryFieldsBlockNext()
    {
        QFETCH(int, page);
        QFETCH(QString, left);
        QFETCH(bool, enabled);
        auto wizard = shownWizard();
        QVERIFY(next(wizard.get()));
        choose(wizard.get(), AccountWizard::Page_AutoMan, "radioButton_manual");
        QVERIFY(next(wizard.get()));
        choose(wizard.get(), AccountWizard::Page_Type, page == AccountWizard::Page_SIPForm ? "radioButton_SIP" : "radioButton_IAX");
        QVERIFY(next(wizard.get()));
        // The fields are looked up on this page below, so the wizard must really have arrived at
        // it for the state of Next to mean anything.
        QCOMPARE(wizard->currentId(), page);
        QAbstractButton *nextButton = wizard->button(QWizard::NextButton);
        QVERIFY(!nextButton->isEnabled());

        // Fills every field except the one under test, so that this one alone decides whether Next
        // is enabled.
        for (const char *name : {"lineEdit_alias", "lineEdit_server", "lineEdit_user", "lineEdit_password", "lineEdit_voicemail"}) {
            if (left != QLatin1String(name)) {
                // A blank is text enough.
                QTest::keyClicks(widget<QLineEdit>(wizard.get(), page, name), QStringLiteral(" "));
            }
        }
        QCOMPARE(nextButton->isEnabled(), enabled);
        // Filling the last field must open the way. This shows that the empty field was what
        // blocked Next, and not something else on the page.
        if (!enabled) {
            QTest::keyClicks(widget<QLineEdit>(wizard.get(), page, qPrintable(left)), QStringLiteral("x"));
            QVERIFY(nextButton->isEnabled());
        }
    }

    void stunBoxEnablesTheServerAndKeepsItsText()
    {
        // The widgets of a page can be reached without walking to it, so this test works on the
        // STUN page while the wizard still shows the intro.
        auto wizard = shownWizard();
        auto *box = widget<QCheckBox>(wizard.get(), AccountWizard::Page_Stun, "checkBox_enableStun");
        auto *server = widget<QLineEdit>(wizard.get(), AccountWizard::Page_Stun, "lineEdit_StunServer");
        QVERIFY(!box->isChecked());
        QVERIFY(!server->isEnabled());
        box->click();
        QVERIFY(server->isEnabled());
        QTest::keyClicks(server, QStringLiteral("stun.example.org"));
        // Unchecking disables the field but does not clear it. The typed text stays in the form,
        // though it is not sent: see the row "STUN server typed, then STUN unchecked".
        box->click();
        QVERIFY(!server->isEnabled());
        QCOMPARE(server->text(), QStringLiteral("stun.example.org"));
    }

    void backFromTheSipFormEmptiesIt()
    {
        auto wizard = shownWizard();
        QVERIFY(next(wizard.get()));
        choose(wizard.get(), AccountWizard::Page_AutoMan, "radioButton_manual");
        QVERIFY(next(wizard.get()));
        // The protocol page is passed without a choice; SIP is checked by default, so the SIP form
        // comes next.
        QVERIFY(next(wizard.get()));
        fillForm(wizard.get(),
                 AccountWizard::Page_SIPForm,
                 QStringLiteral("Bob"),
                 QStringLiteral("sip.example.org"),
                 QStringLiteral("bob"),
                 QStringLiteral("pw"),
                 QStringLiteral("123"));
        wizard->back();
        QCOMPARE(wizard->currentId(), int(AccountWizard::Page_Type));
        // The form is looked at after coming forward again, as the user would see it. Next must be
        // disabled as well, since the mandatory fields are empty once more.
        QVERIFY(next(wizard.get()));
        for (const char *name : {"lineEdit_alias", "lineEdit_server", "lineEdit_user", "lineEdit_password", "lineEdit_voicemail"}) {
            QVERIFY2(widget<QLineEdit>(wizard.get(), AccountWizard::Page_SIPForm, name)->text().isEmpty(), name);
        }
        QVERIFY(!wizard->button(QWizard::NextButton)->isEnabled());
    }

    void sipAccountByHandSendsTheNewAccountKeys_data()
    {
        QTest::addColumn<bool>("stun");
        QTest::addColumn<QString>("stunServer");
        QTest::addColumn<bool>("uncheckAfterTyping");
        QTest::addColumn<bool>("zrtp");
        QTest::addColumn<QJsonObject>("expected");

        // What the values typed in the test below must turn into. A SIP account says STUN.enable
        // "false" when STUN is off, while STUN.server is not listed here and so stays empty.
        const QJsonObject base{
            {QStringLiteral("Account.alias"), QStringLiteral("Bob at work")},
            {QStringLiteral("Account.enable"), QStringLiteral("true")},
            {QStringLiteral("Account.mailbox"), QStringLiteral("*98")},
            {QStringLiteral("Account.type"), QStringLiteral("SIP")},
            {QStringLiteral("hostname"), QStringLiteral("sip.example.org")},
            {QStringLiteral("username"), QStringLiteral("bob.login")},
            {QStringLiteral("password"), QStringLiteral("s3cret-by-hand")},
            {QStringLiteral("STUN.enable"), QStringLiteral("false")},
            {QStringLiteral("Account.localInterface"), QStringLiteral("127.0.0.1")},
            {QStringLiteral("Account.publishedAddress"), QStringLiteral("127.0.0.1")},
        };
        const QJsonObject stunOn{{QStringLiteral("STUN.enable"), QStringLiteral("true")}, {QStringLiteral("STUN.server"), QStringLiteral("stun.example.org")}};

        QTest::newRow("STUN off, ZRTP off") << false << QString() << false << false << newAccount(base);
        // A checked box without a server is accepted: the account goes out with STUN.enable "true"
        // and an empty STUN.server.
        QTest::newRow("STUN on without a server") << true << QString() << false << false
                                                  << newAccount(merged(base, {{QStringLiteral("STUN.enable"), QStringLiteral("true")}}));
        // The box decides, not the text: once it is unchecked, the typed server must not reach the
        // daemon, and the account equals the one of the first row.
        QTest::newRow("STUN server typed, then STUN unchecked") << true << QStringLiteral("stun.example.org") << true << false << newAccount(base);
        QTest::newRow("ZRTP on") << false << QString() << false << true << newAccount(merged(base, zrtpChosen));
        QTest::newRow("STUN and ZRTP on") << true << QStringLiteral("stun.example.org") << false << true
                                          << newAccount(merged(merged(base, stunOn), zrtpChosen));
    }

    void sipAccountByHandSendsTheNewAccountKeys()
    {
        QFETCH(bool, stun);
        QFETCH(QString, stunServer);
        QFETCH(bool, uncheckAfterTyping);
        QFETCH(bool, zrtp);
        QFETCH(QJsonObject, expected);

        auto wizard = shownWizard();
        QVERIFY(next(wizard.get()));
        choose(wizard.get(), AccountWizard::Page_AutoMan, "radioButton_manual");
        QVERIFY(next(wizard.get()));
        QVERIFY(next(wizard.get()));
        // These texts have to match the base object of the data slot; the last three of the login
        // are also what the log is searched for below.
        fillForm(wizard.get(),
                 AccountWizard::Page_SIPForm,
                 QStringLiteral("Bob at work"),
                 QStringLiteral("sip.example.org"),
                 QStringLiteral("bob.login"),
                 QStringLiteral("s3cret-by-hand"),
                 QStringLiteral("*98"));
        if (zrtp) {
            widget<QCheckBox>(wizard.get(), AccountWizard::Page_SIPForm, "checkBox_enableZrtp")->click();
        }
        QVERIFY(next(wizard.get()));
        QCOMPARE(wizard->currentId(), int(AccountWizard::Page_Stun));
        if (stun) {
            widget<QCheckBox>(wizard.get(), AccountWizard::Page_Stun, "checkBox_enableStun")->click();
            // With the empty server of the second row this types nothing, which leaves the field
            // as the user found it.
            QTest::keyClicks(widget<QLineEdit>(wizard.get(), AccountWizard::Page_Stun, "lineEdit_StunServer"), stunServer);
            // The server is typed first because the field takes input only while the box is
            // checked; the second click then turns STUN off again.
            if (uncheckAfterTyping) {
                widget<QCheckBox>(wizard.get(), AccountWizard::Page_Stun, "checkBox_enableStun")->click();
            }
        }
        QVERIFY(next(wizard.get()));
        const QStringList log = finishLogged(wizard.get());

        QCOMPARE(addedAccounts(), QJsonArray{expected});
        const QStringList members = sim.journalMembers();
        // Needed for the next check: a call that was never made has index -1, which would count as
        // earlier than addAccount. The addresses must be asked for first, since the account
        // carries a local interface and a published address.
        QVERIFY(members.indexOf(QStringLiteral("getAllIpInterface")) >= 0);
        QVERIFY(members.indexOf(QStringLiteral("getAllIpInterface")) < members.indexOf(QStringLiteral("addAccount")));
        QVERIFY(!wizard->isVisible());
        QVERIFY(!failureMessage(wizard.get()));
        // The summary names no part of the login.
        const QString logged = log.join(QLatin1Char('\n'));
        // Shows that the log was really captured; with an empty one, the searches for the secrets
        // below would pass without proving anything.
        QVERIFY(logged.contains(QStringLiteral("This assistant is now finished.")));
        for (const char *secret : {"s3cret-by-hand", "bob.login", "sip.example.org"}) {
            QVERIFY2(!logged.contains(QLatin1String(secret)), secret);
        }
        // The daemon now holds it.
        const QJsonArray accounts = sim.state().value(QStringLiteral("accounts")).toArray();
        QCOMPARE(accounts.size(), 1);
        QCOMPARE(accounts.first().toObject().value(QStringLiteral("details")).toObject().value(QStringLiteral("Account.alias")).toString(),
                 QStringLiteral("Bob at work"));
        // Removes the account again, so that the next row finds exactly one in the daemon and not
        // two.
        QVERIFY(sim.loadState(QJsonObject{{QStringLiteral("accounts"), QJsonArray()}}));
    }

    void iaxAccountSendsNoNetworkOrSecurityKeys()
    {
        auto wizard = shownWizard();
        QVERIFY(next(wizard.get()));
        choose(wizard.get(), AccountWizard::Page_AutoMan, "radioButton_manual");
        QVERIFY(next(wizard.get()));
        choose(wizard.get(), AccountWizard::Page_Type, "radioButton_IAX");
        QVERIFY(next(wizard.get()));
        fillForm(wizard.get(),
                 AccountWizard::Page_IAXForm,
                 QStringLiteral("Asterisk"),
                 QStringLiteral("pbx.example.org"),
                 QStringLiteral("carol"),
                 QStringLiteral("iaxpw"),
                 QStringLiteral("500"));
        // From the IAX2 form a single Next leads to the conclusion, so Finish can follow at once.
        QVERIFY(next(wizard.get()));
        finish(wizard.get());

        // Only seven keys are filled. STUN.enable stays empty here instead of "false", and so do
        // the interface, address, SRTP and ZRTP keys, unlike in a SIP account.
        const QJsonObject expected = newAccount({
            {QStringLiteral("Account.alias"), QStringLiteral("Asterisk")},
            {QStringLiteral("Account.enable"), QStringLiteral("true")},
            {QStringLiteral("Account.mailbox"), QStringLiteral("500")},
            {QStringLiteral("Account.type"), QStringLiteral("IAX")},
            {QStringLiteral("hostname"), QStringLiteral("pbx.example.org")},
            {QStringLiteral("username"), QStringLiteral("carol")},
            {QStringLiteral("password"), QStringLiteral("iaxpw")},
        });
        QCOMPARE(addedAccounts(), QJsonArray{expected});
        // An IAX2 account carries no local address, so the daemon must not even be asked for one.
        QVERIFY(!sim.journalMembers().contains(QStringLiteral("getAllIpInterface")));
        QVERIFY(sim.loadState(QJsonObject{{QStringLiteral("accounts"), QJsonArray()}}));
    }

    void finishedWizardStartsOverWithTheDefaults()
    {
        auto wizard = shownWizard();
        QVERIFY(next(wizard.get()));
        choose(wizard.get(), AccountWizard::Page_AutoMan, "radioButton_manual");
        QVERIFY(next(wizard.get()));
        choose(wizard.get(), AccountWizard::Page_Type, "radioButton_IAX");
        QVERIFY(next(wizard.get()));
        fillForm(
            wizard.get(), AccountWizard::Page_IAXForm, QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("U"), QStringLiteral("P"), QStringLiteral("V"));
        QVERIFY(next(wizard.get()));
        finish(wizard.get());
        QVERIFY(!wizard->isVisible());

        // The same wizard object is shown again. It must forget both choices and the typed texts,
        // although manual and IAX2 were picked the first time.
        wizard->show();
        QCOMPARE(wizard->currentId(), int(AccountWizard::Page_Intro));
        QVERIFY(widget<QRadioButton>(wizard.get(), AccountWizard::Page_AutoMan, "radioButton_VKR")->isChecked());
        QVERIFY(widget<QRadioButton>(wizard.get(), AccountWizard::Page_Type, "radioButton_SIP")->isChecked());
        QVERIFY(widget<QLineEdit>(wizard.get(), AccountWizard::Page_IAXForm, "lineEdit_alias")->text().isEmpty());
        // Read through the wizard's field as well, because that is another way to get at a
        // password left over from the finished run.
        QVERIFY(wizard->field(QStringLiteral("IAX_PASSWORD")).toString().isEmpty());
        QVERIFY(sim.loadState(QJsonObject{{QStringLiteral("accounts"), QJsonArray()}}));
    }

    void freeAccountComesFromTheService_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("zrtp");
        QTest::addColumn<bool>("stun");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");

        QTest::newRow("plain reply") << QStringLiteral("me@example.org") << okReply("free-user-4242\nfree-pw-1\n") << false << false
                                     << QByteArray("me%40example.org") << QStringLiteral("free-user-4242") << QStringLiteral("free-pw-1");
        // An empty address still makes a request, with nothing after "email=". The reply spells
        // its header in lower case with no blank after the colon, and has a third line that must
        // not end up in the login.
        QTest::newRow("lower-case length without a blank, ZRTP and STUN")
            << QString() << okReply("free-user-7\nfree-pw-2\nignored third line\n", "content-length:") << true << true << QByteArray()
            << QStringLiteral("free-user-7") << QStringLiteral("free-pw-2");
        // The blank becomes %20, "&" %26, "+" %2B and "@" %40, so no character of the address can
        // be taken for part of the query. The carriage returns must not stay in the user name or
        // the password.
        QTest::newRow("CR LF line ends in the body") << QStringLiteral("a b&c+d@x.org") << okReply("free-user-8\r\nfree-pw-3\r\n") << false << false
                                                     << QByteArray("a%20b%26c%2Bd%40x.org") << QStringLiteral("free-user-8") << QStringLiteral("free-pw-3");
        // The address is encoded as Latin-1: U+00E9 becomes the single byte E9, while U+0142 has
        // no place there and turns into "?", sent as %3F. This reply also ends without a line
        // break, and its password still counts.
        QTest::newRow("Latin-1 address, other characters as ?")
            << QString::fromUtf8("jos\u00e9\u0142@x.org") << okReply("free-user-9\nfree-pw-4") << false << false << QByteArray("jos%E9%3F%40x.org")
            << QStringLiteral("free-user-9") << QStringLiteral("free-pw-4");
        // Of 1100 letters the first 1023 are sent. The letter "a" needs no escaping, so the query
        // has the same length.
        QTest::newRow("address cut to 1023 bytes") << QString(1100, QLatin1Char('a')) << okReply("free-user-10\nfree-pw-5\n") << false << false
                                                   << QByteArray(1023, 'a') << QStringLiteral("free-user-10") << QStringLiteral("free-pw-5");
    }

    void freeAccountComesFromTheService()
    {
        QFETCH(QString, email);
        QFETCH(QByteArray, reply);
        QFETCH(bool, zrtp);
        QFETCH(bool, stun);
        QFETCH(QByteArray, query);
        QFETCH(QString, user);
        QFETCH(QString, password);
        service.setReply(reply);

        auto wizard = shownWizard();
        QVERIFY(next(wizard.get()));
        // The free account is checked by default, so two Next lead from the intro to the e-mail
        // page.
        QVERIFY(next(wizard.get()));
        QCOMPARE(wizard->currentId(), int(AccountWizard::Page_Email));
        widget<QLineEdit>(wizard.get(), AccountWizard::Page_Email, "lineEdit_emailAddress")->setText(email);
        if (zrtp) {
            widget<QCheckBox>(wizard.get(), AccountWizard::Page_Email, "checkBox_enableZrtp")->click();
        }
        QVERIFY(next(wizard.get()));
        if (stun) {
            widget<QCheckBox>(wizard.get(), AccountWizard::Page_Stun, "checkBox_enableStun")->click();
            QTest::keyClicks(widget<QLineEdit>(wizard.get(), AccountWizard::Page_Stun, "lineEdit_StunServer"), QStringLiteral("stun.example.org"));
        }
        QVERIFY(next(wizard.get()));
        const QStringList log = finishLogged(wizard.get());

        const QList<QByteArray> requests = service.requests();
        QCOMPARE(requests.size(), 1);
        // The request is compared byte for byte, so the order of the headers, their spelling and
        // the port in Host all count.
        QCOMPARE(requests.first(), "GET /rest/accountcreator?email=" + query + " HTTP/1.1\r\nHost: " + serviceSetting + "\r\nUser-Agent: Velkor\r\n\r\n");

        // The user name from the reply serves as alias and as username. The hostname is the host
        // of the service without its port, and no mailbox is set, so that key stays empty.
        QJsonObject expected{
            {QStringLiteral("Account.alias"), user},
            {QStringLiteral("Account.enable"), QStringLiteral("true")},
            {QStringLiteral("Account.type"), QStringLiteral("SIP")},
            {QStringLiteral("hostname"), QStringLiteral("127.0.0.1")},
            {QStringLiteral("username"), user},
            {QStringLiteral("password"), password},
            {QStringLiteral("STUN.enable"), stun ? QStringLiteral("true") : QStringLiteral("false")},
            {QStringLiteral("STUN.server"), stun ? QStringLiteral("stun.example.org") : QString()},
            {QStringLiteral("Account.localInterface"), QStringLiteral("127.0.0.1")},
            {QStringLiteral("Account.publishedAddress"), QStringLiteral("127.0.0.1")},
        };
        if (zrtp) {
            expected = merged(expected, zrtpChosen);
        }
        QCOMPARE(addedAccounts(), QJsonArray{newAccount(expected)});
        QVERIFY(!failureMessage(wizard.get()));
        // Neither half of the login the service handed out reaches the log.
        const QString logged = log.join(QLatin1Char('\n'));
        QVERIFY(logged.contains(QStringLiteral("This assistant is now finished.")));
        QVERIFY(!logged.contains(password));
        QVERIFY(!logged.contains(user));
        QVERIFY(sim.loadState(QJsonObject{{QStringLiteral("accounts"), QJsonArray()}}));
    }

    void failedFreeAccountRequestSendsNothingAndSaysWhy_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("unreachable");
        QTest::addColumn<QString>("reason");

        QTest::newRow("status 404") << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found") << false << QStringLiteral("http error: 404");
        // Only an HTTP/1.1 status line is understood: the 200 here is not read, and the error
        // names 0 instead.
        QTest::newRow("HTTP/1.0 status line") << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 6\r\n\r\nu\npw\n") << false << QStringLiteral("http error: 0");
        QTest::newRow("no Content-Length") << QByteArray("HTTP/1.1 200 OK\r\n\r\nu\npw\n") << false << QStringLiteral("malformed reply");
        QTest::newRow("one line only") << okReply("useronly\n") << false << QStringLiteral("malformed reply");
        QTest::newRow("empty user line") << okReply("\npw\n") << false << QStringLiteral("malformed reply");
        QTest::newRow("empty password line") << okReply("u\n\n") << false << QStringLiteral("malformed reply");
        // The length is given explicitly: u, line feed, p, the byte 01, w and line feed make 6.
        // The escape ends before the "w", as that is not a hexadecimal digit.
        QTest::newRow("control character in the password") << okReply(QByteArray("u\np\x01w\n", 6)) << false << QStringLiteral("malformed reply");
        // 50 bytes are announced and 5 arrive, so the reply must be refused although both lines of
        // a login are there.
        QTest::newRow("body shorter than announced") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nu\npw\n") << false
                                                     << QStringLiteral("incomplete reply");
        QTest::newRow("header cut short") << QByteArray("HTTP/1.1 200 OK\r\nContent-Len") << false << QStringLiteral("incomplete reply");
        QTest::newRow("empty reply") << QByteArray() << false << QStringLiteral("incomplete reply");
        // Twenty nines do not fit into 64 bits. The length must be reported as too long and not
        // wrap round to some smaller number.
        QTest::newRow("huge announced length") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\nu\npw\n") << false
                                               << QStringLiteral("reply too long");
        // The header line goes on for 20000 characters without an end, so a limit has to apply
        // before the body and its length are known.
        QTest::newRow("endless header line") << QByteArray("HTTP/1.1 200 OK\r\nX-Junk: ") + QByteArray(20000, 'x') << false << QStringLiteral("reply too long");
        // The reason expected here is the step that failed, "connect", since no reply exists to
        // complain about.
        QTest::newRow("service unreachable") << QByteArray() << true << QStringLiteral("connect");
    }

    void failedFreeAccountRequestSendsNothingAndSaysWhy()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, unreachable);
        QFETCH(QString, reason);
        service.setReply(reply);
        // Has to come before the wizard is made, and replaces the address that init has just set.
        // The next init points back at the fake service.
        if (unreachable) {
            pointServiceAt(FakeAccountService::closedPort());
        }

        auto wizard = shownWizard();
        QVERIFY(next(wizard.get()));
        QVERIFY(next(wizard.get()));
        widget<QLineEdit>(wizard.get(), AccountWizard::Page_Email, "lineEdit_emailAddress")->setText(QStringLiteral("me@example.org"));
        QVERIFY(next(wizard.get()));
        QVERIFY(next(wizard.get()));
        finish(wizard.get());

        // One request and no second try when the service answers badly; none at all when nothing
        // listens on the port.
        QCOMPARE(service.requests().size(), unreachable ? 0 : 1);
        // The daemon hears nothing of a failed attempt, not even the question for its addresses,
        // so the login must be in hand before anything is sent to it.
        QVERIFY(!sim.journalMembers().contains(QStringLiteral("addAccount")));
        QVERIFY(!sim.journalMembers().contains(QStringLiteral("getAllIpInterface")));
        // The wizard closes on failure too; the message stays up by itself and carries the reason.
        QVERIFY(!wizard->isVisible());
        QMessageBox *message = failureMessage(wizard.get());
        QVERIFY(message);
        QVERIFY(message->isVisible());
        QCOMPARE(message->text(), QStringLiteral("Creation of account has failed for the reason :\n") + reason);

        message->button(QMessageBox::Ok)->click();
        // After a failure the wizard starts over just as after a success: at the intro, with the
        // e-mail address gone.
        wizard->show();
        QCOMPARE(wizard->currentId(), int(AccountWizard::Page_Intro));
        QVERIFY(widget<QLineEdit>(wizard.get(), AccountWizard::Page_Email, "lineEdit_emailAddress")->text().isEmpty());
    }

    void aTricklingServiceRunsOutOfTimeForTheWholeExchange()
    {
        // Every byte comes well within any single wait; the reply as a whole
        // never comes within the limit of the exchange.
        setExchangeTimeLimit(300);
        service.setTrickle(50);
        // The reply has the two lines of a proper login, but its body is 4016 bytes long, so
        // sending it in small pieces takes far longer than the exchange may last.
        service.setReply(okReply("free-user-slow\n" + QByteArray(4000, 'p') + "\n"));

        auto wizard = shownWizard();
        QVERIFY(next(wizard.get()));
        QVERIFY(next(wizard.get()));
        QVERIFY(next(wizard.get()));
        QVERIFY(next(wizard.get()));
        finish(wizard.get());

        // The request did arrive, so the time ran out while the reply was being read and not while
        // connecting.
        QCOMPARE(service.requests().size(), 1);
        QVERIFY(!sim.journalMembers().contains(QStringLiteral("addAccount")));
        QMessageBox *message = failureMessage(wizard.get());
        QVERIFY(message);
        QCOMPARE(message->text(), QStringLiteral("Creation of account has failed for the reason :\ntimeout"));
    }

    void serviceSettingReadsHostAndPort_data()
    {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("unset") << QByteArray() << QStringLiteral("sip.velkor.org") << 80;
        QTest::newRow("host alone") << QByteArray("accounts.example.org") << QStringLiteral("accounts.example.org") << 80;
        QTest::newRow("host and port") << QByteArray("127.0.0.1:8080") << QStringLiteral("127.0.0.1") << 8080;
        // Ports end at 65535, so 70000 is dropped for the default 80, while the host before it is
        // still used.
        QTest::newRow("port out of range") << QByteArray("example.org:70000") << QStringLiteral("example.org") << 80;
    }

    void serviceSettingReadsHostAndPort()
    {
        QFETCH(QByteArray, setting);
        QFETCH(QString, host);
        QFETCH(int, port);
        // An empty setting stands for a variable that does not exist, which is different from one
        // set to an empty text, so it is removed.
        if (setting.isEmpty()) {
            qunsetenv("VELKOR_ACCOUNT_SERVICE");
        } else {
            qputenv("VELKOR_ACCOUNT_SERVICE", setting);
        }
        // Each row changes the variable within the same process, so host and port must read it
        // afresh and not keep an earlier value.
        QCOMPARE(AccountService::host(), host);
        QCOMPARE(AccountService::port(), port);
    }
};

// Written out instead of using the Qt Test macro, because the translation domain and the D-Bus
// types have to be set up between the application and the test object. The test object comes last,
// as its simulator and service are made along with it. The result of qExec becomes the exit code,
// which is zero only if no test failed.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    KLocalizedString::setApplicationDomain("velkor-client-kde");
    registerMapTypes();
    AccountWizardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accountwizard.moc"
