/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// The configuration dialog end to end against velkord-sim: what Apply, OK
// and Cancel send to the daemon, the Apply button, the reload before each
// showing, and what the pages show and hand back.

#include <KActionCollection>
#include <KComboBox>
#include <KLineEdit>
#include <KLocalizedString>

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "conf/configurationdialog.h"
#include "conf/configurationskeleton.h"
#include "conf/dlgaddressbook.h"
#include "conf/dlgaudio.h"
#include "dbus/metatypes.h"
#include "simfixture.h"
#include "velkor.h"
#include "velkorapplication.h"

namespace {

// Builds a simulator state for one test: the given preferences replace whatever preferences the
// base state held, and a fixed audio section is laid over it. The state is taken by value, so a
// caller's object stays untouched.
QJsonObject stateWith(const QJsonObject &preferences, QJsonObject state = SimFixture::oneAccountState())
{
    state.insert(QStringLiteral("preferences"), preferences);
    // Tests rely on the order of these lists, since plugins are stepped through by position and
    // devices are stored by index. Index 1 is "plughw" among the plugins and "Headset" in both
    // device lists.
    state.insert(QStringLiteral("audio"),
                 QJsonObject{{QStringLiteral("plugins"), QJsonArray{QStringLiteral("default"), QStringLiteral("plughw"), QStringLiteral("dmix")}},
                             {QStringLiteral("inputDevices"), QJsonArray{QStringLiteral("Mic"), QStringLiteral("Headset")}},
                             {QStringLiteral("outputDevices"), QJsonArray{QStringLiteral("Speakers"), QStringLiteral("Headset")}}});
    return state;
}

// Only what reaches the daemon as a change; the getters are left out.
QStringList settersIn(const QStringList &members)
{
    // Works by exclusion: names starting with "get" or "is" and the exact name popupMode are
    // dropped, and anything else counts as a change. So getHistoryLimit goes and setHistoryLimit
    // stays. A read call named in another way would have to be added here, or the tests that
    // expect no setters would fail.
    QStringList setters;
    for (const QString &member : members) {
        if (!member.startsWith(QLatin1String("get")) && !member.startsWith(QLatin1String("is")) && member != QLatin1String("popupMode")) {
            setters.append(member);
        }
    }
    return setters;
}

} // namespace

// One simulator serves the whole run, while each test gets its own state and its own dialog. A
// test loads a state, works the widgets as a user would, and then looks at three things: the calls
// in the simulator's journal, the state the simulator holds afterwards, and the signals and
// buttons of the dialog.
class ConfigurationDialogTest : public QObject
{
    Q_OBJECT

private:
    SimFixture sim;
    // Declared after the simulator, so it is destroyed before it. It is null until open() has
    // succeeded and again after cleanup(), and widget() and button() dereference it without a
    // check.
    std::unique_ptr<ConfigurationDialog> dialog;

    /// Opens the dialog as the main view does, on a fresh daemon state.
    bool open(const QJsonObject &state)
    {
        // The previous dialog goes before the state is replaced, so it can't react to or write
        // into the new one. If loading then fails, the dialog stays null, which is why callers
        // wrap open() in QVERIFY and stop there.
        dialog.reset();
        if (!sim.loadState(state)) {
            return false;
        }
        dialog = std::make_unique<ConfigurationDialog>(nullptr);
        dialog->reload();
        dialog->show();
        // Cleared last, so that calls made while building, filling and showing the dialog don't
        // count. What a test finds in the journal afterwards was caused by its own steps.
        sim.clearJournal();
        return dialog->isVisible();
    }

    // Searches the whole widget tree for an object with this name that is a T or derives from it,
    // so asking for QWidget or QLineEdit also finds a subclass. Callers use the result directly;
    // on a wrong name or type, the warning tells which widget was missing before the null pointer
    // is used.
    template<typename T> T *widget(const QString &name)
    {
        T *found = dialog->findChild<T *>(name);
        if (!found) {
            qWarning() << "no widget" << name;
        }
        return found;
    }

    // Takes the first button box in the dialog's tree, so it relies on no page bringing one of its
    // own that is found earlier.
    QPushButton *button(QDialogButtonBox::StandardButton which)
    {
        return dialog->findChild<QDialogButtonBox *>()->button(which);
    }

