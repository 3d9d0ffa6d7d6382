/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef WIZARDACCOUNTTYPEPAGE_H
#define WIZARDACCOUNTTYPEPAGE_H

#include <QWizardPage>

class QRadioButton;

/// Chooses the protocol of an account typed in by hand.
class WizardAccountTypePage : public QWizardPage
{
    Q_OBJECT

public:
    explicit WizardAccountTypePage(QWidget *parent = nullptr);
    ~WizardAccountTypePage() override;

    int nextId() const override;

private:
    QRadioButton *radioButton_SIP;
    QRadioButton *radioButton_IAX;
};

#endif // WIZARDACCOUNTTYPEPAGE_H
