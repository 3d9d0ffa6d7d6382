/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef SIMFAULTS_H
#define SIMFAULTS_H

#include <QHash>
#include <QString>

/// Faults that tests inject per daemon member: an error reply, a reply of the
/// wrong type, or a late reply. A fault holds until the faults are cleared.
class SimFaults
{
public:
    enum Kind { None, Error, WrongType, Delay };

    struct Fault
    {
        Kind kind = None;
        int delayMs = 0;
    };

    /// Kind "error", "wrongtype" or "delay"; false for any other kind.
    bool inject(const QString &member, const QString &kind, int delayMs);
    void clear();
    Fault find(const QString &member) const;

private:
    QHash<QString, Fault> faults_;
};

#endif // SIMFAULTS_H
