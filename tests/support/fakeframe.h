#pragma once

#include "base/frame.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QStringList>
#include <QWidget>

#include <map>

// A window frame that keeps what the areas put into it (bands, status panels, explorer bars) and
// writes down what they ask of the main window's showing.
class FakeFrame final : public Frame
{
public:
    QWidget *window() const override { return mainWindow; }
    QLineEdit *addressEdit() const override { return address; }

    void setBand(Band band, QWidget *widget) override { bands[band] = widget; }
    void setExplorerOpen(bool open) override { explorerOpen = open; }
    QLabel *addStatusPanel(const StatusPanel &panel) override
    {
        auto *label = new QLabel(&statusBar);
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QString::fromLatin1(panel.name));
        panels.insert(label->objectName(), label);
        return label;
    }
    void relayout() override {}
    void focusPage() override {}

    void addExplorerBar(int number, ExplorerBarMaker maker) override
    {
        explorerBars.insert(number, std::move(maker));
    }
    ExplorerBarMaker explorerBar(int number) const override { return explorerBars.value(number); }

    void ShowHide() override { calls << QStringLiteral("ShowHide"); }
    void activateIfVisible() override { calls << QStringLiteral("activateIfVisible"); }

    // What window() and addressEdit() give; null unless the test sets them.
    QWidget *mainWindow = nullptr;
    QLineEdit *address = nullptr;
    // Owns the status panels.
    QWidget statusBar;
    QHash<QString, QLabel *> panels;
    std::map<Band, QWidget *> bands;
    bool explorerOpen = false;
    QMap<int, ExplorerBarMaker> explorerBars;
    // ShowHide and activateIfVisible, in the order asked.
    QStringList calls;
};
