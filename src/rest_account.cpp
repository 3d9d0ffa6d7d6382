/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "rest_account.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDebug>
#include <QStringList>

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
const char defaultServiceHost[] = "sip.velkor.org";
const int defaultServicePort = 80;

// The service answers with two short lines; nothing in a sane reply comes
// near these, and a reply that does is not one to read on.
const int maxHeaderLine = 8192;
const int maxHeaderBytes = 65536;
const qint64 maxBodyBytes = 65536;
// The exchange runs on the GUI thread: neither a silent peer nor one that
// trickles its reply may hold it for long. The limit covers the whole
// exchange, connecting to the last byte read, not each wait on its own.
const int defaultExchangeTimeLimitMs = 20000;
int exchangeTimeLimitMs = defaultExchangeTimeLimitMs;

// One TCP connection with a bounded, buffered line reader, all of whose
// waits end by one deadline. Shut down and closed exactly once, when it
// goes out of scope.
class Exchange
{
public:
    enum Outcome { Done, Ended, TimedOut, Failed, TooLong };

    Exchange(int fd, QDeadlineTimer deadline) : fd(fd), deadline(deadline)
    {
    }

    ~Exchange()
    {
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }

    Exchange(const Exchange &) = delete;
    Exchange &operator=(const Exchange &) = delete;

    /// 0 once connected, else the errno of the failure.
    int connectTo(const sockaddr_in &address)
    {
        const int flags = ::fcntl(fd, F_GETFL, 0);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) {
            return errno;
        }
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0) {
            return 0;
        }
        if (errno != EINPROGRESS) {
            return errno;
        }
        const Outcome ready = wait(POLLOUT);
        if (ready == TimedOut) {
            return ETIMEDOUT;
        }
        int error = 0;
        socklen_t length = sizeof(error);
        if (ready != Done || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) < 0) {
            return error ? error : ECONNABORTED;
        }
        return error;
    }

    bool sendAll(const QByteArray &data)
    {
        qint64 sent = 0;
        while (sent < data.size()) {
            // No SIGPIPE when the peer has gone: that would end the program.
            const ssize_t n = ::send(fd, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
            if (n > 0) {
                sent += n;
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else if (n < 0 && errno == EAGAIN) {
                if (wait(POLLOUT) != Done) {
                    return false;
                }
            } else {
                return false;
            }
        }
        return true;
    }

    /// The next line, LF included, of at most maxLength bytes.
    Outcome readLine(QByteArray &line, int maxLength)
    {
        for (;;) {
            const int end = buffer.indexOf('\n');
            if (end >= 0 && end < maxLength) {
                line = buffer.left(end + 1);
                buffer.remove(0, end + 1);
                return Done;
            }
            if (buffer.size() >= maxLength) {
                return TooLong;
            }
            const Outcome more = fill();
            if (more != Done) {
                return more;
            }
        }
    }

    /// Exactly count bytes.
    Outcome read(QByteArray &bytes, int count)
    {
        while (buffer.size() < count) {
            const Outcome more = fill();
            if (more != Done) {
                return more;
            }
        }
        bytes = buffer.left(count);
        buffer.remove(0, count);
        return Done;
    }

private:
    Outcome wait(short events)
    {
        pollfd watched{fd, events, 0};
        for (;;) {
            if (deadline.hasExpired()) {
                return TimedOut;
            }
            // Rounded up, so an unexpired deadline never polls for 0 ms.
            const int n = ::poll(&watched, 1, int(deadline.remainingTime()));
            if (n > 0) {
                return Done;
            }
            if (n == 0) {
                return TimedOut;
            }
            if (errno != EINTR) {
                return Failed;
            }
        }
    }

    Outcome fill()
    {
        char chunk[4096];
        for (;;) {
            const ssize_t n = ::recv(fd, chunk, sizeof(chunk), 0);
            if (n > 0) {
                buffer.append(chunk, int(n));
                return Done;
            }
            if (n == 0) {
                return Ended;
            }
            if (errno == EINTR) {
                continue;
            }
            if (errno != EAGAIN) {
                return Failed;
            }
            const Outcome ready = wait(POLLIN);
            if (ready != Done) {
                return ready;
            }
        }
    }

    const int fd;
    const QDeadlineTimer deadline;
    QByteArray buffer;
};

QString outcomeText(Exchange::Outcome outcome)
{
    switch (outcome) {
    case Exchange::TimedOut:
        return QStringLiteral("timeout");
    case Exchange::TooLong:
        return QStringLiteral("reply too long");
    default:
        return QStringLiteral("incomplete reply");
    }
}

bool startsWithNoCase(const QByteArray &line, const char *prefix)
{
    const int length = int(std::strlen(prefix));
    return line.size() >= length && qstrnicmp(line.constData(), prefix, uint(length)) == 0;
}

// The decimal number at `from`, read as atoi reads it (blanks, a sign,
// digits); its magnitude stops growing past `cap`.
qint64 numberAt(const QByteArray &line, int from, qint64 cap)
{
    int i = from;
    while (i < line.size() && (line.at(i) == ' ' || line.at(i) == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < line.size() && (line.at(i) == '-' || line.at(i) == '+')) {
        negative = line.at(i) == '-';
        ++i;
    }
    qint64 value = 0;
    for (; i < line.size() && line.at(i) >= '0' && line.at(i) <= '9'; ++i) {
        value = qMin(value * 10 + (line.at(i) - '0'), cap);
    }
    return negative ? -value : value;
}

// A user name or password the daemon can be given: some text, and no
// control characters (a stray CR of a CR LF line end is dropped first).
bool cleanCredential(QString &value)
{
    if (value.endsWith(QLatin1Char('\r'))) {
        value.chop(1);
    }
    if (value.isEmpty()) {
        return false;
    }
    for (const QChar c : qAsConst(value)) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            return false;
        }
    }
    return true;
}
} // namespace

