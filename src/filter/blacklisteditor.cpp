/*
 * Lays out a fixed-size filter-list editor from twip coordinates and keeps Add, Mod and Del in
 * step with the list's selection and the text box. Clicking an entry copies it into the box. Add
 * moves or appends the box's trimmed, lower-cased text to the end, Mod rewrites the selected entry
 * and Del removes it. All edits touch only the widget's copy of the list. OK hands items() to
 * UrlFilter::store and closes only when that succeeds, while Cancel just rejects. Signal blockers
 * around list changes keep onEntryClicked from running while items are taken out or put back.
 */
#include "blacklisteditor.h"

#include "base/language.h"
#include "base/dialogflags.h"
#include "base/prompter.h"
#include "urlfilter.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// At 15 twips to a pixel, a 120-twip margin becomes 8 pixels.
constexpr double TwipsPerPixel = 15.0;

// Each value is divided and rounded on its own. For example, the dialog's 7095 by 4365 twips
// become 473 by 291 pixels.
QRect twips(int left, int top, int width, int height)
{
    return QRect(qRound(left / TwipsPerPixel), qRound(top / TwipsPerPixel),
                 qRound(width / TwipsPerPixel), qRound(height / TwipsPerPixel));
}

// One command button: its object name, its left edge in twips and its two captions.
struct ButtonRow
{
    const char *name;
    int left;
    const char *english;
    const char *chinese;
};

// In the order of BlacklistEditor::Button.
const ButtonRow Buttons[] = {
    {"Command1", 120, "Add", "新增"},   {"Command2", 1440, "Mod", "修改"},
    {"Command3", 2760, "Del", "删除"},  {"Command5", 4560, "Ok", "确定"},
    {"Command4", 5880, "Cancel", "取消"},
};

// Neither Add nor Mod ever stores this address.
const QString Blank = QStringLiteral("about:blank");

} // namespace

BlacklistEditor::BlacklistEditor(UrlFilter &filter, int language, Prompter &prompter, QWidget *parent)
    : QDialog(parent, DialogFlags::FixedSize)
    , m_filter(filter)
    , m_prompter(prompter)
    , m_language(language)
    , m_list(new QListWidget(this))
    , m_text(new QLineEdit(this))
{
    setObjectName(QStringLiteral("FrmBurl"));
    const bool english = language == Language::English;
    setWindowTitle(english ? QStringLiteral("Blacklist") : QStringLiteral("网页过滤列表"));
    setFixedSize(twips(0, 0, 7095, 4365).size());

    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setGeometry(twips(120, 120, 6855, 3120));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->addItems(filter.entries());
    // The list starts with no current row, which matches Mod and Del starting disabled.
    m_list->setCurrentRow(-1);

    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setGeometry(twips(120, 3360, 6855, 335));

    // The five rows fill m_buttons in enum order. Every button sits on the same line, 3880 twips
    // down (about 259 pixels).
    for (int i = 0; i < 5; ++i) {
        const ButtonRow &row = Buttons[i];
        const char *caption = english ? row.english : row.chinese;
        auto *button = new QPushButton(QString::fromUtf8(caption), this);
        button->setObjectName(QString::fromLatin1(row.name));
        button->setGeometry(twips(row.left, 3880, 1115, 325));
        // Turning auto-default off leaves OK, made default below, as the only button that Enter
        // presses.
        button->setAutoDefault(false);
        m_buttons[i] = button;
    }
    m_buttons[Ok]->setDefault(true);
    // Add waits for text in the box; Mod and Del wait for a selected entry.
    for (Button initiallyOff : {Add, Modify, Delete})
        m_buttons[initiallyOff]->setEnabled(false);

    connect(m_list, &QListWidget::currentRowChanged, this, &BlacklistEditor::onEntryClicked);
    // Clicking the entry that is already current changes no row, so itemClicked catches a
    // re-click, while currentRowChanged catches keyboard moves.
    connect(m_list, &QListWidget::itemClicked, this, &BlacklistEditor::onEntryClicked);
    connect(m_text, &QLineEdit::textChanged, this, &BlacklistEditor::onTextChanged);
    connect(m_buttons[Add], &QPushButton::clicked, this, &BlacklistEditor::onAdd);
    connect(m_buttons[Modify], &QPushButton::clicked, this, &BlacklistEditor::onModify);
    connect(m_buttons[Delete], &QPushButton::clicked, this, &BlacklistEditor::onDelete);
    connect(m_buttons[Ok], &QPushButton::clicked, this, &BlacklistEditor::onOk);
    connect(m_buttons[Cancel], &QPushButton::clicked, this, &QDialog::reject);
    m_text->setFocus();
}

