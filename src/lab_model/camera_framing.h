#pragma once
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QVector3D>
#include <vector>

class Camera;

// Where an orbit camera stands: the point it looks at, how far away, and from which side.
struct CameraPose {
    QVector3D target{0.0f, 0.1f, 0.0f};
    double distance = 1.6; // m
    double yaw = -35.0;    // degrees about the vertical; 0 on the +z side, positive towards +x
    double pitch = 28.0;   // degrees above the horizontal

    bool operator==(const CameraPose&) const = default;
};

// What a home view must show: points (the corners of the apparatus's pick boxes) and labels,
// which face the camera: a centre and half their width and height, in metres.
struct FramingSubject {
    struct Label {
        QVector3D at;
        QSizeF half;
    };
    std::vector<QVector3D> points;
    std::vector<Label> labels;

    bool empty() const { return points.empty() && labels.empty(); }
};

// The arithmetic of putting an orbit camera's picture where the view is free of panels: the
// picture is moved (not turned) so that the target shows at the centre of the free part, and a
// home view backs off until the apparatus fits inside that part.
namespace CameraFraming {

// How far the picture moves so that the centre of the view lands on the centre of `free`, as
// fractions of the view's width (x, to the right) and height (y, upwards). Nothing for an
// empty `free`.
QPointF shift_for(QSizeF view, const QRectF& free);

// Stands `camera` (whose viewport is already set) at `pose`, its field of view across the width
// in portrait views and across the height otherwise, with the picture moved by `shift`.
void place(Camera& camera, const CameraPose& pose, QPointF shift);

// The least distance, between `lo` and `hi`, from which `camera` at `pose` (its distance
// replaced) shows all of `subject` inside `free` less `margin` px on each side; `hi` when even
// that is too close. `camera` only lends its lens and viewport: it is left as it was.
double fit_distance(const Camera& camera, CameraPose pose, QPointF shift, const FramingSubject& subject,
                    const QRectF& free, double margin, double lo, double hi);

// The home view for a lab's own `home`: that view when the subject fits from its distance;
// otherwise, of the lab's view and a few that look more along the beam and more from above,
// the one that shows the subject largest (the lab's own unless another comes much closer),
// from as close as it fits.
CameraPose fit_home(const Camera& camera, const CameraPose& home, QPointF shift,
                    const FramingSubject& subject, const QRectF& free, double margin, double max_distance);

} // namespace CameraFraming
