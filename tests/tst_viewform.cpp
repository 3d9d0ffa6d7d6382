/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// The central view's form on its own, built into a stand-in view: which
// screen it starts on, its widgets and cells, the one-way ties between the
// twin volume controls, the slots it binds by name, and the compiled-in
// pictures the view later puts on its buttons and rows.

#include <KLineEdit>
#include <KLocalizedString>

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include "dialpad.h"
#include "ui_velkorview_base.h"

// Plays the view: takes the form and records what its by-name slots receive.
class ViewStandIn : public QWidget, public Ui::Velkor_view
{
    Q_OBJECT

public:
    explicit ViewStandIn(QWidget *parent = nullptr) : QWidget(parent)
    {
        // Generated setupUi ends by connecting slots by name on the widget it is given. Passing
        // this is what lets the on_... slots below be found; they must also be declared as slots
        // under Q_OBJECT to appear in the meta-object.
        setupUi(this);
    }

    // Both lists gain one entry per signal received, so comparing a whole list checks how often a
    // slot ran as well as what it got.
    QStringList typedKeys;
    QList<int> sndVolValues;

public Q_SLOTS:
    // The name is the connection: object widget_dialpad, signal typed. Renaming the widget, the
    // signal or this slot still compiles but leaves typedKeys empty.
    void on_widget_dialpad_typed(QString text)
    {
        typedKeys << text;
    }

    // Tied to the vertical slider. QSlider emits valueChanged only on a real change, so setting
    // the value it already holds adds nothing here.
    void on_slider_sndVol_2_valueChanged(int value)
    {
        sndVolValues << value;
    }
};

