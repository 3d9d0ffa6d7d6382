/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "private_addcodecdialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <KLocalizedString>

// Lists the codecs whose alias the caller does not already have, one per table row, and reports
// the chosen one when OK is clicked. That click reaches emitNewCodec through okClicked, which
// reads the alias back from the selected row and emits addCodec. The button box separately closes
// the dialog, so OK with no selection closes it without adding anything.
Private_AddCodecDialog::Private_AddCodecDialog(QList<StringHash> itemList, QStringList currentItems, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(i18n("Add a codec"));

    codecTable = new QTableWidget(this);
    codecTable->verticalHeader()->hide();
    codecTable->setColumnCount(5);
    codecTable->setSelectionBehavior(QAbstractItemView::SelectRows);

    // The order here sets the table's columns and must match the column count above. The alias is
    // last, at index 4, where emitNewCodec looks for it.
    const QStringList columns{
        QStringLiteral("name"), QStringLiteral("bitrate"), QStringLiteral("frequency"), QStringLiteral("bandwidth"), QStringLiteral("alias")};
    for (const StringHash &codec : qAsConst(itemList)) {
        if (currentItems.contains(codec.value(QStringLiteral("alias")))) {
            continue;
        }
        // Counting the rows already in the table, not the catalogue position, leaves no gaps for
        // skipped codecs.
        const int row = codecTable->rowCount();
        codecTable->insertRow(row);
        for (int column = 0; column < columns.size(); ++column) {
            codecTable->setItem(row, column, new QTableWidgetItem(codec.value(columns[column])));
        }
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(codecTable);
    layout->addWidget(buttons);
    resize(400, 300);

    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &Private_AddCodecDialog::okClicked);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(this, &Private_AddCodecDialog::okClicked, this, &Private_AddCodecDialog::emitNewCodec);
}

Private_AddCodecDialog::~Private_AddCodecDialog() = default;

void Private_AddCodecDialog::emitNewCodec()
{
    // A current cell without a selected row (nothing chosen yet) adds nothing.
    const int row = codecTable->currentRow();
    if (row < 0 || !codecTable->selectionModel()->isRowSelected(row, QModelIndex())) {
        return;
    }
    // The constructor fills every cell of a row, so this item exists.
    Q_EMIT addCodec(codecTable->item(row, 4)->text());
}
