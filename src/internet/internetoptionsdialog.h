#pragma once

#include <QDialog>

#include <functional>

class Prompter;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SettingsStore;

// Internet options: the home page, clearing what the browser keeps (cache, cookies, the visited
// addresses), how the last visit is reopened and the program's connection. Loaded from the
// store at every opening. The clearing buttons act at once after their question; OK checks the
// home page and the proxy, stores them with the restore choice and announces it; Cancel changes
// nothing more. Captions follow the interface language.
class InternetOptionsDialog final : public QDialog
{
    Q_OBJECT
public:
    struct Hooks
    {
        // The current page's address; empty when there is none.
        std::function<QString()> currentAddress;
        std::function<void()> clearCache;
        std::function<void()> clearCookies;
        // Clears the typed and visited address lists, after its own question.
        std::function<void()> clearAddressRecords;
    };

    InternetOptionsDialog(SettingsStore &settings, int language, Prompter &prompter, Hooks hooks,
                          QWidget *parent = nullptr);

    // The buttons, as the user presses them.
    void ok();
    void clearCache();
    void clearCookies();

signals:
    // OK stored the values; the program applies them.
    void saved();

private:
    void load();
    void updateProxyFields();
    void refuse(QLineEdit *field, const QString &message);

    SettingsStore &m_settings;
    const int m_language;
    Prompter &m_prompter;
    Hooks m_hooks;

    QLineEdit *m_homePage;
    QPushButton *m_useCurrent, *m_useStart, *m_useBlank;
    QPushButton *m_clearCache, *m_clearCookies, *m_clearRecords;
    // Reopening the last visit loads the pages lazily ([setting] LazyRestore).
    QCheckBox *m_lazyRestore;
    QRadioButton *m_proxySystem, *m_proxyNone, *m_proxyManual;
    QLineEdit *m_proxyHost, *m_proxyPort;
};
