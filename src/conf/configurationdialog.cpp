/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "configurationdialog.h"

#include <KConfigDialogManager>
#include <KLocalizedString>
#include <KPageWidgetModel>

#include <QDebug>
#include <QDialogButtonBox>
#include <QIcon>
#include <QPushButton>

#include "configurationskeleton.h"
#include "dlgaccounts.h"
#include "dlgaddressbook.h"
#include "dlgaudio.h"
#include "dlgdisplay.h"
#include "dlggeneral.h"
#include "dlghooks.h"
#include "velkorview.h"

ConfigurationDialog::ConfigurationDialog(VelkorView *parent) : KConfigDialog(parent, QStringLiteral("settings"), ConfigurationSkeleton::self())
{
    setWindowIcon(QIcon(QStringLiteral(":/images/icons/velkor.svg")));

    dlgGeneral = new DlgGeneral(this);
    dlgDisplay = new DlgDisplay(this);
    dlgAccounts = new DlgAccounts(this);
    dlgAudio = new DlgAudio(this);
    dlgAddressBook = new DlgAddressBook(this);
    dlgHooks = new DlgHooks(this);

    // Icon themes of today lack some of the names the pages have always used
    // ("personal", "voicecall", and our own icon while not installed): each
    // page falls back to a current name, so none goes without an icon.
    const auto iconOf = [](KPageWidgetItem *item, const QIcon &fallback) { item->setIcon(QIcon::fromTheme(item->icon().name(), fallback)); };
    iconOf(addPage(dlgGeneral, i18n("General"), QStringLiteral("velkor-client-kde"), QString(), true), QIcon(QStringLiteral(":/images/icons/velkor.svg")));
    addPage(dlgDisplay, i18n("Display"), QStringLiteral("applications-graphics"), QString(), true);
    iconOf(addPage(dlgAccounts, i18n("Accounts"), QStringLiteral("personal"), QString(), true), QIcon::fromTheme(QStringLiteral("user-identity")));
    iconOf(addPage(dlgAudio, i18n("Audio"), QStringLiteral("voicecall"), QString(), true), QIcon::fromTheme(QStringLiteral("audio-card")));
    addPage(dlgAddressBook, i18n("Address Book"), QStringLiteral("x-office-address-book"), QString(), true);
    addPage(dlgHooks, i18n("Hooks"), QStringLiteral("insert-link"), QString(), true);

    // The library refreshes the bound widgets by itself only on the first
    // showing and on Cancel; reload() asks its manager for the other times.
    manager = findChild<KConfigDialogManager *>(QString(), Qt::FindDirectChildrenOnly);

    // Connected after the library's own handlers, so this runs last on the click.
    connect(buttonBox()->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &ConfigurationDialog::applyCustomSettings);
    connect(buttonBox()->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &ConfigurationDialog::applyCustomSettings);
    connect(dlgGeneral, &DlgGeneral::clearCallHistoryAsked, this, &ConfigurationDialog::clearCallHistoryAsked);
}

ConfigurationDialog::~ConfigurationDialog()
{
}

void ConfigurationDialog::updateWidgets()
{
    qDebug() << "\nupdateWidgets";
    dlgAudio->updateWidgets();
    dlgAccounts->updateWidgets();
}

void ConfigurationDialog::updateSettings()
{
    qDebug() << "\nupdateSettings";
    if (!customPagesStored) {
        customPagesStored = true;
        customPagesChanged = hasChanged();
    }
    dlgAudio->updateSettings();
    dlgAccounts->updateSettings();
}

void ConfigurationDialog::updateButtons()
{
    const bool changed = hasChanged();
    qDebug() << "updateButtons , hasChanged = " << (changed ? "true" : "false");
    buttonBox()->button(QDialogButtonBox::Apply)->setEnabled(changed);
}

bool ConfigurationDialog::hasChanged()
{
    // The bound widgets are the library's business. The Accounts page may
    // ask while the dialog is still building the pages after it.
    const bool changed = (dlgAudio && dlgAudio->hasChanged()) || (dlgAccounts && dlgAccounts->hasChanged());
    qDebug() << "hasChanged" << (changed ? "true" : "false");
    return changed;
}

void ConfigurationDialog::reload()
{
    qDebug() << "reload";
    ConfigurationSkeleton::self()->readConfig();
    // Whatever the pages had stored is gone with the re-read.
    customPagesStored = false;
    customPagesChanged = false;
    updateWidgets();
    if (manager) {
        manager->updateWidgets();
    }
    updateButtons();
}

void ConfigurationDialog::applyCustomSettings()
{
    qDebug() << "\napplyCustomSettings";
    // On a click the library has already stored the pages, and may have
    // written the store and re-read it from the daemon since: what the pages
    // held when the click came is what counts. (Asked afresh after a switch
    // to ALSA, the page would compare its stale plugin list with the plugin
    // just re-read, and send that stale choice.)
    const bool changed = customPagesStored ? customPagesChanged : hasChanged();
    updateSettings();
    customPagesStored = false;
    customPagesChanged = false;
    if (changed) {
        // Also re-reads every preference from the daemon.
        ConfigurationSkeleton::self()->writeConfig();
    }
    updateWidgets();
    updateButtons();
    Q_EMIT changesApplied();
}
