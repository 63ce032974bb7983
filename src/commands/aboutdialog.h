#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// Help > 关于: the logo (a click opens the maker's home page), the version, the author, the
// rights line (a click writes to the author when a second address is configured) and the
// people thanked. Fixed size, centred on its owner.
class AboutDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit AboutDialog(bool rightsMail, QWidget *parent = nullptr);

    // "版本：1.23  build 0613".
    static QString versionText();

    QLabel *logo() const { return m_image2; }
    QLabel *rightsLine() const { return m_label3; }
    QPushButton *okButton() const { return m_command1; }

signals:
    void homePageRequested();
    void rightsMailRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_image2;
    QLabel *m_label3;
    QPushButton *m_command1;
    bool m_rightsMail;
};
