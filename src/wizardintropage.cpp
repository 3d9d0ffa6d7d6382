/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "wizardintropage.h"

#include <KLocalizedString>

#include <QLabel>
#include <QVBoxLayout>

#include "accountwizard.h"

// Greets the user with a fixed text and leads to the choice between a free and an existing
// account.
WizardIntroPage::WizardIntroPage(QWidget *parent) : QWizardPage(parent)
{
    setTitle(i18n("Account creation wizard"));
    setSubTitle(i18n("Welcome to the Account creation wizard of Velkor!"));

    introLabel = new QLabel(i18n("This installation wizard will help you configure an account."));
    introLabel->setObjectName(QStringLiteral("introLabel"));
    // Without wrapping, a long translation would widen the page instead of running onto a second
    // line.
    introLabel->setWordWrap(true);

    auto *layout = new QVBoxLayout;
    layout->addWidget(introLabel);
    setLayout(layout);
}

WizardIntroPage::~WizardIntroPage()
{
    delete introLabel;
}

int WizardIntroPage::nextId() const
{
    // Naming the page keeps the route independent of the ids' numeric order, which QWizardPage
    // follows by default.
    return AccountWizard::Page_AutoMan;
}
