/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "velkortray.h"

#include <KLocalizedString>

#include <QDebug>
#include <QIcon>
#include <QMenu>
#include <QWidget>

VelkorTray::VelkorTray(const QIcon &icon, QWidget *parent) : KStatusNotifierItem(parent), trayIconMenu(nullptr), initialized_(false)
{
    setCategory(KStatusNotifierItem::Communications);
    setTitle(i18n("Velkor"));
    setIconByPixmap(icon);
    setToolTip(icon, i18n("Velkor"), QString());
    // The stock left click shows and hides this window, and the stock menu
    // offers the same.
    setAssociatedWidget(parent);
    // Not in the tray until the owner shows it.
    setStatus(KStatusNotifierItem::Passive);
}

VelkorTray::~VelkorTray()
{
}

void VelkorTray::show()
{
    setStatus(KStatusNotifierItem::Active);
}

bool VelkorTray::initialize()
{
    if (initialized_) {
        qDebug() << "Already initialized.";
        return false;
    }
    // The item owns the menu it is given and deletes it with itself.
    trayIconMenu = new QMenu(associatedWidget());
    setContextMenu(trayIconMenu);
    setupActions();
    initialized_ = true;
    return true;
}

void VelkorTray::setupActions()
{
    qDebug() << "setupActions";
}

void VelkorTray::addAction(QAction *action)
{
    if (trayIconMenu) {
        trayIconMenu->addAction(action);
    }
}
