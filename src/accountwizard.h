/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef ACCOUNTWIZARD_H
#define ACCOUNTWIZARD_H

#include <QWizard>

/// The dialog that walks a new user through creating an account. Owners
/// show it and keep it: it is reused, never rebuilt.
class AccountWizard : public QWizard
{
    Q_OBJECT

public:
    explicit AccountWizard(QWidget *parent = nullptr);
    ~AccountWizard() override;
};

#endif // ACCOUNTWIZARD_H
