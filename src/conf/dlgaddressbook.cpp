/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "dlgaddressbook.h"

DlgAddressBook::DlgAddressBook(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
}

DlgAddressBook::~DlgAddressBook()
{
}
