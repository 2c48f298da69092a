#pragma once
// Every lab of the course, by its chapter id and straight from the experiment table, for the
// tests that must hold in all of them.
#include "lab/lab_base.h"
#include "labs/experiment_table.h"

#include <functional>
#include <utility>
#include <vector>

namespace lab_test {

using MakeLab = std::function<LabBase*(const ScreenContext&)>;

inline std::vector<std::pair<std::string, MakeLab>> every_lab() {
    std::vector<std::pair<std::string, MakeLab>> all;
    for (const ExperimentRecord& record : experiment_table())
        if (record.make_lab)
            all.emplace_back(record.chapter.id.toStdString(), [record](const ScreenContext& context) {
                return dynamic_cast<LabBase*>(record.make_lab(context, record.chapter.id));
            });
    return all;
}

} // namespace lab_test
