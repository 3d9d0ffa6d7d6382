/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// The row widget of a call: what it shows for each state of its call, the
// codec and secure mark read from velkord-sim, and conference rows.

#include <QBoxLayout>
#include <QLabel>
#include <QScopedPointer>
#include <QTest>

#include "calltreefixture.h"
#include "configurationmanager_interface_singleton.h"
#include "dbus/metatypes.h"

using namespace CallTreeFixture;

namespace {
// Loads through QPixmap and converts, the same way iconOf() gets its image, so both sides of a
// comparison have gone through the same steps. A path that can't be loaded gives a null image.
QImage picture(const QString &path)
{
    return QPixmap(path).toImage();
}

// Finds the icon label by its object name. There is no null check, so the row must already have a
// call set and an icon shown.
QImage iconOf(const CallTreeItem &row)
{
    return row.findChild<QLabel *>(QStringLiteral("labelIcon"))->pixmap(Qt::ReturnByValue).toImage();
}

// Returns null when the row has no such label. Several tests rely on this to show that a label was
// never made, as opposed to being empty or hidden.
QLabel *label(const CallTreeItem &row, const char *name)
{
    return row.findChild<QLabel *>(QLatin1String(name));
}

// JSON values are copied out, so each level has to be put back after the change: details into the
// account, the account into the list, the list into the state. Only the first account is altered.
QJsonObject stateWithTls(const QJsonArray &calls, const QString &tlsEnable)
{
    QJsonObject state = daemonState(calls);
    QJsonArray accounts = state.value(QStringLiteral("accounts")).toArray();
    QJsonObject account = accounts.at(0).toObject();
    QJsonObject details = account.value(QStringLiteral("details")).toObject();
    details.insert(QStringLiteral("TLS.enable"), tlsEnable);
    account.insert(QStringLiteral("details"), details);
    accounts.replace(0, account);
    state.insert(QStringLiteral("accounts"), accounts);
    return state;
}
} // namespace

// Each test builds a Call, hands it to a CallTreeItem and then drives the call, not the row. The
// row's labels are found by object name and compared with the expected text or icon, so renaming a
// label in the widget breaks these tests. Most calls are built from what the sim's state says
// about c1, so the state must be loaded before the call is built.
class CallTreeItemTest : public QObject
{
    Q_OBJECT

private:
    SimFixture sim;

private Q_SLOTS:
    void initTestCase()
    {
        registerMapTypes();
        QVERIFY(sim.start());
        // Without this check missing icons would go unnoticed, because two null images compare
        // equal.
        QVERIFY2(!picture(QStringLiteral(":/images/icons/current.svg")).isNull(), "the state icons are compiled in");
    }

    // Runs before each test, since tests replace the sim's state and one of them injects a fault.
    void init()
    {
        sim.clearFaults();
        QVERIFY(sim.loadState(daemonState()));
    }

    void dialingCallShowsTheDigitsAndNoCodec()
    {
        // Declared before the row, here and in the other tests, so the row is destroyed first and
        // never outlives the call it shows.
        QScopedPointer<Call> call(Call::buildDialingCall(QStringLiteral("d1"), QString()));
        CallTreeItem row;
        row.setCall(call.data());
        call->appendText(QStringLiteral("12"));
        // The row was given its call before the digits, so "123" shows that it follows later
        // changes without another setCall().
        call->appendText(QStringLiteral("3"));

        QCOMPARE(label(row, "labelCallNumber2")->text(), QStringLiteral("123"));
        QCOMPARE(iconOf(row), picture(QStringLiteral(":/images/icons/dial.svg")));
        QCOMPARE(label(row, "labelCodec")->text(), QString());
        // A call without a name has no name label at all, hence the comparison with null.
        QCOMPARE(label(row, "labelPeerName"), nullptr);
    }

    // Maps the daemon's state text and recording flag to an icon file. Recording changes the icon
    // of a current call only: a held call keeps hold.svg. "BROKEN" stands for a text the daemon is
    // not known to send and ends in the failure icon.
    void stateIconFollowsTheCall_data()
    {
        QTest::addColumn<QString>("daemonState");
        QTest::addColumn<bool>("recording");
        QTest::addColumn<QString>("icon");
        QTest::newRow("incoming") << QStringLiteral("INCOMING") << false << QStringLiteral("ring.svg");
        QTest::newRow("ringing") << QStringLiteral("RINGING") << false << QStringLiteral("ring.svg");
        QTest::newRow("current") << QStringLiteral("CURRENT") << false << QStringLiteral("current.svg");
        QTest::newRow("current, recorded") << QStringLiteral("CURRENT") << true << QStringLiteral("rec_call.svg");
        QTest::newRow("held, recorded") << QStringLiteral("HOLD") << true << QStringLiteral("hold.svg");
        QTest::newRow("busy") << QStringLiteral("BUSY") << false << QStringLiteral("busy.svg");
        QTest::newRow("failed") << QStringLiteral("BROKEN") << false << QStringLiteral("fail.svg");
    }

