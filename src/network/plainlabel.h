#pragma once

#include <QLabel>

// A label for text that may come from a server or the user: shown as written, never as markup.
inline QLabel *plainLabel(const QString &text, const char *name = "")
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}
