/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "wizardaccountautomanualpage.h"

#include <KLocalizedString>

#include <QRadioButton>
#include <QVBoxLayout>

#include "accountwizard.h"
#include "rest_account.h"

// Lets the user branch the account wizard with two mutually exclusive radio buttons, the free
// account being checked at the start. nextId() reads the buttons directly, so the route follows
// the current choice, and the same buttons are registered as wizard fields.
WizardAccountAutoManualPage::WizardAccountAutoManualPage(QWidget *parent) : QWizardPage(parent)
{
    setTitle(i18n("Account"));
    setSubTitle(i18n("Please select one of the following options"));

    radioButton_VKR = new QRadioButton(i18n("Create a free SIP/IAX2 account on %1", AccountService::webDomain()));
    radioButton_VKR->setObjectName(QStringLiteral("radioButton_VKR"));
    radioButton_VKR->setChecked(true);
    radioButton_manual = new QRadioButton(i18n("Register an existing SIP or IAX2 account"));
    radioButton_manual->setObjectName(QStringLiteral("radioButton_manual"));

    registerField(QStringLiteral("VKR"), radioButton_VKR);
    registerField(QStringLiteral("OTHER"), radioButton_manual);

    auto *layout = new QVBoxLayout;
    layout->addWidget(radioButton_VKR);
    layout->addWidget(radioButton_manual);
    // Installing the layout makes the page the parent of both buttons; radio buttons exclude each
    // other only among siblings.
    setLayout(layout);
}

WizardAccountAutoManualPage::~WizardAccountAutoManualPage()
{
    delete radioButton_VKR;
    delete radioButton_manual;
}

int WizardAccountAutoManualPage::nextId() const
{
    // Testing one button is enough because the two are exclusive: with "OTHER" selected this
    // yields Page_Type.
    return radioButton_VKR->isChecked() ? AccountWizard::Page_Email : AccountWizard::Page_Type;
}
