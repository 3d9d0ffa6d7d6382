/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// The account list model over velkord-sim's accounts: rows, roles, the enable
// box, and local adding, removing and reordering.

#include <QIcon>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include "accountlistmodel.h"
#include "dbus/metatypes.h"
#include "simfixture.h"

namespace {
QJsonObject daemonAccount(const QString &id, const QString &enable, const QString &status)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("details"),
                        QJsonObject{{QStringLiteral("Account.alias"), id.toUpper()},
                                    {QStringLiteral("Account.type"), QStringLiteral("SIP")},
                                    {QStringLiteral("Account.enable"), enable},
                                    {QStringLiteral("Status"), status}}}};
}

// Rendered at the same 16 by 16 as in shown(), so the two images can be compared. An unknown
// colour gives a null image.
QImage lamp(const QString &colour)
{
    return QIcon(QStringLiteral(":/images/icons/led-%1.svg").arg(colour)).pixmap(16, 16).toImage();
}

// Goes through the decoration role, the way a view would. A row without an icon ends in a null
// image rather than an error.
QImage shown(const AccountListModel &model, int row)
{
    return model.data(model.index(row, 0), Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
}
} // namespace

// One sim serves the whole class, and init() reloads its accounts before each test. The models are
// local to the tests and read the accounts when constructed, so changes made in one test do not
// reach the next.
class AccountListModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        registerMapTypes();
        // The sim has to be running before init() is first called, because that loads a state into
        // it.
        QVERIFY(sim.start());
    }

    // Runs before each test function and again for each data row. The accounts cover the three
    // lamps: enabled and registered, enabled but trying, and disabled although registered.
    void init()
    {
        QVERIFY(sim.loadState(QJsonObject{{QStringLiteral("accounts"),
                                           QJsonArray{daemonAccount(QStringLiteral("on"), QStringLiteral("true"), QStringLiteral("REGISTERED")),
                                                      daemonAccount(QStringLiteral("trying"), QStringLiteral("true"), QStringLiteral("TRYING")),
                                                      daemonAccount(QStringLiteral("off"), QStringLiteral("false"), QStringLiteral("REGISTERED"))}}}));
    }

    void rowsShowAliasEnableBoxAndLamp()
    {
        AccountListModel model(nullptr);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.data(model.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("ON"));
        QCOMPARE(model.data(model.index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(model.data(model.index(2, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // Null images compare equal, and so would two identical lamps. These checks make sure that
        // the comparisons below can fail.
        QVERIFY(!lamp(QStringLiteral("green")).isNull());
        QVERIFY(!lamp(QStringLiteral("red")).isNull());
        QVERIFY(!lamp(QStringLiteral("gray")).isNull());
        QVERIFY(lamp(QStringLiteral("red")) != lamp(QStringLiteral("gray")));
        QCOMPARE(shown(model, 0), lamp(QStringLiteral("green")));
        QCOMPARE(shown(model, 1), lamp(QStringLiteral("red")));
        QCOMPARE(shown(model, 2), lamp(QStringLiteral("gray")));
        QVERIFY(!model.data(model.index(0, 0), Qt::ToolTipRole).isValid());
        // Row 3 is one past the last row. Asking for it, or for the invalid index, must give an
        // invalid value instead of reading outside the list.
        QVERIFY(!model.data(model.index(3, 0), Qt::DisplayRole).isValid());
        QVERIFY(!model.data(QModelIndex(), Qt::DisplayRole).isValid());
        QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable);
        QCOMPARE(model.getOrderedList(), QStringLiteral("on/trying/off/"));
    }

    // A refused edit returns false and emits nothing. That covers another role as well as the
    // right role in a column that does not exist.
    void theEnableBoxIsTheOnlyEditableRole()
    {
        AccountListModel model(nullptr);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("renamed"), Qt::EditRole));
        QVERIFY(!model.setData(model.index(0, 1), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(model.data(model.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("ON"));

        QVERIFY(model.setData(model.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.data(model.index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // The lamp follows the box without a reload. Row 0 is still REGISTERED but turns gray once
        // disabled, and row 2 goes the other way, from gray to green.
        QCOMPARE(shown(model, 0), lamp(QStringLiteral("gray")));
        QVERIFY(model.setData(model.index(2, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(shown(model, 2), lamp(QStringLiteral("green")));
    }

    // Up 2 swaps the last two rows, giving on, off, trying. The first row cannot go up nor the
    // last one down, and indexes outside the list are refused.
    void movingStaysInsideTheList_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QString>("order");
        QTest::newRow("up 0") << true << 0 << false << QStringLiteral("on/trying/off/");
        QTest::newRow("up 2") << true << 2 << true << QStringLiteral("on/off/trying/");
        QTest::newRow("up 3") << true << 3 << false << QStringLiteral("on/trying/off/");
        QTest::newRow("down -1") << false << -1 << false << QStringLiteral("on/trying/off/");
        QTest::newRow("down 0") << false << 0 << true << QStringLiteral("trying/on/off/");
        QTest::newRow("down last") << false << 2 << false << QStringLiteral("on/trying/off/");
    }

    void movingStaysInsideTheList()
    {
        QFETCH(bool, up);
        QFETCH(int, index);
        QFETCH(bool, moved);
        QFETCH(QString, order);
        AccountListModel model(nullptr);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QCOMPARE(up ? model.accountUp(index) : model.accountDown(index), moved);
        QCOMPARE(model.getOrderedList(), order);
        QCOMPARE(changed.count(), moved ? 1 : 0);
        if (moved) {
            // One signal covers both swapped rows: moving row 2 up reports rows 1 to 2, and moving
            // row 0 down reports rows 0 to 1.
            const int first = up ? index - 1 : index;
            QCOMPARE(changed.at(0).at(0).toModelIndex().row(), first);
            QCOMPARE(changed.at(0).at(1).toModelIndex().row(), first + 1);
        }
    }

    void addingAndRemovingRowsIsAnnouncedToViews()
    {
        AccountListModel model(nullptr);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QVERIFY(model.addAccount(QStringLiteral("Local")));
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.data(model.index(3, 0)).toString(), QStringLiteral("Local"));
        QCOMPARE(inserted.count(), 1);
        // The arguments of rowsInserted are parent, first and last, so at(1) is the first new row.
        // The account is appended, which makes it row 3.
        QCOMPARE(inserted.at(0).at(1).toInt(), 3);

        QVERIFY(!model.removeAccount(-1));
        // The row count itself is already one too high to be a valid row. Refused removals must
        // not announce anything either.
        QVERIFY(!model.removeAccount(model.rowCount()));
        QCOMPARE(removed.count(), 0);
        QVERIFY(model.removeAccount(1));
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(removed.count(), 1);
        // Removing row 1 moves the following rows up, so "OFF" goes from row 2 to row 1.
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("OFF"));
        // Nothing of this reached the daemon.
        QCOMPARE(sim.state().value(QStringLiteral("accounts")).toArray().size(), 3);
    }

private:
    // Shared by the tests; its destructor stops the sim when the test object goes.
    SimFixture sim;
};

QTEST_MAIN(AccountListModelTest)

#include "tst_accountlistmodel.moc"
