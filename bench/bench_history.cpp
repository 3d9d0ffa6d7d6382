/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// A history of 10,000 calls: the start-up to the window shown, and one
// keystroke in the History screen's search field, each next to the bare cost
// of the daemon reads it makes.
//
// The bare cost is measured by replaying, as plain blocking D-Bus calls, the
// reads the daemon's journal recorded for one run of the operation; the
// difference is the client's own work.
//
// Run on a private bus with velkord-sim, e.g. from the build folder:
//   dbus-run-session -- env QT_QPA_PLATFORM=offscreen VELKORD_SIM=bin/velkord-sim
//       QT_LOGGING_RULES=default.debug=false QTEST_FUNCTION_TIMEOUT=7200000 bin/bench_history
// (one command line).
// Each measure prints one "BENCH" line. Listing a long history takes minutes,
// hence the long time-out; VELKOR_BENCH_HISTORY=n and VELKOR_BENCH_RUNS=n
// measure smaller histories or fewer runs.

#include <KLineEdit>
#include <KLocalizedString>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <memory>

#include "callmodel.h"
#include "dbus/metatypes.h"
#include "simfixture.h"
#include "velkor.h"
#include "velkorapplication.h"
#include "velkorview.h"

namespace {
// VELKOR_BENCH_HISTORY and VELKOR_BENCH_RUNS change the defaults, to see
// how the costs grow with the history.
const int historySize = qEnvironmentVariableIsSet("VELKOR_BENCH_HISTORY") ? qEnvironmentVariableIntValue("VELKOR_BENCH_HISTORY") : 10000;
const int runs = qEnvironmentVariableIsSet("VELKOR_BENCH_RUNS") ? qEnvironmentVariableIntValue("VELKOR_BENCH_RUNS") : 5;

QJsonObject benchState()
{
    QJsonObject history;
    for (int i = 0; i < historySize; ++i) {
        const uint start = 1200000000u + uint(i) * 100u;
        history.insert(
            QString::number(start),
            QStringLiteral("%1|%2|Peer %3|%4|acc1").arg(QString::number(i % 3), QString::number(5550000 + i), QString::number(i), QString::number(start + 60)));
    }
    QJsonObject state = SimFixture::oneAccountState();
    state.insert(QStringLiteral("history"), history);
    return state;
}

/// The reads of a journal: every call but the ones that change the daemon.
QJsonArray readsOf(const QJsonArray &journal)
{
    static const QStringList writes{QStringLiteral("set"),
                                    QStringLiteral("add"),
                                    QStringLiteral("remove"),
                                    QStringLiteral("place"),
                                    QStringLiteral("hangUp"),
                                    QStringLiteral("accept"),
                                    QStringLiteral("refuse"),
                                    QStringLiteral("transfert"),
                                    QStringLiteral("hold"),
                                    QStringLiteral("unhold"),
                                    QStringLiteral("play"),
                                    QStringLiteral("start"),
                                    QStringLiteral("stop"),
                                    QStringLiteral("Register"),
                                    QStringLiteral("Unregister")};
    QJsonArray reads;
    for (const QJsonValue &entry : journal) {
        const QString member = entry.toObject().value(QStringLiteral("member")).toString();
        const bool write = std::any_of(writes.begin(), writes.end(), [&member](const QString &prefix) { return member.startsWith(prefix); });
        if (!write) {
            reads.append(entry);
        }
    }
    return reads;
}

/// Makes the calls of @p reads again, one after the other, each awaited.
qint64 replayMs(const QJsonArray &reads)
{
    QElapsedTimer timer;
    timer.start();
    for (const QJsonValue &value : reads) {
        const QJsonObject entry = value.toObject();
        const QString object = entry.value(QStringLiteral("interface")).toString();
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.velkor.Velkor"),
                                                           QStringLiteral("/org/velkor/Velkor/") + object,
                                                           QStringLiteral("org.velkor.Velkor.") + object,
                                                           entry.value(QStringLiteral("member")).toString());
        QVariantList args;
        const QJsonArray jsonArgs = entry.value(QStringLiteral("args")).toArray();
        for (const QJsonValue &arg : jsonArgs) {
            args << (arg.isDouble() ? QVariant(arg.toInt()) : QVariant(arg.toString()));
        }
        call.setArguments(args);
        QDBusConnection::sessionBus().call(call);
    }
    return timer.elapsed();
}

qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

