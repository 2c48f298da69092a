
#include "lab/lab_base_fixture.h"
#include "labs/every_lab.h"
#include "lab/slit_lab_base.h"
#include "support/temp_content_root.h"

#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace lab_test;

namespace {

// The share of the photons a slit lab counts (its coincidences where it has them, else its
// singles) that passed through `slit`.
double counted_share(const SlitLabBase& lab, const std::string& slit) {
    const OrvaneSystem* system = lab.controller()->system();
    if (!system)
        return -1.0;
    Query counted = lab.coincidence_pred.empty() ? lab.alive_pred() : lab.coincidence_pred;
    const std::string& path = lab.controller()->ctx.path;
    counted.alive.push_back(path); // what the mask absorbs is not counted
    const double all = system->probability(counted);
    counted.is[path] = slit;
    return all > 0.0 ? system->probability(counted) / all : -1.0;
}

// A tooltip that says which slit the counted photons come from — "slit A only", "reveals
// slit B" — or which one is covered ("Cover slit B"): the slit the counted photons pass.
std::optional<std::string> named_slit(const QString& tooltip) {
    static const QRegularExpression slit(QStringLiteral("(cover )?slit ([AB])\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = slit.match(tooltip);
    if (!m.hasMatch())
        return std::nullopt;
    const bool covered = !m.captured(1).isEmpty();
    const bool a = m.captured(2) == QStringLiteral("A");
    return std::string(a != covered ? "A" : "B");
}

} // namespace

// What a preset's tooltip says about a slit is what the lab's own films and mask do to the
// photons it counts once the preset is applied.
TEST(PresetTooltips, EverySlitNamedInATooltipIsTheSlitTheCountedPhotonsPass) {
    TempContentRoot root;
    QStringList checked;
    for (const auto& [name, make] : every_lab()) {
        SCOPED_TRACE(name);
        LabScreen screen;
        LabBase& lab = screen.open(make(screen.context()));
        screen.frames();
        const QList<QPushButton*> presets =
            lab.findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^Preset_\\d+$")));
        for (QPushButton* preset : presets) {
            const std::optional<std::string> slit = named_slit(preset->toolTip());
            if (!slit)
                continue;
            SCOPED_TRACE(preset->toolTip().toStdString());
            const auto* slit_lab = dynamic_cast<const SlitLabBase*>(&lab);
            ASSERT_TRUE(slit_lab) << "a lab without slits names one";
            preset->click();
            screen.frames();
            EXPECT_GT(counted_share(*slit_lab, *slit), 0.999);
            checked.append(QString::fromUtf8(name) + QLatin1Char(' ') + preset->text());
        }
    }
    // The labs that name slits in their presets were reached at all.
    EXPECT_TRUE(checked.contains(QStringLiteral("exp2 Slit A only"))) << checked.join(u", ").toStdString();
    EXPECT_TRUE(checked.contains(QStringLiteral("exp3 P1 0°")));
    EXPECT_TRUE(checked.contains(QStringLiteral("exp6 P2 0°")));
    EXPECT_TRUE(checked.contains(QStringLiteral("exp6 P2 90°")));
}
