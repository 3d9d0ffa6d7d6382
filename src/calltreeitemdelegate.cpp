/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "calltreeitemdelegate.h"

// Reports a fixed row height of 60, the same as CallTreeItem::sizeHint(); change the two together.
CallTreeItemDelegate::CallTreeItemDelegate(QObject *parent) : QItemDelegate(parent)
{
}

QSize CallTreeItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(option)
    Q_UNUSED(index)
    return QSize(0, 60);
}
