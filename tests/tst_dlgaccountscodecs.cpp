/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// The Codecs tab of the Accounts page against velkord-sim: the codec aliases,
// an account's active list in and out, the details of a clicked codec, the
// list box's own buttons and the add-codec dialog.

#include <QDialogButtonBox>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include "accountspagefixture.h"
#include "conf/private_addcodecdialog.h"

using namespace AccountsPage;

namespace {
// Payload numbers travel as strings, so "8" is compared as text and a JSON number 8 would not
// match. Array comparison also checks the order.
QJsonArray payloads(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

/// The codec list sent last for @p accountId.
QJsonArray lastCodecsSent(SimFixture &sim, const QString &accountId)
{
    // The last argument is the position of the account id in the call: this method takes the list
    // at 0 and the id at 1. An empty array comes back both when nothing was sent and when an empty
    // list was.
    const QList<QJsonArray> calls = callsFor(sim, QStringLiteral("setActiveCodecList"), accountId, 1);
    return calls.isEmpty() ? QJsonArray() : calls.last().at(0).toArray();
}

// A real click in the middle of the row. It goes by the view's geometry, so the window must be
// exposed and the codec tab current before this is called.
void clickCodec(Page &p, int row)
{
    QListView *view = p.page->keditlistbox_codec->listView();
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

// Counts the dialogs below the page before and after pressing Add. Null means that not exactly one
// was added. A closed dialog still waiting for its deletion counts on both sides.
Private_AddCodecDialog *openAddDialog(Page &p)
{
    const int before = p.page->findChildren<Private_AddCodecDialog *>().size();
    p.page->keditlistbox_codec->addButton()->click();
    const QList<Private_AddCodecDialog *> dialogs = p.page->findChildren<Private_AddCodecDialog *>();
    return dialogs.size() == before + 1 ? dialogs.last() : nullptr;
}

// Reads column 4, which holds the alias. Column 0 holds a name too, so the two are easily mixed up
// when a codec's alias is the same as its name.
QStringList tableAliases(Private_AddCodecDialog *dialog)
{
    auto *table = dialog->findChild<QTableWidget *>();
    QStringList aliases;
    for (int row = 0; row < table->rowCount(); ++row) {
        aliases.append(table->item(row, 4)->text());
    }
    return aliases;
}

/// Catalogue with two codecs of one name.
QJsonArray twoG722()
{
    // The arguments are payload, name, frequency, bitrate and bandwidth. Here the payload is a
    // number, while an account's own list has it as a string: 109 here, "109" there.
    return QJsonArray{codec(0, QStringLiteral("PCMU"), QStringLiteral("8000"), QStringLiteral("64"), QStringLiteral("80")),
                      codec(9, QStringLiteral("G722"), QStringLiteral("16000"), QStringLiteral("64"), QStringLiteral("80")),
                      codec(109, QStringLiteral("G722"), QStringLiteral("8000"), QStringLiteral("48"), QStringLiteral("60"))};
}
} // namespace

// One simulator serves all tests. Each test first loads a state and only then makes its page,
// since the page shows what it read when it was made.
class DlgAccountsCodecsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Runs once before the tests. If the simulator does not start, QtTest runs none of them.
        registerMapTypes();
        QVERIFY(sim.start());
    }

    void init()
    {
        // Runs before each test and each data row. It empties only the record of calls; the
        // accounts of the previous test stay until loadState replaces them.
        sim.clearJournal();
    }

    void codecsOfOneNameAreToldApartByFrequency()
    {
        QVERIFY(sim.loadState(state(
            QJsonArray{account(QStringLiteral("a"), QStringLiteral("A"), {}, {}, payloads({QStringLiteral("109"), QStringLiteral("0"), QStringLiteral("9")}))},
            twoG722())));
        Page p = makePage();
        // The order is the account's (109, 0, 9), not the catalogue's (0, 9, 109). Only the name
        // that occurs twice gets its frequency added; PCMU stays plain.
        QCOMPARE(p.page->keditlistbox_codec->items(), QStringList({QStringLiteral("G722 (8000)"), QStringLiteral("PCMU"), QStringLiteral("G722 (16000)")}));

        // Forget the calls made while loading, so that what is found next comes from the save.
        sim.clearJournal();
        p.page->saveAccountList();
        // The way back from alias to payload must keep the two apart: "G722 (8000)" is 109 and
        // "G722 (16000)" is 9.
        QCOMPARE(lastCodecsSent(sim, QStringLiteral("a")), payloads({QStringLiteral("109"), QStringLiteral("0"), QStringLiteral("9")}));
    }

