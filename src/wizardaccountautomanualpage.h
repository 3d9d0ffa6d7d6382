/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef WIZARDACCOUNTAUTOMANUALPAGE_H
#define WIZARDACCOUNTAUTOMANUALPAGE_H

#include <QWizardPage>

class QRadioButton;

/// Chooses between a free account from the public service and an existing
/// account typed in by hand.
class WizardAccountAutoManualPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit WizardAccountAutoManualPage(QWidget *parent = nullptr);
    ~WizardAccountAutoManualPage() override;

    int nextId() const override;

private:
    QRadioButton *radioButton_VKR;
    QRadioButton *radioButton_manual;
};

#endif // WIZARDACCOUNTAUTOMANUALPAGE_H
