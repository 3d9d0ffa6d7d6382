/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "codec.h"

#include <QStringList>

#include "configurationmanager_interface_singleton.h"

// Keeps one codec's details as text. The constructor stores the payload number as a string and
// asks the daemon for the rest; the getters and setters then work on these copies alone, and no
// setter sends a change to the daemon.
Codec::Codec(int payload, bool enabled) : payload(QString::number(payload)), enabled(enabled)
{
    ConfigurationManagerInterface &configurationManager = ConfigurationManagerInterfaceSingleton::getInstance();
    // Here payload is the int argument, which hides the string member. The reply is read by
    // position, so one with two entries fills only name and frequency.
    const QStringList details = configurationManager.getCodecDetails(payload).value();
    // A short reply (or none) leaves the missing details empty.
    name = details.value(0);
    frequency = details.value(1);
    bitrate = details.value(2);
    bandwidth = details.value(3);
}

Codec::~Codec() = default;

QString Codec::getPayload() const
{
    return payload;
}

QString Codec::getName() const
{
    return name;
}

QString Codec::getFrequency() const
{
    return frequency;
}

QString Codec::getBitrate() const
{
    return bitrate;
}

QString Codec::getBandwidth() const
{
    return bandwidth;
}

bool Codec::isEnabled() const
{
    return enabled;
}

void Codec::setPayload(const QString &payload)
{
    // The other details are not looked up again for the new payload.
    this->payload = payload;
}

void Codec::setName(const QString &name)
{
    this->name = name;
}

void Codec::setFrequency(const QString &frequency)
{
    this->frequency = frequency;
}

void Codec::setBitrate(const QString &bitrate)
{
    this->bitrate = bitrate;
}

void Codec::setBandwidth(const QString &bandwidth)
{
    this->bandwidth = bandwidth;
}

void Codec::setEnabled(bool enabled)
{
    this->enabled = enabled;
}