    void stateIconFollowsTheCall()
    {
        QFETCH(QString, daemonState);
        QFETCH(bool, recording);
        QFETCH(QString, icon);
        // The function needs its namespace here because the fetched string daemonState hides it.
        QVERIFY(sim.loadState(
            CallTreeFixture::daemonState({daemonCall(QStringLiteral("c1"), QStringLiteral("101"), QStringLiteral("Bob"), daemonState, recording)})));

        QScopedPointer<Call> call(Call::buildExistingCall(QStringLiteral("c1")));
        CallTreeItem row;
        row.setCall(call.data());

        QCOMPARE(iconOf(row), picture(QStringLiteral(":/images/icons/") + icon));
    }

    // The call starts out recorded according to the daemon. The action turns the local flag off,
    // the state text that follows keeps the call current, and the icon is compared after both.
    void recordingStopShowsThePlainCurrentIconAgain()
    {
        QVERIFY(sim.loadState(daemonState({daemonCall(QStringLiteral("c1"), QStringLiteral("101"), QStringLiteral("Bob"), QStringLiteral("CURRENT"), true)})));
        QScopedPointer<Call> call(Call::buildExistingCall(QStringLiteral("c1")));
        CallTreeItem row;
        row.setCall(call.data());
        QCOMPARE(iconOf(row), picture(QStringLiteral(":/images/icons/rec_call.svg")));

        call->actionPerformed(CALL_ACTION_RECORD);
        call->stateChanged(QStringLiteral("UNHOLD_CURRENT"));

        QCOMPARE(iconOf(row), picture(QStringLiteral(":/images/icons/current.svg")));
    }

    void callRowShowsNameNumberAndCodec()
    {
        QVERIFY(sim.loadState(daemonState(
            {daemonCall(QStringLiteral("c1"), QStringLiteral("101"), QStringLiteral("Bob"), QStringLiteral("CURRENT"), false, QStringLiteral("G722"))})));
        QScopedPointer<Call> call(Call::buildExistingCall(QStringLiteral("c1")));
        CallTreeItem row;
        row.setCall(call.data());

        QCOMPARE(label(row, "labelPeerName")->text(), QStringLiteral("Bob"));
        QCOMPARE(label(row, "labelCallNumber2")->text(), QStringLiteral("101"));
        QCOMPARE(label(row, "labelCodec")->text(), QStringLiteral("Codec: G722"));

        // From here on the codec query fails. The repeated "CURRENT" makes the row ask again, and
        // it must show the bare prefix and not the old codec name.
        sim.injectFault(QStringLiteral("getCurrentCodecName"), QStringLiteral("error"));
        call->stateChanged(QStringLiteral("CURRENT"));
        QCOMPARE(label(row, "labelCodec")->text(), QStringLiteral("Codec: "));
    }

    void callWithoutNameStartsWithItsNumber()
    {
        QVERIFY(sim.loadState(daemonState({daemonCall(QStringLiteral("c1"), QStringLiteral("101"), QString())})));
        QScopedPointer<Call> call(Call::buildExistingCall(QStringLiteral("c1")));
        CallTreeItem row;
        row.setCall(call.data());

        QCOMPARE(label(row, "labelPeerName"), nullptr);
        // Item 1 of the row's layout is the column of texts. Its first entry must be the number,
        // so a missing name leaves no gap above it. The cast gives null if the layout is built
        // differently.
        auto *column = qobject_cast<QBoxLayout *>(row.layout()->itemAt(1)->layout());
        QCOMPARE(column->itemAt(0)->widget(), label(row, "labelCallNumber2"));
    }

    void transferLineShowsOnlyWhileTransferring()
    {
        QVERIFY(sim.loadState(daemonState({daemonCall(QStringLiteral("c1"), QStringLiteral("101"), QStringLiteral("Bob"))})));
        QScopedPointer<Call> call(Call::buildExistingCall(QStringLiteral("c1")));
        CallTreeItem row;
        row.setCall(call.data());
        // The row is never shown on screen, so isVisible() would be false for every label.
        // isVisibleTo() tells whether the label would appear if the row did.
        QVERIFY(!label(row, "labelTransferPrefix")->isVisibleTo(&row));

        call->actionPerformed(CALL_ACTION_TRANSFER);
        call->appendText(QStringLiteral("555"));
        QVERIFY(label(row, "labelTransferPrefix")->isVisibleTo(&row));
        QCOMPARE(label(row, "labelTransferPrefix")->text(), QStringLiteral("Transfer to : "));
        QCOMPARE(label(row, "labelTransferNumber")->text(), QStringLiteral("555"));
        QCOMPARE(iconOf(row), picture(QStringLiteral(":/images/icons/transfert.svg")));

        // The second transfer action takes the call back to CURRENT, and both transfer labels must
        // disappear with it.
        call->actionPerformed(CALL_ACTION_TRANSFER);
        QVERIFY(!label(row, "labelTransferPrefix")->isVisibleTo(&row));
        QVERIFY(!label(row, "labelTransferNumber")->isVisibleTo(&row));
    }

