#pragma once
#include "ui/kit/screen.h"

class AppState;

// Stands in for a lab on a computer without OpenGL, or in a browser without WebGL 2: says so
// plainly and leads back to the chapter, which needs no 3D and stays readable.
class NoGlScreen final : public Screen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoGlScreen)
public:
    NoGlScreen(AppState& state, const QString& chapter_id, QWidget* parent = nullptr);

    static QString message();
};
