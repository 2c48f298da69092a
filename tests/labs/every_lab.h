#pragma once
// Every lab of the course, by its chapter id, for the tests that must hold in all of them.
#include "labs/exp1/exp1_lab.h"
#include "labs/exp2/exp2_lab.h"
#include "labs/exp3/exp3_lab.h"
#include "labs/exp4/exp4_lab.h"
#include "labs/exp5/exp5_lab.h"
#include "labs/exp6/exp6_lab.h"
#include "labs/exp7/exp7_lab.h"

#include <functional>
#include <utility>
#include <vector>

namespace lab_test {

using MakeLab = std::function<LabBase*()>;

inline const std::vector<std::pair<const char*, MakeLab>>& every_lab() {
    static const std::vector<std::pair<const char*, MakeLab>> all = {
        {"exp1", [] { return new Exp1Lab; }}, {"exp2", [] { return new Exp2Lab; }},
        {"exp3", [] { return new Exp3Lab; }}, {"exp4", [] { return new Exp4Lab; }},
        {"exp5", [] { return new Exp5Lab; }}, {"exp6", [] { return new Exp6Lab; }},
        {"exp7", [] { return new Exp7Lab; }}};
    return all;
}

} // namespace lab_test