    /// Picks another entry of the ALSA plugin list the way the keyboard does.
    void pickPlugin(int steps)
    {
        // The sign gives the direction and the size the number of key presses, each moving one
        // entry: +1 from "default" gives "plughw". Key presses make the combo box emit activated()
        // as a user's choice does, which setCurrentIndex() would not.
        KComboBox *plugins = widget<KComboBox>(QStringLiteral("box_alsaPlugin"));
        for (int i = 0; i < qAbs(steps); ++i) {
            QTest::keyClick(plugins, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
        }
    }

private Q_SLOTS:
    // Qt Test runs this once before the first test. If the simulator doesn't start, the failed
    // check keeps the tests from running at all.
    void initTestCase()
    {
        registerMapTypes();
        QVERIFY(sim.start());
    }

    // Runs before each test and each data row. The simulator outlives the single test, so faults
    // set in one must not carry over to the next.
    void init()
    {
        sim.clearFaults();
    }

    // Qt Test calls this even when a failed check has left the test early, so a dialog never
    // survives into the next test.
    void cleanup()
    {
        dialog.reset();
    }

    // Changes a single spin box and checks that one Apply leads to one write of the store, one
    // changesApplied signal and a disabled Apply button, with the dialog still open.
    void onlyABoundWidgetChangedIsWrittenOnceByTheBinding()
    {
        QVERIFY(open(stateWith({{QStringLiteral("getHistoryLimit"), 30}})));
        QSignalSpy applied(dialog.get(), &ConfigurationDialog::changesApplied);
        QVERIFY(!button(QDialogButtonBox::Apply)->isEnabled());

        widget<QSpinBox>(QStringLiteral("kcfg_historyMax"))->setValue(45);
        QVERIFY(button(QDialogButtonBox::Apply)->isEnabled());
        button(QDialogButtonBox::Apply)->click();

        // callsTo() gives one entry per call, and each entry is the array of that call's
        // arguments. The value read here is therefore the first argument of the first call.
        const QJsonArray limits = sim.callsTo(QStringLiteral("setHistoryLimit"));
        QCOMPARE(limits.size(), 1);
        QCOMPARE(limits.at(0).toArray().at(0).toInt(), 45);
        // The hook settings go out with a write of the store, so a single call shows that the
        // store was written once and not a second time by the dialog.
        QCOMPARE(sim.callsTo(QStringLiteral("setHookSettings")).size(), 1);
        // The notification setter flips the daemon's flag instead of setting it, so sending it for
        // an unchanged flag would invert the user's choice. The filter matches any setter with
        // "Notify" in its name.
        QVERIFY(settersIn(sim.journalMembers()).filter(QStringLiteral("Notify")).isEmpty());
        QCOMPARE(applied.count(), 1);
        QVERIFY(!button(QDialogButtonBox::Apply)->isEnabled());
        QVERIFY(dialog->isVisible());
    }

    // Follows the plugin choice both ways: out to the daemon on Apply, then back into the list
    // when the same dialog is reloaded and shown again.
    void aNewAlsaPluginReachesTheDaemonAndComesBackOnReload()
    {
        QVERIFY(open(stateWith({{QStringLiteral("getAudioManager"), 0}, {QStringLiteral("getCurrentAudioOutputPlugin"), QStringLiteral("default")}})));
        QSignalSpy applied(dialog.get(), &ConfigurationDialog::changesApplied);
        KComboBox *plugins = widget<KComboBox>(QStringLiteral("box_alsaPlugin"));
        QCOMPARE(plugins->currentText(), QStringLiteral("default"));

        pickPlugin(+1);
        QCOMPARE(plugins->currentText(), QStringLiteral("plughw"));
        QVERIFY(button(QDialogButtonBox::Apply)->isEnabled());
        button(QDialogButtonBox::Apply)->click();

        const QJsonArray sent = sim.callsTo(QStringLiteral("setOutputAudioPlugin"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0).toArray().at(0).toString(), QStringLiteral("plughw"));
        QVERIFY(!button(QDialogButtonBox::Apply)->isEnabled());
        QCOMPARE(applied.count(), 1);

        dialog->hide();
        dialog->reload();
        dialog->show();
        QCOMPARE(plugins->currentText(), QStringLiteral("plughw"));
        QCOMPARE(plugins->count(), 3); // refilled, not appended to
    }

    // Apply depends on a comparison with the stored plugin, not on whether the list was touched.
    // Here the choice goes from "plughw" to "dmix" and back, and the button must go off again.
    void choosingTheStoredPluginAgainDisablesApply()
    {
        QVERIFY(open(stateWith({{QStringLiteral("getCurrentAudioOutputPlugin"), QStringLiteral("plughw")}})));
        pickPlugin(+1);
        QVERIFY(button(QDialogButtonBox::Apply)->isEnabled());
        pickPlugin(-1);
        QCOMPARE(widget<KComboBox>(QStringLiteral("box_alsaPlugin"))->currentText(), QStringLiteral("plughw"));
        QVERIFY(!button(QDialogButtonBox::Apply)->isEnabled());
    }

    void okAppliesThePluginAndCloses()
    {
        QVERIFY(open(stateWith({})));
        QSignalSpy applied(dialog.get(), &ConfigurationDialog::changesApplied);
        // Two steps down from "default" pass "plughw" and end on "dmix", the last entry.
        pickPlugin(+2);
        button(QDialogButtonBox::Ok)->click();

        QVERIFY(!dialog->isVisible());
        QCOMPARE(sim.callsTo(QStringLiteral("setOutputAudioPlugin")).at(0).toArray().at(0).toString(), QStringLiteral("dmix"));
        QCOMPARE(applied.count(), 1);
    }

    void aFlagChangedTogetherWithThePluginIsFlippedOnce()
    {
        // The binding writes the store for the check box and the dialog writes
        // it again for the plugin: the second write must not flip back.
        QVERIFY(open(stateWith({{QStringLiteral("getNotify"), 1}})));
        QCheckBox *notify = widget<QCheckBox>(QStringLiteral("kcfg_notifOnCalls"));
        QVERIFY(notify->isChecked());
        notify->click();
        pickPlugin(+1);
        button(QDialogButtonBox::Apply)->click();

        // Both the count and the final value matter. One call takes the flag from 1 to 0; a second
        // would take it back to 1 while the check box still showed it as off.
        QCOMPARE(sim.callsTo(QStringLiteral("setNotify")).size(), 1);
        const QJsonObject preferences = sim.state().value(QStringLiteral("preferences")).toObject();
        QCOMPARE(preferences.value(QStringLiteral("getNotify")).toInt(), 0);
        QCOMPARE(preferences.value(QStringLiteral("getCurrentAudioOutputPlugin")).toString(), QStringLiteral("plughw"));
        QVERIFY(!notify->isChecked());
        QVERIFY(!button(QDialogButtonBox::Apply)->isEnabled());
    }

    // Edits only an account, which is saved apart from the preference store, and checks that this
    // alone enables Apply and that OK still runs the full save with a single changesApplied.
    void onlyTheAccountListChangedThenOk()
    {
        QVERIFY(open(stateWith({})));
        QSignalSpy applied(dialog.get(), &ConfigurationDialog::changesApplied);
        QLineEdit *alias = widget<QLineEdit>(QStringLiteral("edit1_alias"));
        QCOMPARE(alias->text(), QStringLiteral("Alice"));
        // With the old text selected, typing replaces it. Without this the keys would be added to
        // "Alice". Typing, unlike setText(), also emits textEdited().
        alias->selectAll();
        QTest::keyClicks(alias, QStringLiteral("Alicia"));
        QVERIFY(button(QDialogButtonBox::Apply)->isEnabled());

        button(QDialogButtonBox::Ok)->click();

        QVERIFY(!dialog->isVisible());
        const QJsonArray details = sim.callsTo(QStringLiteral("setAccountDetails"));
        QVERIFY(!details.isEmpty());
        // The account's details are the second argument of the call. More than one call is allowed
        // for, and the last one counts.
        QCOMPARE(details.last().toArray().at(1).toObject().value(QStringLiteral("Account.alias")).toString(), QStringLiteral("Alicia"));
        // The store was written and read back after the accounts were saved.
        const QStringList members = sim.journalMembers();
        // lastIndexOf() gives -1 for a name that is absent. As setAccountDetails is known to be
        // present by now, the comparison also fails if the hook settings were never sent.
        QVERIFY(members.lastIndexOf(QStringLiteral("setHookSettings")) > members.lastIndexOf(QStringLiteral("setAccountDetails")));
        QCOMPARE(applied.count(), 1);
    }

    // The dialog clears nothing itself: two clicks give two signals, no change reaches the daemon,
    // and Apply stays disabled because no setting differs.
    void clearHistoryOnlyRelaysTheRequest()
    {
        QVERIFY(open(stateWith({})));
        QSignalSpy cleared(dialog.get(), &ConfigurationDialog::clearCallHistoryAsked);
        QToolButton *clear = widget<QToolButton>(QStringLiteral("toolButton_historyClear"));
        clear->click();
        clear->click();

        QCOMPARE(cleared.count(), 2);
        QCOMPARE(settersIn(sim.journalMembers()), QStringList());
        QVERIFY(!button(QDialogButtonBox::Apply)->isEnabled());
    }

    // Cancel hides the dialog but leaves the object alive with its edits, so the reload before the
    // next showing has to overwrite them.
    void cancelledEditsGiveWayToTheDaemonsValuesAtTheNextOpening()
    {
        QVERIFY(open(stateWith({{QStringLiteral("getHistoryLimit"), 30}})));
        widget<QSpinBox>(QStringLiteral("kcfg_historyMax"))->setValue(45);
        widget<KLineEdit>(QStringLiteral("kcfg_prepend"))->setText(QStringLiteral("99"));
        button(QDialogButtonBox::Cancel)->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(settersIn(sim.journalMembers()), QStringList());

        // The new values differ from both the old ones and the cancelled edits: the limit was 30,
        // was edited to 45 and is now 60. Neither a leftover edit nor a remembered earlier value
        // could pass the checks below.
        QJsonObject changed = stateWith({{QStringLiteral("getHistoryLimit"), 60}});
        changed.insert(QStringLiteral("hooks"), QJsonObject{{QStringLiteral("PHONE_NUMBER_HOOK_ADD_PREFIX"), QStringLiteral("+41")}});
        QVERIFY(sim.loadState(changed));
        dialog->reload();
        dialog->show();

        QCOMPARE(widget<QSpinBox>(QStringLiteral("kcfg_historyMax"))->value(), 60);
        QCOMPARE(widget<KLineEdit>(QStringLiteral("kcfg_prepend"))->text(), QStringLiteral("+41"));
        QVERIFY(!button(QDialogButtonBox::Apply)->isEnabled());
    }

    // Each row names a spin box and the range it should have once the dialog is set up.
    void boundSpinBoxesTakeTheirItemsLimits_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::newRow("SIP port") << "kcfg_SIPPort" << 1025 << 65536;
        QTest::newRow("history days") << "kcfg_historyMax" << 1 << 99;
        // 0 and 99 are the defaults of QSpinBox. The history row shares that maximum, so there
        // only the minimum of 1 shows that the item's limits were taken over.
        QTest::newRow("address-book results, no limits of its own") << "kcfg_maxResults" << 0 << 99;
    }

