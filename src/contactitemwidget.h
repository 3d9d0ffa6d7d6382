/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef CONTACTITEMWIDGET_H
#define CONTACTITEMWIDGET_H

#include <QWidget>

class Contact;
class QLabel;

/// A contact's row on the address-book screen: name over number, the photo
/// on the left when photos are shown, the number's type on the right.
class ContactItemWidget : public QWidget
{
    Q_OBJECT

public:
    ContactItemWidget(const Contact *contact, bool displayPhoto, QWidget *parent = nullptr);
    ~ContactItemWidget() override;

    /// The nick name when the entry has one, else its name.
    QString getContactName() const;
    QString getContactNumber() const;

private:
    QLabel *contactName;
    QLabel *contactNumber;
    QLabel *contactPhoto = nullptr;
    QLabel *contactType;
};

#endif // CONTACTITEMWIDGET_H
