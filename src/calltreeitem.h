/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef CALLTREEITEM_H
#define CALLTREEITEM_H

#include <QWidget>

class QLabel;
class Call;

/**
 * The widget in column 0 of a call-tree row.
 *
 * A call row shows the state icon, the peer's name and number (or the digits
 * being dialled), the transfer target, the codec and a secure mark, and
 * follows the call through its changed() signal. A conference row shows a
 * group icon and the word "Conference" and never changes.
 */
class CallTreeItem : public QWidget
{
    Q_OBJECT

public:
    explicit CallTreeItem(QWidget *parent = nullptr);
    ~CallTreeItem() override;

    /// Shows @p call and builds the row's labels.
    void setCall(Call *call);
    Call *call() const;

    bool isConference();
    void setConference(bool value);

    /// Rows of a call tree are 60 pixels high; the widget fills its row
    /// rather than asking the tree for more room.
    QSize sizeHint() const override;

    /// Resource paths of the state icons, indexed by call_state; the last
    /// entry is the conference icon.
    static const char *const callStateIcons[12];

public Q_SLOTS:
    /// Refreshes the labels from the call.
    void updated();

Q_SIGNALS:
    void over(Call *);

private:
    Call *itemCall;
    QLabel *labelIcon;
    QLabel *labelPeerName;
    QLabel *labelCallNumber2;
    QLabel *labelTransferPrefix;
    QLabel *labelTransferNumber;
    QLabel *labelCodec;
    QLabel *labelSecure;
    QWidget *historyItemWidget;
    QLabel *labelHistoryIcon;
    QLabel *labelHistoryCallNumber;
    QLabel *labelHistoryTime;
    QLabel *labelHistoryPeerName;
    bool conference;
    bool init;
};

#endif // CALLTREEITEM_H
