/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef METATYPES_H
#define METATYPES_H

#include <QDBusMetaType>
#include <QMetaType>

#include "typedefs.h"

Q_DECLARE_METATYPE(MapStringString)
Q_DECLARE_METATYPE(MapStringInt)

/// Registers both map types with the meta-type system under their own names
/// and with QtDBus, once; must run before the first daemon call.
inline void registerMapTypes()
{
    if (!QMetaType::type("MapStringString")) {
        qRegisterMetaType<MapStringString>("MapStringString");
    }
    qDBusRegisterMetaType<MapStringString>();
    if (!QMetaType::type("MapStringInt")) {
        qRegisterMetaType<MapStringInt>("MapStringInt");
    }
    qDBusRegisterMetaType<MapStringInt>();
}

#endif // METATYPES_H
