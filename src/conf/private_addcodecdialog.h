/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef PRIVATE_ADDCODECDIALOG_H
#define PRIVATE_ADDCODECDIALOG_H

#include <QDialog>
#include <QList>
#include <QStringList>

#include "stringhash.h"

class QTableWidget;

/**
 * Offers the codecs of the catalogue that an account's list does not hold
 * yet; OK hands the chosen codec's alias to addCodec().
 */
class Private_AddCodecDialog : public QDialog
{
    Q_OBJECT

public:
    Private_AddCodecDialog(QList<StringHash> itemList, QStringList currentItems, QWidget *parent = nullptr);
    ~Private_AddCodecDialog() override;

Q_SIGNALS:
    void addCodec(QString alias);
    /// OK was pressed (before the dialog hides).
    void okClicked();

private Q_SLOTS:
    void emitNewCodec();

private:
    QTableWidget *codecTable;
};

#endif // PRIVATE_ADDCODECDIALOG_H
