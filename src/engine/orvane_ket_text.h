#pragma once
// The state written as a sum of kets (the format is described at OrvaneSystem::ket_text).

#include "engine/orvane_state.h"
#include "engine/orvane_types.h"

#include <string>

std::string write_ket_text(const OrvaneState& state, const LabelMap& map);