    void boundSpinBoxesTakeTheirItemsLimits()
    {
        QFETCH(QString, name);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QVERIFY(open(stateWith({})));
        QSpinBox *spin = widget<QSpinBox>(name);
        QCOMPARE(spin->minimum(), minimum);
        QCOMPARE(spin->maximum(), maximum);
    }

    // Two things follow different sources: the stacked page follows the sound system chosen in the
    // combo box at once, while the ALSA group follows the one stored in the daemon and so changes
    // only after Apply.
    void audioPageFollowsTheDaemonsSoundSystem()
    {
        QVERIFY(open(stateWith({{QStringLiteral("getAudioManager"), 1}})));
        auto *page = dialog->findChild<DlgAudio *>();
        QVERIFY(!page->groupBox_alsa->isEnabled());
        QCOMPARE(page->kcfg_interface->currentIndex(), 1);
        QCOMPARE(page->stackedWidget_interfaceSpecificSettings->currentIndex(), 1);

        // Choosing ALSA (index 0) switches the visible page, but the group stays disabled since
        // nothing has been applied yet.
        page->kcfg_interface->setCurrentIndex(0);
        QCOMPARE(page->stackedWidget_interfaceSpecificSettings->currentIndex(), 0);
        QVERIFY(!page->groupBox_alsa->isEnabled());
        // The stored sound system is still PulseAudio: the plugin does not
        // count, whatever the disabled group holds (here a stale entry).
        page->box_alsaPlugin->addItem(QStringLiteral("other"));
        page->box_alsaPlugin->setCurrentIndex(page->box_alsaPlugin->count() - 1);
        QVERIFY(!page->hasChanged());

        // Applied, the daemon moves to ALSA without the stale plugin, and the
        // page fills its group from the daemon.
        button(QDialogButtonBox::Apply)->click();
        QCOMPARE(sim.callsTo(QStringLiteral("setAudioManager")).at(0).toArray().at(0).toInt(), 0);
        QVERIFY(!sim.journalMembers().contains(QStringLiteral("setOutputAudioPlugin")));
        QVERIFY(page->groupBox_alsa->isEnabled());
        // The two entries are "Speakers" and "Headset" from stateWith(), which shows that the list
        // was filled once ALSA became the stored system.
        QCOMPARE(page->kcfg_alsaOutputDevice->count(), 2);
    }

