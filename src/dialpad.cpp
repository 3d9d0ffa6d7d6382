/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "dialpad.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>

namespace {
// Builds a keypad whose clicks leave as typed() signals carrying the key's text. Each button gets
// its object name here, the constructor places the buttons in a grid, fillButtons() puts captions
// on them, and connectSlotsByName() ties each clicked() signal to the slot that carries the
// button's name. The names are therefore part of the wiring: renaming a button without its slot
// leaves that key silent.
QPushButton *makeButton(QWidget *parent, const QString &name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    return button;
}
} // namespace

Dialpad::Dialpad(QWidget *parent)
    : QWidget(parent)
    , gridLayout(new QGridLayout(this))
    , pushButton_0(makeButton(this, QStringLiteral("pushButton_0")))
    , pushButton_1(makeButton(this, QStringLiteral("pushButton_1")))
    , pushButton_2(makeButton(this, QStringLiteral("pushButton_2")))
    , pushButton_3(makeButton(this, QStringLiteral("pushButton_3")))
    , pushButton_4(makeButton(this, QStringLiteral("pushButton_4")))
    , pushButton_5(makeButton(this, QStringLiteral("pushButton_5")))
    , pushButton_6(makeButton(this, QStringLiteral("pushButton_6")))
    , pushButton_7(makeButton(this, QStringLiteral("pushButton_7")))
    , pushButton_8(makeButton(this, QStringLiteral("pushButton_8")))
    , pushButton_9(makeButton(this, QStringLiteral("pushButton_9")))
    , pushButton_diese(makeButton(this, QStringLiteral("pushButton_diese")))
    , pushButton_etoile(makeButton(this, QStringLiteral("pushButton_etoile")))
{
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    // Rows and columns count from 0, so "5" sits at 1, 1 and "0" at 3, 1, between "*" and "#".
    gridLayout->addWidget(pushButton_1, 0, 0);
    gridLayout->addWidget(pushButton_2, 0, 1);
    gridLayout->addWidget(pushButton_3, 0, 2);
    gridLayout->addWidget(pushButton_4, 1, 0);
    gridLayout->addWidget(pushButton_5, 1, 1);
    gridLayout->addWidget(pushButton_6, 1, 2);
    gridLayout->addWidget(pushButton_7, 2, 0);
    gridLayout->addWidget(pushButton_8, 2, 1);
    gridLayout->addWidget(pushButton_9, 2, 2);
    gridLayout->addWidget(pushButton_etoile, 3, 0);
    gridLayout->addWidget(pushButton_0, 3, 1);
    gridLayout->addWidget(pushButton_diese, 3, 2);

    fillButtons();

    // Looks up the child widgets by object name at this moment, so it has to follow the naming and
    // parenting of the buttons: pushButton_5 is matched with on_pushButton_5_clicked(). A button
    // created after this call would stay unconnected.
    QMetaObject::connectSlotsByName(this);
}

// Meant to run once per pad: Qt refuses a second layout on a button that already has one.
void Dialpad::fillButtons()
{
    struct Face
    {
        QPushButton *button;
        QString key;
        QString letters;
    };
    // The order of the entries does not affect the grid positions, which the constructor has
    // already set. Keys without letters carry an empty string and still get a second label, so
    // every button has the same structure.
    const Face faces[] = {
        {pushButton_1, QStringLiteral("1"), QString()},
        {pushButton_2, QStringLiteral("2"), QStringLiteral("abc")},
        {pushButton_3, QStringLiteral("3"), QStringLiteral("def")},
        {pushButton_4, QStringLiteral("4"), QStringLiteral("ghi")},
        {pushButton_5, QStringLiteral("5"), QStringLiteral("jkl")},
        {pushButton_6, QStringLiteral("6"), QStringLiteral("mno")},
        {pushButton_7, QStringLiteral("7"), QStringLiteral("pqrs")},
        {pushButton_8, QStringLiteral("8"), QStringLiteral("tuv")},
        {pushButton_9, QStringLiteral("9"), QStringLiteral("wxyz")},
        {pushButton_etoile, QStringLiteral("*"), QString()},
        {pushButton_0, QStringLiteral("0"), QString()},
        {pushButton_diese, QStringLiteral("#"), QString()},
    };

    QFont keyFont;
    keyFont.setPointSize(14);
    QFont lettersFont;
    lettersFont.setPointSize(8);

    for (const Face &face : faces) {
        auto *box = new QHBoxLayout();
        box->setSpacing(5);

        // A plain-text label ignores mouse presses and Qt hands them on to its parent, so a click
        // on the caption still reaches the button.
        auto *keyLabel = new QLabel(face.key);
        keyLabel->setFont(keyFont);
        keyLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->addWidget(keyLabel);

        auto *lettersLabel = new QLabel(face.letters);
        lettersLabel->setFont(lettersFont);
        box->addWidget(lettersLabel);

        // The labels and the box were created without a parent; this call makes the button their
        // owner.
        face.button->setLayout(box);
        // A push button computes its size from its own text and icon, not from a layout placed
        // inside it, so this minimum keeps room for the labels.
        face.button->setMinimumHeight(30);
        face.button->setText(QString());
    }
}

void Dialpad::on_pushButton_0_clicked()
{
    Q_EMIT typed(QStringLiteral("0"));
}

void Dialpad::on_pushButton_1_clicked()
{
    Q_EMIT typed(QStringLiteral("1"));
}

void Dialpad::on_pushButton_2_clicked()
{
    Q_EMIT typed(QStringLiteral("2"));
}

void Dialpad::on_pushButton_3_clicked()
{
    Q_EMIT typed(QStringLiteral("3"));
}

void Dialpad::on_pushButton_4_clicked()
{
    Q_EMIT typed(QStringLiteral("4"));
}

void Dialpad::on_pushButton_5_clicked()
{
    Q_EMIT typed(QStringLiteral("5"));
}

void Dialpad::on_pushButton_6_clicked()
{
    Q_EMIT typed(QStringLiteral("6"));
}

void Dialpad::on_pushButton_7_clicked()
{
    Q_EMIT typed(QStringLiteral("7"));
}

void Dialpad::on_pushButton_8_clicked()
{
    Q_EMIT typed(QStringLiteral("8"));
}

void Dialpad::on_pushButton_9_clicked()
{
    Q_EMIT typed(QStringLiteral("9"));
}

// The receiver gets the character shown on the button, not a part of the button's name.
void Dialpad::on_pushButton_diese_clicked()
{
    Q_EMIT typed(QStringLiteral("#"));
}

void Dialpad::on_pushButton_etoile_clicked()
{
    Q_EMIT typed(QStringLiteral("*"));
}
