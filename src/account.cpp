/*
    SPDX-FileCopyrightText: 2026 The Velkor developers
    SPDX-License-Identifier: GPL-3.0-or-later
*/

#include "account.h"

#include <QDebug>
#include <QSize>

#include <KLocalizedString>

#include "configurationmanager_interface_singleton.h"

namespace {
// Holds an account's daemon id and its map of text details, and keeps them tied to a list row and
// its widget. Two factories fill the fields and then build the row, so the widget's first alias,
// tick and lamp come from the map. A tick by the user comes back through setEnabled() into the
// map, while updateState() pulls a fresh status from the daemon and passes it on to the lamp. The
// absence of an id is what marks an account as new, and several methods branch on it.
const QString aliasKey = QStringLiteral("Account.alias");
const QString enableKey = QStringLiteral("Account.enable");
const QString statusKey = QStringLiteral("Status");
const QString registeredStatus = QStringLiteral("REGISTERED");
const QString trueText = QStringLiteral("true");
} // namespace

Account::Account() = default;

Account::~Account()
{
    // A row and widget that a list widget has adopted belong to it; those of
    // an account never shown go with the account.
    releaseItemWidget();
    releaseRow();
}

Account *Account::buildExistingAccountFromId(const QString &_accountId)
{
    ConfigurationManagerInterface &configurationManager = ConfigurationManagerInterfaceSingleton::getInstance();
    auto *a = new Account();
    a->accountId.reset(new QString(_accountId));
    a->accountDetails = configurationManager.getAccountDetails(_accountId).value();
    // Runs last, because the widget's alias, tick and lamp are worked out from the id and details
    // set above.
    a->initItem();
    return a;
}

Account *Account::buildNewAccountFromAlias(const QString &alias)
{
    auto *a = new Account();
    a->accountDetails.insert(aliasKey, alias);
    // The map has no enable key yet, so the row starts unticked with the Unregistered lamp.
    a->initItem();
    return a;
}

bool Account::isNew() const
{
    return !accountId;
}

const QString &Account::getAccountId() const
{
    // Static, because the method returns a reference that has to outlive the call.
    static const QString none;
    if (isNew()) {
        qDebug() << "Error : getting AccountId of a new account.";
        return none;
    }
    return *accountId;
}

void Account::setAccountId(const QString &id)
{
    qDebug() << "accountId = " << id;
    if (!isNew()) {
        qDebug() << "Error : setting AccountId of an existing account.";
    }
    // Frees the previous string, so a reference from getAccountId() must not be kept across this
    // call. From here on isNew() is false, even for an empty id.
    accountId.reset(new QString(id));
}

// A new account equals nothing, not even itself, as it has no id to compare.
bool Account::operator==(const Account &a) const
{
    return accountId && a.accountId && *accountId == *a.accountId;
}

MapStringString &Account::getAccountDetails()
{
    return accountDetails;
}

void Account::setAccountDetails(const MapStringString &m)
{
    accountDetails = m;
}

QString Account::getAccountDetail(const QString &param)
{
    // operator[] adds the missing key, so it goes back to the daemon with the
    // map when the accounts page saves it.
    return accountDetails[param];
}

void Account::setAccountDetail(const QString &param, const QString &val)
{
    accountDetails[param] = val;
}

QString Account::getAlias()
{
    return getAccountDetail(aliasKey);
}

// Reads the map, where isChecked() asks the widget. Only the exact text "true" counts; a missing
// key reads as empty and so as disabled.
bool Account::isEnabled()
{
    const QString value = getAccountDetail(enableKey);
    qDebug() << "isEnabled = " << value;
    return value == trueText;
}

bool Account::isRegistered()
{
    const QString value = getAccountDetail(statusKey);
    qDebug() << "isRegistered = " << value;
    return value == registeredStatus;
}

bool Account::isChecked() const
{
    if (!itemWidget) {
        // The row went with its list widget: the local map is what was shown.
        return accountDetails.value(enableKey) == trueText;
    }
    return itemWidget->getEnabled();
}

