#pragma once

#include <QObject>

#include <functional>

// The end of the desktop session. Its save request runs saveForSessionEnd, which asks the exit
// question when allowsInteraction says the session lets the program ask, and returns false when
// the user declined (the session is then asked to cancel). The quit that the session sends
// afterwards runs unload without asking again (the windows themselves never agree to close).
class SessionEnd final : public QObject
{
    Q_OBJECT
public:
    using AllowsInteraction = std::function<bool()>;

    SessionEnd(std::function<bool(const AllowsInteraction &)> saveForSessionEnd,
               std::function<void()> unload, QObject *parent = nullptr);
    ~SessionEnd() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool(const AllowsInteraction &)> m_save;
    std::function<void()> m_unload;
};
