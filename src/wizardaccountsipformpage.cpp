/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "wizardaccountsipformpage.h"

#include <KLocalizedString>

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "accountwizard.h"

namespace {
QLabel *makeLabel(const QString &text, const QString &name)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    return label;
}

QLineEdit *makeEdit(const QString &name)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(name);
    return edit;
}

// A mandatory row: the translated word and an untranslated star.
QString mandatory(const QString &text)
{
    return text + QStringLiteral(" *");
}
} // namespace

WizardAccountSIPFormPage::WizardAccountSIPFormPage(QWidget *parent) : QWizardPage(parent)
{
    setTitle(i18n("SIP account settings"));
    setSubTitle(i18n("Please fill the following information"));

    label_alias = makeLabel(mandatory(i18n("Alias")), QStringLiteral("label_alias"));
    label_server = makeLabel(mandatory(i18n("Server")), QStringLiteral("label_server"));
    label_user = makeLabel(mandatory(i18n("Username")), QStringLiteral("label_user"));
    label_password = makeLabel(mandatory(i18n("Password")), QStringLiteral("label_password"));
    label_voicemail = makeLabel(i18n("Voicemail number"), QStringLiteral("label_voicemail"));
    label_enableZrtp = makeLabel(i18n("Secure with ZRTP"), QStringLiteral("label_enableZrtp"));

    lineEdit_alias = makeEdit(QStringLiteral("lineEdit_alias"));
    lineEdit_server = makeEdit(QStringLiteral("lineEdit_server"));
    lineEdit_user = makeEdit(QStringLiteral("lineEdit_user"));
    lineEdit_password = makeEdit(QStringLiteral("lineEdit_password"));
    lineEdit_password->setEchoMode(QLineEdit::Password);
    lineEdit_voicemail = makeEdit(QStringLiteral("lineEdit_voicemail"));

    checkBox_enableZrtp = new QCheckBox;
    checkBox_enableZrtp->setObjectName(QStringLiteral("checkBox_enableZrtp"));

    registerField(QStringLiteral("SIP_ALIAS*"), lineEdit_alias);
    registerField(QStringLiteral("SIP_SERVER*"), lineEdit_server);
    registerField(QStringLiteral("SIP_USER*"), lineEdit_user);
    registerField(QStringLiteral("SIP_PASSWORD*"), lineEdit_password);
    registerField(QStringLiteral("SIP_VOICEMAIL"), lineEdit_voicemail);
    // Not "ZRTP_ENABLED": that name belongs to the free account's box.
    registerField(QStringLiteral("SIP_ZRTP_ENABLED"), checkBox_enableZrtp);

    auto *layout = new QFormLayout;
    layout->addRow(label_alias, lineEdit_alias);
    layout->addRow(label_server, lineEdit_server);
    layout->addRow(label_user, lineEdit_user);
    layout->addRow(label_password, lineEdit_password);
    layout->addRow(label_voicemail, lineEdit_voicemail);
    layout->addRow(label_enableZrtp, checkBox_enableZrtp);
    setLayout(layout);
}

WizardAccountSIPFormPage::~WizardAccountSIPFormPage()
{
    delete label_alias;
    delete label_server;
    delete label_user;
    delete label_password;
    delete label_voicemail;
    delete label_enableZrtp;
    delete lineEdit_alias;
    delete lineEdit_server;
    delete lineEdit_user;
    delete lineEdit_password;
    delete lineEdit_voicemail;
    delete checkBox_enableZrtp;
}

int WizardAccountSIPFormPage::nextId() const
{
    return AccountWizard::Page_Stun;
}
