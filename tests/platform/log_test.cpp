/*
 * One warning comes from the platform layer and one from the lab model; their text and categories
 * are captured before and after a rule turns the second off.
 */
#include "platform/log.h"

#include "lab_model/lab_data.h"
#include "support/temp_content_root.h"
#include "support/warning_capture.h"

#include <QLoggingCategory>
#include <gtest/gtest.h>

// A warning carries the category of the layer that gave it, and a logging rule for one area
// silences that area alone.
TEST(LogCategories, WarningsCarryTheirLayerAndRulesFilterByLayer) {
    TempContentRoot root;
    const auto warn_both = [] {
        Log::warning(platform_log(), QStringLiteral("from the platform"));
        LabData::load_scan(QStringLiteral("data/lab/none.csv"), 0, 1, 1.0, 0.0);
    };
    {
        WarningCapture warnings;
        warn_both();
        EXPECT_EQ(warnings.lines(), (QStringList{QStringLiteral("from the platform"),
                                                 QStringLiteral("LabData: missing data/lab/none.csv")}));
        EXPECT_EQ(warnings.categories(),
                  (QStringList{QStringLiteral("orlamund.platform"), QStringLiteral("orlamund.lab.model")}));
    }
    QLoggingCategory::setFilterRules(QStringLiteral("orlamund.lab.model.warning=false"));
    {
        // A fresh capture, so that the two warnings of the first block are not counted again.
        WarningCapture warnings;
        warn_both();
        EXPECT_EQ(warnings.categories(), QStringList{QStringLiteral("orlamund.platform")});
    }
    // Filter rules hold for the whole process; left in place they would silence the lab model in
    // later tests.
    QLoggingCategory::setFilterRules(QString());
}
