/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// The address-book screen of the real main window against velkord-sim and
// the vCard file addressbookscreen.vcf: the search by name or nickname under
// the daemon's address-book preferences, its rows, and calling from a row.

#include <KActionCollection>
#include <KLineEdit>
#include <KLocalizedString>

#include <QAction>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QStackedWidget>
#include <QTest>

#include <memory>

#include "conf/configurationdialog.h"
#include "contact.h"
#include "contactitemwidget.h"
#include "dbus/metatypes.h"
#include "simfixture.h"
#include "velkor.h"
#include "velkorapplication.h"
#include "velkorview.h"

namespace {
// Runs the real main window against the simulated daemon and checks what its address-book screen
// lists, shows and dials. A test calls open(), which loads a daemon state made from Preferences
// and then builds the window; most go on with search(), which shows the screen, waits for the book
// and enters the text. The free helpers read the resulting rows back. The simulator and the
// process-wide book outlive the windows, so the test that watches the book load has to run first.
// The defaults here list home, work and cell numbers, without photos.
struct Preferences
{
    int enable = 1;
    // A limit on rows that does not split an entry: with 2, an entry with three numbers is still
    // listed whole, and the search stops after it.
    int maxResults = 25;
    int photo = 0;
    int business = 1;
    int mobile = 1;
    int home = 1;
};

// Starts from the one-account state and sets the whole addressbook object, so a test varies one
// preference and leaves the rest at the defaults above.
QJsonObject stateWith(const Preferences &p)
{
    QJsonObject state = SimFixture::oneAccountState();
    state.insert(QStringLiteral("addressbook"),
                 QJsonObject{
                     {QStringLiteral("ADDRESSBOOK_ENABLE"), p.enable},
                     {QStringLiteral("ADDRESSBOOK_MAX_RESULTS"), p.maxResults},
                     {QStringLiteral("ADDRESSBOOK_DISPLAY_CONTACT_PHOTO"), p.photo},
                     {QStringLiteral("ADDRESSBOOK_DISPLAY_PHONE_BUSINESS"), p.business},
                     {QStringLiteral("ADDRESSBOOK_DISPLAY_PHONE_MOBILE"), p.mobile},
                     {QStringLiteral("ADDRESSBOOK_DISPLAY_PHONE_HOME"), p.home},
                 });
    return state;
}

// Null when the row carries no widget or one of another class; listedNumbers() relies on that.
ContactItemWidget *rowWidget(QListWidget *list, int row)
{
    return qobject_cast<ContactItemWidget *>(list->itemWidget(list->item(row)));
}

// A row without a contact widget gives "?", which keeps one text per row and makes the comparison
// fail at the right place instead of crashing.
QStringList listedNumbers(QListWidget *list)
{
    QStringList numbers;
    for (int i = 0; i < list->count(); ++i) {
        ContactItemWidget *widget = rowWidget(list, i);
        numbers << (widget ? widget->getContactNumber() : QStringLiteral("?"));
    }
    return numbers;
}

// Counts the contacts parented directly to the view; deeper ones are not seen. The dynamic_cast
// goes by the C++ type, so it does not depend on Contact having a meta-object of its own.
int contactsAlive(const QObject *view)
{
    int count = 0;
    const QList<QObject *> children = view->findChildren<QObject *>(QString(), Qt::FindDirectChildrenOnly);
    for (QObject *child : children) {
        if (dynamic_cast<Contact *>(child)) {
            ++count;
        }
    }
    return count;
}
} // namespace

// Lets the test table keep Preferences in a QVariant for QFETCH. The macro specialises a Qt
// template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Preferences)

class AddressBookScreenTest : public QObject
{
    Q_OBJECT

private:
    SimFixture sim;
    std::unique_ptr<Velkor> window;
    // Borrowed from the window by open(); not to be used after cleanup() has destroyed that
    // window.
    VelkorView *view = nullptr;

    // The old window goes first and the new one comes after the state is loaded, so it starts up
    // with the wanted preferences. False when the simulator does not take the state; no window is
    // built then.
    bool open(const Preferences &preferences = Preferences())
    {
        window.reset();
        if (!sim.loadState(stateWith(preferences))) {
            return false;
        }
        window = std::make_unique<Velkor>();
        window->initialize();
        view = window->getView();
        return view != nullptr;
    }

