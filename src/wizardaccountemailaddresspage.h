/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef WIZARDACCOUNTEMAILADDRESSPAGE_H
#define WIZARDACCOUNTEMAILADDRESSPAGE_H

#include <QWizardPage>

class QCheckBox;
class QLabel;
class QLineEdit;

/// The free account's options: the address that receives its voicemail
/// messages, and whether its calls are secured with ZRTP.
class WizardAccountEmailAddressPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit WizardAccountEmailAddressPage(QWidget *parent = nullptr);
    ~WizardAccountEmailAddressPage() override;

    int nextId() const override;

private:
    QLabel *label_emailAddress;
    QLineEdit *lineEdit_emailAddress;
    QLabel *label_enableZrtp;
    QCheckBox *checkBox_enableZrtp;
};

#endif // WIZARDACCOUNTEMAILADDRESSPAGE_H
