/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "wizardaccountiaxformpage.h"

#include <KLocalizedString>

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

WizardAccountIAXFormPage::WizardAccountIAXFormPage(QWidget *parent) : QWizardPage(parent)
{
    setTitle(i18n("IAX2 account settings"));
    setSubTitle(i18n("Please fill the following information"));

    label_alias = makeLabel(mandatory(i18n("Alias")), QStringLiteral("label_alias"));
    label_server = makeLabel(mandatory(i18n("Server")), QStringLiteral("label_server"));
    label_user = makeLabel(mandatory(i18n("Username")), QStringLiteral("label_user"));
    label_password = makeLabel(mandatory(i18n("Password")), QStringLiteral("label_password"));
    label_voicemail = makeLabel(i18n("Voicemail number"), QStringLiteral("label_voicemail"));

    lineEdit_alias = makeEdit(QStringLiteral("lineEdit_alias"));
    lineEdit_server = makeEdit(QStringLiteral("lineEdit_server"));
    lineEdit_user = makeEdit(QStringLiteral("lineEdit_user"));
    lineEdit_password = makeEdit(QStringLiteral("lineEdit_password"));
    lineEdit_password->setEchoMode(QLineEdit::Password);
    lineEdit_voicemail = makeEdit(QStringLiteral("lineEdit_voicemail"));

    registerField(QStringLiteral("IAX_ALIAS*"), lineEdit_alias);
    registerField(QStringLiteral("IAX_SERVER*"), lineEdit_server);
    registerField(QStringLiteral("IAX_USER*"), lineEdit_user);
    registerField(QStringLiteral("IAX_PASSWORD*"), lineEdit_password);
    registerField(QStringLiteral("IAX_VOICEMAIL"), lineEdit_voicemail);

    auto *layout = new QFormLayout;
    layout->addRow(label_alias, lineEdit_alias);
    layout->addRow(label_server, lineEdit_server);
    layout->addRow(label_user, lineEdit_user);
    layout->addRow(label_password, lineEdit_password);
    layout->addRow(label_voicemail, lineEdit_voicemail);
    setLayout(layout);
}

WizardAccountIAXFormPage::~WizardAccountIAXFormPage()
{
    delete label_alias;
    delete label_server;
    delete label_user;
    delete label_password;
    delete label_voicemail;
    delete lineEdit_alias;
    delete lineEdit_server;
    delete lineEdit_user;
    delete lineEdit_password;
    delete lineEdit_voicemail;
}

int WizardAccountIAXFormPage::nextId() const
{
    // IAX2 has no STUN: straight to the end.
    return AccountWizard::Page_Conclusion;
}