// QTest runs the private slots as tests, pairing each with the _data slot of the same name where
// there is one. Tests that need a form build their own on the stack, so no widget state passes
// from one test or row to the next.
class ViewFormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first form is built, so the translation domain and the log filter are
    // in place for each setupUi.
    void initTestCase()
    {
        KLocalizedString::setApplicationDomain("velkor-client-kde");
        // The form's own icon paths lie outside the compiled-in pictures on
        // purpose (the view sets the real icons), so each setupUi would warn.
        QLoggingCategory::setFilterRules(QStringLiteral("qt.svg.warning=false"));
    }

    void setupLeavesTheHistoryPageCurrent()
    {
        // The form struct holds bare pointers; the widgets belong to view through Qt parenting.
        // The pointers in form are therefore good only as long as view lives.
        QWidget view;
        Ui::Velkor_view form;
        form.setupUi(&view);

        // The view had no name, so setupUi gives it the form's own. The next test covers a view
        // that is already named.
        QCOMPARE(view.objectName(), QStringLiteral("Velkor_view"));
        QCOMPARE(form.stackedWidget_screen->count(), 3);
        // Pages are counted from 0: call list 0, history 1, address book 2. Adding or moving a
        // page in the form shifts these numbers, which is why index and page pointer are both
        // checked.
        QCOMPARE(form.stackedWidget_screen->currentIndex(), 1);
        QCOMPARE(form.stackedWidget_screen->currentWidget(), form.page_callHistory);
        QCOMPARE(form.stackedWidget_screen->widget(0), form.page_callList);
        QCOMPARE(form.stackedWidget_screen->widget(2), form.page_addressBook);
    }

    void setupKeepsAViewsOwnName()
    {
        QWidget view;
        view.setObjectName(QStringLiteral("view"));
        Ui::Velkor_view form;
        form.setupUi(&view);
        // setupUi fills in an object name only where it is empty, so a name chosen by the caller
        // survives.
        QCOMPARE(view.objectName(), QStringLiteral("view"));
    }

    void namedChildHasItsClass_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");

        // Each pair is an object name and the class it must inherit. The object name doubles as
        // the row name, so a failing row says which child is wrong.
        const char *const table[][2] = {
            {"verticalLayout", "QVBoxLayout"},
            {"stackedWidget_screen", "QStackedWidget"},
            {"page_callList", "QWidget"},
            {"horizontalLayout_3", "QHBoxLayout"},
            {"page_callHistory", "QWidget"},
            {"verticalLayout_2", "QVBoxLayout"},
            {"listWidget_callHistory", "QListWidget"},
            {"lineEdit_searchHistory", "KLineEdit"},
            {"page_addressBook", "QWidget"},
            {"verticalLayout_5", "QVBoxLayout"},
            {"listWidget_addressBook", "QListWidget"},
            {"lineEdit_addressBook", "KLineEdit"},
            {"label_addressBookFull", "QLabel"},
            {"widget_controls", "QWidget"},
            {"gridLayout", "QGridLayout"},
            {"slider_recVol_2", "QSlider"},
            {"widget_dialpad", "Dialpad"},
            {"slider_sndVol_2", "QSlider"},
            {"toolButton_recVol_2", "QToolButton"},
            {"toolButton_sndVol_2", "QToolButton"},
            {"toolButton_recVol", "QToolButton"},
            {"slider_recVol", "QSlider"},
            {"toolButton_sndVol", "QToolButton"},
            {"slider_sndVol", "QSlider"},
        };
        for (const auto &row : table) {
            QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
        }
    }

    void namedChildHasItsClass()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);

        QWidget view;
        Ui::Velkor_view form;
        form.setupUi(&view);

        // The dial pad's own grid shares the name "gridLayout": take the
        // first match, which is the form's control grid.
        QObject *child = view.findChild<QObject *>(name);
        // Checked first because the next line dereferences child. The message names the object
        // that was not found.
        QVERIFY2(child, qPrintable(name));
        // inherits() compares names along the meta-object chain, so a subclass of the listed class
        // passes too. On failure the message gives the class actually found.
        QVERIFY2(child->inherits(className.toLatin1().constData()), child->metaObject()->className());
    }

    void controlSitsInItsCell_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("rowSpan");
        QTest::addColumn<int>("columnSpan");

        QTest::newRow("slider_recVol_2") << QStringLiteral("slider_recVol_2") << 0 << 0 << 1 << 1;
        // The dial pad fills rows 0 to 1 and columns 1 to 2, between the vertical sliders in
        // columns 0 and 3 and above the wide controls.
        QTest::newRow("widget_dialpad") << QStringLiteral("widget_dialpad") << 0 << 1 << 2 << 2;
        QTest::newRow("slider_sndVol_2") << QStringLiteral("slider_sndVol_2") << 0 << 3 << 1 << 1;
        QTest::newRow("toolButton_recVol_2") << QStringLiteral("toolButton_recVol_2") << 1 << 0 << 1 << 1;
        QTest::newRow("toolButton_sndVol_2") << QStringLiteral("toolButton_sndVol_2") << 1 << 3 << 1 << 1;
        // From here on each row is split in half: a button at column 0 with span 2 covers columns
        // 0 and 1, and its slider at column 2 with span 2 covers columns 2 and 3.
        QTest::newRow("toolButton_recVol") << QStringLiteral("toolButton_recVol") << 2 << 0 << 1 << 2;
        QTest::newRow("slider_recVol") << QStringLiteral("slider_recVol") << 2 << 2 << 1 << 2;
        QTest::newRow("toolButton_sndVol") << QStringLiteral("toolButton_sndVol") << 3 << 0 << 1 << 2;
        QTest::newRow("slider_sndVol") << QStringLiteral("slider_sndVol") << 3 << 2 << 1 << 2;
    }

    void controlSitsInItsCell()
    {
        QFETCH(QString, name);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, rowSpan);
        QFETCH(int, columnSpan);

        QWidget view;
        Ui::Velkor_view form;
        form.setupUi(&view);

        auto *control = form.widget_controls->findChild<QWidget *>(name);
        QVERIFY(control);
        // findChild searches at any depth, so the parent is checked apart to prove that the
        // control sits directly in widget_controls.
        QCOMPARE(control->parentWidget(), form.widget_controls);
        const int index = form.gridLayout->indexOf(control);
        // indexOf gives -1 for a widget the grid does not hold. getItemPosition would then leave
        // r, c, rs and cs unset, so this check has to come first.
        QVERIFY(index >= 0);
        int r, c, rs, cs;
        form.gridLayout->getItemPosition(index, &r, &c, &rs, &cs);
        QCOMPARE(r, row);
        QCOMPARE(c, column);
        QCOMPARE(rs, rowSpan);
        QCOMPARE(cs, columnSpan);
    }

    void sliderHasItsRangeAndDirection_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<QString>("toolTip");

        // The vertical sliders end at 100 and the horizontal ones at 99, so a vertical twin can
        // hold whatever value its horizontal partner passes on.
        QTest::newRow("slider_recVol_2") << QStringLiteral("slider_recVol_2") << Qt::Vertical << 100 << Qt::RightToLeft << QStringLiteral("Mic volume");
        QTest::newRow("slider_sndVol_2") << QStringLiteral("slider_sndVol_2") << Qt::Vertical << 100 << Qt::LeftToRight << QStringLiteral("Speakers volume");
        // An empty QString stands for no tooltip; QString compares null and empty as equal.
        QTest::newRow("slider_recVol") << QStringLiteral("slider_recVol") << Qt::Horizontal << 99 << Qt::LeftToRight << QString();
        QTest::newRow("slider_sndVol") << QStringLiteral("slider_sndVol") << Qt::Horizontal << 99 << Qt::LeftToRight << QString();
    }

    void sliderHasItsRangeAndDirection()
    {
        QFETCH(QString, name);
        QFETCH(Qt::Orientation, orientation);
        QFETCH(int, maximum);
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(QString, toolTip);

        QWidget view;
        Ui::Velkor_view form;
        form.setupUi(&view);

        auto *slider = view.findChild<QSlider *>(name);
        QVERIFY(slider);
        QCOMPARE(slider->orientation(), orientation);
        QCOMPARE(slider->minimum(), 0);
        QCOMPARE(slider->maximum(), maximum);
        QCOMPARE(slider->layoutDirection(), direction);
        QCOMPARE(slider->toolTip(), toolTip);
        QCOMPARE(slider->tickPosition(), QSlider::NoTicks);
    }

    void searchFieldsOfferAClearButton()
    {
        QWidget view;
        Ui::Velkor_view form;
        form.setupUi(&view);

        QVERIFY(form.lineEdit_searchHistory->isClearButtonEnabled());
        QVERIFY(form.lineEdit_addressBook->isClearButtonEnabled());
        QVERIFY(form.lineEdit_addressBook->text().isEmpty());
        QVERIFY(form.label_addressBookFull->wordWrap());
        // This is the untranslated source text, so the comparison holds only while no translation
        // is applied to the form.
        QCOMPARE(form.label_addressBookFull->text(), QStringLiteral("Attention:number of results exceeds max displayed."));
    }

    void horizontalSliderDrivesItsVerticalTwinOnly_data()
    {
        QTest::addColumn<QString>("master");
        QTest::addColumn<QString>("twin");
        QTest::newRow("speaker") << QStringLiteral("slider_sndVol") << QStringLiteral("slider_sndVol_2");
        QTest::newRow("mic") << QStringLiteral("slider_recVol") << QStringLiteral("slider_recVol_2");
    }

    void horizontalSliderDrivesItsVerticalTwinOnly()
    {
        QFETCH(QString, master);
        QFETCH(QString, twin);

        QWidget view;
        Ui::Velkor_view form;
        form.setupUi(&view);
        auto *horizontal = view.findChild<QSlider *>(master);
        auto *vertical = view.findChild<QSlider *>(twin);
        QVERIFY(horizontal && vertical);

        // 42 and later 70 lie inside both ranges (0 to 99 and 0 to 100), so no clamping can blur
        // the result.
        horizontal->setValue(42);
        QCOMPARE(vertical->value(), 42);

        // The reverse direction: with a two-way tie the horizontal slider would follow to 70
        // instead of staying at 42.
        vertical->setValue(70);
        QCOMPARE(horizontal->value(), 42);
    }

    void wideMuteButtonDrivesItsTwinOnly_data()
    {
        QTest::addColumn<QString>("wide");
        QTest::addColumn<QString>("twin");
        QTest::newRow("speaker") << QStringLiteral("toolButton_sndVol") << QStringLiteral("toolButton_sndVol_2");
        QTest::newRow("mic") << QStringLiteral("toolButton_recVol") << QStringLiteral("toolButton_recVol_2");
    }

    void wideMuteButtonDrivesItsTwinOnly()
    {
        QFETCH(QString, wide);
        QFETCH(QString, twin);

        QWidget view;
        Ui::Velkor_view form;
        form.setupUi(&view);
        auto *wideButton = view.findChild<QToolButton *>(wide);
        auto *twinButton = view.findChild<QToolButton *>(twin);
        QVERIFY(wideButton && twinButton);
        QVERIFY(wideButton->isCheckable());
        QVERIFY(twinButton->isCheckable());
        // The unchecked start matters: click() toggles a checkable button, so the checks below can
        // tell a followed click from a state that was there all along.
        QVERIFY(!wideButton->isChecked());
        QVERIFY(!twinButton->isChecked());
        QVERIFY(wideButton->text().isEmpty());
        QVERIFY(twinButton->text().isEmpty());

        wideButton->click();
        QVERIFY(wideButton->isChecked());
        QVERIFY(twinButton->isChecked());

        // The twin goes back to unchecked while the wide button stays checked. In the bare form
        // the pair can thus differ; keeping them in step both ways is left to the view.
        twinButton->click();
        QVERIFY(!twinButton->isChecked());
        QVERIFY(wideButton->isChecked());
    }

    void viewSlotsBindByName()
    {
        ViewStandIn view;
        // The window must be on screen before the simulated mouse press, so that the event reaches
        // a laid-out, visible button.
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        // The key buttons belong to the dial pad and not to the form, so they are reached by
        // object name through the dial pad.
        auto *five = view.widget_dialpad->findChild<QPushButton *>(QStringLiteral("pushButton_5"));
        QVERIFY(five);
        QTest::mouseClick(five, Qt::LeftButton);
        QCOMPARE(view.typedKeys, QStringList{QStringLiteral("5")});

        // The horizontal slider's move reaches the vertical twin's slot too.
        view.slider_sndVol->setValue(30);
        // The 30 goes from slider_sndVol to setValue on slider_sndVol_2, whose valueChanged then
        // calls the slot. A single entry shows that the value arrives once.
        QCOMPARE(view.sndVolValues, QList<int>{30});
    }

    void compiledInPictureLoads_data()
    {
        QTest::addColumn<QString>("path");
        const char *const names[] = {
            "accept.svg",
            "busy.svg",
            "call.svg",
            "current.svg",
            "dial.svg",
            "fail.svg",
            "hang_up.svg",
            "history2.svg",
            "hold.svg",
            "icon_dialpad.svg",
            "icon_volume_off.svg",
            "led-gray.svg",
            "led-green.svg",
            "led-red.svg",
            "mailbox.svg",
            "mic.svg",
            "mic_25.svg",
            "mic_50.svg",
            "mic_75.svg",
            "rec_call.svg",
            "record.svg",
            "record_disabled.svg",
            "refuse.svg",
            "ring.svg",
            "speaker.svg",
            "speaker_25.svg",
            "speaker_50.svg",
            "speaker_75.svg",
            "transfert.svg",
            "unhold.svg",
            "user-group-properties.svgz",
            "velkor.svg",
            "x-office-address-book.png",
        };
        for (const char *name : names) {
            // The ":/" prefix selects Qt's compiled-in resources, so the rows do not depend on the
            // working directory or on installed files.
            QTest::newRow(name) << QStringLiteral(":/images/icons/") + QString::fromLatin1(name);
        }
    }

    void compiledInPictureLoads()
    {
        QFETCH(QString, path);

        // Checked apart from loading, so that a picture missing from the resources is told from
        // one that no image plugin can decode.
        QVERIFY(QFile::exists(path));
        const QPixmap pixmap(path);
        QVERIFY(!pixmap.isNull());
        const QIcon icon(path);
        QVERIFY(!icon.isNull());
        // A non-null QIcon does not prove that its picture can be drawn, so a pixmap is requested
        // as well. An SVG is rendered at this point.
        QVERIFY(!icon.pixmap(22, 22).isNull());
    }
};

// Supplies a main() that creates the QApplication, which must exist before the first QWidget.
QTEST_MAIN(ViewFormTest)

#include "tst_viewform.moc"
