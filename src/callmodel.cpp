/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "callmodel.h"

#include <QDBusPendingReply>
#include <QDebug>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QtGlobal>

#include <algorithm>

#include "call.h"
#include "callmanager_interface_singleton.h"
#include "calltreeitem.h"
#include "calltreeitemdelegate.h"
#include "configurationmanager_interface_singleton.h"

namespace {
const QString callIdMimeType()
{
    return QStringLiteral("text/velkor.call.id");
}

const QString plainTextMimeType()
{
    return QStringLiteral("text/plain");
}

/// Unsigned 32-bit decimal text; 0 when it is not a number or out of range.
uint readTimeStamp(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    return ok ? value : 0;
}
} // namespace

CallModel::CallModel(ModelType type, QWidget *parent) : QTreeWidget(parent)
{
    CallManagerInterface &callManager = CallManagerInterfaceSingleton::getInstance();

    const QStringList callList = callManager.getCallList();
    for (const QString &callId : callList) {
        Call *call = Call::buildExistingCall(callId);
        ownedCalls << call;
        storeActiveCall(call);
        if (type == ActiveCall) {
            addCall(call);
        }
    }

    const QStringList conferenceList = callManager.getConferenceList();
    for (const QString &confId : conferenceList) {
        addConference(confId);
    }

    readHistory();

    setAcceptDrops(true);
    setDragEnabled(true);
    setDefaultDropAction(Qt::CopyAction);
    delegate = new CallTreeItemDelegate();
    setItemDelegate(delegate);
}

CallModel::~CallModel()
{
    // Rows outside the tree are the model's; rows inside it are the tree's.
    const auto records = privateCallList_item;
    for (auto it = records.constBegin(); it != records.constEnd(); ++it) {
        QTreeWidgetItem *row = it.key();
        if (!row->treeWidget() && !row->parent()) {
            delete row;
        }
    }
    qDeleteAll(records);
    qDeleteAll(ownedCalls);
    setItemDelegate(nullptr);
    delete delegate;
}

void CallModel::storeActiveCall(Call *call)
{
    const QString callId = call->getCallId();
    if (Call *previous = activeCalls.value(callId)) {
        activeCallsOrder.removeAll(previous);
    }
    activeCalls[callId] = call;
    activeCallsOrder << call;
}

Call *CallModel::addCall(Call *call, Call *parent)
{
    InternalCallModelStruct *record = rowRecord(call);
    insertItem(record->treeItem, parent);
    setCurrentItem(record->treeItem);
    connect(call, &Call::isOver, this, &CallModel::destroyCall, Qt::UniqueConnection);
    return call;
}

void CallModel::addCalls(const QList<Call *> &calls)
{
    // The rows, their order and the current row that addCall() gives for
    // each call in turn, in one insertion: row by row, every insertion at
    // the top makes the view shift all the rows below it.
    QList<QTreeWidgetItem *> items;
    items.reserve(calls.size());
    for (auto it = calls.crbegin(); it != calls.crend(); ++it) {
        items.append(rowRecord(*it)->treeItem);
        connect(*it, &Call::isOver, this, &CallModel::destroyCall, Qt::UniqueConnection);
    }
    insertTopLevelItems(0, items);
    for (QTreeWidgetItem *item : qAsConst(items)) {
        attachRowWidget(item, nullptr);
    }
    if (!items.isEmpty()) {
        setCurrentItem(items.first());
    }
}

CallModel::InternalCallModelStruct *CallModel::rowRecord(Call *call)
{
    InternalCallModelStruct *record = privateCallList_call.value(call);
    if (!record || record->treeItem->treeWidget()) {
        // A row taken out of the tree earlier comes back as it was; a call
        // shown for the first time gets a new row.
        record = new InternalCallModelStruct;
        record->call_real = call;
        record->treeItem = new QTreeWidgetItem();
        record->conference = false;
        privateCallList_item[record->treeItem] = record;
        privateCallList_call[call] = record;
        privateCallList_callId[call->getCallId()] = record;
    }
    return record;
}

Call *CallModel::addIncomingCall(const QString &callId)
{
    return addNewActiveCall(Call::buildIncomingCall(callId));
}

Call *CallModel::addRingingCall(const QString &callId)
{
    return addNewActiveCall(Call::buildRingingCall(callId));
}

