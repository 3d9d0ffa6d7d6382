/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// A contact's row on the address-book screen: the name shown, the photo and
// its scaling, the number's type, and who frees the row.

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include "contact.h"
#include "contactitemwidget.h"

namespace {
// The family name is the same for all contacts and differs from the names used, so that a test can
// tell whether it leaks into the row.
KContacts::Addressee entry(const QString &name, const QString &nickName)
{
    KContacts::Addressee addressee;
    addressee.setName(name);
    addressee.setFamilyName(QStringLiteral("Family"));
    addressee.setNickName(nickName);
    return addressee;
}

KContacts::PhoneNumber home()
{
    return KContacts::PhoneNumber(QStringLiteral("5551234"), KContacts::PhoneNumber::Home);
}

QImage image(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    return picture;
}

// Finds the label by its object name, which the row widget must therefore keep. The result is null
// when the row was built without a photo label, and tests rely on that difference.
QLabel *photoLabel(const Contact &contact)
{
    return contact.getItemWidget()->findChild<QLabel *>(QStringLiteral("contactPhoto"));
}

// Reads the type shown in the row. The label must exist, as it is used without a check.
QString typeText(const Contact &contact)
{
    return contact.getItemWidget()->findChild<QLabel *>(QStringLiteral("contactType"))->text();
}
} // namespace

class ContactTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowShowsNickNameElseName_data()
    {
        QTest::addColumn<QString>("nickName");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nick name") << QStringLiteral("Johnny") << QStringLiteral("Johnny");
        QTest::newRow("no nick name") << QString() << QStringLiteral("John Doe");
    }

    // The nick name wins when there is one, otherwise the full name is shown. The family name
    // stays available from the contact but must not appear in any label of the row.
    void rowShowsNickNameElseName()
    {
        QFETCH(QString, nickName);
        QFETCH(QString, shown);
        Contact contact(entry(QStringLiteral("John Doe"), nickName), home(), false);
        QCOMPARE(contact.getItemWidget()->getContactName(), shown);
        QCOMPARE(contact.getItemWidget()->getContactNumber(), QStringLiteral("5551234"));
        QCOMPARE(contact.getSecondName(), QStringLiteral("Family"));
        const QList<QLabel *> labels = contact.getItemWidget()->findChildren<QLabel *>();
        for (const QLabel *label : labels) {
            QVERIFY(!label->text().contains(QLatin1String("Family")));
        }
        QCOMPARE(contact.getItem()->sizeHint(), QSize(140, 40));
    }

    // The expected texts come from KContacts itself, so the rows hold in any language.
    void typeLabelNamesTheNumbersKind_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("label");
        QTest::newRow("home") << int(KContacts::PhoneNumber::Home) << KContacts::PhoneNumber::typeLabel(KContacts::PhoneNumber::Home);
        QTest::newRow("work") << int(KContacts::PhoneNumber::Work) << KContacts::PhoneNumber::typeLabel(KContacts::PhoneNumber::Work);
        QTest::newRow("mobile") << int(KContacts::PhoneNumber::Cell) << KContacts::PhoneNumber::typeLabel(KContacts::PhoneNumber::Cell);
    }

    void typeLabelNamesTheNumbersKind()
    {
        QFETCH(int, type);
        QFETCH(QString, label);
        // Without this, a row that shows no type at all would match an empty expected label.
        QVERIFY(!label.isEmpty());
        const KContacts::PhoneNumber number(QStringLiteral("1"), KContacts::PhoneNumber::Type(type));
        Contact contact(entry(QStringLiteral("John"), QString()), number, false);
        QCOMPARE(typeText(contact), label);
        QCOMPARE(int(contact.getType()), type);
    }

    // The contact does have a picture, so it is the switch alone that suppresses it. The label is
    // left out entirely, unlike a row with photos on but none to show.
    void withPhotosOffThereIsNoPhoto()
    {
        KContacts::Addressee addressee = entry(QStringLiteral("John"), QString());
        addressee.setPhoto(KContacts::Picture(image(100, 50)));
        Contact contact(addressee, home(), false);
        QCOMPARE(contact.getPhoto(), nullptr);
        QCOMPARE(photoLabel(contact), nullptr);
    }

    // The longer side becomes 36 and the other keeps the proportion: 100 by 50 gives 36 by 18.
    // Smaller pictures are enlarged, as 10 by 10 shows.
    void photoIsScaledToA36PixelLongerSide_data()
    {
        QTest::addColumn<QSize>("original");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("wide") << QSize(100, 50) << QSize(36, 18);
        QTest::newRow("tall") << QSize(50, 100) << QSize(18, 36);
        QTest::newRow("square") << QSize(36, 36) << QSize(36, 36);
        QTest::newRow("small square") << QSize(10, 10) << QSize(36, 36);
    }

    void photoIsScaledToA36PixelLongerSide()
    {
        QFETCH(QSize, original);
        QFETCH(QSize, shown);
        KContacts::Addressee addressee = entry(QStringLiteral("John"), QString());
        addressee.setPhoto(KContacts::Picture(image(original.width(), original.height())));
        Contact contact(addressee, home(), true);
        QVERIFY(contact.getPhoto());
        QCOMPARE(photoLabel(contact)->pixmap(Qt::ReturnByValue).size(), shown);
    }

    void photoFromALocalFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("photo.png"));
        QVERIFY(image(100, 50).save(path));
        // The same file is given once as a plain path and once as a file URL, and both must load.
        // The temporary directory has to outlive the loop, since it removes the file when
        // destroyed.
        for (const QString &location : {path, QUrl::fromLocalFile(path).toString()}) {
            KContacts::Addressee addressee = entry(QStringLiteral("John"), QString());
            addressee.setPhoto(KContacts::Picture(location));
            Contact contact(addressee, home(), true);
            QCOMPARE(photoLabel(contact)->pixmap(Qt::ReturnByValue).size(), QSize(36, 18));
        }
    }

    void photoElsewhereShowsAnEmptySpace_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("no photo") << QString();
        QTest::newRow("network") << QStringLiteral("http://127.0.0.1:1/photo.png");
        QTest::newRow("missing file") << QStringLiteral("/nonexistent/photo.png");
    }

    // The label is still there, empty but at least 36 pixels wide, so the names line up with those
    // of rows that have a photo.
    void photoElsewhereShowsAnEmptySpace()
    {
        QFETCH(QString, url);
        KContacts::Addressee addressee = entry(QStringLiteral("John"), QString());
        if (!url.isEmpty()) {
            addressee.setPhoto(KContacts::Picture(url));
        }
        Contact contact(addressee, home(), true);
        QLabel *label = photoLabel(contact);
        QVERIFY(label);
        QVERIFY(label->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(label->minimumWidth() >= 36);
        // The photo sits left of the name and number.
        auto *layout = qobject_cast<QHBoxLayout *>(contact.getItemWidget()->layout());
        QCOMPARE(layout->itemAt(0)->widget(), label);
    }

    // Destroying a contact frees its row only if no list has taken it. The list is declared
    // outside the inner block so that it outlives both contacts, and the QPointers turn null as
    // soon as their widget is deleted.
    void rowsTakenOverByTheListAreNotFreedWithTheContact()
    {
        QListWidget list;
        QPointer<ContactItemWidget> shown;
        QPointer<ContactItemWidget> neverShown;
        {
            Contact listed(entry(QStringLiteral("John"), QString()), home(), false);
            list.addItem(listed.getItem());
            list.setItemWidget(listed.getItem(), listed.getItemWidget());
            shown = listed.getItemWidget();
            Contact unlisted(entry(QStringLiteral("Jane"), QString()), home(), false);
            neverShown = unlisted.getItemWidget();
        }
        QVERIFY(!neverShown);
        QVERIFY(shown);
        QCOMPARE(list.count(), 1);
        list.clear();
    }

    // The reverse order of destruction: the list goes first, so the contact must notice that its
    // item and widget are gone and not delete them again.
    void contactOutlivingItsClearedListFreesNothingTwice()
    {
        QListWidget list;
        auto contact = std::make_unique<Contact>(entry(QStringLiteral("John"), QString()), home(), true);
        list.addItem(contact->getItem());
        list.setItemWidget(contact->getItem(), contact->getItemWidget());
        list.clear();
        // The view releases its item widgets through deleteLater(), and no event loop runs here,
        // so the pending deletions are carried out by hand before the pointers are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(contact->getItemWidget(), nullptr);
        QCOMPARE(contact->getItem(), nullptr);
        contact.reset();
    }
};

// Widgets need a full QApplication, which this main creates.
QTEST_MAIN(ContactTest)
#include "tst_contact.moc"
