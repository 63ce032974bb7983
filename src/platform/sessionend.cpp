/*
 * Connects the desktop session's end to two callbacks. A commit-data request runs the save
 * callback, which may ask the user; declining cancels the shutdown. The application's Quit event
 * is filtered out and replaced by the unload callback.
 */
#include "platform/sessionend.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>

SessionEnd::SessionEnd(std::function<bool(const AllowsInteraction &)> saveForSessionEnd,
                       std::function<void()> unload, QObject *parent)
    : QObject(parent)
    , m_save(std::move(saveForSessionEnd))
    , m_unload(std::move(unload))
{
    QCoreApplication::instance()->installEventFilter(this);
#ifndef QT_NO_SESSIONMANAGER
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // The session manager is valid only during this signal, so the handler must run directly.
        connect(application, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager &manager) {
                    bool granted = false;
                    // granted records whether the session allowed the question; it is still false
                    // if the save callback never asks.
                    const bool goOn = m_save([&manager, &granted] {
                        granted = manager.allowsInteraction();
                        return granted;
                    });
                    if (!goOn)
                        manager.cancel();
                    // Once interaction was granted, release hands the session back to the desktop.
                    if (granted)
                        manager.release();
                },
                Qt::DirectConnection);
    }
#endif
}

SessionEnd::~SessionEnd()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool SessionEnd::eventFilter(QObject *watched, QEvent *event)
{
    // The Quit event is consumed after unload, so the application's own quit handling never sees
    // it.
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) {
        m_unload();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