QPushButton *BlacklistEditor::button(Button which) const
{
    return m_buttons[which];
}

QStringList BlacklistEditor::items() const
{
    QStringList texts;
    for (int i = 0; i < m_list->count(); ++i)
        texts << m_list->item(i)->text();
    return texts;
}

QListWidgetItem *BlacklistEditor::selectedItem() const
{
    QListWidgetItem *item = m_list->currentItem();
    // After clearSelection Qt may keep a current item, so an item only counts when it is also
    // selected.
    return item && item->isSelected() ? item : nullptr;
}

void BlacklistEditor::reselect(QListWidgetItem *item)
{
    // A removal moves Qt's current row to a neighbour; the list box it stands for loses its
    // selection instead, and no entry counts as clicked.
    const QSignalBlocker blocker(m_list);
    if (item) {
        m_list->setCurrentItem(item);
    } else {
        m_list->setCurrentRow(-1);
        m_list->clearSelection();
    }
}

void BlacklistEditor::onEntryClicked()
{
    QListWidgetItem *item = selectedItem();
    if (!item)
        return;
    {
        const QSignalBlocker blocker(m_text);
        m_text->setText(item->text());
    }
    // Add and Mod are updated here as a typed change would update them.
    onTextChanged();
    // A non-empty entry enables Del and Mod, even if onTextChanged just turned Mod off for blank
    // text.
    if (!m_text->text().isEmpty()) {
        m_buttons[Delete]->setEnabled(true);
        m_buttons[Modify]->setEnabled(true);
    }
}

void BlacklistEditor::onTextChanged()
{
    // Text made only of spaces counts as empty.
    const bool hasText = !m_text->text().trimmed().isEmpty();
    m_buttons[Add]->setEnabled(hasText);
    QListWidgetItem *item = selectedItem();
    m_buttons[Modify]->setEnabled(hasText && item && !item->text().isEmpty());
}

void BlacklistEditor::onAdd()
{
    const QString t = m_text->text().toLower().trimmed();
    QListWidgetItem *selected = selectedItem();
    {
        const QSignalBlocker blocker(m_list);
        for (int i = 0; i < m_list->count(); ++i) {
            // Entries are compared in lower case without trimming. Only the first match is
            // removed, so an existing entry moves to the end instead of doubling.
            if (m_list->item(i)->text().toLower() == t) {
                if (m_list->item(i) == selected)
                    selected = nullptr;
                delete m_list->takeItem(i);
                break;
            }
        }
        // Adding about:blank therefore only removes a matching entry.
        if (t != Blank)
            m_list->addItem(t);
    }
    // takeItem and addItem can move the current row, so the earlier selection is put back.
    reselect(selected);
    // Mod and Del stay on only when the earlier selection survived the add.
    const bool editable = m_list->count() > 0 && selected;
    m_buttons[Delete]->setEnabled(editable);
    m_buttons[Modify]->setEnabled(editable);
}

void BlacklistEditor::onModify()
{
    const QString t = m_text->text().toLower().trimmed();
    QListWidgetItem *selected = selectedItem();
    // Without a selection, or with about:blank in the box, the list is left unchanged.
    if (selected && t != Blank)
        selected->setText(t);
    if (m_list->count() == 0)
        m_buttons[Delete]->setEnabled(false);
    else if (!selected)
        m_buttons[Modify]->setEnabled(false);
    else
        m_buttons[Modify]->setEnabled(!m_text->text().trimmed().isEmpty());
}

void BlacklistEditor::onDelete()
{
    if (QListWidgetItem *selected = selectedItem()) {
        {
            const QSignalBlocker blocker(m_list);
            // With the list blocked, the current row moving to a neighbour does not count as a
            // click.
            delete m_list->takeItem(m_list->row(selected));
        }
        // After a delete nothing is selected and the box is cleared.
        reselect(nullptr);
        m_text->clear();
    }
    m_buttons[Delete]->setEnabled(m_list->count() > 0 && selectedItem());
}

void BlacklistEditor::onOk()
{
    // store writes the file and reloads the filter. On failure the dialog stays open with every
    // edit intact.
    if (!m_filter.store(items())) {
        // Nothing is lost: the edits stay here until they can be saved or are cancelled.
        m_prompter.inform(m_filter.saveFailedMessage(m_language), Prompter::Icon::Warning);
        return;
    }
    accept();
}
