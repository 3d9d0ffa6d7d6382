/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "velkor.h"

#include <KLocalizedString>

#include <QDebug>

Velkor::Velkor(QWidget *parent)
    : KXmlGuiWindow(parent)
    , initialized_(false)
{
}

Velkor::~Velkor()
{
}

bool Velkor::initialize()
{
    if (initialized_) {
        qDebug() << "Already initialized.";
        return false;
    }
    qDebug() << "initialize";
    setWindowTitle(i18n("Velkor"));
    show();
    initialized_ = true;
    return true;
}
