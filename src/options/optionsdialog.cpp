/*
 * Builds the options dialog's controls in six group boxes on a fixed-size grid, connects their
 * signals, and then fills them from the settings store through OptionValues::read. While the
 * dialog is open, the two number fields are corrected as they are typed, and the page count field
 * and its scroll bar mirror each other, with m_syncing stopping an update from bouncing back. OK
 * checks the tab width range, gathers values() from the controls, writes them in one setTexts call
 * and emits saved before accepting. Cancel only rejects. The clear and filter buttons call out
 * through the Hooks, and each call is skipped when its hook is empty.
 */
#include "options/optionsdialog.h"

#include "base/dialogflags.h"
#include "base/prompter.h"
#include "base/settingsstore.h"
#include "base/versioninfo.h"
#include "platform/filenames.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

QGroupBox *frame(QWidget *parent, const QString &caption)
{
    return new QGroupBox(caption, parent);
}

} // namespace

OptionsDialog::OptionsDialog(SettingsStore &settings, Prompter &prompter, const QString &appPath,
                     Hooks hooks, QWidget *parent)
    : QDialog(parent, DialogFlags::FixedSize)
    , m_settings(settings)
    , m_prompter(prompter)
    , m_appPath(appPath)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("OptionFrm"));
    setWindowTitle(VersionInfo::productName() + QStringLiteral(" 选项"));

    // 窗体布局
    auto *layoutFrame = frame(this, QStringLiteral("窗体布局"));
    m_toolShowText = check("ToolShowText", QStringLiteral("显示工具栏文字"));
    m_textRight = check("TextRight", QStringLiteral("工具栏文字在右侧显示"));
    m_favMnuCol = check("FavMnuCol", QStringLiteral("分列显示收藏夹菜单"));
    m_language = new QComboBox(this);
    m_language->setObjectName(QStringLiteral("Ic1"));
    // The three check boxes span both columns, and only row 3 splits into the language label and
    // its combo box.
    auto *layoutGrid = new QGridLayout(layoutFrame);
    layoutGrid->addWidget(m_toolShowText, 0, 0, 1, 2);
    layoutGrid->addWidget(m_textRight, 1, 0, 1, 2);
    layoutGrid->addWidget(m_favMnuCol, 2, 0, 1, 2);
    layoutGrid->addWidget(new QLabel(QStringLiteral("语言"), this), 3, 0);
    layoutGrid->addWidget(m_language, 3, 1);

    // 网址输入栏
    auto *addressFrame = frame(this, QStringLiteral("网址输入栏"));
    m_chnUrl = check("ChnUrl", QStringLiteral("启用 3721中文网址解析"));
    m_navNew = check("NavNew", QStringLiteral("在新窗口中打开输入地址"));
    m_clearRecords = new QPushButton(QStringLiteral("清空网址栏地址记录"), this);
    m_clearRecords->setObjectName(QStringLiteral("Command2"));
    auto *addressBox = new QVBoxLayout(addressFrame);
    addressBox->addWidget(m_chnUrl);
    addressBox->addWidget(m_navNew);
    addressBox->addWidget(m_clearRecords);

    // 网页过滤
    auto *filterFrame = frame(this, QStringLiteral("网页过滤"));
    m_blackUrl = check("BlackUrl", QStringLiteral("启用网页过滤功能"));
    m_editFilter = new QPushButton(QStringLiteral("编辑网页过滤列表..."), this);
    m_editFilter->setObjectName(QStringLiteral("Command1"));
    auto *filterBox = new QVBoxLayout(filterFrame);
    filterBox->addWidget(m_blackUrl);
    filterBox->addWidget(m_editFilter);

    // 窗口切换栏
    auto *tabFrame = frame(this, QStringLiteral("窗口切换栏"));
    m_tabStyle = check("TabStyle", QStringLiteral("显示平面的窗口切换栏"));
    m_tabPosBottom = check("TabPosBottom", QStringLiteral("窗口切换栏显示在下方"));
    m_limitBtnWidth = check("LimitBtnWidth", QStringLiteral("固定窗口切换按钮宽度"));
    m_winBtnWidth = new QLineEdit(this);
    m_winBtnWidth->setObjectName(QStringLiteral("WinBtnWidth"));
    m_winBtnWidth->setMaximumWidth(50);
    m_newWithCurBtn = check("NewWithCurBtn", QStringLiteral("紧随当前按钮新建窗口"));
    auto *widthRow = new QHBoxLayout;
    widthRow->addSpacing(20);
    widthRow->addWidget(new QLabel(QStringLiteral("宽度"), this));
    widthRow->addWidget(m_winBtnWidth);
    widthRow->addWidget(new QLabel(QStringLiteral("像素"), this));
    widthRow->addStretch();
    auto *tabBox = new QVBoxLayout(tabFrame);
    tabBox->addWidget(m_tabStyle);
    tabBox->addWidget(m_tabPosBottom);
    tabBox->addWidget(m_limitBtnWidth);
    tabBox->addLayout(widthRow);
    tabBox->addWidget(m_newWithCurBtn);

    // 启动
    auto *startFrame = frame(this, QStringLiteral("启动"));
    auto *pagesFrame = frame(this, QStringLiteral("启动时开启页面"));
    auto *pagesBox = new QVBoxLayout(pagesFrame);
    // A QButtonGroup is exclusive by default, so at most one start page can be checked. Each
    // button's id equals its index, which is the openpage number that values() reports.
    auto *group = new QButtonGroup(this);
    const QString pageCaptions[5] = {QStringLiteral("Brightfield主页"), QStringLiteral("Internet主页"),
                                     QStringLiteral("最后访问的网页"), QStringLiteral("剪贴板链接"),
                                     QStringLiteral("空白页")};
    // The five buttons cover openpage 0 to 4, the same range that OptionValues::read accepts; any
    // other stored value leaves every button unchecked.
    for (int i = 0; i < 5; ++i) {
        m_openPage[i] = new QRadioButton(pageCaptions[i], this);
        m_openPage[i]->setObjectName(QStringLiteral("OpenPage(%1)").arg(i));
        group->addButton(m_openPage[i], i);
        pagesBox->addWidget(m_openPage[i]);
    }
    m_startHide = check("StartHide", QStringLiteral("启动时隐藏主窗口"));
    m_startChkDef = check("StartChkDef", QStringLiteral("启动时检查 ") + VersionInfo::productName()
                                             + QStringLiteral(" 是否为默认浏览器"));
    auto *startBox = new QVBoxLayout(startFrame);
    startBox->addWidget(pagesFrame);
    startBox->addWidget(m_startHide);
    startBox->addWidget(m_startChkDef);

    // 其它设置
    auto *otherFrame = frame(this, QStringLiteral("其它设置"));
    m_clsExit = check("ClsExit", QStringLiteral("单击关闭按钮时退出"));
    m_minCls = check("MinCls", QStringLiteral("最小化时隐藏主窗口"));
    m_clsNotTip = check("ClsNotTip", QStringLiteral("退出时不提示"));
    m_pageLimit = check("PageLimit", QStringLiteral("限制页面打开的数量"));
    m_pageCnt = new QLineEdit(this);
    m_pageCnt->setObjectName(QStringLiteral("PageCnt"));
    m_pageCnt->setMaximumWidth(50);
    // Positions 1 to 100 map to counts through 101 - position. The top of the vertical bar is
    // count 100 and the bottom is count 1, so moving up raises the count; count 15 sits at
    // position 86.
    m_pageCtrl = new QScrollBar(Qt::Vertical, this);
    m_pageCtrl->setObjectName(QStringLiteral("PageCtrl"));
    m_pageCtrl->setRange(1, 100);
    // The bar's height matches the line edit, so it sits beside the number like a spin control.
    m_pageCtrl->setFixedHeight(m_pageCnt->sizeHint().height());
    // The scroll bar passes the keyboard on to the number.
    m_pageCtrl->setFocusPolicy(Qt::NoFocus);
    auto *countRow = new QHBoxLayout;
    countRow->addSpacing(20);
    countRow->addWidget(new QLabel(QStringLiteral("页面数"), this));
    countRow->addWidget(m_pageCnt);
    countRow->addWidget(m_pageCtrl);
    countRow->addStretch();
    auto *otherBox = new QVBoxLayout(otherFrame);
    otherBox->addWidget(m_clsExit);
    otherBox->addWidget(m_minCls);
    otherBox->addWidget(m_clsNotTip);
    otherBox->addWidget(m_pageLimit);
    otherBox->addLayout(countRow);

    auto *okButton = new QPushButton(QStringLiteral("确定"), this);
    okButton->setObjectName(QStringLiteral("OKButton"));
    okButton->setDefault(true);
    auto *cancelButton = new QPushButton(QStringLiteral("取消"), this);
    cancelButton->setObjectName(QStringLiteral("CancelButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    // Three columns: layout, address and filter stacked on the left; the tab row frame above the
    // start frame in the middle; the other settings spanning all three rows on the right; the
    // buttons along the bottom.
    auto *grid = new QGridLayout(this);
    grid->addWidget(layoutFrame, 0, 0);
    grid->addWidget(addressFrame, 1, 0);
    grid->addWidget(filterFrame, 2, 0);
    grid->addWidget(tabFrame, 0, 1);
    grid->addWidget(startFrame, 1, 1, 2, 1);
    grid->addWidget(otherFrame, 0, 2, 3, 1);
    grid->addLayout(buttons, 3, 0, 1, 3);
    // SetFixedSize keeps the dialog at the layout's size hint, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(okButton, &QPushButton::clicked, this, &OptionsDialog::ok);
    connect(cancelButton, &QPushButton::clicked, this, &OptionsDialog::reject);
    connect(m_clearRecords, &QPushButton::clicked, this, &OptionsDialog::clearAddressRecords);
    // The hook is tested first because calling an empty std::function throws.
    connect(m_editFilter, &QPushButton::clicked, this, [this] {
        if (m_hooks.editFilterList)
            m_hooks.editFilterList();
    });
    // These connections only react to later toggles. setChecked emits toggled only when the state
    // changes, so load sets each field's enabled state directly as well.
    connect(m_limitBtnWidth, &QCheckBox::toggled, m_winBtnWidth, &QLineEdit::setEnabled);
    connect(m_pageLimit, &QCheckBox::toggled, m_pageCnt, &QLineEdit::setEnabled);
    connect(m_pageLimit, &QCheckBox::toggled, m_pageCtrl, &QScrollBar::setEnabled);
    // textChanged also fires on setText from code, so the corrections run for the text load puts
    // in and for the corrected text they put in themselves.
    connect(m_winBtnWidth, &QLineEdit::textChanged, this, &OptionsDialog::validateWidth);
    connect(m_pageCnt, &QLineEdit::textChanged, this, &OptionsDialog::validatePageCount);
    connect(m_pageCtrl, &QScrollBar::valueChanged, this, &OptionsDialog::pageCtrlMoved);

    // load runs last, after the connections, so its texts pass through the validators. m_loaded
    // stays false until it ends, so pageCtrlMoved takes no focus while the dialog is being filled.
    load();
}

QCheckBox *OptionsDialog::check(const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

void OptionsDialog::load()
{
    // read has already corrected both number fields and turned out-of-range start pages and
    // languages into -1.
    const OptionValues v = OptionValues::read(m_settings);
    // With -1, no start page button is checked, values() reports -1, and writes then stores 0.
    if (v.openpage >= 0)
        m_openPage[v.openpage]->setChecked(true);
    updateClearButton();
    m_startChkDef->setChecked(v.CheckDefault);
    m_blackUrl->setChecked(v.BlackUrl);
    m_clsNotTip->setChecked(v.ClsNotTip);
    m_minCls->setChecked(v.MinCls);
    m_chnUrl->setChecked(v.ChnUrl);
    m_tabStyle->setChecked(v.TabStyle);
    m_favMnuCol->setChecked(v.FavMnuCol);
    m_toolShowText->setChecked(v.ToolShowText);
    m_textRight->setChecked(v.TextRight);
    m_tabPosBottom->setChecked(v.TabPosBottom);
    m_navNew->setChecked(v.NavNew);
    m_startHide->setChecked(v.StartHide);
    m_pageLimit->setChecked(v.PageLimit);
    m_pageCnt->setText(v.PageCnt);
    // Setting the bar after the text gives the same position that validatePageCount already set,
    // so valueChanged does not fire a second time.
    m_pageCtrl->setValue(OptionChecks::pageCtrlPosition(v.PageCnt));
    m_pageCnt->setEnabled(v.PageLimit);
    m_pageCtrl->setEnabled(v.PageLimit);
    m_limitBtnWidth->setChecked(v.LimitBtnWidth);
    m_winBtnWidth->setText(v.WinBtnWidth);
    m_winBtnWidth->setEnabled(v.LimitBtnWidth);
    // The language items are added here rather than in the constructor. Their order must match the
    // stored softlang numbers, because the combo index is read and written as that number.
    m_language->addItem(QIcon(QStringLiteral(":/icons/language.svg")), QStringLiteral("English"),
                        QStringLiteral("key0"));
    m_language->addItem(QIcon(QStringLiteral(":/icons/language.svg")),
                        QStringLiteral("Chinese(GB)"), QStringLiteral("key1"));
    // setCurrentIndex(-1) leaves no item selected, so values() returns -1 and writes leaves
    // softlang untouched.
    m_language->setCurrentIndex(v.softlang);
    m_clsExit->setChecked(v.ClsExit);
    m_newWithCurBtn->setChecked(v.NewWithCurBtn);
    m_loaded = true;
}

// The clear button is enabled only while history.ini, found through existingPathAnyCase under the
// application path, exists; it is checked again after each clear.
void OptionsDialog::updateClearButton()
{
    m_clearRecords->setEnabled(
        QFileInfo::exists(existingPathAnyCase(m_appPath, QStringLiteral("history.ini"))));
}

// When no start page button is checked, openpage stays -1. Otherwise the first checked button
// gives its index.
OptionValues OptionsDialog::values() const
{
    OptionValues v;
    v.openpage = -1;
    for (int i = 0; i < 5; ++i) {
        if (m_openPage[i]->isChecked()) {
            v.openpage = i;
            break;
        }
    }
    v.ClsNotTip = m_clsNotTip->isChecked();
    v.MinCls = m_minCls->isChecked();
    v.BlackUrl = m_blackUrl->isChecked();
    v.ChnUrl = m_chnUrl->isChecked();
    v.TabStyle = m_tabStyle->isChecked();
    v.FavMnuCol = m_favMnuCol->isChecked();
    v.ToolShowText = m_toolShowText->isChecked();
    v.TabPosBottom = m_tabPosBottom->isChecked();
    v.TextRight = m_textRight->isChecked();
    v.NavNew = m_navNew->isChecked();
    v.StartHide = m_startHide->isChecked();
    v.CheckDefault = m_startChkDef->isChecked();
    v.PageLimit = m_pageLimit->isChecked();
    v.PageCnt = m_pageCnt->text();
    v.LimitBtnWidth = m_limitBtnWidth->isChecked();
    v.WinBtnWidth = m_winBtnWidth->text();
    v.softlang = m_language->currentIndex();
    v.ClsExit = m_clsExit->isChecked();
    v.NewWithCurBtn = m_newWithCurBtn->isChecked();
    return v;
}

// Text that is empty, zero or holds anything but digits becomes "120". For example, "9a" becomes
// "120" as it is typed. The 60 to 360 range is checked only by ok. setText re-enters this method
// once with the corrected text, which then stays unchanged.
void OptionsDialog::validateWidth()
{
    const QString fixed = OptionChecks::fixWidthText(m_winBtnWidth->text());
    if (fixed != m_winBtnWidth->text())
        m_winBtnWidth->setText(fixed);
}

// For example, "0" and "150" both become "15", while "42" stays and moves the bar to position 59.
void OptionsDialog::validatePageCount()
{
    const QString fixed = OptionChecks::fixPageCountText(m_pageCnt->text());
    if (fixed != m_pageCnt->text()) {
        m_pageCnt->setText(fixed);
        // The setText above re-enters this method with the corrected text, and that call moves the
        // bar, so this call stops here.
        return;
    }
    // The flag stops pageCtrlMoved from writing the text back and selecting it while the user is
    // typing.
    m_syncing = true;
    m_pageCtrl->setValue(OptionChecks::pageCtrlPosition(fixed));
    m_syncing = false;
}

// For example, position 86 writes "15". Its textChanged runs validatePageCount, which sets the bar
// to the same position, so valueChanged does not fire again.
void OptionsDialog::pageCtrlMoved(int position)
{
    if (m_syncing)
        return;
    m_pageCnt->setText(OptionChecks::pageCountForPosition(position));
    // Selection and focus are taken only after load, so filling the dialog does not move the
    // focus.
    if (m_loaded) {
        m_pageCnt->selectAll();
        m_pageCnt->setFocus();
    }
}

void OptionsDialog::clearAddressRecords()
{
    // The hook asks its own question, so the records may be left in place. The button is checked
    // again either way.
    if (m_hooks.clearAddressRecords)
        m_hooks.clearAddressRecords();
    updateClearButton();
}

void OptionsDialog::ok()
{
    const QString width = m_winBtnWidth->text();
    // A width such as "40", "400" or one of more than nine digits is refused. The dialog stays
    // open with the field selected. The page count needs no check here because its validator only
    // leaves text from 1 to 100.
    if (!OptionChecks::widthInRange(width)) {
        m_prompter.inform(OptionChecks::widthMessage(width), Prompter::Icon::Warning);
        m_winBtnWidth->selectAll();
        m_winBtnWidth->setFocus();
        return;
    }
    // The wait cursor covers the store write and the receivers of saved, and it is restored before
    // accept closes the dialog.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const OptionValues v = values();
    m_settings.setTexts(v.writes());
    emit saved(v);
    QGuiApplication::restoreOverrideCursor();
    accept();
}
