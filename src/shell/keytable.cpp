#include "shell/keytable.h"

#include "base/actiontable.h"

#include <QKeySequence>

KeyTable::KeyTable(const ActionTable &table)
{
    for (const Action::Row *row : table.rows()) {
        if (!row->windowKey)
            continue;
        const QString name = QString::fromLatin1(row->name);
        for (const QKeySequence &sequence :
             QKeySequence::listFromString(QString::fromLatin1(row->key))) {
            if (sequence.isEmpty())
                continue;
            const QKeyCombination combination = sequence[0];
            m_bindings.append({int(combination.key()), combination.keyboardModifiers(), name});
        }
    }
}

QString KeyTable::actionFor(int key, Qt::KeyboardModifiers modifiers) const
{
    // The keypad flag says where a key sits, not which keys are held.
    modifiers &= ~Qt::KeypadModifier;
    for (const Binding &binding : m_bindings) {
        if (binding.key != key)
            continue;
        // Full screen comes and goes with F11 whatever else is held.
        if (key == Qt::Key_F11 || binding.modifiers == modifiers)
            return binding.action;
    }
    return {};
}
