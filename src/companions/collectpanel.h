#pragma once

#include "base/settingsstore.h"
#include "companions/collectlimit.h"

#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

class CollectText;
class FileDialogs;
class Prompter;
class QPlainTextEdit;
class QSizeGrip;
class QToolButton;

// The collect panel: a small tool window without the system's caption, with a caption bar of its
// own (drag to move, double click to maximise; export, maximise and close buttons) over a text box
// that gathers pieces of text. While it is shown the text lives in the box; while it is hidden
// in the collected text (StringT). The text is written to coll.txt about a second after each
// change, when the panel hides, on export and at exit. It follows its owner window's hiding,
// showing and minimising.
class CollectPanel final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int AutosaveMs = 1000;
    // 2400 x 1800 twips.
    static constexpr QSize MinimumSize{160, 120};
    // 5100 x 3645 twips.
    static constexpr QSize InitialSize{340, 243};

    // Whether the panel is shown, and its place in twips while shown and normal.
    static constexpr SettingKey<bool> CollPanel{"CollPanel", false};
    static constexpr SettingKey<int> CollTop{"CollTop", 0};
    static constexpr SettingKey<int> CollLeft{"CollLeft", 0};
    static constexpr SettingKey<int> CollWidth{"CollWidth", 0};
    static constexpr SettingKey<int> CollHeight{"CollHeight", 0};

    CollectPanel(CollectText &store, Prompter &prompter, QWidget *parent = nullptr);
    ~CollectPanel() override;

    // The main window: the panel becomes its tool window (above it, no taskbar entry) and
    // hides, shows and minimises with it. The owner must outlive the panel or set another.
    void setOwner(QWidget *owner);
    // The save dialog of the export; the export button stays greyed without it.
    void setFileDialogs(FileDialogs *dialogs);

    // View > 信息收集面板 checked: shows the panel with the collected text.
    void showPanel();
    // Unchecked, the close button, Ctrl+G: the text is saved and kept, the panel hides.
    void hidePanel();
    // Shown by the user, also while it hides with its owner.
    bool panelShown() const { return m_shown; }

    // Appends a piece after an empty line, in the box when the panel is shown.
    void collect(const QString &piece);
    // The whole collected text as coll.txt holds it (CR LF line ends).
    QString currentText() const;
    // Its length as coll.txt counts it (a line end is two characters).
    qsizetype currentLength() const;
    // Writes coll.txt now when the text changed; true when the file holds the text.
    bool saveNow();
    // The export button and Yes to the 64K question.
    void exportText();
    // The maximise button and a double click on the caption bar.
    void toggleMaximized();

    // The panel's place in twips, as CollLeft, CollTop, CollWidth and CollHeight keep it.
    QRect geometryTwips() const;
    void setGeometryTwips(const QRect &twips);
    // What the exit stores: whether the panel is shown and, when shown and normal, its place;
    // otherwise the stored place stays.
    void saveState(SettingsStore &settings) const;

    QPlainTextEdit *textBox() const { return m_text1; }
    QToolButton *exportButton() const { return m_image1; }
    QToolButton *maximizeButton() const { return m_image2; }
    QToolButton *closeButton() const { return m_image3; }

signals:
    // Ctrl+G in the panel.
    void toggleRequested();
    // The close button hid the panel.
    void closedByUser();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void ResetText();
    void setBoxText(const QString &text);
    void onContentsChange(int position, int removed, int added);
    void changed();
    void sync();
    void checkLength(CollectLimit::Change change, qsizetype before);
    void ask64K();
    void showMaximizeState();
    bool dragCaption(QEvent *event);
    void followOwner(QEvent *event);

    CollectText &m_store;
    FileDialogs *m_dialogs = nullptr;
    Prompter &m_prompter;
    QWidget *m_picture1;
    QToolButton *m_image1;
    QToolButton *m_image2;
    QToolButton *m_image3;
    QPlainTextEdit *m_text1;
    QSizeGrip *m_grip;
    QPointer<QWidget> m_owner;
    QTimer m_autosave;
    qsizetype m_length = 0;
    bool m_shown = false;
    bool m_hiddenWithOwner = false;
    bool m_dirty = false;
    bool m_settingText = false;
    bool m_questionQueued = false;
    QPoint m_dragOffset;
    QPoint m_pressAt;
    bool m_pressed = false;
    bool m_dragging = false;
};
