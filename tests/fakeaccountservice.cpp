/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "fakeaccountservice.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int boundLoopbackSocket(int &port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which is why getsockname has to read the address
    // back after bind.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) < 0 || ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) < 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Also true when the peer has hung up, since poll reports that as well; the accept or recv that
// follows finds out. A timeout or a failed poll gives false.
bool readable(int fd, int timeoutMs)
{
    pollfd watched{fd, POLLIN, 0};
    return ::poll(&watched, 1, timeoutMs) > 0;
}
} // namespace

FakeAccountService::FakeAccountService()
{
    listener = boundLoopbackSocket(port_);
    if (listener >= 0 && ::listen(listener, 8) < 0) {
        ::close(listener);
        listener = -1;
    }
    if (listener >= 0) {
        // Started last, because serve() reads listener without the lock and so needs its final
        // value.
        thread = std::thread([this] { serve(); });
    }
}

FakeAccountService::~FakeAccountService()
{
    // The flag must be set before the join, or serve() would loop forever. The listener is closed
    // only after the join, so the thread does not poll a closed descriptor.
    stopping = true;
    if (thread.joinable()) {
        thread.join();
    }
    if (listener >= 0) {
        ::close(listener);
    }
}

bool FakeAccountService::isListening() const
{
    return listener >= 0;
}

int FakeAccountService::port() const
{
    return port_;
}

void FakeAccountService::setReply(const QByteArray &bytes)
{
    std::lock_guard<std::mutex> lock(mutex);
    reply = bytes;
}

void FakeAccountService::setTrickle(int intervalMs)
{
    std::lock_guard<std::mutex> lock(mutex);
    trickleMs = intervalMs;
}

QList<QByteArray> FakeAccountService::requests() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return received;
}

void FakeAccountService::clear()
{
    std::lock_guard<std::mutex> lock(mutex);
    received.clear();
    reply.clear();
    trickleMs = 0;
}

int FakeAccountService::closedPort()
{
    int port = 0;
    const int fd = boundLoopbackSocket(port);
    if (fd < 0) {
        return 0;
    }
    ::close(fd);
    return port;
}

void FakeAccountService::serve()
{
    while (!stopping) {
        // The short timeout lets an idle loop look at stopping again.
        if (!readable(listener, 50)) {
            continue;
        }
        const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) {
            answer(connection);
            ::shutdown(connection, SHUT_RDWR);
            ::close(connection);
        }
    }
}

void FakeAccountService::answer(int connection)
{
    // Bounded in size and time: a client that never finishes its request
    // is recorded as far as it went.
    QByteArray request;
    // The 5 s limit applies to each wait, not to the whole request. The size is tested before a
    // read, so 65535 bytes can still grow by one chunk to 69631.
    while (!request.contains("\r\n\r\n") && request.size() < 65536 && readable(connection, 5000)) {
        char chunk[4096];
        const ssize_t n = ::recv(connection, chunk, sizeof(chunk), 0);
        if (n <= 0) {
            break;
        }
        request.append(chunk, int(n));
    }

    QByteArray bytes;
    int interval = 0;
    {
        // Copied out so that the lock is not held during a slow send; a setReply() or clear() made
        // meanwhile affects the next connection only.
        std::lock_guard<std::mutex> lock(mutex);
        received << request;
        bytes = reply;
        interval = trickleMs;
    }
    qint64 sent = 0;
    while (sent < bytes.size() && !stopping) {
        if (interval > 0 && sent > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(interval));
        }
        // With an interval of 20 a 3-byte reply takes three sends, with a pause before the second
        // and third. With 0 the whole rest is offered, and a partial send resumes at sent.
        const size_t piece = interval > 0 ? 1 : size_t(bytes.size() - sent);
        // MSG_NOSIGNAL makes a client's hang-up an error return instead of a SIGPIPE, which would
        // end the test process.
        const ssize_t n = ::send(connection, bytes.constData() + sent, piece, MSG_NOSIGNAL);
        if (n <= 0) {
            break;
        }
        sent += n;
    }
}
