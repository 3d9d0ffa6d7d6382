/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// The History screen of the real main window against velkord-sim: the list
// of the daemon's history built on the first showing, the search under it,
// and calling back from an entry.

#include <KActionCollection>
#include <KLineEdit>
#include <KLocalizedString>

#include <QAction>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>

#include <memory>

#include "call.h"
#include "callmodel.h"
#include "calltreeitem.h"
#include "dbus/metatypes.h"
#include "simfixture.h"
#include "velkor.h"
#include "velkorapplication.h"
#include "velkorview.h"

namespace {
// Oldest first, as the model hands them out. The 1290000300 record has an
// unknown type: no history state, never listed.
QJsonObject historyState()
{
    QJsonObject state = SimFixture::oneAccountState();
    state.insert(QStringLiteral("history"),
                 QJsonObject{
                     {QStringLiteral("1290000000"), QStringLiteral("2|5551234|Bob|1290000060|acc1")},
                     {QStringLiteral("1290000100"), QStringLiteral("1|5559876|alice smith|1290000160|acc1")},
                     {QStringLiteral("1290000200"), QStringLiteral("0|123|Carol|1290000260|acc1")},
                     {QStringLiteral("1290000300"), QStringLiteral("9|5550000|Nobody|1290000360|acc1")},
                     {QStringLiteral("1290000400"), QStringLiteral("2|777|<b>Eve</b>|1290000460|acc2")},
                 });
    return state;
}

/// The numbers the history tree lists, top to bottom.
QStringList listed(const CallModel *tree)
{
    QStringList numbers;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        auto *row = qobject_cast<CallTreeItem *>(tree->itemWidget(tree->topLevelItem(i), 0));
        numbers << (row && row->call() ? row->call()->getPeerPhoneNumber() : QStringLiteral("?"));
    }
    return numbers;
}
} // namespace

class HistoryScreenTest : public QObject
{
    Q_OBJECT

private:
    SimFixture sim;
    std::unique_ptr<Velkor> window;
    VelkorView *view = nullptr;
    CallModel *tree = nullptr;

    bool open()
    {
        window.reset();
        if (!sim.loadState(historyState())) {
            return false;
        }
        window = std::make_unique<Velkor>();
        window->initialize();
        view = window->getView();
        tree = view->page_callHistory->findChild<CallModel *>();
        return tree != nullptr;
    }

    /// Types the text into the search field one key at a time, as typing on
    /// the History screen does.
    void type(const QString &text)
    {
        for (const QChar key : text) {
            view->lineEdit_searchHistory->setText(view->lineEdit_searchHistory->text() + key);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(sim.start());
    }

    void cleanup()
    {
        window.reset();
    }

    void cleanupTestCase()
    {
        sim.stop();
    }

    void listIsBuiltOnTheFirstShowingOnly()
    {
        QVERIFY(open());
        QCOMPARE(tree->topLevelItemCount(), 0);

        view->changeScreen(1);
        // Newest on top; the entry without a history type is left out.
        QCOMPARE(listed(tree), QStringList({QStringLiteral("777"), QStringLiteral("123"), QStringLiteral("5559876"), QStringLiteral("5551234")}));
        // The last one listed, the newest, is the current row.
        QCOMPARE(tree->getCurrentItem()->getPeerPhoneNumber(), QStringLiteral("777"));

        // Showing the screen again rebuilds nothing: the row the user chose
        // stays chosen.
        tree->setCurrentItem(tree->topLevelItem(1));
        view->changeScreen(0);
        view->changeScreen(1);
        QCOMPARE(tree->topLevelItemCount(), 4);
        QCOMPARE(tree->getCurrentItem()->getPeerPhoneNumber(), QStringLiteral("123"));
    }

    void searchMatchesTheNumberThenTheNameCaseSensitively_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("part of a number") << "555" << QStringList{QStringLiteral("5559876"), QStringLiteral("5551234")};
        QTest::newRow("narrowed by a further key") << "5551" << QStringList{QStringLiteral("5551234")};
        QTest::newRow("inside numbers") << "12" << QStringList{QStringLiteral("123"), QStringLiteral("5551234")};
        QTest::newRow("a name") << "Bob" << QStringList{QStringLiteral("5551234")};
        QTest::newRow("a name in small letters") << "alice" << QStringList{QStringLiteral("5559876")};
        QTest::newRow("capitals do not match small letters") << "Alice" << QStringList();
        QTest::newRow("small letters do not match capitals") << "bob" << QStringList();
        QTest::newRow("an entry without a history type") << "Nobody" << QStringList();
        QTest::newRow("nothing") << "xyz" << QStringList();
    }