    void aPayloadTheCatalogueLacksIsShownWithoutAndDroppedOnSave()
    {
        // The catalogue used here knows 0, 3 and 8, so 42 has no alias to show.
        QVERIFY(sim.loadState(state(
            QJsonArray{account(QStringLiteral("a"), QStringLiteral("A"), {}, {}, payloads({QStringLiteral("0"), QStringLiteral("42"), QStringLiteral("8")})),
                       account(QStringLiteral("b"), QStringLiteral("B"), {}, {}, payloads({QStringLiteral("3")}))})));
        Page p = makePage();
        QCOMPARE(p.page->keditlistbox_codec->items(), QStringList({QStringLiteral("PCMU"), QStringLiteral("PCMA")}));
        sim.clearJournal();
        // Selecting another account stores the one being left, which is why account a's list is
        // sent here without a call to save.
        p.list()->setCurrentRow(1);
        // The list sent is built from the rows shown, so 42, which never got a row, is gone from
        // 0, 42, 8.
        QCOMPARE(lastCodecsSent(sim, QStringLiteral("a")), payloads({QStringLiteral("0"), QStringLiteral("8")}));
        QCOMPARE(p.page->keditlistbox_codec->items(), QStringList{QStringLiteral("GSM")});
        // Neither the dropped payload nor the switch of accounts may count as a change by the
        // user.
        QVERIFY(!p.page->hasChanged());
    }

