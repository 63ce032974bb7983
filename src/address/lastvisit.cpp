#include "lastvisit.h"

#include "linefile.h"

void LastVisitList::ReadLastVisit(const QString &path)
{
    m_addresses.clear();
    LineFile::read(path, LineFile::Limits{}, [this](const QString &line) {
        const QString text = line.trimmed();
        if (text.isEmpty())
            return true;
        if (m_addresses.size() >= MaxAddresses)
            return false;
        m_addresses << text;
        return true;
    });
}

bool LastVisitList::SaveLastVisit(const QString &path, const QStringList &pageAddresses)
{
    return LineFile::write(path, pageAddresses);
}
