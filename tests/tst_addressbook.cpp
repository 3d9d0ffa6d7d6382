/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// The standard address book: loaded from its vCard file once control is back
// in the event loop, announced when loading ends and when the file changes.

#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "addressbook.h"

namespace {
// Checks AddressBook from the outside: a test builds a book on a path, spies on addressBookChanged
// and runs the event loop until the signal comes, since nothing is read before that. The helpers
// flatten a book to its names, make a one-entry vCard and write it to disk, so whole books can be
// compared in one line. Only the last test uses the process-wide book and the environment variable
// that picks its file.
const QString fixture = QStringLiteral(VELKOR_TEST_DATA_DIR "/addressbook.vcf");

QStringList names(const AddressBook &book)
{
    QStringList result;
    for (const KContacts::Addressee &entry : book) {
        result.append(entry.name());
    }
    return result;
}

// The name goes into NAME as well as N and FN because names() reads Addressee::name(). The card
// ends in a line break, so two results can simply be joined into a file of two entries.
QByteArray card(const QString &name, const QString &number)
{
    return QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nN:%1;;;;\r\nFN:%1\r\nNAME:%1\r\nTEL;TYPE=HOME:%2\r\nEND:VCARD\r\n").arg(name, number).toUtf8();
}

// Replaces the whole content; false on a failed open or a short write. The file is closed on
// return, which flushes the data before the test goes on.
bool write(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}
} // namespace

class AddressBookTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsOnlyOnceBackInTheEventLoop()
    {
        AddressBook book(fixture);
        // Attached after the constructor, yet it cannot miss the first signal: loading waits for
        // the event loop, which first runs in wait().
        QSignalSpy changed(&book, &AddressBook::addressBookChanged);
        QVERIFY(!book.loadingHasFinished());
        QCOMPARE(book.count(), 0);

        QVERIFY(changed.wait());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<AddressBook *>(), &book);
        QVERIFY(book.loadingHasFinished());
        QCOMPARE(names(book), QStringList({QStringLiteral("John Doe"), QStringLiteral("Jane Roe"), QStringLiteral("Nemo Nobody")}));

        const KContacts::Addressee &john = book.addressees().at(0);
        QCOMPARE(john.nickName(), QStringLiteral("Johnny"));
        QCOMPARE(john.phoneNumbers().size(), 3);
        QCOMPARE(john.phoneNumbers().at(0).number(), QStringLiteral("5551234"));
        // Compared as integers, so the flags must match exactly: Home combined with another flag
        // would fail.
        QCOMPARE(int(john.phoneNumbers().at(0).type()), int(KContacts::PhoneNumber::Home));
        QCOMPARE(int(john.phoneNumbers().at(2).type()), int(KContacts::PhoneNumber::Cell));
    }

    void missingFileIsAnEmptyBook()
    {
        QTemporaryDir dir;
        AddressBook book(dir.filePath(QStringLiteral("none.vcf")));
        QSignalSpy changed(&book, &AddressBook::addressBookChanged);
        // The signal comes even when there is nothing to read, so code waiting for the book is not
        // left hanging.
        QVERIFY(changed.wait());
        QVERIFY(book.loadingHasFinished());
        QCOMPARE(book.count(), 0);
        QVERIFY(book.begin() == book.end());
    }

    void changingTheFileReloadsAndAnnouncesIt()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("std.vcf"));
        QVERIFY(write(path, card(QStringLiteral("First"), QStringLiteral("1"))));
        AddressBook book(path);
        QSignalSpy changed(&book, &AddressBook::addressBookChanged);
        QVERIFY(changed.wait());
        QCOMPARE(names(book), QStringList{QStringLiteral("First")});

        QVERIFY(write(path, card(QStringLiteral("First"), QStringLiteral("1")) + card(QStringLiteral("Second"), QStringLiteral("2"))));
        QTRY_COMPARE(names(book), QStringList({QStringLiteral("First"), QStringLiteral("Second")}));
        // One signal for the first load and at least one for the rewrite, whose truncation and
        // writing may be noticed separately.
        QVERIFY(changed.count() >= 2);
    }

    void aFileCreatedLaterIsRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("std.vcf"));
        AddressBook book(path);
        QSignalSpy changed(&book, &AddressBook::addressBookChanged);
        QVERIFY(changed.wait());
        QCOMPARE(book.count(), 0);

        // Written elsewhere and renamed into place, as editors save.
        const QString temporary = dir.filePath(QStringLiteral("std.vcf.new"));
        QVERIFY(write(temporary, card(QStringLiteral("Late"), QStringLiteral("3"))));
        QVERIFY(QFile::rename(temporary, path));
        QTRY_COMPARE(names(book), QStringList{QStringLiteral("Late")});
    }

    void standardBookIsTheDesktopsVCardFileUnlessTheEnvironmentSaysOtherwise()
    {
        qunsetenv("VELKOR_ADDRESSBOOK_FILE");
        QCOMPARE(AddressBook::standardFileName(), QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/kabc/std.vcf"));
        qputenv("VELKOR_ADDRESSBOOK_FILE", fixture.toLocal8Bit());
        QCOMPARE(AddressBook::standardFileName(), fixture);

        // Must be the first use of self() in this process: a book already loaded would send no
        // signal here and wait() would time out.
        AddressBook *book = AddressBook::self();
        QCOMPARE(AddressBook::self(), book);
        QCOMPARE(book->fileName(), fixture);
        QSignalSpy changed(book, &AddressBook::addressBookChanged);
        QVERIFY(changed.wait());
        QCOMPARE(book->count(), 3);
    }
};

QTEST_MAIN(AddressBookTest)
#include "tst_addressbook.moc"
