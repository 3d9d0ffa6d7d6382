/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef CONTACT_H
#define CONTACT_H

#include <QObject>
#include <QString>

#include <KContacts/Addressee>
#include <KContacts/PhoneNumber>
#include <KContacts/Picture>

#include <memory>

#include "contactitemwidget.h"
#include "item.h"

/// One phone number of an address-book entry, with the entry's names and,
/// when photos are shown, a copy of its photo.
class Contact : public QObject, public Item<ContactItemWidget>
{
public:
    /// Builds the contact together with its row and row widget.
    Contact(const KContacts::Addressee &addressee, const KContacts::PhoneNumber &number, bool displayPhoto);
    ~Contact() override;

    QString getFirstName() const;
    QString getSecondName() const;
    QString getNickName() const;
    QString getPhoneNumber() const;
    /// The photo copy, null when photos are not shown.
    const KContacts::Picture *getPhoto() const;
    KContacts::PhoneNumber::Type getType() const;

    void initItem() override;

protected:
    void initItemWidget() override;

private:
    QString firstName;
    QString secondName;
    QString nickName;
    QString phoneNumber;
    std::unique_ptr<KContacts::Picture> photo;
    KContacts::PhoneNumber::Type type;
    bool displayPhoto;
};

#endif // CONTACT_H
