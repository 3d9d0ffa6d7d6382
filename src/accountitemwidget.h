/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef ACCOUNTITEMWIDGET_H
#define ACCOUNTITEMWIDGET_H

#include <QWidget>

class QCheckBox;
class QLabel;

/// An account's row: enable box, alias and a lamp for the registration state.
class AccountItemWidget : public QWidget
{
    Q_OBJECT

public:
    enum State {
        Registered = 0,
        Unregistered = 1,
        NotWorking = 2,
    };
    Q_ENUM(State)

    explicit AccountItemWidget(QWidget *parent = nullptr);
    ~AccountItemWidget() override;

    /// Whether the box is ticked (partly ticked counts as ticked).
    bool getEnabled() const;
    /// The last value given to setState().
    int getState() const;

    /// Ticks or clears the box; the row itself stays enabled.
    void setEnabled(bool enabled);
    void setState(int state);
    void setAccountText(const QString &text);

    void updateStateDisplay();
    void updateEnabledDisplay();
    void updateDisplay();

Q_SIGNALS:
    void checkStateChanged(bool checked);

private Q_SLOTS:
    void on_checkBox_stateChanged(int state);

private:
    int state;
    bool enabled;
    QLabel *led;
    QCheckBox *checkBox;
    QLabel *textLabel;
};

#endif // ACCOUNTITEMWIDGET_H
