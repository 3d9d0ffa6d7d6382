/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "wizardaccountsipformpage.h"

#include <KLocalizedString>

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>

#include "accountwizard.h"

// Extends the common account form with a ZRTP row, using the prefix "SIP" for the shared fields,
// and leads on to the STUN page.
WizardAccountSIPFormPage::WizardAccountSIPFormPage(QWidget *parent) : WizardAccountFormPage(i18n("SIP account settings"), QStringLiteral("SIP"), parent)
{
    label_enableZrtp = makeLabel(i18n("Secure with ZRTP"), QStringLiteral("label_enableZrtp"));
    checkBox_enableZrtp = new QCheckBox;
    checkBox_enableZrtp->setObjectName(QStringLiteral("checkBox_enableZrtp"));
    // Not "ZRTP_ENABLED": that name belongs to the free account's box.
    registerField(QStringLiteral("SIP_ZRTP_ENABLED"), checkBox_enableZrtp);
    // The base constructor has already installed the layout, so this row lands below the voicemail
    // number.
    formLayout()->addRow(label_enableZrtp, checkBox_enableZrtp);
}

WizardAccountSIPFormPage::~WizardAccountSIPFormPage()
{
    // Only the added row is deleted here; the base destructor deletes the common ones.
    delete label_enableZrtp;
    delete checkBox_enableZrtp;
}

int WizardAccountSIPFormPage::nextId() const
{
    return AccountWizard::Page_Stun;
}