    void alsaListsComeFromTheDaemonWithTheStoredChoices()
    {
        // The device indexes are strings, with the output first and the input second. "1"
        // therefore picks "Headset" among the outputs and "0" picks "Mic" among the inputs; read
        // the other way round they would give "Speakers" and "Headset".
        QJsonObject state = stateWith({{QStringLiteral("getCurrentAudioOutputPlugin"), QStringLiteral("PlugHW")},
                                       {QStringLiteral("getCurrentAudioDevicesIndex"), QJsonArray{QStringLiteral("1"), QStringLiteral("0")}}});
        QVERIFY(open(state));
        auto *page = dialog->findChild<DlgAudio *>();
        QVERIFY(page->groupBox_alsa->isEnabled());
        // Names are matched exactly: a name differing in case picks the first.
        QCOMPARE(page->box_alsaPlugin->currentIndex(), 0);
        // The list shows "default" while the daemon holds "PlugHW", so the page counts as changed
        // before the user has touched anything.
        QVERIFY(page->hasChanged());
        QCOMPARE(page->kcfg_alsaOutputDevice->currentText(), QStringLiteral("Headset"));
        QCOMPARE(page->kcfg_alsaInputDevice->currentText(), QStringLiteral("Mic"));

        // Refilling must replace the entries. If it appended them, two more rounds would leave
        // more than three plugins and two input devices.
        page->updateWidgets();
        page->updateWidgets();
        QCOMPARE(page->box_alsaPlugin->count(), 3);
        QCOMPARE(page->kcfg_alsaInputDevice->count(), 2);

        page->kcfg_alsaInputDevice->setCurrentIndex(1);
        button(QDialogButtonBox::Apply)->click();
        // Devices are sent as an index and the plugin as a name. The plugin goes out as "default"
        // although only the input device was changed here, because the page already differed from
        // the stored name.
        QCOMPARE(sim.callsTo(QStringLiteral("setAudioInputDevice")).last().toArray().at(0).toInt(), 1);
        QCOMPARE(sim.callsTo(QStringLiteral("setOutputAudioPlugin")).last().toArray().at(0).toString(), QStringLiteral("default"));
    }

