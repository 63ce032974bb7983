/*
 * Connects the end of the desktop session to the exit sequence. A commit-data request from the
 * session manager runs commitData with a callback that reports whether the manager lets the
 * program interact. A Quit event sent to the application object is swallowed and replaced by the
 * exit sequence's Unload. The event filter is installed on the application at construction and
 * removed at destruction, if an application still exists.
 */
#include "sessionend.h"

#include "exitsequence.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>

SessionEnd::SessionEnd(ExitSequence &exit, QObject *parent)
    : QObject(parent)
    , m_exit(exit)
{
    QCoreApplication::instance()->installEventFilter(this);
#ifndef QT_NO_SESSIONMANAGER
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager &manager) {
                    bool granted = false;
                    // granted stays false unless commitData calls the callback and the manager
                    // allows interaction, so release is only called after allowsInteraction
                    // returned true. A false result from commitData cancels the shutdown.
                    const bool goOn = m_exit.commitData([&manager, &granted] {
                        granted = manager.allowsInteraction();
                        return granted;
                    });
                    if (!goOn)
                        manager.cancel();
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
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) {
        m_exit.Unload();
        // Returning true consumes the Quit, so its default handling does not run and the exit
        // sequence's Unload runs instead.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
