/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef WIZARDINTROPAGE_H
#define WIZARDINTROPAGE_H

#include <QWizardPage>

class QLabel;

/// The account wizard's welcome page.
class WizardIntroPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit WizardIntroPage(QWidget *parent = nullptr);
    ~WizardIntroPage() override;

    int nextId() const override;

private:
    QLabel *introLabel;
};

#endif // WIZARDINTROPAGE_H
