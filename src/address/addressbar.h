#pragma once

#include "addressrules.h"

#include <QComboBox>
#include <QLineEdit>

class AddressServices;
class QAction;
class QCompleter;
class QLabel;
class QMimeData;
class QStringListModel;

// The edit field of the address bar: Enter with no modifier, Shift, Ctrl or Ctrl+Shift is the
// address bar's own, and Up or Down opens the drop-down list instead of stepping through it.
class AddressEdit final : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

signals:
    void enterPressed(Qt::KeyboardModifiers modifiers);
    void dropDownRequested();
    void focusChanged(bool focused);
    // Something was dropped on the field; it opens rather than being pasted.
    void dataDropped(const QMimeData &mime);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

// The address row of the address bar band UrlBar1: the label, the address box ImgCombo1 whose drop-down list is
// the typed-address list, and the go button bar gotobar. The edit field completes from the typed
// and visited addresses and from local paths.
class AddressBar final : public QWidget
{
    Q_OBJECT
public:
    explicit AddressBar(AddressServices &address, QWidget *parent = nullptr);
    ~AddressBar() override;

    QComboBox *combo() const { return m_combo; }
    // True while the edit field has the keyboard focus; focusChanged follows it (the edit
    // commands act on the address bar then).
    bool UrlBarFocused() const { return m_focused; }

    // Shows an address in the edit field (the current page's, a visit's, a resolved text).
    void showAddress(const QString &text);
    void chglang(int language);

    static QIcon icon(AddressRules::AddressIcon kind);

signals:
    void focusChanged(bool focused);
    // Text or files dropped anywhere on the address row, to be opened.
    void dataDropped(const QMimeData &mime);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void commit();
    void fillFromList();
    void insertEntry(int index);
    void removeEntry(int index);
    void updateCompletions(const QString &text);

    AddressServices &m_address;
    QLabel *m_label = nullptr;
    QAction *m_go = nullptr; // gotook
    QComboBox *m_combo = nullptr;
    AddressEdit *m_edit = nullptr;
    QCompleter *m_completer = nullptr;
    QStringListModel *m_completions = nullptr;
    bool m_focused = false;
};