    // A call from the history starts in OVER without having passed through a live state, so the
    // labels must be hidden by the first display already.
    void historyRowShowsNoTransferLine()
    {
        QScopedPointer<Call> call(Call::buildHistoryCall(
            QStringLiteral("1290000000"), 1290000000, 1290000060, QStringLiteral("acc1"), QStringLiteral("Bob"), QStringLiteral("101"), QStringLiteral("2")));
        QCOMPARE(call->getState(), CALL_STATE_OVER);
        CallTreeItem row;
        row.setCall(call.data());
        QVERIFY(!label(row, "labelTransferPrefix")->isVisibleTo(&row));
        QVERIFY(!label(row, "labelTransferNumber")->isVisibleTo(&row));
    }

    void endedCallKeepsItsLastLook()
    {
        QVERIFY(sim.loadState(daemonState({daemonCall(QStringLiteral("c1"), QStringLiteral("101"), QStringLiteral("Bob"), QStringLiteral("HOLD"))})));
        QScopedPointer<Call> call(Call::buildExistingCall(QStringLiteral("c1")));
        CallTreeItem row;
        row.setCall(call.data());
        // Remembered before the call ends, to compare the codec text from before and after.
        const QString codec = label(row, "labelCodec")->text();

        call->stateChanged(QStringLiteral("HUNGUP"));

        QCOMPARE(call->getState(), CALL_STATE_OVER);
        // The state is OVER by now, yet the row keeps the icon of the last live state.
        QCOMPARE(iconOf(row), picture(QStringLiteral(":/images/icons/hold.svg")));
        QCOMPARE(label(row, "labelCallNumber2")->text(), QStringLiteral("101"));
        QCOMPARE(label(row, "labelCodec")->text(), codec);
    }

    void conferenceRowShowsTheGroupAndNeverChanges()
    {
        Call conference(QStringLiteral("conf1"), QStringLiteral("acc1"));
        CallTreeItem row;
        row.setCall(&conference);

        QCOMPARE(label(row, "labelHistoryPeerName")->text(), QStringLiteral("Conference"));
        QCOMPARE(iconOf(row), picture(QStringLiteral(":/images/icons/user-group-properties.svgz")));
        // Emitted by hand so that the row's reaction to a change runs. It must not replace the
        // conference look with that of an ordinary call.
        Q_EMIT conference.changed();
        QCOMPARE(label(row, "labelHistoryPeerName")->text(), QStringLiteral("Conference"));
        QCOMPARE(label(row, "labelCallNumber2"), nullptr);
    }

    void secureMarkFollowsTheAccount()
    {
        QVERIFY(sim.loadState(stateWithTls({daemonCall(QStringLiteral("c1"), QStringLiteral("101"), QStringLiteral("Bob"))}, QStringLiteral("true"))));
        QScopedPointer<Call> call(Call::buildExistingCall(QStringLiteral("c1")));
        CallTreeItem row;
        row.setCall(call.data());
        QCOMPARE(label(row, "labelSecure")->text(), QStringLiteral("\u26B7"));

        // The account changes in the sim while the same call and row live on. The state change
        // after it makes the row read the account again, and the mark is cleared by an empty text,
        // not by removing the label.
        QVERIFY(sim.loadState(stateWithTls({daemonCall(QStringLiteral("c1"), QStringLiteral("101"), QStringLiteral("Bob"))}, QStringLiteral("false"))));
        call->stateChanged(QStringLiteral("HOLD"));

        QCOMPARE(label(row, "labelSecure")->text(), QString());
    }

    // Name, number and transfer digits holding markup must appear letter by letter.
    void networkTextsAreNeverRichText()
    {
        const QString name = QStringLiteral("<b>Bob</b><img src=\"x\">");
        const QString number = QStringLiteral("<a href=\"evil\">101</a>");
        QVERIFY(sim.loadState(daemonState({daemonCall(QStringLiteral("c1"), number, name)})));
        QScopedPointer<Call> call(Call::buildExistingCall(QStringLiteral("c1")));
        CallTreeItem row;
        row.setCall(call.data());
        call->actionPerformed(CALL_ACTION_TRANSFER);
        call->appendText(QStringLiteral("<i>9</i>"));

        // This loop variable hides the outer name, which is the peer's name again after the loop.
        for (const char *name : {"labelPeerName", "labelCallNumber2", "labelTransferNumber", "labelCodec"}) {
            // The format check is the decisive one: text() returns the same string whether or not
            // the label would render it as rich text.
            QCOMPARE(label(row, name)->textFormat(), Qt::PlainText);
        }
        QCOMPARE(label(row, "labelPeerName")->text(), name);
        QCOMPARE(label(row, "labelCallNumber2")->text(), number);
        QCOMPARE(label(row, "labelTransferNumber")->text(), QStringLiteral("<i>9</i>"));
    }
};

// These tests create widgets, so the application object has to exist before any test runs.
// QTEST_MAIN creates it.
QTEST_MAIN(CallTreeItemTest)

#include "tst_calltreeitem.moc"
