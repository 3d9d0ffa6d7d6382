/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "configurationdialog.h"

#include <KConfigSkeleton>
#include <KLocalizedString>
#include <KSharedConfig>

#include <QDebug>
#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "velkorview.h"

namespace {
// Settings held in memory only: the daemon keeps the preferences, so nothing
// may be written to a settings file of our own.
KConfigSkeleton *settings()
{
    static KConfigSkeleton *skeleton = new KConfigSkeleton(KSharedConfig::openConfig(QString(), KConfig::SimpleConfig));
    return skeleton;
}
} // namespace

ConfigurationDialog::ConfigurationDialog(VelkorView *parent) : KConfigDialog(parent, QStringLiteral("settings"), settings())
{
    setWindowIcon(QIcon(QStringLiteral(":/images/icons/velkor.svg")));

    auto *general = new QWidget(this);
    general->setObjectName(QStringLiteral("dlgGeneral"));
    auto *layout = new QVBoxLayout(general);
    auto *label = new QLabel(i18n("The preferences are kept by the telephony daemon."), general);
    label->setWordWrap(true);
    layout->addWidget(label);
    layout->addStretch();
    addPage(general, i18n("General"), QStringLiteral("velkor-client-kde"), QString(), true);

    // The dialog's own share of Apply and OK; the library's share (bound
    // widgets) runs on the same click.
    connect(buttonBox()->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &ConfigurationDialog::applyCustomSettings);
    connect(buttonBox()->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &ConfigurationDialog::applyCustomSettings);
}

ConfigurationDialog::~ConfigurationDialog()
{
}

void ConfigurationDialog::updateWidgets()
{
    qDebug() << "\nupdateWidgets";
}

void ConfigurationDialog::updateSettings()
{
    qDebug() << "\nupdateSettings";
}

void ConfigurationDialog::updateButtons()
{
    const bool changed = hasChanged();
    qDebug() << "updateButtons , hasChanged = " << (changed ? "true" : "false");
    buttonBox()->button(QDialogButtonBox::Apply)->setEnabled(changed);
}

bool ConfigurationDialog::hasChanged()
{
    const bool changed = false;
    qDebug() << "hasChanged" << (changed ? "true" : "false");
    return changed;
}

void ConfigurationDialog::reload()
{
    qDebug() << "reload";
    settings()->read();
    updateWidgets();
    updateButtons();
}

void ConfigurationDialog::applyCustomSettings()
{
    qDebug() << "\napplyCustomSettings";
    const bool changed = hasChanged();
    updateSettings();
    if (changed) {
        settings()->save();
    }
    updateWidgets();
    updateButtons();
    Q_EMIT changesApplied();
}
