/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef WIZARDACCOUNTIAXFORMPAGE_H
#define WIZARDACCOUNTIAXFORMPAGE_H

#include "wizardaccountformpage.h"

/// The server and credentials of an existing IAX2 account. Next stays
/// disabled until alias, server, user name and password hold text.
class WizardAccountIAXFormPage : public WizardAccountFormPage
{
    Q_OBJECT

public:
    explicit WizardAccountIAXFormPage(QWidget *parent = nullptr);

    int nextId() const override;
};

#endif // WIZARDACCOUNTIAXFORMPAGE_H
