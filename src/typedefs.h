/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef TYPEDEFS_H
#define TYPEDEFS_H

#include <QMap>
#include <QString>

/// Text to text: call, account, credential, hook and history maps (a{ss}).
typedef QMap<QString, QString> MapStringString;
/// Text to integer: the address-book preferences (a{si}).
typedef QMap<QString, int> MapStringInt;

#endif // TYPEDEFS_H
