/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "contact.h"

#include <QSize>

// Copies the names, number and type out of the address-book entry, then builds the row and its
// widget. initItem comes last because ContactItemWidget reads the copied values through the
// getters while it is being constructed.
Contact::Contact(const KContacts::Addressee &addressee, const KContacts::PhoneNumber &number, bool displayPhoto)
    : firstName(addressee.name())
    , secondName(addressee.familyName())
    , nickName(addressee.nickName())
    , phoneNumber(number.number())
    , photo(displayPhoto ? new KContacts::Picture(addressee.photo()) : nullptr)
    , type(number.type())
    , displayPhoto(displayPhoto)
{
    initItem();
}

Contact::~Contact()
{
    // Only what no list widget has taken over is ours to free.
    releaseItemWidget();
    releaseRow();
}

QString Contact::getFirstName() const
{
    return firstName;
}

QString Contact::getSecondName() const
{
    return secondName;
}

QString Contact::getNickName() const
{
    return nickName;
}

QString Contact::getPhoneNumber() const
{
    return phoneNumber;
}

const KContacts::Picture *Contact::getPhoto() const
{
    // The contact keeps ownership, so the pointer must not be deleted or used after the contact is
    // gone.
    return photo.get();
}

KContacts::PhoneNumber::Type Contact::getType() const
{
    return type;
}

void Contact::initItem()
{
    QListWidgetItem *row = makeRow();
    row->setSizeHint(QSize(140, 40));
    initItemWidget();
}

void Contact::initItemWidget()
{
    releaseItemWidget();
    // The widget starts without a parent; until a list widget takes it over, the destructor has to
    // free it.
    itemWidget = new ContactItemWidget(this, displayPhoto, nullptr);
}