    void clickingACodecShowsItsDetailsAndAddStaysOffWhenAllAreListed()
    {
        // These three payloads are the whole catalogue, so there is nothing left to add.
        QVERIFY(sim.loadState(state(
            QJsonArray{account(QStringLiteral("a"), QStringLiteral("A"), {}, {}, payloads({QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("8")}))})));
        Page p = makePage();
        p.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.dialog.get()));
        p.page->frame2_editAccounts->setCurrentWidget(p.page->tab_codec);
        QVERIFY(!p.page->keditlistbox_codec->addButton()->isEnabled());

        // Row 1 is payload 3, GSM, whose bitrate and bandwidth differ from those of its
        // neighbours.
        clickCodec(p, 1);
        QCOMPARE(p.page->label_frequency_value->text(), QStringLiteral("8000"));
        QCOMPARE(p.page->label_bitrate_value->text(), QStringLiteral("13"));
        QCOMPARE(p.page->label_bandwidth_value->text(), QStringLiteral("29"));
        // Selecting a row must not turn Add back on while every codec is listed.
        QVERIFY(!p.page->keditlistbox_codec->addButton()->isEnabled());

        // One codec fewer: Add is offered again.
        p.page->keditlistbox_codec->removeButton()->click();
        // Remove takes the row selected by the click above, GSM, and leaves PCMU and PCMA.
        QCOMPARE(p.page->keditlistbox_codec->count(), 2);
        QVERIFY(p.page->keditlistbox_codec->addButton()->isEnabled());
        clickCodec(p, 0);
        QCOMPARE(p.page->label_bitrate_value->text(), QStringLiteral("64"));
        QVERIFY(p.page->keditlistbox_codec->addButton()->isEnabled());
    }

    void anAccountWithoutCodecsCanGetOne()
    {
        QVERIFY(sim.loadState(state(QJsonArray{account(QStringLiteral("a"), QStringLiteral("A"), {}, {}, QJsonArray())})));
        Page p = makePage();
        QCOMPARE(p.page->keditlistbox_codec->count(), 0);
        QVERIFY(p.page->keditlistbox_codec->addButton()->isEnabled());
        // The test does not show the page, so isVisible() would prove nothing here; isHidden()
        // tells whether the line edit itself was hidden.
        QVERIFY(p.page->keditlistbox_codec->lineEdit()->isHidden());
    }

    void theAddDialogOffersTheMissingCodecsAndAddsTheChosenOne()
    {
        QVERIFY(sim.loadState(state(QJsonArray{account(QStringLiteral("a"), QStringLiteral("A"), {}, {}, payloads({QStringLiteral("8")})),
                                               account(QStringLiteral("b"), QStringLiteral("B"))})));
        Page p = makePage();
        Private_AddCodecDialog *dialog = openAddDialog(p);
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->isModal());
        // Account a already has 8, so the dialog offers the remaining 0 and 3, in that order.
        QCOMPARE(tableAliases(dialog), QStringList({QStringLiteral("PCMU"), QStringLiteral("GSM")}));
        auto *table = dialog->findChild<QTableWidget *>();
        // The columns run name, bitrate, frequency, bandwidth, which is not the order of the
        // arguments to codec().
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("GSM"));
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("13"));
        QCOMPARE(table->item(1, 2)->text(), QStringLiteral("8000"));
        QCOMPARE(table->item(1, 3)->text(), QStringLiteral("29"));
        // Adding the codec typed nowhere: the list box adds nothing by itself.
        QCOMPARE(p.page->keditlistbox_codec->items(), QStringList{QStringLiteral("PCMA")});
        QVERIFY(!p.page->hasChanged());

        // OK with nothing chosen adds nothing.
        QPushButton *ok = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        ok->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(p.page->keditlistbox_codec->items(), QStringList{QStringLiteral("PCMA")});
        QVERIFY(!p.page->hasChanged());
        // The closed dialog is deleted through a posted event, which has to be sent by hand inside
        // a test. The old pointer must not be used after this; the next line replaces it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        dialog = openAddDialog(p);
        QVERIFY(dialog);
        table = dialog->findChild<QTableWidget *>();
        // Row 1 is GSM, as checked in the first dialog.
        table->selectRow(1);
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(p.page->keditlistbox_codec->items(), QStringList({QStringLiteral("PCMA"), QStringLiteral("GSM")}));
        QVERIFY(p.page->hasChanged());

        sim.clearJournal();
        p.list()->setCurrentRow(1);
        // The chosen codec goes to the end of the list, and its alias is turned back into payload
        // 3.
        QCOMPARE(lastCodecsSent(sim, QStringLiteral("a")), payloads({QStringLiteral("8"), QStringLiteral("3")}));
    }

    void aClosedAddDialogIsGoneSoOpeningAgainMakesNoPile_data()
    {
        // Each row closes the dialog another way, and all of them have to end in its deletion.
        QTest::addColumn<QString>("closing");
        QTest::newRow("OK") << QStringLiteral("ok");
        QTest::newRow("Cancel") << QStringLiteral("cancel");
        QTest::newRow("window closed") << QStringLiteral("close");
    }

    void aClosedAddDialogIsGoneSoOpeningAgainMakesNoPile()
    {
        QFETCH(QString, closing);
        QVERIFY(sim.loadState(state(QJsonArray{account(QStringLiteral("a"), QStringLiteral("A"), {}, {}, payloads({QStringLiteral("8")}))})));
        Page p = makePage();
        p.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.dialog.get()));
        p.page->frame2_editAccounts->setCurrentWidget(p.page->tab_codec);

        for (int round = 0; round < 3; ++round) {
            // A QPointer turns null when its object is destroyed, so the check after closing tells
            // deleted from merely hidden.
            QPointer<Private_AddCodecDialog> dialog = openAddDialog(p);
            QVERIFY(dialog);
            QCOMPARE(p.page->findChildren<Private_AddCodecDialog *>().size(), 1);
            // While it is open the page takes no input, so no second one can offer the same codecs.
            QVERIFY(dialog->isModal());
            QCOMPARE(QApplication::activeModalWidget(), dialog.data());

            if (closing == QLatin1String("close")) {
                dialog->close();
            } else {
                auto *buttons = dialog->findChild<QDialogButtonBox *>();
                buttons->button(closing == QLatin1String("ok") ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
            }
            // Without this the dialog would still be a child of the page in the next round.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!dialog);
            QVERIFY(p.page->findChildren<Private_AddCodecDialog *>().isEmpty());
            // The modal block must end with the dialog. The accounts dialog itself may be modal,
            // so it is allowed here.
            QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == p.dialog.get());
        }
        QCOMPARE(p.page->keditlistbox_codec->items(), QStringList{QStringLiteral("PCMA")});
    }

    void movingAndRemovingWithTheListBoxButtonsMarksTheChange_data()
    {
        // The sent lists all start from 0, 8, 3 with the middle row selected: up gives 8, 0, 3,
        // down gives 0, 3, 8 and remove gives 0, 3.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("up") << QStringLiteral("up") << QStringList({QStringLiteral("8"), QStringLiteral("0"), QStringLiteral("3")});
        QTest::newRow("down") << QStringLiteral("down") << QStringList({QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("8")});
        QTest::newRow("remove") << QStringLiteral("remove") << QStringList({QStringLiteral("0"), QStringLiteral("3")});
    }

    void movingAndRemovingWithTheListBoxButtonsMarksTheChange()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, sent);
        QVERIFY(sim.loadState(state(
            QJsonArray{account(QStringLiteral("a"), QStringLiteral("A"), {}, {}, payloads({QStringLiteral("0"), QStringLiteral("8"), QStringLiteral("3")})),
                       account(QStringLiteral("b"), QStringLiteral("B"))})));
        Page p = makePage();
        KEditListWidget *box = p.page->keditlistbox_codec;
        // The middle row can move both ways, so each of the three buttons is enabled. Selecting
        // through the view needs no shown window.
        box->listView()->setCurrentIndex(box->listView()->model()->index(1, 0));
        QPushButton *pressed = button == QLatin1String("up") ? box->upButton() : button == QLatin1String("down") ? box->downButton() : box->removeButton();
        QVERIFY(pressed->isEnabled());
        pressed->click();
        // Must be checked before the account is switched, as switching stores the edit.
        QVERIFY(p.page->hasChanged());
        sim.clearJournal();
        p.list()->setCurrentRow(1);
        QCOMPARE(lastCodecsSent(sim, QStringLiteral("a")), payloads(sent));
    }

private:
    SimFixture sim;
};

// The test class is declared in a source file, so its moc output has to be included below, after
// the class.
QTEST_MAIN(DlgAccountsCodecsTest)

#include "tst_dlgaccountscodecs.moc"