Call *CallModel::addDialingCall(const QString &peerName, const QString &account)
{
    return addNewActiveCall(Call::buildDialingCall(generateCallId(), peerName, account));
}

Call *CallModel::addNewActiveCall(Call *call)
{
    ownedCalls << call;
    storeActiveCall(call);
    addCall(call);
    selectItem(call);
    return call;
}

QString CallModel::generateCallId()
{
    // The unseeded generator repeats its sequence on every start; a client
    // restarted while the daemon still holds its calls would otherwise hand
    // out the id of a live call again.
    QString callId;
    do {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        callId = QString::number(qrand());
        QT_WARNING_POP
    } while (isCallIdInUse(callId));
    return callId;
}

bool CallModel::isCallIdInUse(const QString &callId) const
{
    return activeCalls.contains(callId) || privateCallList_callId.contains(callId) || historyCallIds.contains(callId);
}

Call *CallModel::findCallByCallId(const QString &callId) const
{
    return activeCalls.value(callId);
}

QList<Call *> CallModel::getCallList() const
{
    return activeCallsOrder;
}

Call *CallModel::getCurrentItem() const
{
    QTreeWidgetItem *item = currentItem();
    if (!item) {
        return nullptr;
    }
    InternalCallModelStruct *record = privateCallList_item.value(item);
    return record ? record->call_real : nullptr;
}

bool CallModel::selectItem(Call *item)
{
    InternalCallModelStruct *record = privateCallList_call.value(item);
    if (!record) {
        return false;
    }
    setCurrentItem(record->treeItem);
    return true;
}

bool CallModel::removeItem(Call *item)
{
    InternalCallModelStruct *record = privateCallList_call.value(item);
    if (!record || indexOfTopLevelItem(record->treeItem) < 0) {
        return false;
    }
    releaseWidgets(record->treeItem);
    removeItemWidget(record->treeItem, 0);
    return true;
}

int CallModel::size() const
{
    return activeCalls.size();
}

QWidget *CallModel::getWidget()
{
    return this;
}

void CallModel::setTitle(const QString &title)
{
    headerItem()->setText(0, title);
}

void CallModel::extractAllItems()
{
    setCurrentItem(nullptr);
    for (int i = 0; i < topLevelItemCount(); ++i) {
        releaseWidgets(topLevelItem(i));
    }
    // All rows in one removal: taking them one by one makes the view update
    // every remaining row's index each time, which a long history feels.
    invisibleRootItem()->takeChildren();
}

void CallModel::releaseWidgets(QTreeWidgetItem *item)
{
    if (InternalCallModelStruct *record = privateCallList_item.value(item)) {
        if (record->call && privateCallList_widget.value(record->call) == record) {
            privateCallList_widget.remove(record->call);
        }
        record->call = nullptr;
    }
    for (int i = 0; i < item->childCount(); ++i) {
        releaseWidgets(item->child(i));
    }
}

CallTreeItem *CallModel::insertItem(QTreeWidgetItem *item, Call *parent)
{
    InternalCallModelStruct *parentRecord = parent ? privateCallList_call.value(parent) : nullptr;
    return insertItem(item, parentRecord ? parentRecord->treeItem : nullptr);
}

CallTreeItem *CallModel::insertItem(QTreeWidgetItem *item, QTreeWidgetItem *parent)
{
    if (!item) {
        qDebug() << "This is not a valid call";
        return nullptr;
    }
    InternalCallModelStruct *record = privateCallList_item.value(item);
    if (!record) {
        qDebug() << "This is not a valid call";
        return nullptr;
    }

    if (parent) {
        parent->addChild(item);
    } else {
        insertTopLevelItem(0, item);
    }
    return attachRowWidget(item, parent);
}

CallTreeItem *CallModel::attachRowWidget(QTreeWidgetItem *item, QTreeWidgetItem *parent)
{
    InternalCallModelStruct *record = privateCallList_item.value(item);
    if (record->call && privateCallList_widget.value(record->call) == record) {
        privateCallList_widget.remove(record->call);
    }

    auto *widget = new CallTreeItem(this);
    record->call = widget;
    widget->setCall(record->call_real);
    privateCallList_widget[widget] = record;
    setItemWidget(item, 0, widget);

    // Only the new row and the row it joins need expanding: expandAll() lays
    // out the whole tree, once per row when a long history is listed.
    if (parent) {
        parent->setExpanded(true);
    }
    item->setExpanded(true);
    return widget;
}

