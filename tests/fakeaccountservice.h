/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef FAKEACCOUNTSERVICE_H
#define FAKEACCOUNTSERVICE_H

#include <QByteArray>
#include <QList>

#include <atomic>
#include <mutex>
#include <thread>

/// A stand-in for the public account service on 127.0.0.1, at a port chosen
/// when it starts. It serves from a thread of its own, because the client's
/// exchange blocks the thread that runs the test. Each connection is read up
/// to the empty line that ends a request, recorded, answered with the reply
/// set (none at all when it is empty) and closed.
class FakeAccountService
{
public:
    FakeAccountService();
    ~FakeAccountService();

    FakeAccountService(const FakeAccountService &) = delete;
    FakeAccountService &operator=(const FakeAccountService &) = delete;

    bool isListening() const;
    int port() const;

    void setReply(const QByteArray &reply);
    /// Sends the reply one byte per interval (whole at once when 0), until
    /// the client hangs up or the service stops.
    void setTrickle(int intervalMs);
    /// What each connection sent, in order.
    QList<QByteArray> requests() const;
    void clear();

    /// A loopback port on which nothing listens.
    static int closedPort();

private:
    void serve();
    void answer(int connection);

    int listener = -1;
    int port_ = 0;
    std::atomic<bool> stopping{false};
    mutable std::mutex mutex;
    QByteArray reply;
    int trickleMs = 0;
    QList<QByteArray> received;
    std::thread thread;
};

#endif // FAKEACCOUNTSERVICE_H
