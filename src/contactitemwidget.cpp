/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "contactitemwidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>

#include "contact.h"

namespace {
/// The photo as a pixmap: inline image data, or a local file named by the
/// photo's URL. Anything else (a network URL, an unreadable file) is empty:
/// showing a row never fetches from the network.
QPixmap photoPixmap(const KContacts::Picture &picture)
{
    // Inline data needs no path, so it is handled before the URL is looked at.
    if (picture.isIntern()) {
        return QPixmap::fromImage(picture.data());
    }
    const QString location = picture.url();
    const QUrl url(location);
    QString path;
    if (url.isLocalFile()) {
        path = url.toLocalFile();
    } else if (url.scheme().isEmpty()) {
        // A plain path such as /home/me/a.png has no scheme, so isLocalFile() rejects it although
        // it names a file; it is used unchanged.
        path = location;
    } else {
        return QPixmap();
    }
    // A file that cannot be loaded gives a null pixmap, which the constructor treats like a
    // missing photo.
    return QPixmap(path);
}
} // namespace

// Reads the contact only during construction and keeps no pointer to it; the labels hold their own
// copies of the texts.
ContactItemWidget::ContactItemWidget(const Contact *contact, bool displayPhoto, QWidget *parent) : QWidget(parent)
{
    // The nickname wins; the first name is used only when there is none.
    contactName = new QLabel(contact->getNickName().isEmpty() ? contact->getFirstName() : contact->getNickName(), this);
    contactName->setObjectName(QStringLiteral("contactName"));

    if (displayPhoto) {
        contactPhoto = new QLabel(this);
        contactPhoto->setObjectName(QStringLiteral("contactPhoto"));
        const KContacts::Picture *picture = contact->getPhoto();
        QPixmap pixmap;
        if (picture && !picture->isEmpty()) {
            pixmap = photoPixmap(*picture);
        }
        if (pixmap.isNull()) {
            // The empty label still takes the width of a photo, so names line up with those in
            // rows that have one.
            contactPhoto->setMinimumSize(36, 0);
        } else if (pixmap.height() > pixmap.width()) {
            // Scaling the longer side to 36 keeps the proportions and fits a 36 by 36 square:
            // 300x600 becomes 18x36, and 600x300 in the other branch 36x18.
            contactPhoto->setPixmap(pixmap.scaledToHeight(36));
        } else {
            contactPhoto->setPixmap(pixmap.scaledToWidth(36));
        }
    }

    contactType = new QLabel(KContacts::PhoneNumber::typeLabel(contact->getType()), this);
    contactType->setObjectName(QStringLiteral("contactType"));
    contactNumber = new QLabel(contact->getPhoneNumber(), this);
    contactNumber->setObjectName(QStringLiteral("contactNumber"));
    // The texts come from the user's vCards: never read them as markup.
    contactName->setTextFormat(Qt::PlainText);
    contactType->setTextFormat(Qt::PlainText);
    contactNumber->setTextFormat(Qt::PlainText);

    auto *mainLayout = new QHBoxLayout(this);
    mainLayout->setContentsMargins(1, 1, 1, 1);
    mainLayout->setSpacing(4);
    auto *textLayout = new QVBoxLayout();
    textLayout->setContentsMargins(1, 1, 1, 1);
    textLayout->setSpacing(2);
    textLayout->addWidget(contactName);
    textLayout->addWidget(contactNumber);
    // With photos off no label was made, and the text moves to the left edge.
    if (contactPhoto) {
        mainLayout->addWidget(contactPhoto);
    }
    mainLayout->addLayout(textLayout);
    // The very wide size hint can shrink under the Preferred policy, so the spacer takes the spare
    // width and pushes the type label to the right.
    mainLayout->addItem(new QSpacerItem(16777215, 20, QSizePolicy::Preferred, QSizePolicy::Minimum));
    mainLayout->addWidget(contactType);
}

ContactItemWidget::~ContactItemWidget() = default;

QString ContactItemWidget::getContactName() const
{
    // This is the text on display, so it may be the nickname and not the first name.
    return contactName->text();
}

QString ContactItemWidget::getContactNumber() const
{
    return contactNumber->text();
}