// A status other than the two named ones gives red, so "TRYING" and a missing status both come out
// red. getStateColor() repeats the same choice and has to change with it.
QString Account::getStateColorName()
{
    const QString status = getAccountDetail(statusKey);
    if (status == QLatin1String("UNREGISTERED")) {
        return QStringLiteral("black");
    }
    if (status == registeredStatus) {
        return QStringLiteral("darkGreen");
    }
    return QStringLiteral("red");
}

QColor Account::getStateColor()
{
    const QString status = getAccountDetail(statusKey);
    if (status == QLatin1String("UNREGISTERED")) {
        return QColor(Qt::black);
    }
    if (status == registeredStatus) {
        return QColor(Qt::darkGreen);
    }
    return QColor(Qt::red);
}

// Matches the codes exactly; an empty or unknown one falls through to "Invalid".
QString Account::getStateName(const QString &state)
{
    if (state == QLatin1String("REGISTERED")) {
        return i18n("Registered");
    }
    if (state == QLatin1String("UNREGISTERED")) {
        return i18n("Not Registered");
    }
    if (state == QLatin1String("TRYING")) {
        return i18n("Trying...");
    }
    if (state == QLatin1String("ERROR")) {
        return i18n("Error");
    }
    if (state == QLatin1String("ERROR_AUTH")) {
        return i18n("Authentication Failed");
    }
    if (state == QLatin1String("ERROR_NETWORK")) {
        return i18n("Network unreachable");
    }
    if (state == QLatin1String("ERROR_HOST")) {
        return i18n("Host unreachable");
    }
    if (state == QLatin1String("ERROR_CONF_STUN")) {
        return i18n("Stun configuration error");
    }
    if (state == QLatin1String("ERROR_EXIST_STUN")) {
        return i18n("Stun server invalid");
    }
    return i18n("Invalid");
}

void Account::updateState()
{
    qDebug() << "updateState";
    if (isNew()) {
        return;
    }
    ConfigurationManagerInterface &configurationManager = ConfigurationManagerInterfaceSingleton::getInstance();
    const MapStringString details = configurationManager.getAccountDetails(*accountId).value();
    const QString status = details.value(statusKey);
    // Only the status is copied, so local edits not yet saved survive the refresh. If the daemon's
    // map lacks the key, the status becomes empty.
    setAccountDetail(statusKey, status);

    int lamp;
    // The local tick wins over the status: "REGISTERED" with enable "false" gives the Unregistered
    // lamp, and "TRYING" with enable "true" gives NotWorking.
    if (getAccountDetail(enableKey) == trueText) {
        if (status == registeredStatus) {
            qDebug() << "itemWidget->setState(AccountItemWidget::Registered);";
            lamp = AccountItemWidget::Registered;
        } else {
            qDebug() << "itemWidget->setState(AccountItemWidget::NotWorking);";
            lamp = AccountItemWidget::NotWorking;
        }
    } else {
        qDebug() << "itemWidget->setState(AccountItemWidget::Unregistered);";
        lamp = AccountItemWidget::Unregistered;
    }
    if (itemWidget) {
        itemWidget->setState(lamp);
    }
}

void Account::initItem()
{
    QListWidgetItem *row = makeRow();
    row->setSizeHint(QSize(140, 25));
    row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled);
    initItemWidget();
}

void Account::initItemWidget()
{
    releaseItemWidget();

    const bool enabled = accountDetails.value(enableKey) == trueText;
    auto *widget = new AccountItemWidget();
    widget->setEnabled(enabled);
    widget->setAccountText(accountDetails.value(aliasKey));
    if (!isNew() && enabled) {
        widget->setState(accountDetails.value(statusKey) == registeredStatus ? AccountItemWidget::Registered : AccountItemWidget::NotWorking);
    } else {
        widget->setState(AccountItemWidget::Unregistered);
    }
    // Connected after the box got its first value, so that building the widget does not write to
    // the map.
    connect(widget, &AccountItemWidget::checkStateChanged, this, &Account::setEnabled);
    itemWidget = widget;
}

// Changes the map only; the daemon is not told and the box is not moved. Reached from the row's
// box and from AccountListModel::setData().
void Account::setEnabled(bool checked)
{
    setAccountDetail(enableKey, checked ? trueText : QStringLiteral("false"));
}
