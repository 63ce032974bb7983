#pragma once

class QAction;

// The name of a command that other areas may run, declared once in a small header of the area
// that owns it, which names its row with it too:
//   inline constexpr CommandName EditList{"tooleditblank"};
struct CommandName
{
    const char *name;
};

// Another area's command, asked for by name when an area binds. The registry remembers every
// handle it gave out, so a start checks that each names a row with a handler.
class Command final
{
public:
    Command() = default;

    // Runs the command as its menu item would; false when it is missing or disabled.
    bool trigger() const;
    QAction *action() const { return m_action; }

private:
    friend class ActionRegistry;
    explicit Command(QAction *action)
        : m_action(action)
    {
    }

    QAction *m_action = nullptr;
};