    /// Shows the screen once the book is read and searches for @p text.
    bool search(const QString &text)
    {
        // Makes page_addressBook the current page, which the label checks need as well: a label on
        // a page that is not current counts as hidden.
        view->changeScreen(2);
        // The field is enabled once the book is loaded. Only the first window has to wait for the
        // reading; later ones find the process-wide book ready.
        if (!QTest::qWaitFor([this] { return view->lineEdit_addressBook->isEnabled(); }, 5000)) {
            return false;
        }
        // setText() emits textChanged before it returns, and the tests read the list straight
        // after search(), so the results must be there without another turn of the event loop.
        view->lineEdit_addressBook->setText(text);
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(sim.start());
    }

    void cleanup()
    {
        // Runs after each test function and each data row, also after a failure, so no window is
        // left when cleanupTestCase() stops the simulator.
        window.reset();
    }

    void cleanupTestCase()
    {
        sim.stop();
    }

    // First: the book is read only once, when the first window asks for it.
    void searchFieldWaitsForTheBookToLoad()
    {
        QVERIFY(open());
        // Checked before the event loop runs in QTRY_VERIFY below, as that is where the book gets
        // loaded.
        QVERIFY(!view->lineEdit_addressBook->isEnabled());
        QCOMPARE(view->lineEdit_addressBook->placeholderText(), QStringLiteral("Address book loading..."));
        // isVisibleTo() asks whether the label would show if the view did, so the result does not
        // depend on the window being on screen.
        QVERIFY(!view->label_addressBookFull->isVisibleTo(view));

        QTRY_VERIFY(view->lineEdit_addressBook->isEnabled());
        QCOMPARE(view->lineEdit_addressBook->placeholderText(), QString());
        // Nothing is searched until the user types or the screen shows.
        QCOMPARE(view->listWidget_addressBook->count(), 0);
    }

    void searchListsTheWantedNumbersOfMatchingEntries_data()
    {
        QTest::addColumn<Preferences>("preferences");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<bool>("cutOff");

        const Preferences all;
        Preferences maxTwo;
        maxTwo.maxResults = 2;
        Preferences maxZero;
        maxZero.maxResults = 0;
        Preferences homeOnly;
        homeOnly.business = homeOnly.mobile = 0;
        Preferences workOnly;
        workOnly.home = workOnly.mobile = 0;
        Preferences cellOnly;
        cellOnly.home = cellOnly.business = 0;
        Preferences none;
        none.home = none.business = none.mobile = 0;

        // The 5551 numbers are John's, the 5552 numbers Jane's and 5554001 belongs to a third
        // entry. The last digit tells the type: 1 home, 2 work, 3 cell, except that 5554001 is a
        // work number.
        const QStringList everyO{QStringLiteral("5551001"),
                                 QStringLiteral("5551002"),
                                 QStringLiteral("5551003"),
                                 QStringLiteral("5552001"),
                                 QStringLiteral("5552002"),
                                 QStringLiteral("5554001")};
        const QStringList john{QStringLiteral("5551001"), QStringLiteral("5551002"), QStringLiteral("5551003")};

        QTest::newRow("every wanted number of every match") << all << "o" << everyO << false;
        // John's three numbers pass the maximum of 2 but are all kept; the entries after him are
        // dropped and the label says so.
        QTest::newRow("maximum reached inside the first entry") << maxTwo << "o" << john << true;
        QTest::newRow("small letters match capitals") << all << "john" << john << false;
        QTest::newRow("the nickname") << all << "jojo" << QStringList{QStringLiteral("5552001"), QStringLiteral("5552002")} << false;
        QTest::newRow("home numbers only") << homeOnly << "o" << QStringList{QStringLiteral("5551001"), QStringLiteral("5552001")} << false;
        QTest::newRow("work numbers only") << workOnly << "o" << QStringList{QStringLiteral("5551002"), QStringLiteral("5552002"), QStringLiteral("5554001")}
                                           << false;
        QTest::newRow("cell numbers only") << cellOnly << "o" << QStringList{QStringLiteral("5551003")} << false;
        QTest::newRow("no type wanted") << none << "o" << QStringList() << false;
        QTest::newRow("an entry without numbers") << all << "Nemo" << QStringList() << false;
        // No rows, as for "Nemo" above, but here the label shows: zero rows already reach a
        // maximum of 0.
        QTest::newRow("a maximum of 0 stops after the first entry") << maxZero << "Mark" << QStringList() << true;
    }

