#pragma once
#include "ui/screen.h"

// The hub: the chapters of the course as cards. (A first version that lists the chapters.)
class Hub final : public Screen {
    Q_OBJECT
public:
    explicit Hub(QWidget* parent = nullptr);
    void on_resized() override {}
};
