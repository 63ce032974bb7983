#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class BrowserView;
class PageEngine;
class QLabel;
class QLineEdit;
class QToolButton;

// Edit > 查找: a bar below the page with the text to find, the place shown out of the places
// found ("3/12"), and steps forward (F3, Enter) and back (Shift+F3, Shift+Enter); Esc closes it
// and takes the highlight away.
class FindBar final : public QWidget
{
    Q_OBJECT
public:
    using CurrentView = std::function<BrowserView *()>;

    FindBar(PageEngine &engine, CurrentView currentView, QWidget *parent = nullptr);

    // F3: opens the bar with its text selected, or steps on when it is open with a text.
    void findNext();
    // Shift+F3.
    void findPrevious();
    // Esc.
    void closeBar();

    QString text() const;
    void setText(const QString &text);
    // "3/12", "0/0", or empty before a search.
    QString placeText() const;

signals:
    void closed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void search(bool backward);
    void showPlace(int active, int total);

    PageEngine &m_engine;
    CurrentView m_currentView;
    QPointer<BrowserView> m_searched;
    quint64 m_searchNumber = 0;
    QLineEdit *m_edit;
    QLabel *m_place;
    QToolButton *m_previous;
    QToolButton *m_next;
    QToolButton *m_close;
};
