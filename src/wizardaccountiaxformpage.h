/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef WIZARDACCOUNTIAXFORMPAGE_H
#define WIZARDACCOUNTIAXFORMPAGE_H

#include <QWizardPage>

class QLabel;
class QLineEdit;

/// The server and credentials of an existing IAX2 account. Next stays
/// disabled until alias, server, user name and password hold text.
class WizardAccountIAXFormPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit WizardAccountIAXFormPage(QWidget *parent = nullptr);
    ~WizardAccountIAXFormPage() override;

    int nextId() const override;

private:
    QLabel *label_alias;
    QLabel *label_server;
    QLabel *label_user;
    QLabel *label_password;
    QLabel *label_voicemail;

    QLineEdit *lineEdit_alias;
    QLineEdit *lineEdit_server;
    QLineEdit *lineEdit_user;
    QLineEdit *lineEdit_password;
    QLineEdit *lineEdit_voicemail;
};

#endif // WIZARDACCOUNTIAXFORMPAGE_H
