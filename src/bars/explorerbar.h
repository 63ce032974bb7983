#pragma once

#include <QWidget>

#include <array>
#include <functional>

class BarSwitch;
class QAction;
class QLabel;
class QToolBar;
class QVBoxLayout;

// One panel of the explorer bar with the common header: the caption, the header's own tools on a
// second row where the bar has them, and the close button "close" at the right. The content fills
// the rest.
//   +---------------------------+
//   | Search                 [x]|
//   | [tools ...]               |
//   |  content                  |
class BarPanel final : public QWidget
{
    Q_OBJECT
public:
    // panelName: Picture2 to Picture5; labelName and closeName: that header's caption and close
    // toolbar.
    BarPanel(const QString &panelName, const QString &labelName, const QString &closeName,
             QWidget *parent = nullptr);

    void setCaption(const QString &caption, const QString &closeText);
    // The panel takes content and, where the bar has them, the header's tools.
    void setContent(QWidget *content, QToolBar *tools = nullptr);
    QWidget *content() const { return m_content; }
    QAction *closeAction() const { return m_close; }

signals:
    void closeRequested();

private:
    QLabel *m_caption = nullptr;
    QAction *m_close = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_content = nullptr;
};

// The explorer bar: at most one of the five bars' panels, the one the switch shows. A panel is
// made the first time its bar shows, so a start without a bar makes none. When the panel that
// held the keyboard goes, keyboardReleased asks the window to give it to the page.
class ExplorerBar final : public QWidget
{
    Q_OBJECT
public:
    using PanelMaker = std::function<QWidget *(QWidget *parent)>;

    explicit ExplorerBar(BarSwitch &bars, QWidget *parent = nullptr);

    // How bar 1 to 5 makes its panel.
    void setMaker(int bar, PanelMaker maker);
    // The panel of bar, or null while it has not been made.
    QWidget *panel(int bar) const;
    // The bar shown, 0 for none.
    int shown() const;

signals:
    // A panel shows or hides: the window lays itself out again.
    void shownChanged(int bar);
    void keyboardReleased();

private:
    void showBar(int bar);

    BarSwitch &m_bars;
    std::array<PanelMaker, 6> m_makers;
    std::array<QWidget *, 6> m_panels{};
    QVBoxLayout *m_layout = nullptr;
};
