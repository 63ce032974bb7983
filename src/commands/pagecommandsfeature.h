#pragma once

#include "base/actiontable.h"
#include "base/feature.h"
#include "commands/pageengine.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <span>

class ActionRegistry;
class FileDialogs;
class FindBar;
class AboutDialog;
class PropertiesDialog;
class Language;
class PagePrinter;
class PageSet;
class Prompter;
class QLineEdit;
class QWidget;
class ServiceEndpoints;
class SettingsStore;
class ShellRunner;
class WebEnginePageEngine;

// The commands that act on the current page or open a fixed target: File > 打开, 另存为, the
// printing commands and 复制快捷方式, New > 邮件; the Edit menu and its find bar; View > 源文件;
// Tools > 网页翻译; the Help menu with the user manual, the mail links, the maker's pages and the
// about box.
class PageCommandsFeature final : public QObject, public Feature
{
    Q_OBJECT
public:
    struct Inputs
    {
        PageSet &pages;
        const ServiceEndpoints &endpoints;
        // [service] AuthorMail and AuthorMail2.
        const SettingsStore &settings;
        const Language &language;
        Prompter &prompter;
        FileDialogs &dialogs;
        ShellRunner &shell;
        // The address box, which the Edit commands serve when it had the keyboard; may give null.
        // Empty: the address box of the frame the area is attached to.
        std::function<QLineEdit *()> addressBox;
        // The owner of the dialogs; may give null.
        std::function<QWidget *()> window;
        // The engine's commands for the pages; null: Qt WebEngine's.
        PageEngine *engine = nullptr;

        // The parts the program builds the area from.
        static Inputs from(const Ground &ground);
    };

    explicit PageCommandsFeature(Inputs inputs, QObject *parent = nullptr);
    ~PageCommandsFeature() override;

    static std::span<const Action::Row> rows();

    void bind(ActionRegistry &actions) override;
    // The find bar under the page; the address box the edit commands serve.
    void attach(Frame &frame) override;
    // Enables the items whose outside address is configured.
    void load() override;

    // The find bar, to be placed below the page area.
    FindBar &findBar() const { return *m_findBar; }
    PagePrinter &printer() const { return *m_printer; }

    // The Edit commands: on the address box when it had the keyboard last (a menu taking the
    // keyboard does not count), else on the current page.
    void edit(EditCommand command);
    bool addressBoxHadKeyboard() const { return m_addressHadKeyboard; }
    // The text Edit > 收集 takes: the address box's selection when it had the keyboard, else the
    // page's selection. The clipboard is not touched.
    QString selectionText() const;

    // Help > 关于; raises the box when it is open already.
    void showAbout();
    AboutDialog *aboutBox() const;
    // File > 属性 of the current page; the dialog shown last, while it is open.
    void showProperties();
    PropertiesDialog *propertiesDialog() const;

    // File > 另存为's proposed name for a page title.
    static QString proposedSaveName(const QString &title);
    static PageEngine::SaveFormat saveFormat(int filterIndex);

private:
    void onFocusChanged(QWidget *old, QWidget *now);
    void watchPrintRequests(class BrowserView *view);
    void openFile();
    void saveAs();
    void copyShortcut();
    void viewSource();
    void translate(int index);
    void openMail(const QUrl &mail);
    QWidget *owner() const;

    Inputs m_in;
    std::unique_ptr<WebEnginePageEngine> m_ownEngine;
    PageEngine &m_engine;
    std::unique_ptr<PagePrinter> m_printer;
    std::unique_ptr<FindBar> m_findBar;
    QPointer<AboutDialog> m_about;
    QPointer<PropertiesDialog> m_properties;
    ActionRegistry *m_actions = nullptr;
    Frame *m_frame = nullptr;
    bool m_addressHadKeyboard = false;
};
