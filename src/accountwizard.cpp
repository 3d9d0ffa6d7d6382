/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "accountwizard.h"

#include <KLocalizedString>

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWizardPage>

AccountWizard::AccountWizard(QWidget *parent) : QWizard(parent)
{
    setObjectName(QStringLiteral("AccountWizard"));

    auto *intro = new QWizardPage;
    intro->setTitle(i18n("Account creation wizard"));
    intro->setSubTitle(i18n("Welcome to the Account creation wizard of Velkor!"));
    auto *introLabel = new QLabel(i18n("This installation wizard will help you configure an account."));
    introLabel->setWordWrap(true);
    auto *layout = new QVBoxLayout;
    layout->addWidget(introLabel);
    intro->setLayout(layout);
    addPage(intro);

    setWindowTitle(i18n("Account creation wizard"));
    setWindowIcon(QIcon(QStringLiteral(":/images/icons/velkor.svg")));
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QStringLiteral(":/images/icons/velkor.svg")));
    setMinimumHeight(350);
    setMinimumWidth(500);
}

AccountWizard::~AccountWizard()
{
}
