/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// A codec record read from velkord-sim's codec details, whole or short.

#include <QJsonArray>
#include <QTest>

#include "codec.h"
#include "dbus/metatypes.h"
#include "simfixture.h"

// Reads Codec records from a sim that knows a single codec, payload 0, and compares their fields
// with it. The details are requested while a Codec is being constructed, so faults must be
// injected before that and the journal cleared after it. The remaining tests cover missing details
// and setters that stay local.
class CodecTest : public QObject
{
    Q_OBJECT

private:
    SimFixture sim;

private Q_SLOTS:
    void initTestCase()
    {
        registerMapTypes();
        QVERIFY(sim.start());
        // The payload is a number while the other fields are strings, although the record returns
        // them all as text.
        const QJsonObject pcmu{{QStringLiteral("payload"), 0},
                               {QStringLiteral("name"), QStringLiteral("PCMU")},
                               {QStringLiteral("frequency"), QStringLiteral("8000")},
                               {QStringLiteral("bitrate"), QStringLiteral("64")},
                               {QStringLiteral("bandwidth"), QStringLiteral("80")}};
        QVERIFY(sim.loadState(QJsonObject{{QStringLiteral("codecs"), QJsonArray{pcmu}}}));
    }

    void init()
    {
        sim.clearFaults();
    }

    void recordHoldsTheDaemonsDetails()
    {
        Codec codec(0, true);
        QCOMPARE(codec.getPayload(), QStringLiteral("0"));
        QCOMPARE(codec.getName(), QStringLiteral("PCMU"));
        QCOMPARE(codec.getFrequency(), QStringLiteral("8000"));
        QCOMPARE(codec.getBitrate(), QStringLiteral("64"));
        QCOMPARE(codec.getBandwidth(), QStringLiteral("80"));
        QVERIFY(codec.isEnabled());
        QCOMPARE(sim.callsTo(QStringLiteral("getCodecDetails")).last().toArray().at(0).toInt(), 0);
    }

    void missingDetailsStayEmpty_data()
    {
        QTest::addColumn<QString>("fault");
        // An empty fault means that none is injected. The gap then comes from a payload the sim
        // doesn't know.
        QTest::newRow("unknown payload") << QString();
        QTest::newRow("error") << QStringLiteral("error");
        QTest::newRow("wrong type") << QStringLiteral("wrongtype");
    }

    void missingDetailsStayEmpty()
    {
        QFETCH(QString, fault);
        if (!fault.isEmpty()) {
            sim.injectFault(QStringLiteral("getCodecDetails"), fault);
        }
        // Payload 99 is absent from the sim. The fault rows use the existing payload 0, so only
        // the fault can explain the empty fields. The payload itself survives because it comes
        // from the constructor's argument.
        Codec codec(fault.isEmpty() ? 99 : 0, false);
        QCOMPARE(codec.getPayload(), fault.isEmpty() ? QStringLiteral("99") : QStringLiteral("0"));
        QCOMPARE(codec.getName(), QString());
        QCOMPARE(codec.getBandwidth(), QString());
        QVERIFY(!codec.isEnabled());
    }

    void settersChangeOnlyTheRecord()
    {
        Codec codec(0, true);
        // Drops the request made by the constructor, so the empty journal at the end speaks for
        // the setters alone.
        sim.clearJournal();
        codec.setName(QStringLiteral("G722"));
        codec.setEnabled(false);
        codec.setPayload(QStringLiteral("9"));
        QCOMPARE(codec.getName(), QStringLiteral("G722"));
        QCOMPARE(codec.getPayload(), QStringLiteral("9"));
        QVERIFY(!codec.isEnabled());
        QCOMPARE(codec.getFrequency(), QStringLiteral("8000"));
        QCOMPARE(sim.journalMembers(), QStringList());
    }
};

QTEST_MAIN(CodecTest)
#include "tst_codec.moc"
