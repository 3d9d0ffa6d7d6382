/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef VELKORAPPLICATION_H
#define VELKORAPPLICATION_H

#include <QApplication>

#include <exception>

class Velkor;

/// The application object: search paths, the main window, and the bridge that
/// carries a text thrown inside the event loop back out to main().
class VelkorApplication : public QApplication
{
    Q_OBJECT

public:
    VelkorApplication(int &argc, char **argv);
    ~VelkorApplication() override;

    /// Adds the data prefix to the search paths, then builds and initialises
    /// the main window. Separate from the constructor because the about data
    /// and Register() must come between the two.
    void initialize();

    Velkor *getVelkorWindow() const;

    /// Qt 5 lets no exception cross the event loop: a text thrown by a
    /// handler is kept here, the loops are ended, and main() rethrows it.
    bool notify(QObject *receiver, QEvent *event) override;
    void rethrowPendingException();

private:
    void initializePaths();
    void initializeMainWindow();

    Velkor *velkorWindow_;
    std::exception_ptr pendingException_;
};

#endif // VELKORAPPLICATION_H
