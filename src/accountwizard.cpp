/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "accountwizard.h"

#include <KLocalizedString>

#include <QDebug>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>

#include "configurationmanager_interface_singleton.h"
#include "rest_account.h"
#include "typedefs.h"
#include "wizardaccountautomanualpage.h"
#include "wizardaccountconclusionpage.h"
#include "wizardaccountemailaddresspage.h"
#include "wizardaccountiaxformpage.h"
#include "wizardaccountsipformpage.h"
#include "wizardaccountstunpage.h"
#include "wizardaccounttypepage.h"
#include "wizardintropage.h"

namespace {
// Every key a new account carries; those its path does not fill go empty.
const char *const newAccountKeys[] = {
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

// The service takes the address as Latin-1 and reads at most this much of it.
const int maxEmailBytes = 1023;

// The line break is included, so lines can be appended one after the other.
QString summaryLine(const QString &label, const QString &value)
{
    return label + QStringLiteral(" : ") + value + QLatin1Char('\n');
}

// What the summary shows in place of the parts of a login.
QString hidden()
{
    return QStringLiteral("<hidden>");
}
} // namespace

// Each page is stored under the id the wizard navigates by, and accept() later reads the pages'
// fields by name. setPage() hands the pages over to the wizard, which is why the destructor has
// nothing to delete.
AccountWizard::AccountWizard(QWidget *parent) : QWizard(parent)
{
    setObjectName(QStringLiteral("AccountWizard"));

    setPage(Page_Intro, new WizardIntroPage);
    setPage(Page_AutoMan, new WizardAccountAutoManualPage);
    setPage(Page_Type, new WizardAccountTypePage);
    setPage(Page_Email, new WizardAccountEmailAddressPage);
    setPage(Page_SIPForm, new WizardAccountSIPFormPage);
    setPage(Page_IAXForm, new WizardAccountIAXFormPage);
    setPage(Page_Stun, new WizardAccountStunPage);
    setPage(Page_Conclusion, new WizardAccountConclusionPage);
    // Without this QWizard would start at the lowest page id; naming it keeps the intro first
    // whatever the ids are.
    setStartId(Page_Intro);

    setWindowTitle(i18n("Account creation wizard"));
    setWindowIcon(QIcon(QStringLiteral(":/images/icons/velkor.svg")));
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QStringLiteral(":/images/icons/velkor.svg")));
    setMinimumHeight(350);
    setMinimumWidth(500);
}

AccountWizard::~AccountWizard()
{
}

