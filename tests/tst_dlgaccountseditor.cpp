/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// The Accounts page's editor against velkord-sim: which account details it
// reads and writes back for SIP and IAX accounts, the value conversions, the
// security boxes, the form itself, and that no secret reaches the log.

#include <QCheckBox>
#include <QJsonDocument>

#include "accountspagefixture.h"

using namespace AccountsPage;

namespace {
/// Every key the editor handles, with values that must come back unchanged.
QJsonObject fullSipDetails()
{
    // Keys are matched by their exact text, so their spelling here must stay the same as in the
    // page. Account.resolveOnce is upper case while the other flags are lower case. The two SRTP
    // keys that switch it on and choose the exchange, and Custom.untouched, have no widget and
    // test that unedited keys survive.
    return QJsonObject{
        {QStringLiteral("Account.alias"), QStringLiteral("Work")},
        {QStringLiteral("Account.type"), QStringLiteral("SIP")},
        {QStringLiteral("hostname"), QStringLiteral("sip.example.org")},
        {QStringLiteral("username"), QStringLiteral("worker")},
        {QStringLiteral("password"), QStringLiteral("p4ss")},
        {QStringLiteral("Account.mailbox"), QStringLiteral("*97")},
        {QStringLiteral("Account.enable"), QStringLiteral("true")},
        {QStringLiteral("Status"), QStringLiteral("REGISTERED")},
        {QStringLiteral("Account.expire"), QStringLiteral("1800")},
        {QStringLiteral("Account.resolveOnce"), QStringLiteral("TRUE")},
        {QStringLiteral("Account.localInterface"), QStringLiteral("127.0.0.1")},
        {QStringLiteral("Account.publishedSameAsLocal"), QStringLiteral("false")},
        {QStringLiteral("Account.publishedAddress"), QStringLiteral("203.0.113.7")},
        {QStringLiteral("Account.localPort"), QStringLiteral("5062")},
        {QStringLiteral("STUN.enable"), QStringLiteral("true")},
        {QStringLiteral("STUN.server"), QStringLiteral("stun.example.net")},
        {QStringLiteral("TLS.method"), QStringLiteral("1")},
        {QStringLiteral("ZRTP.displaySasOnce"), QStringLiteral("true")},
        {QStringLiteral("SRTP.rtpFallback"), QStringLiteral("false")},
        {QStringLiteral("ZRTP.displaySAS"), QStringLiteral("true")},
        {QStringLiteral("ZRTP.notSuppWarning"), QStringLiteral("false")},
        {QStringLiteral("ZRTP.helloHashEnable"), QStringLiteral("true")},
        {QStringLiteral("TLS.enable"), QStringLiteral("true")},
        {QStringLiteral("TLS.listenerPort"), QStringLiteral("5061")},
        {QStringLiteral("TLS.certificateListFile"), QStringLiteral("/etc/velkor/ca.pem")},
        {QStringLiteral("TLS.certificateFile"), QStringLiteral("/etc/velkor/cert.pem")},
        {QStringLiteral("TLS.privateKeyFile"), QStringLiteral("/etc/velkor/key.pem")},
        {QStringLiteral("TLS.password"), QStringLiteral("keypass")},
        {QStringLiteral("TLS.ciphers"), QStringLiteral("HIGH:!aNULL")},
        {QStringLiteral("TLS.serverName"), QStringLiteral("tls.example.org")},
        {QStringLiteral("TLS.negotiationTimeoutSec"), QStringLiteral("3")},
        {QStringLiteral("TLS.negotiationTimemoutMsec"), QStringLiteral("250")},
        {QStringLiteral("TLS.verifyServer"), QStringLiteral("true")},
        {QStringLiteral("TLS.verifyClient"), QStringLiteral("false")},
        {QStringLiteral("TLS.requireClientCertificate"), QStringLiteral("true")},
        {QStringLiteral("SRTP.enable"), QStringLiteral("true")},
        {QStringLiteral("SRTP.keyExchange"), QStringLiteral("1")},
        {QStringLiteral("Custom.untouched"), QStringLiteral("kept as read")},
    };
}

// The details sent back carry the account's id, which fullSipDetails() leaves out. The object is
// taken by value, so the caller's copy is not changed.
QJsonObject withId(QJsonObject details, const QString &id)
{
    details.insert(QStringLiteral("Account.id"), id);
    return details;
}

// Debug lines seen while a test watches them.
QStringList *debugLines = nullptr;
// The handler found when captureMessage was installed. It must be set before a message arrives,
// since captureMessage calls it without a check.
QtMessageHandler previousHandler = nullptr;

// Collects messages of every type, not only debug ones, and passes each on so that the test output
// stays complete. With debugLines null it only passes them on.
void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (debugLines) {
        debugLines->append(message);
    }
    previousHandler(type, context, message);
}
} // namespace

