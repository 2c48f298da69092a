#include "labs/lab_catalog.h"

#include "labs/experiment_table.h"
#include "ui/kit/screen_registry.h"

void register_labs() {
    const std::vector<ChapterRecord> chapters = chapter_records();
    for (size_t i = 0; i < chapters.size(); ++i) {
        const LabFactory make = experiment_table()[i].make_lab;
        if (make)
            ScreenRegistry::add(chapters[i].lab, [make, id = chapters[i].id](const ScreenContext& context) {
                return make(context, id);
            });
    }
}
