#pragma once
#include <QWidget>

// A full-window screen shown by the main screen: the hub, a chapter or a lab.
// Screens never create screens; they ask AppState to go somewhere.
class Screen : public QWidget {
    Q_OBJECT
public:
    explicit Screen(QWidget* parent = nullptr) : QWidget(parent) {}

    // A screen that can rearrange itself when the window crosses the compact width says so;
    // the others are created afresh instead.
    virtual bool offers_relayout() const { return false; }
    virtual void relayout() {}
    // The window changed size without crossing the compact width.
    virtual void on_resized() {}
    // The chapter screen is told its chapter and page before it is shown.
    virtual void setup(const QString& id, int page) {
        Q_UNUSED(id);
        Q_UNUSED(page);
    }
    // Lab screens draw their own 3D surroundings, so the main screen hides its background.
    virtual bool draws_own_background() const { return false; }
};
