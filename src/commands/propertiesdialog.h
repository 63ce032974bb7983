#pragma once

#include "commands/pageengine.h"

#include <QDialog>

class QLabel;

// File > 属性: the current page's title, address, protocol, type, character set, date of change
// and the number of its links and pictures. Every text the page controls is shown as plain text
// and cut to a bounded length.
class PropertiesDialog final : public QDialog
{
    Q_OBJECT
public:
    static constexpr qsizetype MaxShown = 300;

    PropertiesDialog(const QString &address, int language, QWidget *parent = nullptr);

    void setFacts(const PageFacts &facts);
    // The text shown for a value: at most MaxShown characters, an ellipsis marking a cut.
    static QString shown(const QString &text);

    QLabel *field(const QString &name) const;

private:
    QLabel *addField(const char *name, const char *english, const char *chinese);

    int m_language;
};
