/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "dlgdisplay.h"

DlgDisplay::DlgDisplay(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
}

DlgDisplay::~DlgDisplay()
{
}
