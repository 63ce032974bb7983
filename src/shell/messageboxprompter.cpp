/*
 * Shows the prompter's questions and messages as modal message boxes over m_parent. Both go
 * through one helper, which fills in the product name for an empty title and blocks until a button
 * is pressed.
 */
#include "messageboxprompter.h"

#include "base/versioninfo.h"

#include <QMessageBox>

namespace {

// Questions carry names and addresses from outside (page titles, connection names, bookmark
// names): the box shows them as written, never as markup.
QMessageBox::StandardButton ask(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                const QString &text,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title.isEmpty() ? VersionInfo::productName() : title, text, buttons,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    // exec blocks in a local event loop and returns the pressed button's value.
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

bool MessageBoxPrompter::askYesNo(const QString &text, const QString &title)
{
    // No is the default button, so pressing Enter declines.
    return ask(m_parent, QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::No)
           == QMessageBox::Yes;
}

void MessageBoxPrompter::inform(const QString &text, Icon icon, const QString &title)
{
    // Information also covers any icon value outside the three cases.
    QMessageBox::Icon shown = QMessageBox::Information;
    switch (icon) {
    case Icon::Information:
        shown = QMessageBox::Information;
        break;
    case Icon::Warning:
        shown = QMessageBox::Warning;
        break;
    case Icon::Critical:
        shown = QMessageBox::Critical;
        break;
    }
    ask(m_parent, shown, title, text, QMessageBox::Ok, QMessageBox::Ok);
}
