/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "addressbook.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QStandardPaths>

#include <KContacts/VCardConverter>

// Keeps the contacts of one vCard file in memory and reads them again when the file changes.
// Watcher signals lead to scheduleLoad(), which folds a burst of them into one queued load(). That
// replaces the entries, renews the watches through watch() and emits addressBookChanged().
AddressBook *AddressBook::self()
{
    static AddressBook *book = nullptr;
    if (!book) {
        // The application object deletes the book as its child, so self() must not be used after
        // the application is gone.
        book = new AddressBook(standardFileName(), QCoreApplication::instance());
    }
    return book;
}

QString AddressBook::standardFileName()
{
    const QString chosen = qEnvironmentVariable("VELKOR_ADDRESSBOOK_FILE");
    if (!chosen.isEmpty()) {
        return chosen;
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/kabc/std.vcf");
}

AddressBook::AddressBook(const QString &fileName, QObject *parent) : QObject(parent), file(fileName), watcher(new QFileSystemWatcher(this))
{
    connect(watcher, &QFileSystemWatcher::fileChanged, this, &AddressBook::fileChanged);
    connect(watcher, &QFileSystemWatcher::directoryChanged, this, &AddressBook::directoryChanged);
    watch();
    scheduleLoad();
}

AddressBook::~AddressBook() = default;

QString AddressBook::fileName() const
{
    return file;
}

bool AddressBook::loadingHasFinished() const
{
    return loaded;
}

const KContacts::Addressee::List &AddressBook::addressees() const
{
    return entries;
}

AddressBook::ConstIterator AddressBook::begin() const
{
    return entries.constBegin();
}

AddressBook::ConstIterator AddressBook::end() const
{
    return entries.constEnd();
}

int AddressBook::count() const
{
    return entries.size();
}

void AddressBook::scheduleLoad()
{
    // Three requests before load() runs give one reading.
    if (loadPending) {
        return;
    }
    loadPending = true;
    QMetaObject::invokeMethod(this, &AddressBook::load, Qt::QueuedConnection);
}

void AddressBook::load()
{
    // Cleared before the file is read, so a later change can queue another reading.
    loadPending = false;
    QFile vcf(file);
    if (vcf.open(QIODevice::ReadOnly)) {
        entries = KContacts::VCardConverter().parseVCards(vcf.readAll());
    } else {
        // No file yet: the book is empty, which is not an error.
        entries.clear();
    }
    loaded = true;
    // A file just created, or replaced by a rename, is not watched yet.
    watch();
    qDebug() << "Address book loaded:" << entries.size() << "entries";
    Q_EMIT addressBookChanged(this);
}

void AddressBook::fileChanged()
{
    scheduleLoad();
}

void AddressBook::directoryChanged()
{
    // Another file of the folder changed, or ours was created, removed or
    // replaced by a rename (which ends the watch on the file itself).
    const bool exists = QFileInfo::exists(file);
    const bool watched = watcher->files().contains(file);
    // A file that exists and is watched is left to fileChanged(); a missing one matters only while
    // old entries remain.
    if ((exists && !watched) || (!exists && !entries.isEmpty())) {
        scheduleLoad();
    }
}

void AddressBook::watch()
{
    if (QFileInfo::exists(file) && !watcher->files().contains(file)) {
        watcher->addPath(file);
    }
    const QString folder = QFileInfo(file).absolutePath();
    // Watching the folder is what reveals a file that does not exist yet.
    if (QFileInfo::exists(folder) && !watcher->directories().contains(folder)) {
        watcher->addPath(folder);
    }
}
