/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef ADDRESSBOOK_H
#define ADDRESSBOOK_H

#include <QObject>
#include <QString>

#include <KContacts/Addressee>

class QFileSystemWatcher;

/**
 * The desktop's standard address book: the vCard file kabc/std.vcf in the
 * user's data folder (VELKOR_ADDRESSBOOK_FILE names another file).
 *
 * Asking for the book never blocks: the file is read on a queued call once
 * control is back in the event loop, and read again whenever it changes.
 * addressBookChanged() follows each reading. A missing file is an empty book.
 */
class AddressBook : public QObject
{
    Q_OBJECT

public:
    typedef KContacts::Addressee::List::ConstIterator ConstIterator;

    /// The process-wide book; the first call starts loading it.
    static AddressBook *self();
    /// The file self() reads.
    static QString standardFileName();

    /// A book over @p fileName; loading starts when control returns to the
    /// event loop.
    explicit AddressBook(const QString &fileName, QObject *parent = nullptr);
    ~AddressBook() override;

    QString fileName() const;
    /// Whether the first reading has finished.
    bool loadingHasFinished() const;

    /// The entries in the file's order (empty while loading).
    const KContacts::Addressee::List &addressees() const;
    ConstIterator begin() const;
    ConstIterator end() const;
    int count() const;

Q_SIGNALS:
    void addressBookChanged(AddressBook *addressBook);

private Q_SLOTS:
    void load();
    void fileChanged();
    void directoryChanged();

private:
    void scheduleLoad();
    void watch();

    QString file;
    KContacts::Addressee::List entries;
    QFileSystemWatcher *watcher;
    bool loaded = false;
    bool loadPending = false;
};

#endif // ADDRESSBOOK_H
