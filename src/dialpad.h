/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef DIALPAD_H
#define DIALPAD_H

#include <QWidget>

class QGridLayout;
class QPushButton;

/// The telephone keypad: twelve buttons whose clicks are played as typed keys.
class Dialpad : public QWidget
{
    Q_OBJECT

public:
    explicit Dialpad(QWidget *parent = nullptr);

Q_SIGNALS:
    /// A key was pressed on the pad: "0" to "9", "*" or "#".
    void typed(QString text);

private:
    void fillButtons();

    QGridLayout *gridLayout;
    QPushButton *pushButton_0;
    QPushButton *pushButton_1;
    QPushButton *pushButton_2;
    QPushButton *pushButton_3;
    QPushButton *pushButton_4;
    QPushButton *pushButton_5;
    QPushButton *pushButton_6;
    QPushButton *pushButton_7;
    QPushButton *pushButton_8;
    QPushButton *pushButton_9;
    QPushButton *pushButton_diese;
    QPushButton *pushButton_etoile;

private Q_SLOTS:
    void on_pushButton_0_clicked();
    void on_pushButton_1_clicked();
    void on_pushButton_2_clicked();
    void on_pushButton_3_clicked();
    void on_pushButton_4_clicked();
    void on_pushButton_5_clicked();
    void on_pushButton_6_clicked();
    void on_pushButton_7_clicked();
    void on_pushButton_8_clicked();
    void on_pushButton_9_clicked();
    void on_pushButton_diese_clicked();
    void on_pushButton_etoile_clicked();
};

#endif // DIALPAD_H
