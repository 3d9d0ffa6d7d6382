/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "wizardaccountemailaddresspage.h"

#include <KLocalizedString>

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "accountwizard.h"

// Collects an email address and a ZRTP choice and hands both on as wizard fields, then sends the
// wizard to the STUN page. The widgets are created without a parent and become the page's children
// once the layout is set.
WizardAccountEmailAddressPage::WizardAccountEmailAddressPage(QWidget *parent) : QWizardPage(parent)
{
    setTitle(i18n("Optional email address"));
    setSubTitle(i18n("This email address will be used to send your voicemail messages."));

    label_emailAddress = new QLabel(i18n("Email address"));
    label_emailAddress->setObjectName(QStringLiteral("label_emailAddress"));
    lineEdit_emailAddress = new QLineEdit;
    lineEdit_emailAddress->setObjectName(QStringLiteral("lineEdit_emailAddress"));
    label_enableZrtp = new QLabel(i18n("Secure with ZRTP"));
    label_enableZrtp->setObjectName(QStringLiteral("label_enableZrtp"));
    checkBox_enableZrtp = new QCheckBox;
    checkBox_enableZrtp->setObjectName(QStringLiteral("checkBox_enableZrtp"));

    // The field name has no trailing star, so the address may stay empty and Next remains enabled.
    registerField(QStringLiteral("EMAIL_ADDRESS"), lineEdit_emailAddress);
    registerField(QStringLiteral("ZRTP_ENABLED"), checkBox_enableZrtp);

    auto *layout = new QFormLayout;
    layout->addRow(label_emailAddress, lineEdit_emailAddress);
    layout->addRow(label_enableZrtp, checkBox_enableZrtp);
    setLayout(layout);
}

WizardAccountEmailAddressPage::~WizardAccountEmailAddressPage()
{
    // Deleting a child detaches it from its parent, so the base destructor does not free these
    // widgets again.
    delete label_emailAddress;
    delete lineEdit_emailAddress;
    delete label_enableZrtp;
    delete checkBox_enableZrtp;
}

int WizardAccountEmailAddressPage::nextId() const
{
    return AccountWizard::Page_Stun;
}