    void searchListsTheWantedNumbersOfMatchingEntries()
    {
        QFETCH(Preferences, preferences);
        QFETCH(QString, text);
        QFETCH(QStringList, numbers);
        QFETCH(bool, cutOff);
        QVERIFY(open(preferences));

        QVERIFY(search(text));

        QCOMPARE(listedNumbers(view->listWidget_addressBook), numbers);
        // True needs both the label and its page to be showing; search() has made the page
        // current, so only the label's own state decides.
        QCOMPARE(view->label_addressBookFull->isVisibleTo(view), cutOff);
        QCOMPARE(view->label_addressBookFull->text(), QStringLiteral("Attention:number of results exceeds max displayed."));
    }

    void emptySearchListsNothingAndHidesTheLabel()
    {
        Preferences maxTwo;
        maxTwo.maxResults = 2;
        QVERIFY(open(maxTwo));
        QVERIFY(search(QStringLiteral("o")));
        // Makes sure that there is something to hide; without it the last check would pass on a
        // label that never appeared.
        QVERIFY(view->label_addressBookFull->isVisibleTo(view));

        view->lineEdit_addressBook->clear();
        QCOMPARE(view->listWidget_addressBook->count(), 0);
        QVERIFY(!view->label_addressBookFull->isVisibleTo(view));
    }

    void rowsShowTheNicknameElseTheName()
    {
        QVERIFY(open());
        QVERIFY(search(QStringLiteral("o")));
        // John's card has no NAME property: his full name stands for it.
        QCOMPARE(rowWidget(view->listWidget_addressBook, 0)->getContactName(), QStringLiteral("JOHN DOE"));
        // John's three numbers fill rows 0 to 2, so row 3 is the first of the next entry.
        QCOMPARE(rowWidget(view->listWidget_addressBook, 3)->getContactName(), QStringLiteral("Jojo"));
    }

    void namesAndNumbersAreShownAsPlainText()
    {
        QVERIFY(open());
        QVERIFY(search(QStringLiteral("eve")));
        QCOMPARE(view->listWidget_addressBook->count(), 1);
        ContactItemWidget *row = rowWidget(view->listWidget_addressBook, 0);
        auto *name = row->findChild<QLabel *>(QStringLiteral("contactName"));
        // The card's name contains markup. With PlainText the tags are shown as typed; QLabel's
        // default, AutoText, would have taken them for formatting.
        QCOMPARE(name->text(), QStringLiteral("<b>Eve</b>"));
        QCOMPARE(name->textFormat(), Qt::PlainText);
        QCOMPARE(row->findChild<QLabel *>(QStringLiteral("contactNumber"))->textFormat(), Qt::PlainText);
    }

    void photosFollowThePreference_data()
    {
        QTest::addColumn<int>("photo");
        QTest::newRow("photos on") << 1;
        QTest::newRow("photos off") << 0;
    }