QTreeWidgetItem *CallModel::extractItem(QTreeWidgetItem *item)
{
    if (!item) {
        return nullptr;
    }
    QTreeWidgetItem *parentItem = item->parent();
    if (!parentItem) {
        const int index = indexOfTopLevelItem(item);
        if (index < 0) {
            return nullptr;
        }
        releaseWidgets(item);
        return takeTopLevelItem(index);
    }
    if (indexOfTopLevelItem(parentItem) >= 0 && parentItem->indexOfChild(item) >= 0) {
        releaseWidgets(item);
        parentItem->removeChild(item);
        return item;
    }
    qDebug() << "The conversation does not exist";
    return nullptr;
}

QTreeWidgetItem *CallModel::extractItem(const QString &callId)
{
    InternalCallModelStruct *record = privateCallList_callId.value(callId);
    return record ? extractItem(record->treeItem) : nullptr;
}

void CallModel::destroyCall(Call *toDestroy)
{
    InternalCallModelStruct *record = privateCallList_call.value(toDestroy);
    if (!record) {
        return;
    }
    QTreeWidgetItem *item = record->treeItem;
    if (currentItem() == item) {
        setCurrentItem(nullptr);
    }
    if (indexOfTopLevelItem(item) >= 0) {
        releaseWidgets(item);
        takeTopLevelItem(indexOfTopLevelItem(item));
    } else if (item->parent()) {
        releaseWidgets(item);
        item->parent()->removeChild(item);
    } else {
        qDebug() << "Call not found";
    }
}

// Conferences

Call *CallModel::addConference(const QString &confID)
{
    qDebug() << "Notified of a new conference " << confID;

    InternalCallModelStruct *shown = privateCallList_callId.value(confID);
    if (shown && shown->conference) {
        // The daemon announced it again: bring its participants up to date
        // rather than leave a second, stale row behind.
        conferenceChanged(confID, QString());
        return shown->call_real;
    }

    const QStringList participants = CallManagerInterfaceSingleton::getInstance().getParticipantList(confID);
    qDebug() << "Paticiapants are:" << participants;

    if (participants.isEmpty()) {
        qDebug() << QStringLiteral("This conference (") + confID + QStringLiteral(") contain no call");
        return nullptr;
    }

    InternalCallModelStruct *first = privateCallList_callId.value(participants.first());
    if (!first) {
        qDebug() << "Invalid call";
        return nullptr;
    }

    auto *conference = new Call(confID, first->call_real->getAccountId());
    ownedCalls << conference;

    auto *record = new InternalCallModelStruct;
    record->call_real = conference;
    record->conference = true;
    record->treeItem = new QTreeWidgetItem();
    privateCallList_item[record->treeItem] = record;
    privateCallList_call[conference] = record;
    privateCallList_callId[confID] = record;

    insertItem(record->treeItem);
    setCurrentItem(record->treeItem);

    for (const QString &callId : participants) {
        InternalCallModelStruct *participant = privateCallList_callId.value(callId);
        if (!participant || participant == record) {
            continue;
        }
        insertItem(extractItem(participant->treeItem), record->treeItem);
    }
    return conference;
}

void CallModel::conferenceChanged(const QString &confId, const QString &state)
{
    Q_UNUSED(state)
    const QStringList participants = CallManagerInterfaceSingleton::getInstance().getParticipantList(confId);
    qDebug() << QStringLiteral("New ") + confId + QStringLiteral(" participant list: ") << participants;

    InternalCallModelStruct *record = privateCallList_callId.value(confId);
    if (!record) {
        qDebug() << "The conference does not exist";
        return;
    }
    QTreeWidgetItem *confItem = record->treeItem;
    if (!confItem) {
        qDebug() << "The conference item does not exist";
        return;
    }

    QList<QTreeWidgetItem *> kept;
    for (const QString &callId : participants) {
        InternalCallModelStruct *participant = privateCallList_callId.value(callId);
        if (participant && participant != record) {
            insertItem(extractItem(participant->treeItem), confItem);
            kept << participant->treeItem;
        } else {
            qDebug() << "Call " << callId << " does not exist";
        }
    }

    // Calls that left the conference go back to the top level.
    QList<QTreeWidgetItem *> leaving;
    for (int i = 0; i < confItem->childCount(); ++i) {
        if (!kept.contains(confItem->child(i))) {
            leaving << confItem->child(i);
        }
    }
    for (QTreeWidgetItem *child : qAsConst(leaving)) {
        insertItem(extractItem(child));
    }
}

