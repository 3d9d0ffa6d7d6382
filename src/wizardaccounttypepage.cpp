/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "wizardaccounttypepage.h"

#include <KLocalizedString>

#include <QRadioButton>
#include <QVBoxLayout>

#include "accountwizard.h"

// Picks between the two protocol forms with a pair of exclusive radio buttons, SIP being checked
// at the start. The choice is both registered as wizard fields and read directly by nextId().
WizardAccountTypePage::WizardAccountTypePage(QWidget *parent) : QWizardPage(parent)
{
    setTitle(i18n("VoIP Protocols"));
    setSubTitle(i18n("Select an account type"));

    radioButton_SIP = new QRadioButton(i18n("SIP (Session Initiation Protocol)"));
    radioButton_SIP->setObjectName(QStringLiteral("radioButton_SIP"));
    radioButton_SIP->setChecked(true);
    radioButton_IAX = new QRadioButton(i18n("IAX2 (InterAsterix Exchange)"));
    radioButton_IAX->setObjectName(QStringLiteral("radioButton_IAX"));

    // These names equal the prefixes of the form pages' fields but do not clash with them, since
    // those continue with an underscore, as in "SIP_ALIAS".
    registerField(QStringLiteral("SIP"), radioButton_SIP);
    registerField(QStringLiteral("IAX"), radioButton_IAX);

    auto *layout = new QVBoxLayout;
    layout->addWidget(radioButton_SIP);
    layout->addWidget(radioButton_IAX);
    setLayout(layout);
}

WizardAccountTypePage::~WizardAccountTypePage()
{
    delete radioButton_SIP;
    delete radioButton_IAX;
}

int WizardAccountTypePage::nextId() const
{
    // With IAX2 selected the SIP button is unchecked, so the result is Page_IAXForm.
    return radioButton_SIP->isChecked() ? AccountWizard::Page_SIPForm : AccountWizard::Page_IAXForm;
}