    // Loads both sections, checks what the pages show, edits some of the settings and compares
    // what the daemon holds after Apply. Hook flags are the strings "0" and "1", while address
    // book values are numbers, and each has to come back in its own type.
    void hooksAndAddressBookPagesRoundTrip()
    {
        QJsonObject state = stateWith({});
        state.insert(QStringLiteral("hooks"),
                     QJsonObject{{QStringLiteral("PHONE_NUMBER_HOOK_ENABLED"), QStringLiteral("0")},
                                 {QStringLiteral("PHONE_NUMBER_HOOK_ADD_PREFIX"), QStringLiteral("00")},
                                 {QStringLiteral("URLHOOK_SIP_ENABLED"), QStringLiteral("1")},
                                 {QStringLiteral("URLHOOK_IAX2_ENABLED"), QStringLiteral("0")},
                                 {QStringLiteral("URLHOOK_SIP_FIELD"), QStringLiteral("X-velkor-url")},
                                 {QStringLiteral("URLHOOK_COMMAND"), QStringLiteral("x-www-browser %s")}});
        state.insert(QStringLiteral("addressbook"),
                     QJsonObject{{QStringLiteral("ADDRESSBOOK_ENABLE"), 1},
                                 {QStringLiteral("ADDRESSBOOK_MAX_RESULTS"), 30},
                                 {QStringLiteral("ADDRESSBOOK_DISPLAY_CONTACT_PHOTO"), 0},
                                 {QStringLiteral("ADDRESSBOOK_DISPLAY_PHONE_BUSINESS"), 1},
                                 {QStringLiteral("ADDRESSBOOK_DISPLAY_PHONE_MOBILE"), 1},
                                 {QStringLiteral("ADDRESSBOOK_DISPLAY_PHONE_HOME"), 0}});
        QVERIFY(open(state));

        QVERIFY(!widget<QCheckBox>(QStringLiteral("kcfg_addPrefix"))->isChecked());
        // The prefix can be edited even while adding it is switched off, so the field must not be
        // tied to the check box.
        QVERIFY(widget<KLineEdit>(QStringLiteral("kcfg_prepend"))->isEnabled());
        QCOMPARE(widget<KLineEdit>(QStringLiteral("kcfg_prepend"))->text(), QStringLiteral("00"));
        QVERIFY(widget<QCheckBox>(QStringLiteral("kcfg_enableHooksSIP"))->isChecked());
        QCOMPARE(widget<QLineEdit>(QStringLiteral("kcfg_hooksSIPHeader"))->text(), QStringLiteral("X-velkor-url"));
        QCOMPARE(widget<KLineEdit>(QStringLiteral("kcfg_hooksCommand"))->text(), QStringLiteral("x-www-browser %s"));
        QVERIFY(widget<QWidget>(QStringLiteral("widget_configAddressBookGeneral"))->isEnabled());
        QCOMPARE(widget<QSpinBox>(QStringLiteral("kcfg_maxResults"))->value(), 30);
        QCOMPARE(widget<QSlider>(QStringLiteral("horizontalSlider_maxResults"))->value(), 30);
        QVERIFY(!widget<QCheckBox>(QStringLiteral("kcfg_home"))->isChecked());

        widget<QCheckBox>(QStringLiteral("kcfg_addPrefix"))->click();
        widget<KLineEdit>(QStringLiteral("kcfg_prepend"))->setText(QStringLiteral("+1"));
        widget<QCheckBox>(QStringLiteral("kcfg_enableHooksSIP"))->click();
        // Only the slider is moved. The new limit of 40 reaches the daemon because the spin box
        // bound to the setting follows the slider.
        widget<QSlider>(QStringLiteral("horizontalSlider_maxResults"))->setValue(40);
        widget<QCheckBox>(QStringLiteral("kcfg_home"))->click();
        // Switched off last, as this disables the group of address book settings and click() does
        // nothing on a disabled button.
        widget<QCheckBox>(QStringLiteral("kcfg_enableAddressBook"))->click();
        QVERIFY(!widget<QWidget>(QStringLiteral("widget_configAddressBookGeneral"))->isEnabled());
        QVERIFY(widget<QLineEdit>(QStringLiteral("kcfg_hooksSIPHeader"))->isEnabled());
        button(QDialogButtonBox::Apply)->click();

        const QJsonObject daemon = sim.state();
        // Whole objects are compared, so a lost or added key fails as well as a wrong value. The
        // IAX2 flag, the header field and the command were not edited and must come back as
        // loaded.
        QCOMPARE(daemon.value(QStringLiteral("hooks")).toObject(),
                 (QJsonObject{{QStringLiteral("PHONE_NUMBER_HOOK_ENABLED"), QStringLiteral("1")},
                              {QStringLiteral("PHONE_NUMBER_HOOK_ADD_PREFIX"), QStringLiteral("+1")},
                              {QStringLiteral("URLHOOK_SIP_ENABLED"), QStringLiteral("0")},
                              {QStringLiteral("URLHOOK_IAX2_ENABLED"), QStringLiteral("0")},
                              {QStringLiteral("URLHOOK_SIP_FIELD"), QStringLiteral("X-velkor-url")},
                              {QStringLiteral("URLHOOK_COMMAND"), QStringLiteral("x-www-browser %s")}}));
        // The edits made before the address book was switched off are saved too: 40 results and
        // the home number shown, next to an enable flag of 0.
        QCOMPARE(daemon.value(QStringLiteral("addressbook")).toObject(),
                 (QJsonObject{{QStringLiteral("ADDRESSBOOK_ENABLE"), 0},
                              {QStringLiteral("ADDRESSBOOK_MAX_RESULTS"), 40},
                              {QStringLiteral("ADDRESSBOOK_DISPLAY_CONTACT_PHOTO"), 0},
                              {QStringLiteral("ADDRESSBOOK_DISPLAY_PHONE_BUSINESS"), 1},
                              {QStringLiteral("ADDRESSBOOK_DISPLAY_PHONE_MOBILE"), 1},
                              {QStringLiteral("ADDRESSBOOK_DISPLAY_PHONE_HOME"), 1}}));
    }

