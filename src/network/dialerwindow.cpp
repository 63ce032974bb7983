/*
 * A non-modal dialog that lists the stored dial-up connections DialUp reports and dials the chosen
 * one. MyDial disables the list and the Dial button until the asynchronous answer arrives. It then
 * fills one row per entry, holding the settings path, the picture path and an icon, and emits
 * listed. Dial, by button or double click, activates the current row's settings path and closes
 * the window. New only calls the supplied callback and leaves the window open.
 */
#include "network/dialerwindow.h"

#include "network/dialup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QIcon>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

DialerWindow::DialerWindow(DialUp &dialUp, std::function<void()> newConnection, QWidget *parent)
    : QDialog(parent)
    , m_dialUp(dialUp)
    , m_newConnection(std::move(newConnection))
    , m_contv(new QListWidget)
    , m_dial(new QPushButton(QStringLiteral("拨号(&D)")))
{
    setWindowTitle(QStringLiteral("Velaro拨号器"));
    setModal(false);
    auto *label = new QLabel(QStringLiteral("选择网络连接(&H):"));
    label->setObjectName(QStringLiteral("Label1"));
    label->setBuddy(m_contv);
    m_contv->setObjectName(QStringLiteral("contv"));
    m_dial->setObjectName(QStringLiteral("cmdDialNumber"));
    m_dial->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("取消"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *create = new QPushButton(QStringLiteral("新建(&N)..."));
    create->setObjectName(QStringLiteral("Command1"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(create);
    buttons->addStretch();
    buttons->addWidget(m_dial);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_contv);
    layout->addLayout(buttons);

    connect(m_dial, &QPushButton::clicked, this, &DialerWindow::dial);
    connect(m_contv, &QListWidget::itemDoubleClicked, this, &DialerWindow::dial);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(create, &QPushButton::clicked, this, [this] {
        if (m_newConnection)
            m_newConnection();
    });
    // The list is requested at construction, but its answer comes later; listed marks when it has
    // arrived.
    MyDial();
}

void DialerWindow::MyDial()
{
    m_contv->clear();
    m_contv->setEnabled(false);
    m_dial->setEnabled(false);
    // The window may be destroyed before DialUp answers; the guarded pointer then becomes null and
    // the callback does nothing.
    QPointer<DialerWindow> self(this);
    m_dialUp.listEntries([self](const QList<DialUp::Entry> &entries) {
        if (!self)
            return;
        self->m_contv->clear();
        for (const DialUp::Entry &entry : entries) {
            auto *item = new QListWidgetItem(entry.name, self->m_contv);
            item->setData(Qt::UserRole, entry.path);
            // A row shows as up only when DialUp is connected and its first active connection's
            // name equals the entry's name; other active connections are not compared.
            const bool up = self->m_dialUp.isConnected()
                            && self->m_dialUp.connectionName() == entry.name;
            item->setData(Qt::UserRole + 1, DialUp::picture(up));
            item->setIcon(QIcon(DialUp::picture(up)));
        }
        const bool any = !entries.isEmpty();
        self->m_contv->setEnabled(any);
        self->m_dial->setEnabled(any);
        // The first row is made current so Dial works without a click on the list.
        if (any)
            self->m_contv->setCurrentRow(0);
        emit self->listed();
    });
}

void DialerWindow::dial()
{
    const QListWidgetItem *item = m_contv->currentItem();
    // With no current row, or while the list is loading or empty, a click or double click does
    // nothing.
    if (!item || !m_dial->isEnabled())
        return;
    m_dialUp.activate(item->data(Qt::UserRole).toString());
    close();
}
