#pragma once

class QWidget;

// What differs between the desktop and the browser around the main window.
namespace PlatformWindow {

// Before the application object exists: the GL surface every context shares, and in a
// browser the resource root preloaded into its file system.
void prepare();

// The desktop window takes the screen's available area; in a browser the window is the page
// (no frame) and follows its size.
void show(QWidget& window);

} // namespace PlatformWindow
