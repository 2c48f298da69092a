/*
 * Splits the photon's path over one or two open slits. The mode parameter drives everything:
 * open_slits turns it into path labels for apply, and refresh_visual places the cover to match.
 * Width and separation do not enter the engine calls here; they appear in the summary.
 */
#include "lab/optics/slit_mask.h"

#include "engine/orvane_system.h"
#include "render/scene_node.h"
#include "ui/kit/number_format.h"

namespace Optics {

namespace {
// These texts are both the options shown and the values compared below, so sharing the constants
// keeps menu and logic in step.
const QString A_ONLY = QStringLiteral("A only");
const QString B_ONLY = QStringLiteral("B only");
constexpr float COVER_SHIFT = 0.0004f;
} // namespace

// Must stay below A_ONLY and B_ONLY: statics in one source file are initialised in order, and this
// list copies them. "double" comes first because the constructor takes the front entry as the
// default.
const QStringList SlitMask::MODES = {QStringLiteral("double"), A_ONLY, B_ONLY};

SlitMask::SlitMask(const QString& label, double width_um, double separation_um) {
    this->label = label;
    display_name = QStringLiteral("Double slit mask");
    model = QStringLiteral("double_slit_mask");
    description = QStringLiteral(
        "Two parallel slits cut in an opaque plate (made in-house). A photon that passes is in a "
        "superposition of 'through slit A' and 'through slit B'. Cover one slit to see a "
        "single-slit pattern.");
    add_param(MODE, {.type = ParamType::Enum,
                     .value = MODES.front(),
                     .label = QStringLiteral("Open slits"),
                     .options = MODES,
                     .help = QStringLiteral("Cover one slit to compare single-slit diffraction with the "
                                            "double-slit pattern.")});
    add_param(WIDTH, {.value = width_um,
                      .label = QStringLiteral("Slit width w"),
                      .min = 50.0,
                      .max = 400.0,
                      .step = 10.0,
                      .unit = QStringLiteral(" µm"),
                      .help = QStringLiteral("Narrower slits spread the light more (wider envelope).")});
    add_param(SEPARATION, {.value = separation_um,
                           .label = QStringLiteral("Slit separation d"),
                           .min = 150.0,
                           .max = 1000.0,
                           .step = 10.0,
                           .unit = QStringLiteral(" µm"),
                           .help = QStringLiteral("Centre-to-centre distance. Larger d → closer fringes "
                                                  "(spacing λL/d).")});
}

std::vector<std::string> SlitMask::open_slits() const {
    const QString mode = param_text(MODE);
    if (mode == A_ONLY)
        return {"A"};
    // Unknown modes fall through to both slits open, the same as "double".
    if (mode == B_ONLY)
        return {"B"};
    return {"A", "B"};
}

void SlitMask::apply(OrvaneSystem& system, const LabContext& ctx) {
    // The path has to exist, with its single start label "S", before slits can split it.
    system.add_property(ctx.path, {"S"});
    // A covered slit absorbs the half of the light that reaches it, like any absorber.
    const std::vector<std::string> open = open_slits();
    const bool covered = open.size() < 2;
    // Covered, the factor is 0.5 and the rest goes to the lost label. With both open it is 1.0,
    // and the empty string stands for no loss.
    system.slits(ctx.path, "S", open, covered ? 0.5 : 1.0, 0.0, covered ? lost_label() : std::string());
    // For "A only" the split names just "A", so "B" has to be added here; both calls are made in
    // every mode.
    system.add_label(ctx.path, "A");
    system.add_label(ctx.path, "B");
}

QString SlitMask::summary() const {
    return QStringLiteral("%1 · w %2 µm · d %3 µm · %4")
        .arg(label, NumberFormat::truncated(param_real(WIDTH)),
             NumberFormat::truncated(param_real(SEPARATION)), param_text(MODE));
}

void SlitMask::refresh_visual() {
    Apparatus::refresh_visual();
    SceneNode* cover = model_part(u"Cover");
    // A model without a part named Cover is left as it is.
    if (!cover)
        return;
    const QString mode = param_text(MODE);
    const bool covering = mode == A_ONLY || mode == B_ONLY;
    cover->set_visible(covering);
    if (covering) {
        QVector3D p = cover->position();
        // Z is set outright, not shifted, so repeated refreshes do not add up; x and y keep the
        // model's values.
        p.setZ(mode == A_ONLY ? -COVER_SHIFT : COVER_SHIFT);
        cover->set_position(p);
    }
}

} // namespace Optics