void CallModel::conferenceRemoved(const QString &confId)
{
    InternalCallModelStruct *record = privateCallList_callId.value(confId);
    if (!record || !record->conference) {
        return;
    }
    QTreeWidgetItem *confItem = record->treeItem;
    qDebug() << "Ending conversation containing " << confItem->childCount() << " participants";

    while (confItem->childCount() > 0) {
        insertItem(extractItem(confItem->child(0)));
    }

    privateCallList_call.remove(record->call_real);
    releaseWidgets(confItem);
    privateCallList_item.remove(confItem);
    const int index = indexOfTopLevelItem(confItem);
    if (index >= 0) {
        takeTopLevelItem(index);
    }
    delete confItem;
    privateCallList_callId.remove(confId);
    // The pseudo-call stays with the model (ownedCalls): a caller may still
    // hold it from an earlier getCurrentItem().
    delete record;
}

bool CallModel::createConferenceFromCall(Call *call1, Call *call2)
{
    qDebug() << "Joining call: " << call1->getCallId() << " and " << call2->getCallId();
    CallManagerInterfaceSingleton::getInstance().joinParticipant(call1->getCallId(), call2->getCallId());
    return true;
}

bool CallModel::mergeConferences(Call *conf1, Call *conf2)
{
    CallManagerInterfaceSingleton::getInstance().joinConference(conf1->getConfId(), conf2->getConfId());
    return true;
}

bool CallModel::addParticipant(Call *call, Call *conference)
{
    if (!conference->isConference()) {
        qDebug() << "This is not a conference";
        return false;
    }
    CallManagerInterfaceSingleton::getInstance().addParticipant(call->getCallId(), conference->getConfId());
    return true;
}

bool CallModel::detachParticipant(Call *call)
{
    CallManagerInterfaceSingleton::getInstance().detachParticipant(call->getCallId());
    return true;
}

// Drag and drop

QStringList CallModel::mimeTypes() const
{
    return {callIdMimeType(), plainTextMimeType()};
}

QMimeData *CallModel::mimeData(const QList<QTreeWidgetItem *> items) const
{
    InternalCallModelStruct *record = items.isEmpty() ? nullptr : privateCallList_item.value(items.first());
    if (!record) {
        return nullptr;
    }
    Call *call = record->call_real;
    const QString id = record->conference ? call->getConfId() : call->getCallId();
    const QString caller = call->getPeerName() + QLatin1Char('\n') + call->getPeerPhoneNumber();

    auto *data = new QMimeData();
    data->setData(callIdMimeType(), id.toLatin1());
    data->setData(plainTextMimeType(), caller.toLatin1());
    // Drawn behind the row widget, so that the toolkit's drag picture of the
    // row shows the caller; the drop clears it again.
    record->treeItem->setText(0, caller);
    return data;
}

