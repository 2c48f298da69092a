/*
 * Pairs each model name with the function that builds it; the generator looks a name up in this
 * table and calls the builder it finds with its kit.
 */
#include "model_catalog.h"

namespace ModelGen {

const std::vector<ModelRecipe>& model_catalog() {
    // Built on the first call and kept, so iterators taken from separate calls belong to the same
    // table.
    static const std::vector<ModelRecipe> catalog = {
        {"laser_405", &laser_405},
        {"laser_808", &laser_808},
        {"polarizer_rotation_mount", &polarizer_rotation_mount},
        {"polarizer_film", &polarizer_film},
        {"half_wave_plate", &half_wave_plate},
        {"lens_mount_f500", &lens_mount_f500},
        {"pbs_cube", &pbs_cube},
        {"spcm_detector", &spcm_detector},
        {"double_slit_mask", &double_slit_mask},
        {"bbo_crystal", &bbo_crystal},
        {"berek_compensator", &berek_compensator},
        {"mirror_kinematic", &mirror_kinematic},
        {"beam_dump", &beam_dump},
        {"coincidence_counter", &coincidence_counter},
        {"optical_table", &optical_table},
    };
    return catalog;
}

} // namespace ModelGen
