/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef REST_ACCOUNT_H
#define REST_ACCOUNT_H

#include <QString>

/// The public account service's answer to a free-account request.
struct rest_account
{
    /// A well-formed account came back.
    bool success = false;
    /// Why not, when it did not.
    QString reason;
    QString user;
    QString passwd;
};

/// Asks the public account service on `host` for a new SIP account for
/// `email` (may be empty). Blocks the calling thread for the whole HTTP
/// exchange, which travels in clear, password included.
rest_account get_rest_account(const QString &host, const QString &email, int port = 80);

/// One HTTP/1.1 GET to host:port. `req` is the request line without its
/// version. Returns 0 on status 200 with the body in `ret`, or -1 with the
/// failure text in `ret`.
int sendRequest(const QString &host, int port, const QString &req, QString &ret);

/// How long one whole exchange of sendRequest may take, from connecting to
/// the last byte of the reply, before it fails with "timeout". 20 s unless
/// set; a value of 0 or less restores that. Meant for tests.
void setExchangeTimeLimit(int milliseconds);

/// Where free accounts come from. VELKOR_ACCOUNT_SERVICE ("host" or
/// "host:port") overrides the built-in host on port 80.
namespace AccountService {
/// The service's host; also the SIP server of the accounts it hands out.
QString host();
int port();
/// The domain named on the wizard's free-account choice.
QString webDomain();
} // namespace AccountService

#endif // REST_ACCOUNT_H
