/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "accountitemwidget.h"

#include <QCheckBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSpacerItem>

// Shows one account as a tick box, a text and a lamp picture. The setters for tick and lamp store
// a value and then redraw from it, while the user's click goes straight to the box and is passed
// on as checkStateChanged(). The constructor creates the children first, draws the initial
// unticked, Unregistered look, and only then connects the slot, so that first drawing sends no
// signal.
AccountItemWidget::AccountItemWidget(QWidget *parent) : QWidget(parent), state(Unregistered), enabled(false)
{
    checkBox = new QCheckBox(this);
    checkBox->setObjectName(QStringLiteral("checkBox"));

    led = new QLabel(this);
    led->setObjectName(QStringLiteral("led"));
    led->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    textLabel = new QLabel(this);
    textLabel->setObjectName(QStringLiteral("textLabel"));

    auto *layout = new QHBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(checkBox);
    layout->addWidget(textLabel);
    layout->addItem(new QSpacerItem(16777215, 20, QSizePolicy::Preferred, QSizePolicy::Minimum));
    layout->addWidget(led);
    setLayout(layout);

    updateDisplay();

    // Finds on_checkBox_stateChanged() by the child's object name, so "checkBox" and the slot's
    // name must change together.
    QMetaObject::connectSlotsByName(this);
}

AccountItemWidget::~AccountItemWidget() = default;

bool AccountItemWidget::getEnabled() const
{
    // Asks the box, since a click by the user does not update the enabled field.
    return checkBox->checkState() != Qt::Unchecked;
}

int AccountItemWidget::getState() const
{
    return state;
}

void AccountItemWidget::setEnabled(bool enabled)
{
    this->enabled = enabled;
    updateEnabledDisplay();
}

void AccountItemWidget::setState(int state)
{
    this->state = state;
    updateStateDisplay();
}

void AccountItemWidget::setAccountText(const QString &text)
{
    textLabel->setText(text);
}

void AccountItemWidget::updateStateDisplay()
{
    switch (state) {
    case Registered:
        led->setPixmap(QPixmap(QStringLiteral(":/images/icons/led-green.svg")));
        break;
    case Unregistered:
        led->setPixmap(QPixmap(QStringLiteral(":/images/icons/led-gray.svg")));
        break;
    case NotWorking:
        led->setPixmap(QPixmap(QStringLiteral(":/images/icons/led-red.svg")));
        break;
    default:
        // The lamp keeps its earlier picture, but getState() returns the unknown value.
        qDebug() << "Calling AccountItemWidget::setState with value " << state << ", not part of enum AccountItemWidget::State.";
    }
}

void AccountItemWidget::updateEnabledDisplay()
{
    // A real change here fires stateChanged, so setEnabled() from code also ends in
    // checkStateChanged(); setting the same value again sends nothing.
    checkBox->setCheckState(enabled ? Qt::Checked : Qt::Unchecked);
}

void AccountItemWidget::updateDisplay()
{
    updateStateDisplay();
    updateEnabledDisplay();
}

void AccountItemWidget::on_checkBox_stateChanged(int state)
{
    Q_EMIT checkStateChanged(state == Qt::Checked);
}
