#include "messageboxprompter.h"

#include "base/versioninfo.h"

#include <QMessageBox>

bool MessageBoxPrompter::askYesNo(const QString &text)
{
    return QMessageBox::question(m_parent, VersionInfo::productName(), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

void MessageBoxPrompter::inform(const QString &text, Icon icon)
{
    const QString title = VersionInfo::productName();
    switch (icon) {
    case Icon::Information:
        QMessageBox::information(m_parent, title, text);
        break;
    case Icon::Warning:
        QMessageBox::warning(m_parent, title, text);
        break;
    case Icon::Critical:
        QMessageBox::critical(m_parent, title, text);
        break;
    }
}
