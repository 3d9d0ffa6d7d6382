/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "dlghooks.h"

DlgHooks::DlgHooks(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
}

DlgHooks::~DlgHooks()
{
}
