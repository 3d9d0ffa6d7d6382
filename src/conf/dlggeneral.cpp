/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "dlggeneral.h"

#include <QToolButton>

// Sets up the form and passes the clear button's click on as clearCallHistoryAsked; nothing is
// cleared here.
DlgGeneral::DlgGeneral(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    connect(toolButton_historyClear, &QToolButton::clicked, this, &DlgGeneral::clearCallHistoryAsked);
}

DlgGeneral::~DlgGeneral()
{
}
