/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

// The dial pad as the user sees and clicks it: twelve faces in the telephone
// layout, each click played as the key's text.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "dialpad.h"

// Checks the dial pad's twelve buttons from the outside: what a click emits, what the face shows
// and where the button sits. The three tests run over one shared table, so each key goes through
// all of them, 36 runs in total. A run makes its own Dialpad, finds the button by object name and
// reaches the face through the labels in the button's layout. Renaming a button or changing the
// order of its labels therefore breaks these tests.
class DialpadTest : public QObject
{
    Q_OBJECT

private:
    // Index 0 is the key and 1 the letters. Gives null when the button has no horizontal box, the
    // index is past its end, or the item is not a label, so callers check before use.
    static QLabel *faceLabel(QPushButton *button, int index)
    {
        auto *box = qobject_cast<QHBoxLayout *>(button->layout());
        if (!box || index >= box->count()) {
            return nullptr;
        }
        return qobject_cast<QLabel *>(box->itemAt(index)->widget());
    }

    // One row per key: the button's object name, the text it plays, the letters beside it and its
    // grid cell. Each test fetches only the columns it needs.
    static void keyTable()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");

        // The keys 1, *, 0 and # have no letters. Their faces must still hold a second label, with
        // empty text.
        QTest::newRow("1") << QStringLiteral("pushButton_1") << QStringLiteral("1") << QString() << 0 << 0;
        QTest::newRow("2") << QStringLiteral("pushButton_2") << QStringLiteral("2") << QStringLiteral("abc") << 0 << 1;
        QTest::newRow("3") << QStringLiteral("pushButton_3") << QStringLiteral("3") << QStringLiteral("def") << 0 << 2;
        QTest::newRow("4") << QStringLiteral("pushButton_4") << QStringLiteral("4") << QStringLiteral("ghi") << 1 << 0;
        QTest::newRow("5") << QStringLiteral("pushButton_5") << QStringLiteral("5") << QStringLiteral("jkl") << 1 << 1;
        QTest::newRow("6") << QStringLiteral("pushButton_6") << QStringLiteral("6") << QStringLiteral("mno") << 1 << 2;
        QTest::newRow("7") << QStringLiteral("pushButton_7") << QStringLiteral("7") << QStringLiteral("pqrs") << 2 << 0;
        QTest::newRow("8") << QStringLiteral("pushButton_8") << QStringLiteral("8") << QStringLiteral("tuv") << 2 << 1;
        QTest::newRow("9") << QStringLiteral("pushButton_9") << QStringLiteral("9") << QStringLiteral("wxyz") << 2 << 2;
        QTest::newRow("*") << QStringLiteral("pushButton_etoile") << QStringLiteral("*") << QString() << 3 << 0;
        QTest::newRow("0") << QStringLiteral("pushButton_0") << QStringLiteral("0") << QString() << 3 << 1;
        QTest::newRow("#") << QStringLiteral("pushButton_diese") << QStringLiteral("#") << QString() << 3 << 2;
    }

private Q_SLOTS:
    void clickingAKeyEmitsItsTextOnce_data()
    {
        keyTable();
    }

    void clickingAKeyEmitsItsTextOnce()
    {
        QFETCH(QString, button);
        QFETCH(QString, key);

        Dialpad pad;
        pad.show();
        // The label gets its final size when the window is shown and laid out, and the click
        // position is taken from that size.
        QVERIFY(QTest::qWaitForWindowExposed(&pad));
        QSignalSpy typed(&pad, &Dialpad::typed);

        auto *pushButton = pad.findChild<QPushButton *>(button);
        QVERIFY(pushButton);
        // The click lands on the face's key label, as the user's pointer would.
        QLabel *keyLabel = faceLabel(pushButton, 0);
        QVERIFY(keyLabel);
        // The label is a child of the button, so this works only if the label lets mouse events
        // through to its parent.
        QTest::mouseClick(keyLabel, Qt::LeftButton, Qt::NoModifier, keyLabel->rect().center());

        // A key connected twice would count 2 here.
        QCOMPARE(typed.count(), 1);
        QCOMPARE(typed.at(0).at(0).toString(), key);
    }

    void faceShowsTheKeyBesideItsLetters_data()
    {
        keyTable();
    }

    void faceShowsTheKeyBesideItsLetters()
    {
        QFETCH(QString, button);
        QFETCH(QString, key);
        QFETCH(QString, letters);

        Dialpad pad;
        auto *pushButton = pad.findChild<QPushButton *>(button);
        QVERIFY(pushButton);
        // The labels make up the whole face. Text on the button itself would be drawn as well.
        QVERIFY(pushButton->text().isEmpty());
        QCOMPARE(pushButton->minimumHeight(), 30);
        QCOMPARE(pushButton->layout()->spacing(), 5);

        QLabel *keyLabel = faceLabel(pushButton, 0);
        QLabel *lettersLabel = faceLabel(pushButton, 1);
        QVERIFY(keyLabel);
        QVERIFY(lettersLabel);
        QCOMPARE(keyLabel->text(), key);
        QCOMPARE(keyLabel->font().pointSize(), 14);
        QCOMPARE(keyLabel->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(lettersLabel->text(), letters);
        QCOMPARE(lettersLabel->font().pointSize(), 8);
        // Only the size may differ from the application's default font, not the family.
        QCOMPARE(keyLabel->font().family(), QFont().family());
    }

    void keySitsAtItsTelephoneCell_data()
    {
        keyTable();
    }

    void keySitsAtItsTelephoneCell()
    {
        QFETCH(QString, button);
        QFETCH(int, row);
        QFETCH(int, column);

        Dialpad pad;
        auto *grid = qobject_cast<QGridLayout *>(pad.layout());
        QVERIFY(grid);
        // Twelve items, each in a cell of its own with a span of one, exactly fill four rows of
        // three.
        QCOMPARE(grid->count(), 12);

        auto *pushButton = pad.findChild<QPushButton *>(button);
        QVERIFY(pushButton);
        // indexOf() gives -1 for a widget outside the grid, so it is checked before the position
        // is asked for.
        const int index = grid->indexOf(pushButton);
        QVERIFY(index >= 0);
        // These starting values match no expected cell or span, so a position that was not filled
        // in fails the comparisons.
        int r = -1;
        int c = -1;
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(index, &r, &c, &rowSpan, &columnSpan);
        QCOMPARE(r, row);
        QCOMPARE(c, column);
        QCOMPARE(rowSpan, 1);
        QCOMPARE(columnSpan, 1);
    }
};

QTEST_MAIN(DialpadTest)

#include "tst_dialpad.moc"
