#pragma once

#include <QByteArray>

// How the engine puts its pages on screen: through OpenGL, or through its own software
// compositor where OpenGL is itself drawn by the processor.
namespace EngineDrawing {

// True when an OpenGL renderer's name is one of the rasterisers that run on the processor.
bool isSoftwareRenderer(const QByteArray &renderer);

// The renderer of the program's shared OpenGL context, or nothing when there is none.
QByteArray openGLRenderer();

// Chooses the engine's software compositor when `renderer`, the display's OpenGL renderer, runs
// on the processor, unless the user named a drawing through Qt's own variables. Called before
// the engine's first page. Returns whether the software compositor was chosen.
bool chooseFor(const QByteArray &renderer);

} // namespace EngineDrawing