bool CallModel::dropMimeData(QTreeWidgetItem *parent, int index, const QMimeData *data, Qt::DropAction action)
{
    Q_UNUSED(index)
    Q_UNUSED(action)
    if (!data) {
        return false;
    }
    QByteArray raw = data->data(callIdMimeType());
    const int zero = raw.indexOf('\0');
    if (zero >= 0) {
        raw.truncate(zero);
    }
    const QString draggedId = QString::fromLatin1(raw);
    InternalCallModelStruct *dragged = draggedId.isEmpty() ? nullptr : privateCallList_callId.value(draggedId);
    if (!dragged) {
        return false;
    }
    clearArtefact(dragged->treeItem);

    QTreeWidgetItem *draggedItem = dragged->treeItem;
    InternalCallModelStruct *target = parent ? privateCallList_item.value(parent) : nullptr;

    // An ended call (a history row, a call that hung up meanwhile) is in no
    // conference the daemon could change.
    if ((!dragged->conference && dragged->call_real->isHistory()) || (target && !target->conference && target->call_real->isHistory())) {
        qDebug() << "Call is over (doing nothing)";
        return true;
    }

    if (!parent) {
        qDebug() << "Call dropped on empty space";
        if (draggedItem->parent()) {
            detachParticipant(dragged->call_real);
        } else {
            qDebug() << "The call is not in a conversation (doing nothing)";
        }
        return true;
    }

    if (parent == draggedItem || (target && !target->conference && target->call_real->getCallId() == draggedId)) {
        qDebug() << "Call dropped on itself (doing nothing)";
        return true;
    }
    if (!target) {
        return true;
    }

    if (dragged->conference) {
        if (!target->conference) {
            qDebug() << "Conference dropped on a call (doing nothing)";
        } else {
            qDebug() << "Merging two conferences";
            mergeConferences(dragged->call_real, target->call_real);
        }
        return true;
    }

    if (parent->parent() || target->conference) {
        qDebug() << "Call dropped on a conference";
        QTreeWidgetItem *confItem = parent->parent() ? parent->parent() : parent;
        InternalCallModelStruct *conference = privateCallList_item.value(confItem);
        if (!conference) {
            return true;
        }
        if (!draggedItem->parent()) {
            addParticipant(dragged->call_real, conference->call_real);
        } else if (draggedItem->parent() == confItem) {
            qDebug() << "Call dropped on it's own conversation (doing nothing)";
        } else {
            qDebug() << "Moving call from a conference to an other";
            detachParticipant(dragged->call_real);
            addParticipant(dragged->call_real, conference->call_real);
        }
        return true;
    }

    qDebug() << "Call dropped on another call";
    createConferenceFromCall(dragged->call_real, target->call_real);
    return true;
}

Qt::DropActions CallModel::supportedDropActions() const
{
    return Qt::CopyAction;
}

void CallModel::dragEnterEvent(QDragEnterEvent *event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CallModel::dragMoveEvent(QDragMoveEvent *event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CallModel::startDrag(Qt::DropActions supportedActions)
{
    Q_UNUSED(supportedActions)
    QTreeWidget::startDrag(Qt::CopyAction);
}

void CallModel::clearArtefact(QTreeWidgetItem *item)
{
    item->setText(0, QString());
}

// History

void CallModel::readHistory()
{
    QDBusPendingReply<MapStringString> reply = ConfigurationManagerInterfaceSingleton::getInstance().getHistory();
    reply.waitForFinished();
    MapStringString history;
    if (reply.isError()) {
        historyFailed = true;
    } else {
        history = reply.value();
    }
    qDebug() << "Call History = " << history;

    for (auto it = history.constBegin(); it != history.constEnd(); ++it) {
        const uint start = readTimeStamp(it.key());
        const QStringList fields = it.value().split(QLatin1Char('|'));
        // A short record reads its missing fields as empty.
        const QString type = fields.value(0);
        const QString number = fields.value(1);
        const QString name = fields.value(2);
        const uint stop = readTimeStamp(fields.value(3));
        const QString account = fields.value(4);

        const QString callId = generateCallId();
        Call *call = Call::buildHistoryCall(callId, start, stop, account, name, number, type);
        ownedCalls << call;
        historyCallIds << callId;
        // A later record with the same normalised key replaces the earlier.
        historyCalls[QString::number(start)] = call;
    }
}

MapStringString CallModel::getHistoryMap() const
{
    MapStringString result;
    for (auto it = historyCalls.constBegin(); it != historyCalls.constEnd(); ++it) {
        const Call *call = it.value();
        const QString value = Call::getTypeFromHistoryState(call->getHistoryState()) + QLatin1Char('|') + call->getPeerPhoneNumber() + QLatin1Char('|')
            + call->getPeerName() + QLatin1Char('|') + call->getStopTimeStamp() + QLatin1Char('|') + call->getAccountId();
        result[it.key()] = value;
    }
    return result;
}

QList<Call *> CallModel::getHistory() const
{
    QList<QString> keys = historyCalls.keys();
    std::sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) { return a.toUInt() < b.toUInt(); });
    QList<Call *> result;
    result.reserve(keys.size());
    for (const QString &key : qAsConst(keys)) {
        result << historyCalls.value(key);
    }
    return result;
}

bool CallModel::historyReadFailed() const
{
    return historyFailed;
}

void CallModel::clearHistory()
{
    historyCalls.clear();
    historyCallIds.clear();
    // Emptied on purpose: writing the empty map back is what is wanted now.
    historyFailed = false;
}
