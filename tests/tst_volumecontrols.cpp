/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// The speaker and microphone controls and the dial pad of the real main
// window against velkord-sim: what the daemon's volumes and preferences
// show, and what the user's sliders, mute buttons and display actions send.

#include <KActionCollection>
#include <KLocalizedString>

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "dbus/metatypes.h"
#include "dialpad.h"
#include "simfixture.h"
#include "velkor.h"
#include "velkorapplication.h"
#include "velkorview.h"

namespace {
// Builds a daemon state with one account, audio manager 0, and volume controls and dial pad both
// on, then lays the caller's preferences over it. For example, {getDialpad: 0} hides the dial pad
// and leaves the other two defaults alone.
QJsonObject stateWith(const QJsonObject &preferences, double speaker = 0.5, double mic = 0.5)
{
    QJsonObject state = SimFixture::oneAccountState();
    QJsonObject prefs{
        {QStringLiteral("getAudioManager"), 0},
        {QStringLiteral("getVolumeControls"), 1},
        {QStringLiteral("getDialpad"), 1},
    };
    // insert() replaces an existing key, so the caller's values must come after the defaults to
    // win.
    for (auto it = preferences.begin(); it != preferences.end(); ++it) {
        prefs.insert(it.key(), it.value());
    }
    // Replaces any preferences block already in the account state as a whole, so none of its keys
    // carry over.
    state.insert(QStringLiteral("preferences"), prefs);
    state.insert(QStringLiteral("volumes"), QJsonObject{{QStringLiteral("speaker"), speaker}, {QStringLiteral("mic"), mic}});
    return state;
}

// Rendering at one fixed size makes two icons comparable pixel by pixel; QIcon itself has no
// equality operator.
QImage picture(const QIcon &icon)
{
    return icon.pixmap(QSize(32, 32)).toImage();
}

bool shows(const QToolButton *button, const QString &path)
{
    // Two null images compare equal, so without the isNull check a button with no icon would match
    // a path that draws nothing.
    return !button->icon().isNull() && picture(button->icon()) == picture(QIcon(path));
}

/// The values of every setVolume the daemon received for a device.
QList<double> volumesSent(SimFixture &sim, const QString &device)
{
    QList<double> values;
    // Calls come from the simulator's journal, so only those since the last clearJournal() count.
    // Argument 0 is the device and argument 1 the volume.
    const QJsonArray calls = sim.callsTo(QStringLiteral("setVolume"));
    for (const QJsonValue &call : calls) {
        const QJsonArray args = call.toArray();
        if (args.at(0).toString() == device) {
            values << args.at(1).toDouble();
        }
    }
    return values;
}
} // namespace

