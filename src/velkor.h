/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef VELKOR_H
#define VELKOR_H

#include <KXmlGuiWindow>

/// The main window.
class Velkor : public KXmlGuiWindow
{
    Q_OBJECT

public:
    explicit Velkor(QWidget *parent = nullptr);
    ~Velkor() override;

    bool initialize();

private:
    bool initialized_;
};

#endif // VELKOR_H
