/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "wizardaccountiaxformpage.h"

#include <KLocalizedString>

#include "accountwizard.h"

WizardAccountIAXFormPage::WizardAccountIAXFormPage(QWidget *parent) : WizardAccountFormPage(i18n("IAX2 account settings"), QStringLiteral("IAX"), parent)
{
}

int WizardAccountIAXFormPage::nextId() const
{
    // IAX2 has no STUN: straight to the end.
    return AccountWizard::Page_Conclusion;
}
