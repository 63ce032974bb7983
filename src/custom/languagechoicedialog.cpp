/*
 * Shows a fixed-size, stay-on-top dialog that offers English and Chinese in a combo box, with
 * Chinese preselected. Its own texts are fixed English strings and are not taken from the language
 * table. done() writes the settings before the dialog closes, so every way of ending the dialog
 * passes through it: OK, Cancel or closing the window.
 */
#include "languagechoicedialog.h"

#include "base/language.h"
#include "base/dialogflags.h"
#include "base/settingsstore.h"

#include "base/resources.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LanguageChoiceDialog::LanguageChoiceDialog(SettingsStore &settings, QWidget *parent)
    : QDialog(parent, DialogFlags::FixedSize | Qt::WindowStaysOnTopHint)
    , m_settings(settings)
{
    initResources();
    setObjectName(QStringLiteral("selang"));
    setWindowTitle(QStringLiteral("Velaro"));

    auto *label = new QLabel(QStringLiteral("Please Select Your Language"), this);
    m_languages = new QComboBox(this);
    m_languages->setObjectName(QStringLiteral("Ic1"));
    const QIcon icon(QStringLiteral(":/icons/language.svg"));
    m_languages->addItem(icon, QStringLiteral("English"), QStringLiteral("key0"));
    m_languages->addItem(icon, QStringLiteral("Chinese(GB)"), QStringLiteral("key1"));
    // The stored value is the combo index, so the item order defines the numbers: 0 for English
    // and 1 for Chinese.
    m_languages->setCurrentIndex(1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_languages);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void LanguageChoiceDialog::selectLanguage(int index)
{
    m_languages->setCurrentIndex(index);
}

void LanguageChoiceDialog::done(int result)
{
    // Only OK stores the selection; Cancel leaves softlang as it was.
    if (result == QDialog::Accepted)
        m_settings.setNumber(Language::softlang, m_languages->currentIndex());
    // This is written before QDialog::done ends exec, so both settings are already stored when
    // exec returns to the caller.
    m_settings.setNumber(Run, 1);
    QDialog::done(result);
}
