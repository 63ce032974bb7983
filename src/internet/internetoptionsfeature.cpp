/*
 * Ties the Internet options dialog into the program. It adds the viewinet menu row, binds it and a
 * double click on the "Inet" status panel to showOptions, and applies the stored proxy at load and
 * after each saved signal. It keeps at most one dialog in a QPointer. Because the dialog deletes
 * itself when closed, the pointer becomes null and the next call builds a fresh one. The dialog's
 * finished signal is passed on as closed, which the frame connects to its dialogClosed.
 */
#include "internet/internetoptionsfeature.h"

#include "address/addressservices.h"
#include "base/actionregistry.h"
#include "base/frame.h"
#include "base/language.h"
#include "internet/internetchoices.h"
#include "internet/internetoptionsdialog.h"
#include "pages/browserview.h"
#include "pages/pageset.h"

#include <QLabel>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <QWidget>

namespace {

const Action::Row Rows[] = {
    {.name = "viewinet", .parent = "ToolMnu", .english = "&Internet Option...", .chinese = "Internet 选项(&O)..."},
};

} // namespace

InternetOptionsFeature::Inputs InternetOptionsFeature::Inputs::from(const Ground &ground)
{
    // The lambda keeps a pointer to ground.address, so that object must live as long as these
    // Inputs.
    return Inputs{ground.settings, ground.language, ground.prompter, ground.pages, ground.profile,
                  [address = &ground.address] { address->clearAddressRecords(); },
                  ground.dialogParent};
}

InternetOptionsFeature::InternetOptionsFeature(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_in(std::move(inputs))
{
}

InternetOptionsFeature::~InternetOptionsFeature()
{
    // The QPointer is null if the dialog already deleted itself, and deleting null does nothing.
    delete m_dialog;
}

std::span<const Action::Row> InternetOptionsFeature::rows()
{
    return Rows;
}

InternetOptionsDialog *InternetOptionsFeature::dialog() const
{
    return m_dialog;
}

void InternetOptionsFeature::bind(ActionRegistry &actions)
{
    actions.on("viewinet", [this] { showOptions(); });
}

void InternetOptionsFeature::load()
{
    // Runs at start-up, so pages follow the stored proxy from the first request.
    ProxyChoice::read(m_in.settings).apply();
}

void InternetOptionsFeature::attach(Frame &frame)
{
    Frame::StatusPanel inet;
    inet.name = "Inet";
    inet.width = 1000;
    inet.place = 40;
    inet.doubleClicked = [this] { showOptions(); };
    connect(this, &InternetOptionsFeature::closed, &frame.frameEvents(),
            &FrameEvents::dialogClosed);
    m_panel = frame.addStatusPanel(inet);
    m_panel->setAlignment(Qt::AlignCenter);
    m_panel->setText(QStringLiteral("Internet"));
    auto retranslate = [this] {
        m_panel->setToolTip(
            m_in.language.pick("Double Click Show Internet Option", "双击显示 Internet 选项"));
    };
    // m_panel is the context, so the connection ends when the panel is destroyed.
    connect(&m_in.language, &Language::changed, m_panel, retranslate);
    retranslate();
}

QWebEngineProfile *InternetOptionsFeature::profile() const
{
    // A null profile in Inputs means the engine's default one, so the clearing hooks always reach
    // a profile.
    return m_in.profile ? m_in.profile : QWebEngineProfile::defaultProfile();
}

void InternetOptionsFeature::showOptions()
{
    // A visible dialog is brought forward instead of opening a second one.
    if (m_dialog && m_dialog->isVisible()) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    // One that was closed may still wait for its deletion.
    delete m_dialog;
    PageSet *pages = &m_in.pages;
    InternetOptionsDialog::Hooks hooks{
        [pages] {
            const BrowserView *view = pages->currentView();
            // With no current view the address is empty, which disables Use Current in the dialog.
            return view ? view->LocationURL().trimmed() : QString();
        },
        [this] { profile()->clearHttpCache(); },
        [this] { profile()->cookieStore()->deleteAllCookies(); },
        m_in.clearAddressRecords};
    QWidget *window = m_in.window;
    // The dialog has the window as its owner and is modal only while the window is on screen.
    // Otherwise it has no parent and is not modal.
    const bool owned = window && window->isVisible() && !window->isMinimized();
    m_dialog = new InternetOptionsDialog(m_in.settings, m_in.language.value(), m_in.prompter,
                                         std::move(hooks), owned ? window : nullptr);
    // Closing by any path deletes the dialog, and m_dialog then becomes null.
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (owned)
        m_dialog->setWindowModality(Qt::ApplicationModal);
    connect(m_dialog, &InternetOptionsDialog::saved, this,
            [this] { ProxyChoice::read(m_in.settings).apply(); });
    // finished fires for OK, Cancel and closing the window alike.
    connect(m_dialog, &QDialog::finished, this, &InternetOptionsFeature::closed);
    m_dialog->show();
}