// Most tests follow one path: load a state, make the page, clear the journal, save, then compare
// the details in the recorded call. The simulator is shared, its content is not.
class DlgAccountsEditorTest : public QObject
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
        // Calls left from the test before could otherwise be taken for this one's.
        sim.clearJournal();
    }

    void aSipAccountIsWrittenBackWithEveryKeyAsItWasRead()
    {
        QVERIFY(sim.loadState(state(QJsonArray{account(QStringLiteral("w"), QStringLiteral("Work"), fullSipDetails())})));
        Page p = makePage();
        sim.clearJournal();
        p.page->saveAccountList();
        // Compares whole objects, so a key that is lost, added or rewritten fails, even one
        // without a widget.
        QCOMPARE(sentDetails(sim, QStringLiteral("setAccountDetails")), withId(fullSipDetails(), QStringLiteral("w")));
    }

    void anIaxAccountHasNoStunAndNoAdvancedTab()
    {
        // The stored STUN.enable stays "true", so the test shows that the type and not the stored
        // flag decides.
        QJsonObject iax = fullSipDetails();
        iax.insert(QStringLiteral("Account.type"), QStringLiteral("IAX"));
        QVERIFY(
            sim.loadState(state(QJsonArray{account(QStringLiteral("x"), QStringLiteral("Iax"), iax), account(QStringLiteral("s"), QStringLiteral("Sip"))})));
        Page p = makePage();
        QCOMPARE(p.page->edit2_protocol->currentText(), QStringLiteral("IAX"));
        QVERIFY(!p.page->checkbox_stun->isChecked());
        // Only the check box is overruled for IAX; the server's address is still loaded and later
        // written back.
        QCOMPARE(p.page->line_stun->text(), QStringLiteral("stun.example.net"));
        QVERIFY(!p.page->tab_advanced->isEnabled());

        // Choosing SIP in the editor leaves the tab as loaded.
        p.page->edit2_protocol->setCurrentIndex(0);
        // The tab depends on the type the account was loaded with, not on the current choice in
        // the box.
        QVERIFY(!p.page->tab_advanced->isEnabled());
        // Back to IAX, index 1, so that the type saved below is the stored one.
        p.page->edit2_protocol->setCurrentIndex(1);

        sim.clearJournal();
        p.page->saveAccountList();
        QJsonObject expected = withId(iax, QStringLiteral("x"));
        // The one difference after a load and save: the STUN box was unchecked on load, so "true"
        // is written back as "false".
        expected.insert(QStringLiteral("STUN.enable"), QStringLiteral("false"));
        QCOMPARE(sentDetails(sim, QStringLiteral("setAccountDetails")), expected);

        p.list()->setCurrentRow(1);
        // The second account is SIP, so a tab disabled for the first one must be enabled again.
        QVERIFY(p.page->tab_advanced->isEnabled());
    }

    void valuesAreConvertedOnLoadAndSave_data()
    {
        // Each row puts one stored text under its key and names the text expected after a load and
        // save without any edit.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("saved");
        // 600 stands in for an expiry that is no number, whether empty or a word; a valid number
        // is kept.
        QTest::newRow("expire empty") << QStringLiteral("Account.expire") << QString() << QStringLiteral("600");
        QTest::newRow("expire not a number") << QStringLiteral("Account.expire") << QStringLiteral("soon") << QStringLiteral("600");
        QTest::newRow("expire number") << QStringLiteral("Account.expire") << QStringLiteral("3600") << QStringLiteral("3600");
        // The port falls back to 0, not to a usual port number.
        QTest::newRow("port not a number") << QStringLiteral("Account.localPort") << QStringLiteral("x") << QStringLiteral("0");
        QTest::newRow("port 5060") << QStringLiteral("Account.localPort") << QStringLiteral("5060") << QStringLiteral("5060");
        // A spin box cuts a value to its range, and 99 is the default maximum, so this fails if
        // the field's range is too small.
        QTest::newRow("long timeout") << QStringLiteral("TLS.negotiationTimeoutSec") << QStringLiteral("100000") << QStringLiteral("100000");
        // These flags compare with lower case "true" exactly, so "TRUE" loads as unchecked and is
        // saved as "false".
        QTest::newRow("yes/no only exact true") << QStringLiteral("ZRTP.displaySAS") << QStringLiteral("TRUE") << QStringLiteral("false");
        QTest::newRow("same as local true") << QStringLiteral("Account.publishedSameAsLocal") << QStringLiteral("true") << QStringLiteral("true");
        QTest::newRow("same as local empty") << QStringLiteral("Account.publishedSameAsLocal") << QString() << QStringLiteral("false");
        // A type that is neither SIP nor IAX is shown as SIP and is then saved as such.
        QTest::newRow("unknown protocol") << QStringLiteral("Account.type") << QStringLiteral("PSTN") << QStringLiteral("SIP");
        QTest::newRow("key exchange empty") << QStringLiteral("TLS.method") << QString() << QStringLiteral("0");
        QTest::newRow("key exchange SDES") << QStringLiteral("TLS.method") << QStringLiteral("2") << QStringLiteral("2");
        // Mends: values the editor cannot show are kept, not overwritten.
        QTest::newRow("key exchange out of range") << QStringLiteral("TLS.method") << QStringLiteral("7") << QStringLiteral("7");
        // Only upper case "TRUE" counts as set for this key, so "true" loads as not set. Without
        // an edit the text is still sent as it was, not turned into "FALSE".
        QTest::newRow("resolve once lower case") << QStringLiteral("Account.resolveOnce") << QStringLiteral("true") << QStringLiteral("true");
        QTest::newRow("resolve once empty") << QStringLiteral("Account.resolveOnce") << QString() << QString();
        // The box cannot offer an address the daemon does not list, yet saving must not replace it
        // with one that is offered.
        QTest::newRow("interface the daemon does not list")
            << QStringLiteral("Account.localInterface") << QStringLiteral("10.9.8.7") << QStringLiteral("10.9.8.7");
        // An empty interface must stay empty and not become the first entry of the box.
        QTest::newRow("no interface") << QStringLiteral("Account.localInterface") << QString() << QString();
    }

    void valuesAreConvertedOnLoadAndSave()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, saved);
        // Starts from the full set, so a single key differs from a normal account and the result
        // can be put down to it.
        QJsonObject details = fullSipDetails();
        details.insert(key, stored);
        QVERIFY(sim.loadState(state(QJsonArray{account(QStringLiteral("w"), QStringLiteral("Work"), details)})));
        Page p = makePage();
        sim.clearJournal();
        p.page->saveAccountList();
        QCOMPARE(sentDetails(sim, QStringLiteral("setAccountDetails")).value(key).toString(), saved);
    }

    void editedWidgetsAreWrittenUnderTheirKeys()
    {
        QVERIFY(sim.loadState(state(QJsonArray{account(QStringLiteral("w"), QStringLiteral("Work"), fullSipDetails())})));
        Page p = makePage();
        // This box means the opposite of its key: checking it writes Account.resolveOnce as
        // "FALSE". It starts unchecked because the stored text is "TRUE".
        p.page->checkBox_conformRFC->setChecked(true);
        p.page->radioButton_pa_same_as_local->setChecked(true);
        // Index 0 is the disabled exchange. The index of this box is what is stored under
        // TLS.method.
        p.page->combo_security_STRP->setCurrentIndex(0);
        p.page->group_security_tls->setChecked(false);
        p.page->edit2_protocol->setCurrentIndex(1);
        // The largest value the field takes, 2^24 - 1; one more would be cut back to it.
        p.page->spinbox_regExpire->setValue(16777215);
        // Set after the TLS group was unchecked: its fields are disabled then, but their values
        // must still be written.
        p.page->file_tls_authority->setText(QStringLiteral("/tmp/other-ca.pem"));
        // The enabled flag belongs to the account's row in the list, not to the form, so saving
        // has to fetch it from there.
        p.rowWidget(0)->setEnabled(false);
        sim.clearJournal();
        p.page->saveAccountList();
        const QJsonObject sent = sentDetails(sim, QStringLiteral("setAccountDetails"));
        QCOMPARE(sent.value(QStringLiteral("Account.resolveOnce")).toString(), QStringLiteral("FALSE"));
        QCOMPARE(sent.value(QStringLiteral("Account.publishedSameAsLocal")).toString(), QStringLiteral("true"));
        QCOMPARE(sent.value(QStringLiteral("TLS.method")).toString(), QStringLiteral("0"));
        QCOMPARE(sent.value(QStringLiteral("TLS.enable")).toString(), QStringLiteral("false"));
        QCOMPARE(sent.value(QStringLiteral("Account.type")).toString(), QStringLiteral("IAX"));
        QCOMPARE(sent.value(QStringLiteral("Account.expire")).toString(), QStringLiteral("16777215"));
        QCOMPARE(sent.value(QStringLiteral("TLS.certificateListFile")).toString(), QStringLiteral("/tmp/other-ca.pem"));
        QCOMPARE(sent.value(QStringLiteral("Account.enable")).toString(), QStringLiteral("false"));
        // Never the editor's to change.
        QCOMPARE(sent.value(QStringLiteral("Status")).toString(), QStringLiteral("REGISTERED"));
        // Stays "true" although the exchange was set to 0 above, because that choice goes to
        // TLS.method.
        QCOMPARE(sent.value(QStringLiteral("SRTP.enable")).toString(), QStringLiteral("true"));
        QCOMPARE(sent.value(QStringLiteral("SRTP.keyExchange")).toString(), QStringLiteral("1"));
    }

    void loadingShowsTheChoicesOfTheStoredTexts()
    {
        // The two accounts hold opposite choices, so a widget that keeps its state from the first
        // one shows up after the switch.
        QJsonObject details = fullSipDetails();
        details.insert(QStringLiteral("Account.resolveOnce"), QStringLiteral("TRUE"));
        details.insert(QStringLiteral("Account.publishedSameAsLocal"), QStringLiteral("true"));
        QJsonObject other = fullSipDetails();
        other.insert(QStringLiteral("Account.resolveOnce"), QStringLiteral("true"));
        // Any text other than "true" selects the custom address, not just "false".
        other.insert(QStringLiteral("Account.publishedSameAsLocal"), QStringLiteral("no"));
        other.insert(QStringLiteral("STUN.enable"), QStringLiteral("false"));
        QVERIFY(sim.loadState(
            state(QJsonArray{account(QStringLiteral("w"), QStringLiteral("Work"), details), account(QStringLiteral("o"), QStringLiteral("Other"), other)})));
        Page p = makePage();
        QVERIFY(!p.page->checkBox_conformRFC->isChecked());
        QVERIFY(p.page->radioButton_pa_same_as_local->isChecked());
        QVERIFY(p.page->checkbox_stun->isChecked());
        QVERIFY(p.page->line_stun->isEnabled());
        // The value is that of Account.localPort; the details hold no separate key for the
        // published port.
        QCOMPARE(p.page->spinBox_pa_published_port->value(), 5062);
        QCOMPARE(p.page->comboBox_ni_local_address->currentText(), QStringLiteral("127.0.0.1"));

        p.list()->setCurrentRow(1);
        QVERIFY(p.page->checkBox_conformRFC->isChecked());
        QVERIFY(p.page->radioButton_pa_custom->isChecked());
        QVERIFY(!p.page->checkbox_stun->isChecked());
        // The server field follows the check box, so it is disabled here even though a server is
        // stored.
        QVERIFY(!p.page->line_stun->isEnabled());
    }

    void theKeyExchangeShowsItsOwnBoxes_data()
    {
        // The stored number and which of the two groups of boxes it shows; 0 shows neither.
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("zrtp");
        QTest::addColumn<bool>("sdes");
        QTest::newRow("disabled") << QStringLiteral("0") << false << false;
        QTest::newRow("ZRTP") << QStringLiteral("1") << true << false;
        QTest::newRow("SDES") << QStringLiteral("2") << false << true;
    }

    void theKeyExchangeShowsItsOwnBoxes()
    {
        QFETCH(QString, method);
        QFETCH(bool, zrtp);
        QFETCH(bool, sdes);
        QJsonObject details = fullSipDetails();
        details.insert(QStringLiteral("TLS.method"), method);
        QVERIFY(sim.loadState(state(QJsonArray{account(QStringLiteral("w"), QStringLiteral("Work"), details)})));
        Page p = makePage();
        // The stored number is used directly as the index, so the order of the entries in the box
        // must not change.
        QCOMPARE(p.page->combo_security_STRP->currentIndex(), method.toInt());
        const QList<QCheckBox *> zrtpBoxes{
            p.page->checkbox_ZRTP_Ask_user, p.page->checkbox_ZRTP_display_SAS, p.page->checkbox_ZRTP_warn_supported, p.page->checkbox_ZTRP_send_hello};
        for (const QCheckBox *box : zrtpBoxes) {
            // The page is not shown in this test, so isVisible() would be false for all of them.
            // isHidden() tells whether the box itself was hidden.
            QCOMPARE(!box->isHidden(), zrtp);
        }
        QCOMPARE(!p.page->checkbox_SDES_fallback_rtp->isHidden(), sdes);

        // Choosing another exchange by hand follows the same rule.
        p.page->combo_security_STRP->setCurrentIndex(2);
        QVERIFY(!p.page->checkbox_SDES_fallback_rtp->isHidden());
        QVERIFY(p.page->checkbox_ZTRP_send_hello->isHidden());
    }

    void aNewAccountIsSentWithEveryKeyTheEditorRead()
    {
        QVERIFY(sim.loadState(state(QJsonArray())));
        Page p = makePage();
        // The answer has to be prepared before the click, because the click opens the dialog that
        // asks for the name.
        answerNextInputDialog(QStringLiteral("Fresh"));
        p.page->button_accountAdd->click();
        // What adding the account may have sent is not of interest, only what Apply sends.
        sim.clearJournal();
        p.page->updateSettings();
        const QJsonObject sent = sentDetails(sim, QStringLiteral("addAccount"));
        QJsonObject expectedKeys = fullSipDetails();
        // These three keys have no widget and come only from a stored account, so a new one does
        // not have them.
        expectedKeys.remove(QStringLiteral("SRTP.enable"));
        expectedKeys.remove(QStringLiteral("SRTP.keyExchange"));
        expectedKeys.remove(QStringLiteral("Custom.untouched"));
        expectedKeys.insert(QStringLiteral("Account.id"), QString());
        // Only the names are compared. QJsonObject returns its keys sorted, so the order in which
        // they were inserted does not matter.
        QCOMPARE(sent.keys(), expectedKeys.keys());
        QCOMPARE(sent.value(QStringLiteral("Account.alias")).toString(), QStringLiteral("Fresh"));
        QCOMPARE(sent.value(QStringLiteral("Status")).toString(), QString());
        // The id is empty because the account is not known to the daemon until this call has been
        // made.
        QCOMPARE(sent.value(QStringLiteral("Account.id")).toString(), QString());
        QCOMPARE(sent.value(QStringLiteral("Account.type")).toString(), QStringLiteral("SIP"));
        // A new account has no stored expiry, which gives the same 600 as an empty text does.
        QCOMPARE(sent.value(QStringLiteral("Account.expire")).toString(), QStringLiteral("600"));

        // Its codecs and credentials were sent under the empty id.
        QCOMPARE(callsFor(sim, QStringLiteral("setNumberOfCredential"), QString(), 0).size(), 1);
        QCOMPARE(callsFor(sim, QStringLiteral("setActiveCodecList"), QString(), 1).size(), 1);
    }

    void secretsStayMaskedAndOutOfTheLog()
    {
        // Replaces the short passwords of the full set with texts that cannot turn up in a log by
        // chance.
        QJsonObject details = fullSipDetails();
        details.insert(QStringLiteral("password"), QStringLiteral("account-secret"));
        details.insert(QStringLiteral("TLS.password"), QStringLiteral("key-secret"));
        const QJsonArray credentials{credential(QStringLiteral("worker"), QStringLiteral("credential-secret"), QStringLiteral("*"))};
        QStringList lines;
        // The collecting list is local to this test, so debugLines must be null again before the
        // test ends.
        debugLines = &lines;
        // Installed before the state is loaded, so messages from the load and from making the page
        // are collected as well.
        previousHandler = qInstallMessageHandler(captureMessage);
        QVERIFY(sim.loadState(state(
            QJsonArray{account(QStringLiteral("w"), QStringLiteral("Work"), details, credentials), account(QStringLiteral("o"), QStringLiteral("Other"))})));
        {
            // The page lives only in this block, so messages from its destruction are still
            // collected before the handler is put back.
            Page p = makePage();
            QCOMPARE(p.page->edit5_password->echoMode(), QLineEdit::Password);
            QCOMPARE(p.page->edit_tls_private_key_password->echoMode(), QLineEdit::Password);
            QCOMPARE(p.page->edit_credential_password->echoMode(), QLineEdit::Password);
            // Selecting the row brings the password into its field, so the steps that follow
            // handle it too.
            p.page->list_credential->setCurrentRow(0);
            QCOMPARE(p.page->edit_credential_password->text(), QStringLiteral("credential-secret"));
            // Leaving the account and coming back stores it and reads it again; the save and the
            // reload after that cover the remaining paths where a secret is handled.
            p.list()->setCurrentRow(1);
            p.list()->setCurrentRow(0);
            p.page->saveAccountList();
            p.page->updateWidgets();
        }
        qInstallMessageHandler(previousHandler);
        debugLines = nullptr;
        // The row is read, but neither its user nor its realm is logged.
        QVERIFY(lines.contains(QStringLiteral("Credential:  0")));
        // "worker" is both the account's user name and the credential's, so this covers the two.
        QVERIFY(!lines.join(QLatin1Char('\n')).contains(QLatin1String("worker")));
        const QString all = lines.join(QLatin1Char('\n'));
        QVERIFY(!all.contains(QLatin1String("account-secret")));
        QVERIFY(!all.contains(QLatin1String("key-secret")));
        QVERIFY(!all.contains(QLatin1String("credential-secret")));
    }

    void theFormStartsAsDescribed()
    {
        // Sets up the bare form on a plain widget, without page or daemon, so every state checked
        // here comes from the form alone.
        QWidget widget;
        Ui_DlgAccountsBase form;
        form.setupUi(&widget);
        QCOMPARE(widget.objectName(), QStringLiteral("DlgAccountsBase"));
        QCOMPARE(form.frame2_editAccounts->count(), 6);
        QCOMPARE(form.frame2_editAccounts->currentIndex(), 0);
        // Tabs are counted from 0, so the Credential tab is the fifth of the six.
        QCOMPARE(form.frame2_editAccounts->tabText(4), QStringLiteral("Credential"));
        QVERIFY(!form.line_stun->isEnabled());
        // The link between box and field is part of the form itself, and it has to work in both
        // directions.
        form.checkbox_stun->setChecked(true);
        QVERIFY(form.line_stun->isEnabled());
        form.checkbox_stun->setChecked(false);
        QVERIFY(!form.line_stun->isEnabled());
        // The credential fields start disabled; on the page they are enabled when a row is
        // selected.
        QVERIFY(!form.edit_credential_realm->isEnabled());
        QVERIFY(!form.edit_credential_auth->isEnabled());
        QVERIFY(!form.edit_credential_password->isEnabled());
        QVERIFY(!form.spinbox_tls_listener->isEnabled()); // inside the unchecked TLS group
        // The same limit that editedWidgetsAreWrittenUnderTheirKeys sets and expects back
        // unchanged.
        QCOMPARE(form.spinbox_regExpire->maximum(), 16777215);
        // 65535 is the highest port number, and the maximum of a spin box is 99 unless it is set.
        QCOMPARE(form.spinbox_tls_listener->maximum(), 65535);
        QCOMPARE(form.spinBox_ni_local_port->maximum(), 65535);
        QCOMPARE(form.spinBox_pa_published_port->maximum(), 65535);
        // The other tests choose protocol and key exchange by index, so the positions of these
        // entries matter as well as their texts.
        QCOMPARE(form.edit2_protocol->itemText(1), QStringLiteral("IAX"));
        QCOMPARE(form.combo_tls_method->itemText(4), QStringLiteral("SSLv23"));
        QCOMPARE(form.combo_security_STRP->itemText(2), QStringLiteral("SDES"));
        // Both sides pass through QKeySequence, so the comparison does not depend on how the
        // shortcut is written out.
        QCOMPARE(form.button_accountRemove->shortcut().toString(), QKeySequence(QStringLiteral("-, Del, Backspace")).toString());
    }

private:
    // Started once in initTestCase and kept for all tests, so a test must not rely on the accounts
    // an earlier one left behind.
    SimFixture sim;
};

// Creates the QApplication that the widgets in these tests need, then runs the class.
QTEST_MAIN(DlgAccountsEditorTest)

#include "tst_dlgaccountseditor.moc"
