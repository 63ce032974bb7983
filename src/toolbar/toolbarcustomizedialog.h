#pragma once

#include <QDialog>
#include <QIcon>
#include <QList>

class Prompter;
class QListWidget;
class QPushButton;
class SettingsStore;

// The toolbar customisation dialog: one checked row per toolbar position, unchecked rows are
// hidden. OK stores ToolBarCustom unless every row is unchecked; Reset shows every position at
// once and stays open.
class ToolbarCustomizeDialog final : public QDialog
{
    Q_OBJECT
public:
    struct Entry
    {
        int position = 0;
        QString key;
        QString text; // the caption list's entry, "--------" for a separator
        QIcon icon;
    };

    ToolbarCustomizeDialog(SettingsStore &settings, Prompter &prompter, int language,
              const QList<Entry> &entries, QWidget *parent = nullptr);

    QListWidget *list() const { return m_list; }
    // The buttons, as the user presses them.
    void ok();
    void reset();

signals:
    // ToolBarCustom was stored: the toolbar shows its positions again.
    void customChanged();

private:
    SettingsStore &m_settings;
    Prompter &m_prompter;
    QListWidget *m_list;
};
