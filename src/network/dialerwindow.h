#pragma once

#include <QDialog>

#include <functional>

class DialUp;
class QListWidget;
class QPushButton;

// "Velaro拨号器": the stored dial-up connections, read afresh each time the window opens. Dial
// activates the chosen one and closes; New starts the connection editor and stays open.
class DialerWindow final : public QDialog
{
    Q_OBJECT
public:
    DialerWindow(DialUp &dialUp, std::function<void()> newConnection, QWidget *parent = nullptr);

    // MyDial: fills the list anew.
    void MyDial();

signals:
    // The list was filled.
    void listed();

private:
    void dial();

    DialUp &m_dialUp;
    std::function<void()> m_newConnection;
    QListWidget *m_contv;
    QPushButton *m_dial;
};
