/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef WIZARDACCOUNTSIPFORMPAGE_H
#define WIZARDACCOUNTSIPFORMPAGE_H

#include <QWizardPage>

class QCheckBox;
class QLabel;
class QLineEdit;

/// The server and credentials of an existing SIP account. Next stays
/// disabled until alias, server, user name and password hold text.
class WizardAccountSIPFormPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit WizardAccountSIPFormPage(QWidget *parent = nullptr);
    ~WizardAccountSIPFormPage() override;

    int nextId() const override;

private:
    QLabel *label_alias;
    QLabel *label_server;
    QLabel *label_user;
    QLabel *label_password;
    QLabel *label_voicemail;
    QLabel *label_enableZrtp;

    QLineEdit *lineEdit_alias;
    QLineEdit *lineEdit_server;
    QLineEdit *lineEdit_user;
    QLineEdit *lineEdit_password;
    QLineEdit *lineEdit_voicemail;

    QCheckBox *checkBox_enableZrtp;
};

#endif // WIZARDACCOUNTSIPFORMPAGE_H
