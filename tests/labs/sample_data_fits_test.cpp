
#include "lab/lab_base_fixture.h"
#include "labs/every_lab.h"
#include "lab/slit_lab_base.h"
#include "sample_catalog.h"
#include "support/temp_content_root.h"

#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <set>

using namespace lab_test;

namespace {

// The sample files the build ships, written where the labs read them.
void write_samples(const TempContentRoot& root) {
    for (const SampleFile& file : sample_catalog())
        root.write(QString::fromUtf8(file.path), QByteArray::fromStdString(file.make()));
}

} // namespace

// Each shipped data set, shown on the set-up it was taken with (the preset that chooses it, or
// the preset of the same file's other channel), passes its own fit: the apparatus's offset and
// slit width are what the fit leaves free, so an honest set of counts is not rejected.
TEST(SampleDataFits, EveryDataSetPassesItsOwnFitOnItsSetUp) {
    TempContentRoot root;
    write_samples(root);
    std::set<QString> judged;
    for (const auto& [name, make] : every_lab()) {
        SCOPED_TRACE(name);
        LabScreen screen;
        auto* slit_lab = dynamic_cast<SlitLabBase*>(&screen.open(make(screen.context())));
        if (!slit_lab)
            continue; // no slits, no patterns to fit
        SlitLabBase& lab = *slit_lab;
        screen.frames();
        const QList<QPushButton*> presets =
            lab.findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^Preset_\\d+$")));
        for (QPushButton* preset : presets) {
            preset->click();
            screen.frames();
            const int chosen = lab.overlay_index;
            if (chosen < 1)
                continue;
            const QString file = lab.overlay_options()[chosen - 1].file;
            for (int i = 1; i <= int(lab.overlay_options().size()); ++i) {
                if (lab.overlay_options()[i - 1].file != file)
                    continue;
                SCOPED_TRACE(lab.overlay_options()[i - 1].name.toStdString());
                lab.overlay_index = i;
                lab.controller()->mark_dirty();
                screen.frames();
                const SlitAgreement::Result& fit = lab.data_agreement();
                const std::optional<SlitResult>& result = lab.slit_result();
                ASSERT_TRUE(result);
                const bool coinc = lab.overlay_options()[i - 1].target == QStringLiteral("coinc");
                // Nothing reaches the counter (a wall, an unplugged cable): no pattern to fit.
                if ((coinc ? result->coincidence_shape : result->singles_shape) == std::nullopt ||
                    (coinc && result->coincidence->max() == 0.0)) {
                    EXPECT_FALSE(fit.ok);
                    continue;
                }
                ASSERT_TRUE(fit.ok) << SlitAgreement::text(fit).toStdString();
                EXPECT_GT(fit.p_value, 0.01) << SlitAgreement::text(fit).toStdString();
                judged.insert(file);
            }
        }
    }
    // Every slit lab's file was judged on some channel.
    for (const SampleFile& file : sample_catalog()) {
        const QString path = QString::fromUtf8(file.path);
        if (!path.contains(QStringLiteral("experiment-4"))) {
            EXPECT_TRUE(judged.count(path)) << file.path;
        }
    }
}