/// One line per measure. Not QTest's own benchmark result, whose warm-up
/// run would double minutes-long measures.
void report(qint64 ms, const char *how = "median of the runs")
{
    qInfo("BENCH %s: %lld ms (history of %d, %s)", QTest::currentTestFunction(), ms, historySize, how);
}

QString summary(const QJsonArray &reads)
{
    QMap<QString, int> counts;
    for (const QJsonValue &value : reads) {
        ++counts[value.toObject().value(QStringLiteral("member")).toString()];
    }
    QStringList parts;
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        parts << QStringLiteral("%1×%2").arg(it.value()).arg(it.key());
    }
    return parts.join(QStringLiteral(", "));
}
} // namespace

class HistoryBench : public QObject
{
    Q_OBJECT

private:
    SimFixture sim;
    QJsonArray keystrokeReads;

    std::unique_ptr<Velkor> openWindow()
    {
        auto window = std::make_unique<Velkor>();
        window->initialize();
        if (!QTest::qWaitForWindowExposed(window.get())) {
            return nullptr;
        }
        return window;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(sim.start());
        QVERIFY(sim.loadState(benchState()));
    }

    void cleanupTestCase()
    {
        sim.stop();
    }

    void startUpToWindowShown()
    {
        QList<qint64> times;
        QJsonArray reads;
        for (int run = 0; run < runs; ++run) {
            sim.clearJournal();
            QElapsedTimer timer;
            timer.start();
            std::unique_ptr<Velkor> window = openWindow();
            times << timer.elapsed();
            QVERIFY(window);
            reads = readsOf(sim.journal());
        }
        qInfo("start-up reads (%d): %s", int(reads.size()), qPrintable(summary(reads)));
        report(median(times));
    }

    void startUpDaemonReadsAlone()
    {
        sim.clearJournal();
        {
            std::unique_ptr<Velkor> window = openWindow();
            QVERIFY(window);
        }
        const QJsonArray reads = readsOf(sim.journal());
        QList<qint64> times;
        for (int run = 0; run < runs; ++run) {
            times << replayMs(reads);
        }
        report(median(times));
    }

    void firstShowingOfTheHistoryScreen()
    {
        QList<qint64> times;
        for (int run = 0; run < runs; ++run) {
            std::unique_ptr<Velkor> window = openWindow();
            QVERIFY(window);
            QElapsedTimer timer;
            timer.start();
            window->getView()->changeScreen(1);
            times << timer.elapsed();
            QCOMPARE(window->getView()->page_callHistory->findChild<CallModel *>()->topLevelItemCount(), historySize);
        }
        report(median(times));
    }

    void oneSearchKeystroke()
    {
        std::unique_ptr<Velkor> window = openWindow();
        QVERIFY(window);
        VelkorView *view = window->getView();
        view->changeScreen(1);
        auto *tree = view->page_callHistory->findChild<CallModel *>();
        QCOMPARE(tree->topLevelItemCount(), historySize);

        // The first key narrows the whole history to about a third, each
        // further one to about a tenth of what is left; a run lists the whole
        // history again, so one window gives the runs their keys in turn.
        QList<qint64> times;
        for (int run = 0; run < qMin(runs, 3); ++run) {
            const int before = tree->topLevelItemCount();
            sim.clearJournal();
            QElapsedTimer timer;
            timer.start();
            view->lineEdit_searchHistory->setText(view->lineEdit_searchHistory->text() + QLatin1Char('9'));
            times << timer.elapsed();
            const QJsonArray keyReads = readsOf(sim.journal());
            if (run == 0) {
                keystrokeReads = keyReads;
            }
            qInfo("keystroke %d: %d rows to %d in %lld ms; reads (%d): %s",
                  run + 1,
                  before,
                  tree->topLevelItemCount(),
                  times.last(),
                  int(keyReads.size()),
                  qPrintable(summary(keyReads)));
        }
        // The first keystroke is the one the result stands for.
        report(times.first(), "first keystroke");
    }

    void oneSearchKeystrokeDaemonReadsAlone()
    {
        // The reads the first keystroke above made.
        QList<qint64> times;
        for (int run = 0; run < runs; ++run) {
            times << replayMs(keystrokeReads);
        }
        report(median(times));
    }
};

int main(int argc, char **argv)
{
    VelkorApplication app(argc, argv);
    KLocalizedString::setApplicationDomain("velkor-client-kde");
    registerMapTypes();
    HistoryBench bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_history.moc"
