/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef CONFIGURATIONDIALOG_H
#define CONFIGURATIONDIALOG_H

#include <KConfigDialog>

class DlgAccounts;
class DlgAddressBook;
class DlgAudio;
class DlgDisplay;
class DlgGeneral;
class DlgHooks;
class KConfigDialogManager;
class VelkorView;

/**
 * The preferences window, over the daemon-backed settings store. The library
 * binds the pages' "kcfg_" widgets to the store; this class covers the two
 * pages whose state is not bound (the Audio page's ALSA plugin and the
 * Accounts page's account list): it reloads the store before each showing,
 * writes it on Apply and OK when one of those pages changed, keeps Apply in
 * step with them, and tells the view through changesApplied().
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
    /// Re-reads the store from the daemon and refreshes every page; call it
    /// before each showing.
    void reload();

private Q_SLOTS:
    void applyCustomSettings();

Q_SIGNALS:
    void clearCallHistoryAsked();
    void changesApplied();

private:
    DlgGeneral *dlgGeneral = nullptr;
    DlgDisplay *dlgDisplay = nullptr;
    DlgAccounts *dlgAccounts = nullptr;
    DlgAudio *dlgAudio = nullptr;
    DlgAddressBook *dlgAddressBook = nullptr;
    DlgHooks *dlgHooks = nullptr;

    /// The library's binding of the "kcfg_" widgets.
    KConfigDialogManager *manager = nullptr;
    /// The library stores the custom pages (updateSettings()) before
    /// applyCustomSettings() runs on the same click; these keep whether they
    /// had a change then, so that the store still gets written.
    bool customPagesStored = false;
    bool customPagesChanged = false;
};

#endif // CONFIGURATIONDIALOG_H
