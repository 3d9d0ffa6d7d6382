/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef DLGDISPLAY_H
#define DLGDISPLAY_H

#include <QWidget>

#include "ui_dlgdisplaybase.h"

/**
 * The "Display" page: when to notify and when to show the main window. All
 * of it is bound to the settings by name.
 */
class DlgDisplay : public QWidget, public Ui_DlgDisplayBase
{
    Q_OBJECT

public:
    explicit DlgDisplay(QWidget *parent = nullptr);
    ~DlgDisplay() override;
};

#endif // DLGDISPLAY_H
