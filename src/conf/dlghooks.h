/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef DLGHOOKS_H
#define DLGHOOKS_H

#include <QWidget>

#include "ui_dlghooksbase.h"

/**
 * The "Hooks" page: the command run on incoming calls that carry a URL, and
 * the prefix added to dialed numbers. All of it is bound to the settings by
 * name; the daemon acts on these values, the client on none of them.
 */
class DlgHooks : public QWidget, public Ui_DlgHooksBase
{
    Q_OBJECT

public:
    explicit DlgHooks(QWidget *parent = nullptr);
    ~DlgHooks() override;
};

#endif // DLGHOOKS_H
