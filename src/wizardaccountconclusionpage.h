/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef WIZARDACCOUNTCONCLUSIONPAGE_H
#define WIZARDACCOUNTCONCLUSIONPAGE_H

#include <QWizardPage>

/// The wizard's last page: Finish creates the account.
class WizardAccountConclusionPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit WizardAccountConclusionPage(QWidget *parent = nullptr);
    ~WizardAccountConclusionPage() override;

    int nextId() const override;
};

#endif // WIZARDACCOUNTCONCLUSIONPAGE_H
