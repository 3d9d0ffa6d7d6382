/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef CONFIGURATIONDIALOG_H
#define CONFIGURATIONDIALOG_H

#include <KConfigDialog>

class VelkorView;

/**
 * The preferences window. The preferences live in the daemon: reload()
 * reads them anew before each showing, and changesApplied() tells the view
 * to refresh itself after Apply or OK.
 */
class ConfigurationDialog : public KConfigDialog
{
    Q_OBJECT

public:
    explicit ConfigurationDialog(VelkorView *parent);
    ~ConfigurationDialog() override;

public Q_SLOTS:
    void updateWidgets() override;
    void updateSettings() override;
    void updateButtons();
    bool hasChanged() override;
    void reload();

private Q_SLOTS:
    void applyCustomSettings();

Q_SIGNALS:
    void clearCallHistoryAsked();
    void changesApplied();
};

#endif // CONFIGURATIONDIALOG_H
