/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef CODEC_H
#define CODEC_H

#include <QObject>
#include <QString>

/// One audio codec the daemon offers, read from its getCodecDetails reply.
class Codec : public QObject
{
    Q_OBJECT

public:
    Codec(int payload, bool enabled);
    ~Codec() override;

    QString getPayload() const;
    QString getName() const;
    QString getFrequency() const;
    QString getBitrate() const;
    QString getBandwidth() const;
    bool isEnabled() const;

    void setPayload(const QString &payload);
    void setName(const QString &name);
    void setFrequency(const QString &frequency);
    void setBitrate(const QString &bitrate);
    void setBandwidth(const QString &bandwidth);
    void setEnabled(bool enabled);

private:
    QString payload;
    QString name;
    QString frequency;
    QString bitrate;
    QString bandwidth;
    bool enabled;
};

#endif // CODEC_H
