/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "wizardaccountstunpage.h"

#include <KLocalizedString>

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "accountwizard.h"

// Asks whether to use STUN and for its server, and passes both on as wizard fields. The check box
// drives the server edit through a signal connection, and the wizard then goes to its conclusion.
WizardAccountStunPage::WizardAccountStunPage(QWidget *parent) : QWizardPage(parent)
{
    setTitle(i18n("Network Address Translation (NAT)"));
    setSubTitle(i18n("You should probably enable this if you are behind a firewall."));

    checkBox_enableStun = new QCheckBox(i18n("Enable STUN"));
    checkBox_enableStun->setObjectName(QStringLiteral("checkBox_enableStun"));
    label_StunServer = new QLabel(i18n("Stun Server"));
    label_StunServer->setObjectName(QStringLiteral("label_StunServer"));
    lineEdit_StunServer = new QLineEdit;
    lineEdit_StunServer->setObjectName(QStringLiteral("lineEdit_StunServer"));
    // Matches the box, which starts unchecked: toggled() is emitted only on a change, so the
    // connection below would not set this first state.
    lineEdit_StunServer->setDisabled(true);

    // These names share the "SIP" prefix with the SIP form's fields but must differ from all of
    // them. The email page leads here too, so the free account's route fills the same two fields.
    registerField(QStringLiteral("SIP_ENABLE_STUN"), checkBox_enableStun);
    registerField(QStringLiteral("SIP_STUN_SERVER"), lineEdit_StunServer);

    auto *layout = new QFormLayout;
    layout->addRow(checkBox_enableStun);
    layout->addRow(label_StunServer);
    layout->addRow(lineEdit_StunServer);
    setLayout(layout);

    // The server is editable only while STUN is on; its text is kept.
    connect(checkBox_enableStun, &QCheckBox::toggled, lineEdit_StunServer, &QLineEdit::setEnabled);
}

WizardAccountStunPage::~WizardAccountStunPage()
{
    delete checkBox_enableStun;
    delete label_StunServer;
    delete lineEdit_StunServer;
}

int WizardAccountStunPage::nextId() const
{
    return AccountWizard::Page_Conclusion;
}
