#pragma once
#include "model_kit.h"

#include <memory>
#include <vector>

// Every model the labs ask for, built from primitives. Each builder returns an unnamed holder
// whose children are the model's parts, with its origin on the table top under the optic.
// Animated parts: "Rotor" sits on the beam axis (turn it about x, leave its position alone);
// "Cover" sits at the origin (slide it along z).
namespace ModelGen {

using ModelBuilder = std::unique_ptr<SceneNode> (*)(const ModelKit&);

struct ModelRecipe {
    const char* name;
    ModelBuilder build;
};

const std::vector<ModelRecipe>& model_catalog();

std::unique_ptr<SceneNode> laser_405(const ModelKit& kit);
std::unique_ptr<SceneNode> laser_808(const ModelKit& kit);
std::unique_ptr<SceneNode> bbo_crystal(const ModelKit& kit);
std::unique_ptr<SceneNode> berek_compensator(const ModelKit& kit);
std::unique_ptr<SceneNode> polarizer_rotation_mount(const ModelKit& kit);
std::unique_ptr<SceneNode> polarizer_film(const ModelKit& kit);
std::unique_ptr<SceneNode> half_wave_plate(const ModelKit& kit);
std::unique_ptr<SceneNode> lens_mount_f500(const ModelKit& kit);
std::unique_ptr<SceneNode> pbs_cube(const ModelKit& kit);
std::unique_ptr<SceneNode> mirror_kinematic(const ModelKit& kit);
std::unique_ptr<SceneNode> double_slit_mask(const ModelKit& kit);
std::unique_ptr<SceneNode> spcm_detector(const ModelKit& kit);
std::unique_ptr<SceneNode> beam_dump(const ModelKit& kit);
std::unique_ptr<SceneNode> coincidence_counter(const ModelKit& kit);
std::unique_ptr<SceneNode> optical_table(const ModelKit& kit);

} // namespace ModelGen
