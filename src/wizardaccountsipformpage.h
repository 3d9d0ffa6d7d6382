/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef WIZARDACCOUNTSIPFORMPAGE_H
#define WIZARDACCOUNTSIPFORMPAGE_H

#include "wizardaccountformpage.h"

class QCheckBox;

/// The server and credentials of an existing SIP account. Next stays
/// disabled until alias, server, user name and password hold text.
class WizardAccountSIPFormPage : public WizardAccountFormPage
{
    Q_OBJECT

public:
    explicit WizardAccountSIPFormPage(QWidget *parent = nullptr);
    ~WizardAccountSIPFormPage() override;

    int nextId() const override;

private:
    QLabel *label_enableZrtp;
    QCheckBox *checkBox_enableZrtp;
};

#endif // WIZARDACCOUNTSIPFORMPAGE_H
