#pragma once

#include "base/settingsstore.h"

#include <QDialog>

class QComboBox;

// The first-run choice of the interface language. OK stores softlang; however it closes, it
// records Run = 1 so that it is not asked again.
class LanguageChoiceDialog final : public QDialog
{
    Q_OBJECT
public:
    // Set once the first start has chosen a language.
    static constexpr SettingKey<int> Run{"Run", 0};

    explicit LanguageChoiceDialog(SettingsStore &settings, QWidget *parent = nullptr);

    // 0 English, 1 Chinese (the preselected item).
    void selectLanguage(int index);

    void done(int result) override;

private:
    SettingsStore &m_settings;
    QComboBox *m_languages;
};
