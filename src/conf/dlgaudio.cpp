/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "dlgaudio.h"

#include <KConfigDialog>
#include <KLineEdit>

#include <QDebug>
#include <QDir>
#include <QUrl>

#include "configurationmanager_interface_singleton.h"
#include "configurationskeleton.h"

DlgAudio::DlgAudio(KConfigDialog *parent) : QWidget(parent)
{
    setupUi(this);

    // The two path fields are bound through their line edits; the user
    // changes them only through the requesters' file dialogs.
    KUrlRequester_ringtone->setMode(KFile::File | KFile::ExistingOnly);
    KUrlRequester_ringtone->lineEdit()->setObjectName(QStringLiteral("kcfg_ringtone"));
    KUrlRequester_ringtone->lineEdit()->setReadOnly(true);

    KUrlRequester_destinationFolder->setMode(KFile::Directory | KFile::ExistingOnly | KFile::LocalOnly);
    KUrlRequester_destinationFolder->setUrl(QUrl::fromLocalFile(QDir(QDir::homePath()).path()));
    KUrlRequester_destinationFolder->lineEdit()->setObjectName(QStringLiteral("kcfg_destinationFolder"));
    KUrlRequester_destinationFolder->lineEdit()->setReadOnly(true);

    if (parent) {
        connect(box_alsaPlugin, SIGNAL(activated(int)), parent, SLOT(updateButtons()));
        connect(this, SIGNAL(updateButtons()), parent, SLOT(updateButtons()));
    }
}

DlgAudio::~DlgAudio()
{
}

void DlgAudio::updateWidgets()
{
    loadAlsaSettings();
}

void DlgAudio::updateSettings()
{
    qDebug() << "DlgAudio::updateSettings";
    ConfigurationSkeleton *skeleton = ConfigurationSkeleton::self();
    if (!skeleton->isAlsaPluginImmutable()) {
        skeleton->setAlsaPlugin(box_alsaPlugin->currentText());
    }
}

bool DlgAudio::hasChanged()
{
    qDebug() << "DlgAudio::hasChanged";
    // The stored sound system counts, not the combo: the ALSA plugin means
    // nothing to a daemon on PulseAudio.
    const ConfigurationSkeleton *skeleton = ConfigurationSkeleton::self();
    return skeleton->interface() == ConfigurationSkeleton::EnumInterface::ALSA && skeleton->alsaPlugin() != box_alsaPlugin->currentText();
}

void DlgAudio::loadAlsaSettings()
{
    qDebug() << "DlgAudio::loadAlsaSettings";
    ConfigurationManagerInterface &configurationManager = ConfigurationManagerInterfaceSingleton::getInstance();
    if (configurationManager.getAudioManager().value() != 0) {
        // The daemon is on PulseAudio: its ALSA lists mean nothing now.
        groupBox_alsa->setEnabled(false);
        return;
    }

    const ConfigurationSkeleton *skeleton = ConfigurationSkeleton::self();

    box_alsaPlugin->clear();
    box_alsaPlugin->addItems(configurationManager.getOutputAudioPluginList().value());
    const int pluginIndex = box_alsaPlugin->findText(skeleton->alsaPlugin(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    box_alsaPlugin->setCurrentIndex(pluginIndex < 0 ? 0 : pluginIndex);

    // A device's position in the daemon's list is its index.
    kcfg_alsaInputDevice->clear();
    kcfg_alsaInputDevice->addItems(configurationManager.getAudioInputDeviceList().value());
    kcfg_alsaInputDevice->setCurrentIndex(skeleton->alsaInputDevice());

    kcfg_alsaOutputDevice->clear();
    kcfg_alsaOutputDevice->addItems(configurationManager.getAudioOutputDeviceList().value());
    kcfg_alsaOutputDevice->setCurrentIndex(skeleton->alsaOutputDevice());

    groupBox_alsa->setEnabled(true);
}
