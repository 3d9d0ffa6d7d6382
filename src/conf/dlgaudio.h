/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef DLGAUDIO_H
#define DLGAUDIO_H

#include <QWidget>

#include "ui_dlgaudiobase.h"

class KConfigDialog;

/**
 * The "Audio" page: sound system, ringtone, ALSA plugin and devices, the
 * PulseAudio option and the recordings folder. Most widgets are bound to the
 * settings by name; the ALSA plugin combo is not, so the page compares and
 * stores it itself, and the ALSA lists come from the daemon on every refresh.
 */
class DlgAudio : public QWidget, public Ui_DlgAudioBase
{
    Q_OBJECT

public:
    /// @p parent is the configuration dialog, whose updateButtons() slot
    /// follows the plugin choice.
    explicit DlgAudio(KConfigDialog *parent = nullptr);
    ~DlgAudio() override;

public Q_SLOTS:
    void updateWidgets();
    void updateSettings();
    /// Whether the plugin choice differs from the stored one while the
    /// stored sound system is ALSA.
    bool hasChanged();
    void loadAlsaSettings();

Q_SIGNALS:
    void updateButtons();
};

#endif // DLGAUDIO_H
