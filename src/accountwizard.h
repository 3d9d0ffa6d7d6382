/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef ACCOUNTWIZARD_H
#define ACCOUNTWIZARD_H

#include <QWizard>

/// The dialog that walks a new user through creating one account: a free
/// SIP account from the public account service, or a SIP or IAX2 account
/// typed in by hand. Finish adds it to the daemon. Owners show it and keep
/// it: it is reused, never rebuilt.
class AccountWizard : public QWizard
{
    Q_OBJECT

public:
    enum {
        Page_Intro,
        Page_AutoMan,
        Page_Type,
        Page_Email,
        Page_SIPForm,
        Page_IAXForm,
        Page_Stun,
        Page_Conclusion,
    };

    explicit AccountWizard(QWidget *parent = nullptr);
    ~AccountWizard() override;

    /// Builds the new account from the fields of the path taken, sends it
    /// to the daemon, then hides the wizard and restarts it.
    void accept() override;
};

#endif // ACCOUNTWIZARD_H