    void searchMatchesTheNumberThenTheNameCaseSensitively()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, numbers);
        QVERIFY(open());
        view->changeScreen(1);

        type(text);

        QCOMPARE(listed(tree), numbers);
        if (!numbers.isEmpty()) {
            QCOMPARE(tree->getCurrentItem()->getPeerPhoneNumber(), numbers.first());
        }
        // Clearing the field lists everything again, once each.
        view->lineEdit_searchHistory->clear();
        QCOMPARE(tree->topLevelItemCount(), 4);
    }

    void searchFieldShowsOnlyWhenItHasText()
    {
        QVERIFY(open());
        view->changeScreen(1);
        QVERIFY(!view->lineEdit_searchHistory->isVisibleTo(view));

        type(QStringLiteral("5"));
        QVERIFY(view->lineEdit_searchHistory->isVisibleTo(view));

        view->lineEdit_searchHistory->clear();
        QVERIFY(!view->lineEdit_searchHistory->isVisibleTo(view));
    }

    void namesAndNumbersAreShownAsPlainText()
    {
        QVERIFY(open());
        view->changeScreen(1);
        type(QStringLiteral("777"));
        auto *row = qobject_cast<CallTreeItem *>(tree->itemWidget(tree->topLevelItem(0), 0));
        QVERIFY(row);
        auto *name = row->findChild<QLabel *>(QStringLiteral("labelPeerName"));
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("<b>Eve</b>"));
        QCOMPARE(name->textFormat(), Qt::PlainText);
    }

    void callingBackFromAnEntryPlacesTheCall_data()
    {
        QTest::addColumn<bool>("enterKey");
        QTest::addColumn<QString>("account");
        // The entry was a call through acc2; acc1 is the account in use.
        QTest::newRow("Call back action: through the account in use") << false << "acc1";
        QTest::newRow("Enter key: through the entry's account") << true << "acc2";
    }

    void callingBackFromAnEntryPlacesTheCall()
    {
        QFETCH(bool, enterKey);
        QFETCH(QString, account);
        QVERIFY(open());
        view->changeScreen(1);
        type(QStringLiteral("Eve"));
        QCOMPARE(tree->getCurrentItem()->getPeerPhoneNumber(), QStringLiteral("777"));
        sim.clearJournal();

        if (enterKey) {
            QTest::keyClick(view, Qt::Key_Return);
        } else {
            window->actionCollection()->action(QStringLiteral("action_accept"))->trigger();
        }

        QVERIFY(sim.waitForCall(QStringLiteral("placeCall")));
        const QJsonArray placed = sim.callsTo(QStringLiteral("placeCall"));
        QCOMPARE(placed.size(), 1);
        QCOMPARE(placed.at(0).toArray().at(0).toString(), account);
        QCOMPARE(placed.at(0).toArray().at(2).toString(), QStringLiteral("777"));
        QCOMPARE(view->stackedWidget_screen->currentWidget(), view->page_callList);
    }
};

int main(int argc, char **argv)
{
    VelkorApplication app(argc, argv);
    KLocalizedString::setApplicationDomain("velkor-client-kde");
    registerMapTypes();
    HistoryScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_historyscreen.moc"