// One simulator serves the whole run, while each test row opens its own window on a state of its
// choice. cleanup() drops the window after each row, so widgets never carry over; the simulator's
// journal and faults can, and tests clear them where it matters.
class VolumeControlsTest : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the window goes before the simulator it talks to.
    // Keep sim declared first.
    SimFixture sim;
    std::unique_ptr<Velkor> window;
    // Borrowed from window, which is why it is set to null wherever window is reset.
    VelkorView *view = nullptr;

    // Returns false if the state cannot be loaded or the window has no view; callers wrap it in
    // QVERIFY, so a test stops before touching a null view.
    bool open(const QJsonObject &state)
    {
        // The old window goes before the new state is loaded, so it cannot react to the change or
        // add calls of its own.
        window.reset();
        view = nullptr;
        if (!sim.loadState(state)) {
            return false;
        }
        window = std::make_unique<Velkor>();
        window->initialize();
        view = window->getView();
        return view != nullptr;
    }

    // Finds an action by the name the window registered it under; a null result means there is no
    // such name.
    QAction *action(const char *name)
    {
        return window->actionCollection()->action(QLatin1String(name));
    }

    // Groups the four widgets of one device so that a test body can serve speaker and microphone
    // alike. The pointers are borrowed from the view and end with the current window.
    struct Device
    {
        QString name;
        QSlider *slider;
        QSlider *twin;
        QToolButton *button;
        QToolButton *smallButton;
    };

    // Any name other than "speaker" yields the microphone's widgets. The name is kept because it
    // also forms the icon path and the filter for volumesSent().
    Device device(const QString &name)
    {
        if (name == QLatin1String("speaker")) {
            return {name, view->slider_sndVol, view->slider_sndVol_2, view->toolButton_sndVol, view->toolButton_sndVol_2};
        }
        return {name, view->slider_recVol, view->slider_recVol_2, view->toolButton_recVol, view->toolButton_recVol_2};
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The simulator must be running before open() loads a state or builds a window.
        QVERIFY(sim.start());
        // The icons are told apart by their pictures.
        QVERIFY(!picture(QIcon(QStringLiteral(":/images/icons/speaker_25.svg"))).isNull());
        // If these two pictures drew alike, shows() would accept the wrong one and the tests at
        // the 0.33 boundary would prove nothing.
        QVERIFY(picture(QIcon(QStringLiteral(":/images/icons/speaker_25.svg"))) != picture(QIcon(QStringLiteral(":/images/icons/speaker_50.svg"))));
    }

    // Runs after each test row, failed ones included, so the next row starts without a live
    // window.
    void cleanup()
    {
        window.reset();
        view = nullptr;
    }

    void cleanupTestCase()
    {
        sim.stop();
    }

    void daemonVolumeSetsSliderAndIcon_data()
    {
        QTest::addColumn<QString>("deviceName");
        QTest::addColumn<double>("volume");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("icon");
        // Two devices with seven volumes each give fourteen rows. The icon paths differ only in
        // the device name, as in speaker_25.svg and mic_25.svg.
        for (const QString &deviceName : {QStringLiteral("speaker"), QStringLiteral("mic")}) {
            const QString base = QStringLiteral(":/images/icons/") + deviceName;
            const QByteArray n = deviceName.toLatin1();
            QTest::addRow("%s silent", n.constData()) << deviceName << 0.0 << 0 << base + QStringLiteral(".svg");
            // 32.9 must become 32, not 33, so rounding to the nearest position would fail here.
            // Together with the 0.29 row, where plain truncation would give 28, this pins the
            // conversion from both sides.
            QTest::addRow("%s just below a third", n.constData()) << deviceName << 0.329 << 32 << base + QStringLiteral("_25.svg");
            QTest::addRow("%s a third exactly", n.constData()) << deviceName << 0.33 << 33 << base + QStringLiteral("_50.svg");
            QTest::addRow("%s half", n.constData()) << deviceName << 0.5 << 50 << base + QStringLiteral("_50.svg");
            QTest::addRow("%s two thirds exactly", n.constData()) << deviceName << 0.67 << 67 << base + QStringLiteral("_75.svg");
            // 1.0 would be position 100, but the horizontal slider ends at 99 and the vertical
            // twin follows it there.
            QTest::addRow("%s full, beyond the slider's end", n.constData()) << deviceName << 1.0 << 99 << base + QStringLiteral("_75.svg");
            // 0.29 × 100 is 28.999… in binary: still position 29.
            QTest::addRow("%s a position the slider wrote", n.constData()) << deviceName << 0.29 << 29 << base + QStringLiteral("_25.svg");
        }
    }

    void daemonVolumeSetsSliderAndIcon()
    {
        QFETCH(QString, deviceName);
        QFETCH(double, volume);
        QFETCH(int, position);
        QFETCH(QString, icon);
        const bool speaker = deviceName == QLatin1String("speaker");
        // The other device stays at 0.5, so a mix-up of the two would show as position 50 in the
        // rows that expect something else.
        QVERIFY(open(stateWith({}, speaker ? volume : 0.5, speaker ? 0.5 : volume)));
        const Device d = device(deviceName);

        QCOMPARE(d.slider->value(), position);
        QCOMPARE(d.twin->value(), position);
        QVERIFY(shows(d.button, icon));
        QVERIFY(shows(d.smallButton, icon));
    }

    void refreshingFromTheDaemonSendsNothingBack()
    {
        // A full volume shows as 99: written back it would become 0.99, and
        // lower at every refresh.
        QVERIFY(open(stateWith({}, 1.0, 1.0)));
        QCOMPARE(view->slider_sndVol->value(), 99);
        // Covers opening the window: placing the sliders for the first time must not count as a
        // user's move.
        QCOMPARE(sim.callsTo(QStringLiteral("setVolume")).size(), 0);

        sim.clearJournal();
        // Two ways of refreshing are tried: the view rereading the daemon, and the daemon
        // announcing a volume that the slider cannot show exactly.
        view->loadWindow();
        sim.emitSignal(QStringLiteral("CallManager"), QStringLiteral("volumeChanged"), {QStringLiteral("speaker"), 1.0});
        // A call that must not happen cannot be polled for, so the test allows 200 ms for the
        // signal and any wrong reply to it.
        QTest::qWait(200);
        QCOMPARE(sim.callsTo(QStringLiteral("setVolume")).size(), 0);
        // The daemon's stored volumes are checked as well as the journal; a write-back of position
        // 99 would have left 0.99 here.
        const QJsonObject volumes = sim.state().value(QStringLiteral("volumes")).toObject();
        QCOMPARE(volumes.value(QStringLiteral("speaker")).toDouble(), 1.0);
        QCOMPARE(volumes.value(QStringLiteral("mic")).toDouble(), 1.0);
    }

    void movedSliderSendsItsValueOnceForItselfAndOnceForItsTwin_data()
    {
        QTest::addColumn<QString>("deviceName");
        QTest::newRow("speaker") << "speaker";
        QTest::newRow("mic") << "mic";
    }

    void movedSliderSendsItsValueOnceForItselfAndOnceForItsTwin()
    {
        QFETCH(QString, deviceName);
        QVERIFY(open(stateWith({}, 0.5, 0.5)));
        const Device d = device(deviceName);
        sim.clearJournal();

        // Position 20 is sent as 0.2. The move also sets the twin, whose own change sends 0.2
        // again, hence the two equal entries expected below.
        d.slider->setValue(20);

        QCOMPARE(d.twin->value(), 20);
        QTRY_COMPARE(volumesSent(sim, deviceName), QList<double>({0.2, 0.2}));
        QVERIFY(shows(d.button, QStringLiteral(":/images/icons/") + deviceName + QStringLiteral("_25.svg")));
        // The daemon's echo moves nothing and sends nothing more.
        QTest::qWait(200);
        // Still two after the wait: a third entry would mean that the daemon's answer was taken
        // for a new move.
        QCOMPARE(volumesSent(sim, deviceName).size(), 2);
        QCOMPARE(d.slider->value(), 20);
    }

    void muteSendsSilenceAndUnmuteTheSlidersValue_data()
    {
        QTest::addColumn<QString>("deviceName");
        QTest::addColumn<bool>("smallButton");
        QTest::newRow("mic, wide button") << "mic" << false;
        QTest::newRow("mic, small button") << "mic" << true;
        QTest::newRow("speaker, wide button") << "speaker" << false;
        QTest::newRow("speaker, small button") << "speaker" << true;
    }

    void muteSendsSilenceAndUnmuteTheSlidersValue()
    {
        QFETCH(QString, deviceName);
        QFETCH(bool, smallButton);
        QVERIFY(open(stateWith({}, 0.4, 0.4)));
        const Device d = device(deviceName);
        // Either button must have the same effect. The form alone ties only the wide button to the
        // small one, so the small-button rows test what the view adds.
        QToolButton *clicked = smallButton ? d.smallButton : d.button;
        QCOMPARE(d.slider->value(), 40);
        sim.clearJournal();

        clicked->click();
        // Exactly one call is expected although both buttons change state. There is no polling, so
        // the call must be in the journal by the time click() returns.
        QCOMPARE(volumesSent(sim, deviceName), QList<double>({0.0}));
        QVERIFY(d.button->isChecked());
        QVERIFY(d.smallButton->isChecked());
        // Muting disables the slider but does not move it to 0; its position is the memory that
        // unmuting relies on.
        QVERIFY(!d.slider->isEnabled());
        QVERIFY(shows(d.button, QStringLiteral(":/images/icons/") + deviceName + QStringLiteral(".svg")));

        sim.clearJournal();
        clicked->click();
        // 0.4 comes from the slider, still at 40, since the daemon itself was last told 0.0.
        QCOMPARE(volumesSent(sim, deviceName), QList<double>({0.4}));
        QVERIFY(!d.button->isChecked());
        QVERIFY(!d.smallButton->isChecked());
        QVERIFY(d.slider->isEnabled());
        QVERIFY(shows(d.button, QStringLiteral(":/images/icons/") + deviceName + QStringLiteral("_50.svg")));
    }

    void displayActionsSendTheNegationOfTheDaemonsValue_data()
    {
        QTest::addColumn<QString>("actionName");
        QTest::addColumn<QString>("getter");
        QTest::addColumn<QString>("setter");
        QTest::addColumn<int>("before");
        QTest::newRow("volume controls shown") << "action_displayVolumeControls"
                                               << "getVolumeControls"
                                               << "setVolumeControls" << 1;
        QTest::newRow("volume controls hidden") << "action_displayVolumeControls"
                                                << "getVolumeControls"
                                                << "setVolumeControls" << 0;
        QTest::newRow("dial pad shown") << "action_displayDialpad"
                                        << "getDialpad"
                                        << "setDialpad" << 1;
        QTest::newRow("dial pad hidden") << "action_displayDialpad"
                                         << "getDialpad"
                                         << "setDialpad" << 0;
    }

    void displayActionsSendTheNegationOfTheDaemonsValue()
    {
        QFETCH(QString, actionName);
        QFETCH(QString, getter);
        QFETCH(QString, setter);
        QFETCH(int, before);
        // Overrides the one preference under test; the defaults keep audio manager 0, without
        // which the volume action would be disabled.
        QVERIFY(open(stateWith({{getter, before}})));
        const bool volumeControls = getter == QLatin1String("getVolumeControls");
        // The cast gives both branches of the conditional a common type, as a QSlider pointer and
        // a Dialpad pointer do not convert to each other.
        QWidget *shownWidget = volumeControls ? static_cast<QWidget *>(view->slider_sndVol) : view->widget_dialpad;
        // isVisibleTo(view) asks whether the widget would show if the view did, so the result does
        // not depend on the window being on screen.
        QCOMPARE(shownWidget->isVisibleTo(view), before != 0);
        sim.clearJournal();

        action(actionName.toLatin1().constData())->trigger();

        const QJsonArray sent = sim.callsTo(setter);
        QCOMPARE(sent.size(), 1);
        // The argument is the opposite of the stored preference: before 1 sends false, before 0
        // sends true.
        QCOMPARE(sent.at(0).toArray().at(0).toBool(), before == 0);
        QCOMPARE(shownWidget->isVisibleTo(view), before == 0);
        if (volumeControls) {
            QCOMPARE(action("action_displayVolumeControls")->isChecked(), before == 0);
            const QList<QWidget *> controls{view->toolButton_recVol,
                                            view->toolButton_sndVol,
                                            view->slider_recVol,
                                            view->slider_sndVol,
                                            view->slider_sndVol_2,
                                            view->slider_recVol_2,
                                            view->toolButton_recVol_2,
                                            view->toolButton_sndVol_2};
            // The widget checked above stands for the group; here the four buttons and four
            // sliders must each have followed the toggle.
            for (QWidget *control : controls) {
                QCOMPARE(control->isVisibleTo(view), before == 0);
            }
        }

        // A second toggle comes back; each toggle is a read, a write, a read.
        action(actionName.toLatin1().constData())->trigger();
        QCOMPARE(shownWidget->isVisibleTo(view), before != 0);
        QStringList members = sim.journalMembers();
        // Audio manager reads are dropped because they are not part of the read, write, read
        // pattern being compared.
        members.removeAll(QStringLiteral("getAudioManager"));
        const QStringList toggle{getter, setter, getter};
        // The journal was last cleared before the first toggle, so it must hold six entries in
        // order: getter, setter, getter, twice over.
        QCOMPARE(members, toggle + toggle);
    }

    void onlyAlsaOffersTheVolumeControls_data()
    {
        QTest::addColumn<int>("audioManager");
        QTest::addColumn<int>("volumeControls");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("shown");
        // The first number is the audio manager, 0 for ALSA and 1 for PulseAudio. "Offered" means
        // the menu action is enabled; "shown" means it is checked and the controls are visible.
        QTest::newRow("ALSA, shown") << 0 << 1 << true << true;
        QTest::newRow("ALSA, hidden") << 0 << 0 << true << false;
        QTest::newRow("PulseAudio, preference on") << 1 << 1 << false << false;
        QTest::newRow("PulseAudio, preference off") << 1 << 0 << false << false;
    }

    void onlyAlsaOffersTheVolumeControls()
    {
        QFETCH(int, audioManager);
        QFETCH(int, volumeControls);
        QFETCH(bool, offered);
        QFETCH(bool, shown);
        QVERIFY(open(stateWith({{QStringLiteral("getAudioManager"), audioManager}, {QStringLiteral("getVolumeControls"), volumeControls}})));

        QAction *display = action("action_displayVolumeControls");
        QCOMPARE(display->isEnabled(), offered);
        QCOMPARE(display->isChecked(), shown);
        QCOMPARE(view->slider_sndVol->isVisibleTo(view), shown);
        // A horizontal speaker slider and a small microphone button are sampled, one from each set
        // of controls and one from each device.
        QCOMPARE(view->toolButton_recVol_2->isVisibleTo(view), shown);
    }

    void silentDaemonHidesControlsAndShowsSilence()
    {
        // Opening with working replies first puts the sliders at 50 and shows the controls, so the
        // zeros and hidden widgets below must come from the failed reads.
        QVERIFY(open(stateWith({}, 0.5, 0.5)));
        for (const char *member : {"getVolume", "getAudioManager", "getVolumeControls", "getDialpad"}) {
            sim.injectFault(QLatin1String(member), QStringLiteral("error"));
        }
        view->loadWindow();
        // Faults are lifted before the first check, because a failing QVERIFY returns at once and
        // would leave them active in the shared simulator.
        sim.clearFaults();

        QVERIFY(!view->widget_dialpad->isVisibleTo(view));
        QVERIFY(!view->slider_sndVol->isVisibleTo(view));
        QAction *display = action("action_displayVolumeControls");
        // With no answer about the audio manager the action stays enabled, as it does for value 0,
        // while the unanswered preference counts as off.
        QVERIFY(display->isEnabled());
        QVERIFY(!display->isChecked());
        QCOMPARE(view->slider_sndVol->value(), 0);
        QCOMPARE(view->slider_recVol->value(), 0);
        QVERIFY(shows(view->toolButton_sndVol, QStringLiteral(":/images/icons/speaker.svg")));
        QVERIFY(shows(view->toolButton_recVol, QStringLiteral(":/images/icons/mic.svg")));
    }
};

int main(int argc, char **argv)
{
    // The window is built on the program's own application class, so main() is written out instead
    // of using QTEST_MAIN. The application must exist before any widget.
    VelkorApplication app(argc, argv);
    KLocalizedString::setApplicationDomain("velkor-client-kde");
    // The map types have to be known to the meta-type system before the first D-Bus call that
    // carries one, so this precedes the tests.
    registerMapTypes();
    // Declared after app, so the test object with its window and simulator is destroyed while the
    // application still exists.
    VolumeControlsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_volumecontrols.moc"
