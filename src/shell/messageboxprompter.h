/*
 * Declares the Prompter that asks and informs through message boxes; the parent window can be set
 * after construction and may be null.
 */
#pragma once

#include "base/prompter.h"

class QWidget;

// Questions and messages as message boxes over a parent window.
class MessageBoxPrompter final : public Prompter
{
public:
    explicit MessageBoxPrompter(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }

    bool askYesNo(const QString &text, const QString &title = QString()) override;
    void inform(const QString &text, Icon icon = Icon::Information,
                const QString &title = QString()) override;

private:
    QWidget *m_parent;
};
