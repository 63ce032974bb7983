#pragma once

#include <QDialog>

class FileDialogs;
class Prompter;
class QLineEdit;
class QPushButton;

// The properties of one tool: its name and path, with a browse button. OK is offered once both
// are filled and accepted only when neither would break the tools list.
class ToolPropertiesDialog final : public QDialog
{
    Q_OBJECT
public:
    ToolPropertiesDialog(const QString &name, const QString &path, int language, FileDialogs &dialogs,
              Prompter &prompter, QWidget *parent = nullptr);

    QString name() const;
    QString path() const;

    void browse();
    void ok();

private:
    void updateOk();

    int m_language;
    FileDialogs &m_dialogs;
    Prompter &m_prompter;
    QLineEdit *m_name;
    QLineEdit *m_path;
    QPushButton *m_ok;
};
