#pragma once

#include <QDialog>
#include <QUrl>

#include <functional>

class QLabel;
class QPushButton;
class VersionChecker;

// "检查新的版本": checks once it shows, tells the result, and when a newer version exists offers
// the product page.
class VersionCheckDialog final : public QDialog
{
    Q_OBJECT
public:
    // openPage opens the product page in the current page; productPage empty: no details button.
    VersionCheckDialog(VersionChecker &checker, const QUrl &productPage,
              std::function<void(const QUrl &)> openPage, QWidget *parent = nullptr);

    QString text() const;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    VersionChecker &m_checker;
    QUrl m_productPage;
    std::function<void(const QUrl &)> m_openPage;
    QLabel *m_userInfo;
    QPushButton *m_close;
    QPushButton *m_details;
    bool m_started = false;
};
