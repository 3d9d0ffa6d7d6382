/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef ITEM_H
#define ITEM_H

#include <QListWidgetItem>
#include <QPointer>

/**
 * Gives a model object a list row and a row widget of type @p T.
 *
 * The model class builds both in its overrides of initItem() and
 * initItemWidget(). Whoever shows the object adds getItem() to a list widget
 * and installs getItemWidget() as that row's widget; the list widget then
 * owns both. This base releases neither: the model class decides, and
 * releaseRow() / releaseItemWidget() free only what no list widget has taken
 * over, so nothing is ever deleted twice.
 */
template<typename T> class Item
{
public:
    virtual ~Item()
    {
        detachRow();
    }

    /// Builds the row, then the row widget.
    virtual void initItem() = 0;

    QListWidgetItem *getItem()
    {
        return item;
    }
    const QListWidgetItem *getItem() const
    {
        return item;
    }
    T *getItemWidget()
    {
        return itemWidget.data();
    }
    const T *getItemWidget() const
    {
        return itemWidget.data();
    }

protected:
    /// Builds the row widget.
    virtual void initItemWidget() = 0;

    /// A list row of the default type that tells its model object when it is
    /// deleted, wherever that happens (a list widget's clear(), a caller).
    class Row : public QListWidgetItem
    {
    public:
        explicit Row(Item *owner) : QListWidgetItem(nullptr, QListWidgetItem::Type), owner(owner)
        {
        }
        ~Row() override
        {
            if (owner) {
                owner->item = nullptr;
            }
        }
        Item *owner;
    };

    /// Replaces the row (releasing the previous one) with a new row that
    /// belongs to no list widget yet.
    QListWidgetItem *makeRow()
    {
        releaseRow();
        item = new Row(this);
        return item;
    }

    /// Deletes the row unless a list widget holds it; a held row is left to
    /// its list widget.
    void releaseRow()
    {
        if (!item) {
            return;
        }
        if (item->listWidget()) {
            detachRow();
        } else {
            delete item; // the row's destructor clears the pointer
            item = nullptr;
        }
    }

    /// Deletes the row widget unless a list widget has adopted it (it then
    /// has a parent, and the list deletes it with its row).
    void releaseItemWidget()
    {
        if (itemWidget && !itemWidget->parent()) {
            delete itemWidget.data();
        }
        itemWidget = nullptr;
    }

    QListWidgetItem *item = nullptr;
    QPointer<T> itemWidget;

private:
    void detachRow()
    {
        if (auto *row = dynamic_cast<Row *>(item)) {
            row->owner = nullptr;
        }
        item = nullptr;
    }
};

#endif // ITEM_H