    void photosFollowThePreference()
    {
        QFETCH(int, photo);
        Preferences preferences;
        preferences.photo = photo;
        QVERIFY(open(preferences));
        QVERIFY(search(QStringLiteral("o")));

        auto *johnsPhoto = rowWidget(view->listWidget_addressBook, 0)->findChild<QLabel *>(QStringLiteral("contactPhoto"));
        auto *janesPhoto = rowWidget(view->listWidget_addressBook, 3)->findChild<QLabel *>(QStringLiteral("contactPhoto"));
        // With photos off the rows have no photo label at all, not merely an empty one.
        if (!photo) {
            QVERIFY(!johnsPhoto);
            QVERIFY(!janesPhoto);
            return;
        }
        // John's photo is 20 by 10: its longer side becomes 36.
        QVERIFY(johnsPhoto);
        // The factor is 36 / 20 = 1.8, so the height becomes 10 * 1.8 = 18 and the proportions are
        // kept.
        QCOMPARE(johnsPhoto->pixmap(Qt::ReturnByValue).size(), QSize(36, 18));
        // Jane has none: an empty place keeps the rows aligned.
        QVERIFY(janesPhoto);
        QVERIFY(janesPhoto->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(janesPhoto->minimumWidth(), 36);
    }

    void contactsOfAPastSearchGoWithTheirRows()
    {
        QVERIFY(open());
        QVERIFY(search(QStringLiteral("o")));
        // One contact per listed number, not per person: 3 + 2 + 1.
        QCOMPARE(contactsAlive(view), 6);

        view->lineEdit_addressBook->setText(QStringLiteral("john"));
        // Three, not nine: the six old contacts must be gone as soon as the new search is done,
        // before the event loop runs again.
        QCOMPARE(contactsAlive(view), 3);
        QCOMPARE(listedNumbers(view->listWidget_addressBook).size(), 3);

        // The list has disposed of the rows and their widgets by now; the
        // contacts leave them alone.
        QTest::qWait(0);
        view->lineEdit_addressBook->clear();
        QCOMPARE(contactsAlive(view), 0);
        QCOMPARE(view->listWidget_addressBook->count(), 0);
    }

    void disablingTheBookLeavesItsScreenAtTheNextLoad()
    {
        QVERIFY(open());
        QVERIFY(window->actionCollection()->action(QStringLiteral("action_addressBook"))->isVisible());
        QVERIFY(search(QStringLiteral("john")));
        QCOMPARE(view->stackedWidget_screen->currentWidget(), view->page_addressBook);

        Preferences disabled;
        disabled.enable = 0;
        // This changes only the simulator. The window learns of it through changesApplied below,
        // the signal the dialog would send after saving.
        QVERIFY(sim.loadState(stateWith(disabled)));
        auto *dialog = view->findChild<ConfigurationDialog *>(QStringLiteral("configDialog"));
        QVERIFY(dialog);
        Q_EMIT dialog->changesApplied();

        // Checked without waiting: the handler has to read the preferences and leave the page
        // while the signal is being emitted.
        QCOMPARE(view->stackedWidget_screen->currentWidget(), view->page_callList);
        QVERIFY(!window->actionCollection()->action(QStringLiteral("action_addressBook"))->isVisible());
        QCOMPARE(view->listWidget_addressBook->count(), 0);
    }

    void callingFromARowPlacesTheCall()
    {
        QVERIFY(open());
        QVERIFY(search(QStringLiteral("john")));
        // Row 1 is John's second number, 5551002, which tells the chosen row apart from a default
        // of the first.
        view->listWidget_addressBook->setCurrentRow(1);
        // Drops what the window asked at start-up, so that the journal holds only what the action
        // causes.
        sim.clearJournal();

        window->actionCollection()->action(QStringLiteral("action_accept"))->trigger();

        QVERIFY(sim.waitForCall(QStringLiteral("placeCall")));
        const QJsonArray placed = sim.callsTo(QStringLiteral("placeCall"));
        QCOMPARE(placed.size(), 1);
        // The outer index picks the recorded call, the inner one its argument: the third argument
        // of placeCall is the number dialled.
        QCOMPARE(placed.at(0).toArray().at(2).toString(), QStringLiteral("5551002"));
        QCOMPARE(view->stackedWidget_screen->currentWidget(), view->page_callList);
    }
};

int main(int argc, char **argv)
{
    // The book is read from the fixture: set before anything asks for it.
    qputenv("VELKOR_ADDRESSBOOK_FILE", QByteArrayLiteral(VELKOR_TEST_DATA_DIR "/addressbookscreen.vcf"));
    // The client's own application class, which is why QTEST_MAIN does not serve here. It must
    // exist before the test object, whose window needs it, and outlive it.
    VelkorApplication app(argc, argv);
    KLocalizedString::setApplicationDomain("velkor-client-kde");
    // Has to come before the first window, whose exchanges with the daemon use the map types.
    registerMapTypes();
    AddressBookScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_addressbookscreen.moc"
