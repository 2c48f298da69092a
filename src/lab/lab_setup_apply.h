#pragma once
#include "lab_model/lab_setup.h"

class LabBase;
struct ParamSpec;

// Between a lab and its set-ups: what the lab's set-up is now, and opening a set-up in it.
namespace LabSetupApply {

// The lab's set-up: every parameter that differs from the value the lab started with, the
// data set when it is not the lab's first choice, the camera when it has left its home.
LabSetup capture(const LabBase& lab);

// The value `v` as the parameter takes it, or why not: a Float or Int must be a number within
// the bounds (an Int a whole one), a Bool true/false or 1/0, an Enum one of its options.
std::optional<QVariant> typed_value(const ParamSpec& spec, const QVariant& v, QString* why);

// Checks the whole set-up against the lab, then, only when all of it fits, resets the lab to
// its start and applies the set-up (parameters through the apparatus's own rules, silently,
// then one rebuild). Returns one sentence naming what does not fit, with the count of further
// problems; empty when the set-up was applied. A set-up of another lab is refused here: the
// caller switches labs first.
QString apply(LabBase& lab, const LabSetup& setup);

} // namespace LabSetupApply
