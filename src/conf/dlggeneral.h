/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef DLGGENERAL_H
#define DLGGENERAL_H

#include <QWidget>

#include "ui_dlggeneralbase.h"

/**
 * The "General" page: call history and SIP port. Its widgets are bound to the
 * settings by name; the page itself only forwards the "Clear history" button.
 */
class DlgGeneral : public QWidget, public Ui_DlgGeneralBase
{
    Q_OBJECT

public:
    explicit DlgGeneral(QWidget *parent = nullptr);
    ~DlgGeneral() override;

Q_SIGNALS:
    void clearCallHistoryAsked();
};

#endif // DLGGENERAL_H
