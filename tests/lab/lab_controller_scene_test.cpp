// The controller's rebuilds as they show in the scene: apparatus labels that carry results.
// Kept apart from the controller's logic tests because labels draw their text with fonts.
#include "lab/lab_controller.h"

#include "lab/lab_fixtures.h"
#include "lab/optics/detector.h"
#include "lab/optics/laser.h"
#include "lab/optics/lens.h"
#include "lab/optics/polarizer.h"
#include "render/label_node.h"

#include <gtest/gtest.h>

TEST(LabControllerScene, RebuildRefreshesLabelsThatShowResults) {
    lab_test::Chain chain;
    chain.add<Optics::Laser>(405.0, 45.0, QStringLiteral("LASER"), 1159.0);
    chain.add<Optics::Lens>();
    chain.add<Optics::Polarizer>(QStringLiteral("P1"), 0.0);
    auto* p2 = chain.add<Optics::Polarizer>(QStringLiteral("P2"), 90.0);
    auto* detector = chain.add<Optics::Detector>();
    SceneNode table;
    detector->enter_scene(table);
    p2->set_param(QStringLiteral("angle"), 45.0, Apparatus::Notify::Silently);
    chain.controller.rebuild();
    EXPECT_EQ(detector->billboard()->text(), QStringLiteral("D1 · 25 %"));
}