    // Goes through the real main window instead of open(), to check that settings applied in its
    // dialog change the window itself. The state is loaded before the window is built, so that it
    // starts from known values.
    void preferencesAppliedFromTheMainWindowReachTheView()
    {
        QVERIFY(sim.loadState(stateWith({})));
        auto window = std::make_unique<Velkor>();
        window->initialize();
        QAction *addressBook = window->actionCollection()->action(QStringLiteral("action_addressBook"));
        QVERIFY(addressBook->isVisible());

        window->actionCollection()->action(QStringLiteral("action_configureVelkor"))->trigger();
        // The dialog is looked up as a child of the window after the action has run. It belongs to
        // the window, so the fixture's own dialog pointer is not used here.
        auto *opened = window->findChild<ConfigurationDialog *>(QStringLiteral("configDialog"));
        QVERIFY(opened && opened->isVisible());
        auto *enable = opened->findChild<QCheckBox *>(QStringLiteral("kcfg_enableAddressBook"));
        // Needs to hold first, because click() toggles: from an unchecked box it would switch the
        // address book on and the checks below would test the wrong direction.
        QVERIFY(enable->isChecked());
        enable->click();
        opened->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();

        QVERIFY(!opened->isVisible());
        QCOMPARE(sim.state().value(QStringLiteral("addressbook")).toObject().value(QStringLiteral("ADDRESSBOOK_ENABLE")).toInt(), 0);
        QVERIFY(!addressBook->isVisible());
    }

