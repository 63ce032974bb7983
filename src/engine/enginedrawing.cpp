#include "engine/enginedrawing.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>

namespace EngineDrawing {

bool isSoftwareRenderer(const QByteArray &renderer)
{
    const QByteArray name = renderer.toLower();
    for (const char *rasteriser :
         {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"}) {
        if (name.contains(rasteriser))
            return true;
    }
    return false;
}

QByteArray openGLRenderer()
{
    QOpenGLContext *shared = QOpenGLContext::globalShareContext();
    if (!shared || !shared->isValid())
        return {};
    QOffscreenSurface surface(nullptr);
    surface.setFormat(shared->format());
    surface.create();
    if (!surface.isValid() || !shared->makeCurrent(&surface))
        return {};
    const auto *name = shared->functions()->glGetString(GL_RENDERER);
    const QByteArray renderer(name ? reinterpret_cast<const char *>(name) : "");
    shared->doneCurrent();
    return renderer;
}

bool chooseFor(const QByteArray &renderer)
{
    // Over a rasteriser on the processor, OpenGL drawing costs the engine a second copy of every
    // page's picture and the rasteriser's own code, for no speed: its software compositor draws
    // the same pages for less memory.
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") ||
        qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        return false;
    if (!isSoftwareRenderer(renderer))
        return false;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return true;
}

} // namespace EngineDrawing
