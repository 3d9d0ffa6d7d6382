/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "velkorapplication.h"

#include <KIconLoader>
#include <KMainWindow>

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "config-velkor.h"
#include "velkor.h"

VelkorApplication::VelkorApplication(int &argc, char **argv) : QApplication(argc, argv), velkorWindow_(nullptr)
{
    // Closing the window only hides it; the process lives on in the tray
    // (and a parentless wizard closing must not end it either).
    setQuitOnLastWindowClosed(false);
}

VelkorApplication::~VelkorApplication()
{
    velkorWindow_ = nullptr;
}

void VelkorApplication::initialize()
{
    initializePaths();
    initializeMainWindow();
}

Velkor *VelkorApplication::getVelkorWindow() const
{
    return velkorWindow_;
}

void VelkorApplication::initializePaths()
{
    const QString prefix = QStringLiteral(VELKOR_DATA_PREFIX);
    KIconLoader::global()->addAppDir(applicationName(), prefix + QStringLiteral("/icons"));
    qDebug() << "KGlobal::dirs" << prefix;

    QStringList appDataDirs = QStandardPaths::standardLocations(QStandardPaths::AppDataLocation);
    const QString prefixAppData = prefix + QLatin1Char('/') + applicationName();
    if (!appDataDirs.contains(prefixAppData)) {
        appDataDirs.append(prefixAppData);
    }

    const QString icon = QStringLiteral("icons/hi128-apps-velkor-client-kde.png");
    QString found;
    for (const QString &dir : qAsConst(appDataDirs)) {
        if (QFileInfo::exists(dir + QLatin1Char('/') + icon)) {
            found = dir + QLatin1Char('/') + icon;
            break;
        }
    }
    if (found.isNull()) {
        qWarning().noquote() << QStringLiteral("Velkor could not find resources in the search paths: ") + appDataDirs.join(QStringLiteral(", "))
                + QLatin1Char('\n');
    }
}

void VelkorApplication::initializeMainWindow()
{
    if (isSessionRestored()) {
        // Nothing is restored: the walk only finds our window's number, and
        // the window below is always built fresh.
        int n = 1;
        while (KMainWindow::canBeRestored(n)) {
            if (KMainWindow::classNameOfToplevel(n) == QLatin1String("Velkor")) {
                break;
            }
            ++n;
        }
    }

    velkorWindow_ = new Velkor();
    if (!velkorWindow_->initialize()) {
        QCoreApplication::exit(1);
    }
}

bool VelkorApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (!pendingException_) {
            pendingException_ = std::current_exception();
        }
        // exit() ends every running loop of this thread, nested modal ones too.
        QCoreApplication::exit(0);
    }
    return false;
}

void VelkorApplication::rethrowPendingException()
{
    if (pendingException_) {
        std::exception_ptr pending = pendingException_;
        pendingException_ = nullptr;
        std::rethrow_exception(pending);
    }
}
