/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef CALLTREEITEMDELEGATE_H
#define CALLTREEITEMDELEGATE_H

#include <QItemDelegate>

/// Gives every row of a call tree the same height, whatever its widget shows.
class CallTreeItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit CallTreeItemDelegate(QObject *parent = nullptr);

    /// Width 0 (the view stretches the row), height 60.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

#endif // CALLTREEITEMDELEGATE_H
