#pragma once
#include "ui/kit/screen.h"

// Shown instead of a lab in a browser without WebGL 2: says why the lab cannot open and leads
// back to its chapter, which reads without it.
class LabUnavailable final : public Screen {
    Q_OBJECT
public:
    explicit LabUnavailable(const QString& chapter_id, QWidget* parent = nullptr);
};
