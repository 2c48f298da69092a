#pragma once
#include <QString>

class QWidget;

// What differs between the desktop and the browser around the main window.
namespace PlatformWindow {

// Before the application object exists: the GL surface every context shares, and in a
// browser the resource root preloaded into its file system.
void prepare();

// The desktop window takes the screen's available area; in a browser the window is the page
// (no frame) and follows its size.
void show(QWidget& window);

// Before `window` is first shown, where a GL driver answers: makes it a window 3D views are
// composed in from the start. Otherwise the first view to open makes the window again (on the
// desktop it vanishes and comes back, and on a software rasteriser that is a fifth of opening
// a lab). Without a driver a window made for GL cannot even show.
void ready_for_3d(QWidget& window);

// The GL renderer the labs will draw with, for telling a software rasteriser; in a browser the
// one behind its WebGL 2. Empty when there is none.
QString gl_renderer();

} // namespace PlatformWindow
