/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "wizardaccountconclusionpage.h"

#include <KLocalizedString>

#include <QVBoxLayout>

// Ends the chain of wizard pages with two texts and an empty layout.
WizardAccountConclusionPage::WizardAccountConclusionPage(QWidget *parent) : QWizardPage(parent)
{
    setTitle(i18n("This assistant is now finished."));
    setSubTitle(i18n("After checking the settings you chose, click \"Finish\" to create the account."));
    setLayout(new QVBoxLayout);
}

WizardAccountConclusionPage::~WizardAccountConclusionPage()
{
}

int WizardAccountConclusionPage::nextId() const
{
    // QWizard takes -1 as "no next page", which makes this page final and offers Finish instead of
    // Next.
    return -1;
}
