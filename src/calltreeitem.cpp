/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "calltreeitem.h"

#include <KLocalizedString>

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "call.h"

// Builds and refreshes the widget that shows one call or conference in a tree row. setCall()
// creates the labels in one of two layouts: a conference gets an icon and a fixed text, a call
// gets the full set and is connected to its changed() signal. From then on updated() copies the
// call's state into those labels. The label pointers start null and tell the other methods what
// has been built, so a refresh does nothing until setCall() has run.
const char *const CallTreeItem::callStateIcons[12] = {
    ":/images/icons/ring.svg", // CALL_STATE_INCOMING
    ":/images/icons/ring.svg", // CALL_STATE_RINGING
    ":/images/icons/current.svg", // CALL_STATE_CURRENT
    ":/images/icons/dial.svg", // CALL_STATE_DIALING
    ":/images/icons/hold.svg", // CALL_STATE_HOLD
    ":/images/icons/fail.svg", // CALL_STATE_FAILURE
    ":/images/icons/busy.svg", // CALL_STATE_BUSY
    ":/images/icons/transfert.svg", // CALL_STATE_TRANSFER
    ":/images/icons/transfert.svg", // CALL_STATE_TRANSF_HOLD
    "", // CALL_STATE_OVER: an ended call keeps its last look
    "", // CALL_STATE_ERROR: no picture
    ":/images/icons/user-group-properties.svgz", // conference
};

