#pragma once
#include "lab_model/camera_framing.h"

#include <QList>

class Apparatus;

// What a lab's home view must show, from its apparatus as they stand in the scene.
namespace ApparatusFraming {

// The corners of every apparatus's pick box and the extent of its label.
FramingSubject subject(const QList<Apparatus*>& apparatus);

} // namespace ApparatusFraming
