#pragma once

#include <QList>
#include <QString>
#include <Qt>

class ActionTable;

// The main window's own keys, seen before any page or control gets them: the keys of the rows
// that say the window claims them. Modifiers are exact (Ctrl means Ctrl alone), except F11,
// which toggles full screen with any of them; the keypad flag does not count.
class KeyTable final
{
public:
    struct Binding
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString action; // a control name of the action table
    };

    explicit KeyTable(const ActionTable &table);

    const QList<Binding> &bindings() const { return m_bindings; }
    // The control name the key triggers; empty for a key the window leaves to the page.
    QString actionFor(int key, Qt::KeyboardModifiers modifiers) const;

private:
    QList<Binding> m_bindings;
};
