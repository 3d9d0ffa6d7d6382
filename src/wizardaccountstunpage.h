/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef WIZARDACCOUNTSTUNPAGE_H
#define WIZARDACCOUNTSTUNPAGE_H

#include <QWizardPage>

class QCheckBox;
class QLabel;
class QLineEdit;

/// NAT traversal of a SIP account: whether to use STUN, and its server.
class WizardAccountStunPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit WizardAccountStunPage(QWidget *parent = nullptr);
    ~WizardAccountStunPage() override;

    int nextId() const override;

private:
    QCheckBox *checkBox_enableStun;
    QLabel *label_StunServer;
    QLineEdit *lineEdit_StunServer;
};

#endif // WIZARDACCOUNTSTUNPAGE_H