int sendRequest(const QString &host, int port, const QString &req, QString &ret)
{
    ret.clear();

    const QByteArray hostName = host.toLatin1();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (hostName.isEmpty() || ::getaddrinfo(hostName.constData(), nullptr, &hints, &found) != 0 || !found) {
        ret = QStringLiteral("gethostbyname");
        return -1;
    }
    sockaddr_in address;
    std::memcpy(&address, found->ai_addr, sizeof(address));
    ::freeaddrinfo(found);
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));

    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        ret = QStringLiteral("socket");
        return -1;
    }
    Exchange exchange(fd, QDeadlineTimer(exchangeTimeLimitMs));

    const int error = exchange.connectTo(address);
    if (error != 0) {
        std::fprintf(stderr, "connect: %s\n", std::strerror(error));
        ret = QStringLiteral("connect");
        return -1;
    }

    // Host carries the port only when it is not HTTP's own.
    QByteArray request = req.toLatin1() + " HTTP/1.1\r\n";
    request += "Host: " + hostName + (port == 80 ? QByteArray() : ':' + QByteArray::number(port)) + "\r\n";
    request += "User-Agent: Velkor\r\n";
    request += "\r\n";
    if (!exchange.sendAll(request)) {
        ret = QStringLiteral("send");
        return -1;
    }

    int status = 0;
    qint64 length = 0;
    int headerBytes = 0;
    for (;;) {
        QByteArray line;
        const Exchange::Outcome outcome = exchange.readLine(line, maxHeaderLine);
        if (outcome != Exchange::Done) {
            ret = outcomeText(outcome);
            return -1;
        }
        headerBytes += line.size();
        if (headerBytes > maxHeaderBytes) {
            ret = outcomeText(Exchange::TooLong);
            return -1;
        }
        if (line.startsWith("\r\n")) {
            break;
        }
        if (startsWithNoCase(line, "content-length")) {
            // After the name and its colon.
            length = numberAt(line, 15, maxBodyBytes + 1);
        }
        if (startsWithNoCase(line, "HTTP/1.1")) {
            status = int(numberAt(line, 9, 999999));
        }
    }

    if (status != 200) {
        ret = QStringLiteral("http error: ") + QString::number(status);
        return -1;
    }
    if (length > maxBodyBytes) {
        ret = outcomeText(Exchange::TooLong);
        return -1;
    }
    if (length > 0) {
        QByteArray body;
        const Exchange::Outcome outcome = exchange.read(body, int(length));
        if (outcome != Exchange::Done) {
            ret = outcomeText(outcome);
            return -1;
        }
        ret = QString::fromLatin1(body);
    }
    return 0;
}

rest_account get_rest_account(const QString &host, const QString &email, int port)
{
    const QString request = QStringLiteral("GET /rest/accountcreator?email=") + QString::fromLatin1(email.toLatin1().toPercentEncoding());
    qDebug() << "HOST: " << host;

    rest_account account;
    QString ret;
    if (sendRequest(host, port, request, ret) == -1) {
        account.reason = ret;
        qDebug() << account.reason;
        return account;
    }

    // The body: the user name, then the password; further lines do not matter.
    const QStringList lines = ret.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    QString user = lines.value(0);
    QString passwd = lines.value(1);
    if (lines.size() < 2 || !cleanCredential(user) || !cleanCredential(passwd)) {
        account.reason = QStringLiteral("malformed reply");
        qDebug() << account.reason;
        return account;
    }
    account.success = true;
    account.user = user;
    account.passwd = passwd;
    // The user name is half of the account's credentials: it stays out of the log.
    qDebug() << QStringLiteral("<hidden>");
    return account;
}

void setExchangeTimeLimit(int milliseconds)
{
    exchangeTimeLimitMs = milliseconds > 0 ? milliseconds : defaultExchangeTimeLimitMs;
}

namespace AccountService {
namespace {
// The overriding "host[:port]", split; an unusable port leaves HTTP's own.
void configured(QString &host, int &port)
{
    host = QString::fromLatin1(defaultServiceHost);
    port = defaultServicePort;
    const QString value = qEnvironmentVariable("VELKOR_ACCOUNT_SERVICE").trimmed();
    if (value.isEmpty()) {
        return;
    }
    QString name = value;
    const int colon = value.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        bool ok = false;
        const int number = value.mid(colon + 1).toInt(&ok);
        if (ok && number > 0 && number <= 65535) {
            port = number;
        }
        name = value.left(colon);
    }
    if (!name.isEmpty()) {
        host = name;
    }
}
} // namespace

QString host()
{
    QString name;
    int number;
    configured(name, number);
    return name;
}

int port()
{
    QString name;
    int number;
    configured(name, number);
    return number;
}

QString webDomain()
{
    return host();
}
} // namespace AccountService
