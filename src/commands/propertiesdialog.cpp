/*
 * Builds the properties dialog as a form of selectable plain-text labels, each of which can be
 * found again by its object name. The constructor fills in the address and protocol from the
 * address it is given. setFacts fills in the rest once the page's facts arrive, passing every page
 * text through shown.
 */
#include "commands/propertiesdialog.h"

#include "base/language.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

PropertiesDialog::PropertiesDialog(const QString &address, int language, QWidget *parent)
    : QDialog(parent)
    , m_language(language)
{
    setObjectName(QStringLiteral("PropertiesDialog"));
    setWindowTitle(Language::pick(language, "Properties", "属性"));
    auto *layout = new QVBoxLayout(this);
    // The form is the first item of the layout. addField finds it there, so it must be added
    // before any field is.
    layout->addLayout(new QFormLayout);
    addField("title", "Title:", "标题：");
    addField("address", "Address:", "地址：")->setText(shown(address));
    addField("protocol", "Protocol:", "协议：")
        ->setText(QUrl(address).scheme().left(32).toUpper());
    addField("type", "Type:", "类型：");
    addField("charset", "Character set:", "字符集：");
    addField("modified", "Modified:", "修改日期：");
    addField("links", "Links:", "链接数：");
    addField("images", "Pictures:", "图片数：");
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

QLabel *PropertiesDialog::addField(const char *name, const char *english, const char *chinese)
{
    auto *form = static_cast<QFormLayout *>(layout()->itemAt(0)->layout());
    auto *value = new QLabel(this);
    value->setObjectName(QString::fromLatin1(name));
    // Plain text, so markup in a page title is shown as written rather than rendered.
    value->setTextFormat(Qt::PlainText);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setWordWrap(true);
    form->addRow(Language::pick(m_language, english, chinese), value);
    return value;
}

QLabel *PropertiesDialog::field(const QString &name) const
{
    return findChild<QLabel *>(name);
}

QString PropertiesDialog::shown(const QString &text)
{
    // simplified() folds line breaks and runs of whitespace into single spaces. A 301-character
    // title becomes its first 300 characters followed by an ellipsis.
    QString simple = text.simplified();
    if (simple.size() > MaxShown)
        simple = simple.left(MaxShown) + QChar(0x2026);
    return simple;
}

void PropertiesDialog::setFacts(const PageFacts &facts)
{
    field(QStringLiteral("title"))->setText(shown(facts.title));
    field(QStringLiteral("type"))->setText(shown(facts.contentType));
    field(QStringLiteral("charset"))->setText(shown(facts.characterSet));
    field(QStringLiteral("modified"))->setText(shown(facts.lastModified));
    // A count of -1 (not known) leaves the field blank instead of showing a number.
    field(QStringLiteral("links"))->setText(facts.links < 0 ? QString() : QString::number(facts.links));
    field(QStringLiteral("images"))->setText(facts.images < 0 ? QString() : QString::number(facts.images));
}
