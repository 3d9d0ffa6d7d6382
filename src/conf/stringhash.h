/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef STRINGHASH_H
#define STRINGHASH_H

#include <QHash>
#include <QString>

/// One codec of the daemon's catalogue as the accounts page keeps it: "name",
/// "frequency", "bitrate", "bandwidth", "id" (the payload number) and "alias".
typedef QHash<QString, QString> StringHash;

#endif // STRINGHASH_H