namespace {
// Also the exclusive upper bound for call states in updated(), so a state can't pick the group
// picture.
const int conferenceIconIndex = 11;

/// Peer names, numbers and codec names come from the network: never let a
/// label read them as rich text.
QLabel *plainLabel(const QString &text, QWidget *parent)
{
    // The parent owns the label and deletes it, so callers keep plain pointers.
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QPixmap iconFor(int index)
{
    // The index is not checked: callers must stay within 0 to 11. Entries 9 and 10 are empty and
    // give a null pixmap, which blanks the label it is set on.
    const QString path = QString::fromLatin1(CallTreeItem::callStateIcons[index]);
    return path.isEmpty() ? QPixmap() : QPixmap(path);
}
} // namespace

CallTreeItem::CallTreeItem(QWidget *parent)
    : QWidget(parent)
    , itemCall(nullptr)
    , labelIcon(nullptr)
    , labelPeerName(nullptr)
    , labelCallNumber2(nullptr)
    , labelTransferPrefix(nullptr)
    , labelTransferNumber(nullptr)
    , labelCodec(nullptr)
    , labelSecure(nullptr)
    , historyItemWidget(nullptr)
    , labelHistoryIcon(nullptr)
    , labelHistoryCallNumber(nullptr)
    , labelHistoryTime(nullptr)
    , labelHistoryPeerName(nullptr)
    , conference(false)
    , init(false)
{
}

CallTreeItem::~CallTreeItem()
{
}

Call *CallTreeItem::call() const
{
    return itemCall;
}

bool CallTreeItem::isConference()
{
    // Reports only what setConference() stored; setCall() leaves this flag alone, even for a
    // conference.
    return conference;
}

void CallTreeItem::setConference(bool value)
{
    conference = value;
    // The icon label is null until setCall() has built the row; before that only the flag is kept.
    if (labelIcon) {
        labelIcon->setPixmap(iconFor(conferenceIconIndex));
    }
}

QSize CallTreeItem::sizeHint() const
{
    // Without a layout QWidget::sizeHint() is invalid, so before setCall() builds one this gives
    // (-1, 60).
    return QSize(QWidget::sizeHint().width(), 60);
}

void CallTreeItem::setCall(Call *call)
{
    itemCall = call;
    // With a null call the labels keep their last text, and updated() returns early from then on.
    if (!call) {
        return;
    }

    if (call->isConference()) {
        // A widget accepts no second layout while it has one, so a repeated call reuses the labels
        // built the first time.
        if (!init) {
            labelHistoryPeerName = plainLabel(i18n("Conference"), this);
            labelHistoryPeerName->setObjectName(QStringLiteral("labelHistoryPeerName"));
            labelIcon = new QLabel(QStringLiteral("Icn"), this);
            labelIcon->setObjectName(QStringLiteral("labelIcon"));
            auto *mainLayout = new QHBoxLayout();
            mainLayout->addWidget(labelIcon);
            mainLayout->addWidget(labelHistoryPeerName);
            setLayout(mainLayout);
            init = true;
        }
        labelIcon->setPixmap(iconFor(conferenceIconIndex));
        labelIcon->show();
        labelHistoryPeerName->show();
        return;
    }

    labelIcon = new QLabel(this);
    labelIcon->setObjectName(QStringLiteral("labelIcon"));
    labelCallNumber2 = plainLabel(call->getPeerPhoneNumber(), this);
    labelCallNumber2->setObjectName(QStringLiteral("labelCallNumber2"));
    labelTransferPrefix = plainLabel(i18n("Transfer to : "), this);
    labelTransferPrefix->setObjectName(QStringLiteral("labelTransferPrefix"));
    labelTransferNumber = plainLabel(QString(), this);
    labelTransferNumber->setObjectName(QStringLiteral("labelTransferNumber"));
    // Shown only while transferring; a call that is already over (a history
    // row) never goes through the refresh that would hide them.
    labelTransferPrefix->hide();
    labelTransferNumber->hide();
    labelCodec = plainLabel(QString(), this);
    labelCodec->setObjectName(QStringLiteral("labelCodec"));
    // Outside every layout: drawn at the widget's top-left corner, over the icon.
    labelSecure = plainLabel(QString(), this);
    labelSecure->setObjectName(QStringLiteral("labelSecure"));

    auto *mainLayout = new QHBoxLayout();
    mainLayout->setContentsMargins(3, 1, 2, 1);
    mainLayout->setSpacing(4);

    auto *descr = new QVBoxLayout();
    descr->setContentsMargins(1, 1, 1, 1);
    descr->setSpacing(1);

    auto *transfer = new QHBoxLayout();
    transfer->setContentsMargins(0, 0, 0, 0);
    transfer->setSpacing(0);

    mainLayout->addWidget(labelIcon);

    const QString peerName = call->getPeerName();
    // Without a name there is no label and labelPeerName stays null. updated() doesn't touch the
    // name, so it stays as it was when the row was built.
    if (!peerName.isEmpty()) {
        labelPeerName = plainLabel(peerName, this);
        labelPeerName->setObjectName(QStringLiteral("labelPeerName"));
        descr->addWidget(labelPeerName);
    }
    descr->addWidget(labelCallNumber2);
    descr->addWidget(labelCodec);
    transfer->addWidget(labelTransferPrefix);
    transfer->addWidget(labelTransferNumber);
    descr->addLayout(transfer);
    // Takes up the spare height below the labels, keeping them together at the top.
    descr->addItem(new QSpacerItem(16777215, 20, QSizePolicy::Expanding, QSizePolicy::Expanding));
    mainLayout->addLayout(descr);

    setLayout(mainLayout);
    setMinimumSize(QSize(50, 30));

    connect(call, &Call::changed, this, &CallTreeItem::updated);
    // Fills the row now instead of waiting for the first changed(). It must come after the labels
    // exist, since updated() uses them unchecked beyond labelCallNumber2.
    updated();
}

void CallTreeItem::updated()
{
    // Conference rows have no labelCallNumber2, so they leave here.
    if (!itemCall || !labelCallNumber2) {
        return;
    }
    const call_state state = itemCall->getState();
    const bool recording = itemCall->getRecording();

    if (state == CALL_STATE_OVER) {
        qDebug() << "Updating item of call of state OVER. Doing nothing.";
        return;
    }

    // Recording replaces the picture only in the CURRENT state; a recorded call on hold still
    // shows the hold icon.
    if (state == CALL_STATE_CURRENT && recording) {
        labelIcon->setPixmap(QPixmap(QStringLiteral(":/images/icons/rec_call.svg")));
    } else if (state >= 0 && state < conferenceIconIndex) {
        labelIcon->setPixmap(iconFor(state));
    }

    const bool transferring = state == CALL_STATE_TRANSFER || state == CALL_STATE_TRANSF_HOLD;
    labelTransferPrefix->setVisible(transferring);
    labelTransferNumber->setVisible(transferring);
    labelTransferNumber->setText(itemCall->getTransferNumber());

    labelCallNumber2->setText(itemCall->getPeerPhoneNumber());

    if (state == CALL_STATE_DIALING) {
        // Replaces the peer number set just above with the digits dialled so far. Returning here
        // leaves the codec and secure labels as they were, which is empty on a new row.
        labelCallNumber2->setText(itemCall->getCallNumber());
        return;
    }

    labelCodec->setText(i18n("Codec: ") + itemCall->getCurrentCodecName());

    // A mark left over from an earlier refresh would claim a security the
    // account no longer has.
    if (itemCall->isSecure()) {
        labelSecure->setText(QStringLiteral("\u26B7"));
    } else {
        labelSecure->clear();
    }
}
