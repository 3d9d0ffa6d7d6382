/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef WIZARDACCOUNTFORMPAGE_H
#define WIZARDACCOUNTFORMPAGE_H

#include <QWizardPage>

class QFormLayout;
class QLabel;
class QLineEdit;

/// What the SIP and IAX2 account forms share: alias, server, user name,
/// password (all mandatory, so Next stays disabled until they hold text) and
/// voicemail number, registered as wizard fields under the protocol's prefix
/// ("SIP_ALIAS", "IAX_SERVER", ...).
class WizardAccountFormPage : public QWizardPage
{
    Q_OBJECT

public:
    ~WizardAccountFormPage() override;

protected:
    WizardAccountFormPage(const QString &title, const QString &fieldPrefix, QWidget *parent);

    static QLabel *makeLabel(const QString &text, const QString &name);
    /// The form's layout, for the rows a protocol adds below the common ones.
    QFormLayout *formLayout() const;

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

#endif // WIZARDACCOUNTFORMPAGE_H