// Runs when the user finishes. It fills a map of details along one of three paths (free account
// from the service, SIP form, IAX form), adds the settings that both SIP kinds share, sends the
// map to the daemon, and then closes and resets the wizard. If the service refuses a free account,
// nothing is sent and a message box gives the reason after the wizard has closed.
void AccountWizard::accept()
{
    ConfigurationManagerInterface &configurationManager = ConfigurationManagerInterfaceSingleton::getInstance();

    MapStringString accountDetails;
    // All keys start empty, so a path only sets what it knows and the daemon still receives every
    // key. An IAX account thus goes out with empty STUN, SRTP and ZRTP values.
    for (const char *key : newAccountKeys) {
        accountDetails[QString::fromLatin1(key)] = QString();
    }
    QString summary;
    QString failure;
    bool sipAccount = false;
    bool toSend = true;
    bool zrtp = false;
    // Tested before "SIP", so a free account wins if both fields are set.
    const bool freeAccount = field(QStringLiteral("VKR")).toBool();

    if (freeAccount) {
        // Cut after the conversion, so the limit counts bytes: an address of 1030 characters keeps
        // its first 1023. One Latin-1 byte is one character, so going back to QString splits
        // nothing.
        const QString address = QString::fromLatin1(field(QStringLiteral("EMAIL_ADDRESS")).toString().toLatin1().left(maxEmailBytes));
        const QString serviceHost = AccountService::host();
        const rest_account account = get_rest_account(serviceHost, address, AccountService::port());
        if (account.success) {
            summary += i18n("This assistant is now finished.") + QLatin1Char('\n');
            // Named after its user, which the service chose.
            accountDetails[QStringLiteral("Account.alias")] = account.user;
            accountDetails[QStringLiteral("Account.type")] = QStringLiteral("SIP");
            accountDetails[QStringLiteral("hostname")] = serviceHost;
            accountDetails[QStringLiteral("password")] = account.passwd;
            accountDetails[QStringLiteral("username")] = account.user;
            accountDetails[QStringLiteral("Account.enable")] = QStringLiteral("true");
            sipAccount = true;
            zrtp = field(QStringLiteral("ZRTP_ENABLED")).toBool();
        } else {
            // Carries fixed text before the service's reason, so it is not empty even when the
            // reason is; the test at the end of the method relies on that.
            failure = i18n("Creation of account has failed for the reason") + QStringLiteral(" :\n") + account.reason;
            summary += failure;
            // Keeps the map, still holding just empty values, from reaching the daemon. sipAccount
            // also stays false, so the shared SIP part is skipped.
            toSend = false;
        }
    } else if (field(QStringLiteral("SIP")).toBool()) {
        summary += i18n("This assistant is now finished.") + QLatin1Char('\n');
        accountDetails[QStringLiteral("Account.alias")] = field(QStringLiteral("SIP_ALIAS")).toString();
        accountDetails[QStringLiteral("Account.enable")] = QStringLiteral("true");
        accountDetails[QStringLiteral("Account.mailbox")] = field(QStringLiteral("SIP_VOICEMAIL")).toString();
        accountDetails[QStringLiteral("Account.type")] = QStringLiteral("SIP");
        accountDetails[QStringLiteral("hostname")] = field(QStringLiteral("SIP_SERVER")).toString();
        accountDetails[QStringLiteral("password")] = field(QStringLiteral("SIP_PASSWORD")).toString();
        accountDetails[QStringLiteral("username")] = field(QStringLiteral("SIP_USER")).toString();
        sipAccount = true;
        zrtp = field(QStringLiteral("SIP_ZRTP_ENABLED")).toBool();
    } else {
        // Whatever is neither free nor SIP is taken as IAX. It gets no STUN, ZRTP or interface
        // settings and no detail lines in the summary.
        summary += i18n("This assistant is now finished.") + QLatin1Char('\n');
        accountDetails[QStringLiteral("Account.alias")] = field(QStringLiteral("IAX_ALIAS")).toString();
        accountDetails[QStringLiteral("Account.enable")] = QStringLiteral("true");
        accountDetails[QStringLiteral("Account.mailbox")] = field(QStringLiteral("IAX_VOICEMAIL")).toString();
        accountDetails[QStringLiteral("Account.type")] = QStringLiteral("IAX");
        accountDetails[QStringLiteral("hostname")] = field(QStringLiteral("IAX_SERVER")).toString();
        accountDetails[QStringLiteral("password")] = field(QStringLiteral("IAX_PASSWORD")).toString();
        accountDetails[QStringLiteral("username")] = field(QStringLiteral("IAX_USER")).toString();
    }

    if (sipAccount) {
        if (field(QStringLiteral("SIP_ENABLE_STUN")).toBool()) {
            accountDetails[QStringLiteral("STUN.enable")] = QStringLiteral("true");
            accountDetails[QStringLiteral("STUN.server")] = field(QStringLiteral("SIP_STUN_SERVER")).toString();
        } else {
            // STUN is switched off in words, unlike the ZRTP keys below, which stay empty.
            accountDetails[QStringLiteral("STUN.enable")] = QStringLiteral("false");
            accountDetails[QStringLiteral("STUN.server")] = QString();
        }

        // Without ZRTP these stay empty rather than "false": the daemon's defaults apply.
        if (zrtp) {
            accountDetails[QStringLiteral("SRTP.enable")] = QStringLiteral("true");
            accountDetails[QStringLiteral("SRTP.keyExchange")] = QStringLiteral("1");
            accountDetails[QStringLiteral("ZRTP.displaySAS")] = QStringLiteral("true");
            accountDetails[QStringLiteral("ZRTP.notSuppWarning")] = QStringLiteral("true");
            accountDetails[QStringLiteral("ZRTP.helloHashEnable")] = QStringLiteral("true");
            accountDetails[QStringLiteral("ZRTP.displaySasOnce")] = QStringLiteral("false");
        }

        const QStringList interfaces = configurationManager.getAllIpInterface().value();
        // value(0) gives the first interface, or an empty string when the list is empty, where an
        // index would be out of range. The same entry serves as local and published address.
        accountDetails[QStringLiteral("Account.localInterface")] = interfaces.value(0);
        accountDetails[QStringLiteral("Account.publishedAddress")] = interfaces.value(0);

        // The summary goes to the log: no part of the login goes with it,
        // nor the alias of a free account, which is its user name.
        summary += summaryLine(i18n("Alias"), freeAccount ? hidden() : accountDetails[QStringLiteral("Account.alias")]);
        summary += summaryLine(i18n("Server"), hidden());
        summary += summaryLine(i18n("Username"), hidden());
        summary += summaryLine(i18n("Protocol"), accountDetails[QStringLiteral("Account.type")]);
        summary += summaryLine(i18n("Voicemail number"), accountDetails[QStringLiteral("Account.mailbox")]);
    }

    if (toSend) {
        configurationManager.addAccount(accountDetails).value();
    }

    qDebug() << summary;
    // Called by its class name, as a plain accept() would call this method again.
    QWizard::accept();
    // Takes the wizard back to its start page. The default page cleanup also resets fields, so
    // their values must be read before this.
    restart();

    if (!failure.isEmpty()) {
        // The wizard has closed; say why no account came of it.
        auto *message = new QMessageBox(QMessageBox::Warning, i18n("Account creation wizard"), failure, QMessageBox::Ok, this);
        message->setObjectName(QStringLiteral("accountCreationFailure"));
        // show() returns at once, so the box lives on the heap and deletes itself on closing;
        // without this flag it would stay until the wizard, its parent, is destroyed.
        message->setAttribute(Qt::WA_DeleteOnClose);
        message->setWindowModality(Qt::NonModal);
        message->show();
    }
}
