/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef VELKORTRAY_H
#define VELKORTRAY_H

#include <KStatusNotifierItem>

class QAction;
class QIcon;
class QMenu;
class QWidget;

/**
 * The main window's icon in the system tray. It adds nothing to the stock
 * item: the stock menu and the stock click on the associated window are how
 * a hidden main window comes back.
 */
class VelkorTray : public KStatusNotifierItem
{
    Q_OBJECT

public:
    VelkorTray(const QIcon &icon, QWidget *parent);
    ~VelkorTray() override;

    /// Puts the item in the tray (a status notifier item has no visibility
    /// of its own: an active item is shown).
    void show();

    /// Installs a menu of our own in place of the stock one; once only.
    bool initialize();
    void setupActions();
    using KStatusNotifierItem::addAction;
    void addAction(QAction *action);

private:
    QMenu *trayIconMenu;
    bool initialized_;
};

#endif // VELKORTRAY_H