    // Tests the page alone, without dialog or daemon, so that only the links between its own
    // widgets are at work.
    void resultCountSliderAndSpinBoxFollowEachOther()
    {
        DlgAddressBook page(nullptr);
        QVERIFY(!page.widget_configAddressBookGeneral->isEnabled());
        page.kcfg_enableAddressBook->setChecked(true);
        QVERIFY(page.widget_configAddressBookGeneral->isEnabled());

        page.horizontalSlider_maxResults->setValue(40);
        QCOMPARE(page.kcfg_maxResults->value(), 40);
        // 10 lies below the slider's minimum. The slider stops at 25, and since that is a change
        // from 40, it passes 25 back to the spin box.
        page.kcfg_maxResults->setValue(10);
        QCOMPARE(page.horizontalSlider_maxResults->value(), 25);
        QCOMPARE(page.kcfg_maxResults->value(), 25);
        // The same value now has a different result: the slider already stands at 25, so it does
        // not change, emits nothing, and the spin box keeps its 10.
        page.kcfg_maxResults->setValue(10);
        QCOMPARE(page.kcfg_maxResults->value(), 10);
        QCOMPARE(page.horizontalSlider_maxResults->value(), 25);
    }
};

// Written out because the tests need a VelkorApplication, which must exist before any widget and
// outlive the test object. The translation domain is set before a dialog can ask for translated
// text, and the result of qExec() becomes the exit code, nonzero when a test fails.
int main(int argc, char **argv)
{
    VelkorApplication app(argc, argv);
    KLocalizedString::setApplicationDomain("velkor-client-kde");
    ConfigurationDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_configurationdialog.moc"
