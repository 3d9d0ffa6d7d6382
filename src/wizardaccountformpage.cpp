/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "wizardaccountformpage.h"

#include <KLocalizedString>

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
// Builds the form on which the protocol pages are based: labelled line edits, registered as wizard
// fields under a caller's prefix and laid out in rows. A derived constructor runs after this one,
// so it can add its own rows through formLayout(). The small helpers create widgets without a
// parent; placing them in the page's layout gives them one.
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

// The prefix keeps field names apart when several such forms sit in one wizard, where each name
// must be unique.
WizardAccountFormPage::WizardAccountFormPage(const QString &title, const QString &fieldPrefix, QWidget *parent) : QWizardPage(parent)
{
    setTitle(title);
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
    // Only the display is masked; the wizard field still returns the text as typed.
    lineEdit_password->setEchoMode(QLineEdit::Password);
    lineEdit_voicemail = makeEdit(QStringLiteral("lineEdit_voicemail"));

    // QWizardPage strips the trailing star and treats the field as mandatory, so prefix "SIP"
    // gives a field read as "SIP_ALIAS". The star shown in the label is separate text, so a change
    // to one needs the same change to the other.
    registerField(fieldPrefix + QStringLiteral("_ALIAS*"), lineEdit_alias);
    registerField(fieldPrefix + QStringLiteral("_SERVER*"), lineEdit_server);
    registerField(fieldPrefix + QStringLiteral("_USER*"), lineEdit_user);
    registerField(fieldPrefix + QStringLiteral("_PASSWORD*"), lineEdit_password);
    registerField(fieldPrefix + QStringLiteral("_VOICEMAIL"), lineEdit_voicemail);

    auto *layout = new QFormLayout;
    layout->addRow(label_alias, lineEdit_alias);
    layout->addRow(label_server, lineEdit_server);
    layout->addRow(label_user, lineEdit_user);
    layout->addRow(label_password, lineEdit_password);
    layout->addRow(label_voicemail, lineEdit_voicemail);
    setLayout(layout);
}

WizardAccountFormPage::~WizardAccountFormPage()
{
    // Derived destructors have already run and deleted their own rows; these are the common
    // widgets.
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

QLabel *WizardAccountFormPage::makeLabel(const QString &text, const QString &name)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    return label;
}

QFormLayout *WizardAccountFormPage::formLayout() const
{
    // The cast is unchecked and relies on the constructor having installed a QFormLayout; another
    // layout type there would have to change here too.
    return static_cast<QFormLayout *>(layout());
}
