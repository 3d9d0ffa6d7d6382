/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#ifndef CALLMODEL_H
#define CALLMODEL_H

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QTreeWidget>

#include "typedefs.h"

class Call;
class CallTreeItem;
class CallTreeItemDelegate;
class QMimeData;

/**
 * A tree of calls and conferences that owns the client's Call objects.
 *
 * Every model reads the daemon's calls, conferences and history when it is
 * built; only an ActiveCall model shows the calls as rows. Rows follow the
 * daemon: a drop only sends the daemon a request, and rows move when the
 * daemon's conference signals come back.
 *
 * Each row the model makes has one record, registered under its row, its
 * current widget, its Call and its id. Registrations outlive the row's stay
 * in the tree (an ended call's row leaves the tree but is still found), so
 * rows are only ever taken out of the tree, never deleted behind a record.
 */
class CallModel : public QTreeWidget
{
    Q_OBJECT

public:
    enum ModelType {
        ActiveCall = 0,
        History = 1,
        Address = 2,
    };

    /// One row the model has made.
    struct InternalCallModelStruct
    {
        InternalCallModelStruct *parent = nullptr; // not used
        CallTreeItem *call = nullptr; // the row's current widget
        Call *call_real = nullptr; // the call or conference pseudo-call shown
        QTreeWidgetItem *treeItem = nullptr;
        QList<InternalCallModelStruct *> children; // not used
        bool conference = false;
    };

    explicit CallModel(ModelType type, QWidget *parent = nullptr);
    ~CallModel() override;

    // Calls
    /// Shows @p call as a new row on top of the tree and makes it current.
    Call *addCall(Call *call, Call *parent = nullptr);
    /// As addCall() for each of @p calls in turn, as top-level rows: the last
    /// ends up on top and current. One insertion, for long lists.
    void addCalls(const QList<Call *> &calls);
    Call *addIncomingCall(const QString &callId);
    Call *addRingingCall(const QString &callId);
    /// A new outgoing call typed in the client, with an id made up here.
    Call *addDialingCall(const QString &peerName = QString(), const QString &account = QString());
    /// The call with that id, ended calls included; null for an unknown id.
    Call *findCallByCallId(const QString &callId) const;
    /// Every call of the model, in the order the model got them.
    QList<Call *> getCallList() const;
    /// The call (or conference pseudo-call) of the current row, or null.
    Call *getCurrentItem() const;
    bool selectItem(Call *item);
    /// Takes the widget off a top-level row; the empty row stays.
    bool removeItem(Call *item);
    int size() const;
    QWidget *getWidget();
    void setTitle(const QString &title);
    /// Takes every row out of the tree without deleting any: the records
    /// keep them, and addCall() puts them back.
    void extractAllItems();

    // Conferences
    Call *addConference(const QString &confID);
    void conferenceChanged(const QString &confId, const QString &state);
    void conferenceRemoved(const QString &confId);
    bool createConferenceFromCall(Call *call1, Call *call2);
    bool mergeConferences(Call *conf1, Call *conf2);
    bool addParticipant(Call *call, Call *conference);
    bool detachParticipant(Call *call);

    // Drag and drop
    QStringList mimeTypes() const override;
    /// The drag data of the first item; null when it is no row of this model.
    QMimeData *mimeData(const QList<QTreeWidgetItem *> items) const override;
    /// Sends the daemon the request the drop stands for; moves no row.
    bool dropMimeData(QTreeWidgetItem *parent, int index, const QMimeData *data, Qt::DropAction action) override;
    /// Copy only: a move would let the toolkit take the dragged row away.
    Qt::DropActions supportedDropActions() const override;

    // History
    /// The history read at construction, in the daemon's history map format.
    MapStringString getHistoryMap() const;
    /// The history calls, oldest first.
    QList<Call *> getHistory() const;
    /// True when the daemon did not answer getHistory (error, time-out or a
    /// reply of another type): getHistoryMap() is then empty, and writing it
    /// back would wipe the daemon's history.
    bool historyReadFailed() const;

public Q_SLOTS:
    void clearHistory();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private Q_SLOTS:
    void destroyCall(Call *toDestroy);

private:
    QString generateCallId();
    bool isCallIdInUse(const QString &callId) const;
    CallTreeItem *insertItem(QTreeWidgetItem *item, QTreeWidgetItem *parent = nullptr);
    CallTreeItem *insertItem(QTreeWidgetItem *item, Call *parent);
    /// The record of @p call's row, made anew unless a row taken out of the
    /// tree can come back.
    InternalCallModelStruct *rowRecord(Call *call);
    /// Gives @p item, already in the tree, a fresh row widget.
    CallTreeItem *attachRowWidget(QTreeWidgetItem *item, QTreeWidgetItem *parent);
    QTreeWidgetItem *extractItem(QTreeWidgetItem *item);
    QTreeWidgetItem *extractItem(const QString &callId);
    void clearArtefact(QTreeWidgetItem *item);
    /// Forgets the widgets of @p item and its children, which the tree
    /// disposes of when the rows leave it.
    void releaseWidgets(QTreeWidgetItem *item);
    void storeActiveCall(Call *call);
    /// Takes @p call, just built here, as a live call shown on top and selected.
    Call *addNewActiveCall(Call *call);
    void readHistory();

    QHash<QString, Call *> activeCalls;
    QHash<QString, Call *> historyCalls;
    QHash<CallTreeItem *, InternalCallModelStruct *> privateCallList_widget;
    QHash<QTreeWidgetItem *, InternalCallModelStruct *> privateCallList_item;
    QHash<Call *, InternalCallModelStruct *> privateCallList_call;
    QHash<QString, InternalCallModelStruct *> privateCallList_callId;

    QList<Call *> activeCallsOrder; // activeCalls in the order they came
    QSet<QString> historyCallIds;
    QList<Call *> ownedCalls; // every Call this model built
    bool historyFailed = false;
    CallTreeItemDelegate *delegate = nullptr;
};

#endif // CALLMODEL_H
