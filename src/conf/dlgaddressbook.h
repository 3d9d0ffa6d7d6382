/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef DLGADDRESSBOOK_H
#define DLGADDRESSBOOK_H

#include <QWidget>

#include "ui_dlgaddressbookbase.h"

/**
 * The "Address Book" page: searching the desktop address book and what its
 * results show. All of it is bound to the settings by name; the form itself
 * enables the page with its check box and keeps the slider and the spin box
 * of the result count together.
 */
class DlgAddressBook : public QWidget, public Ui_DlgAddressBookBase
{
    Q_OBJECT

public:
    explicit DlgAddressBook(QWidget *parent = nullptr);
    ~DlgAddressBook() override;
};

#endif // DLGADDRESSBOOK_H
