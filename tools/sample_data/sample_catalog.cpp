/*
 * Pairs each resource path with the function that makes that file's contents. The table holds only
 * pointers, so listing it generates nothing; the work starts when a caller invokes make. Entries
 * whose generator takes an angle wrap the call in a lambda without captures, since only such a
 * lambda converts to the plain function pointer in SampleFile.
 */
#include "sample_catalog.h"

#include "angle_grid.h"
#include "beam_scans.h"
#include "pair_scans.h"

const std::vector<SampleFile>& sample_catalog() {
    // Data_135deg.csv is made with -45, the same polarizer axis: delayed_choice compares against
    // -45 to pick its offset, derives the seed from it, and adds 180 to print 135 in the header.
    static const std::vector<SampleFile> files = {
        {"data/lab/experiment-2/double_slit_-_calib_123_(1).csv", &BeamScans::double_slit},
        {"data/lab/experiment-2/Single_slit_-_left_slit.csv", &BeamScans::left_slit},
        {"data/lab/experiment-2/Single_slit_-_right_slit.csv", &BeamScans::right_slit},
        {"data/lab/experiment-3/Data_exp3_-_data_45.csv", [] { return BeamScans::polarized_slit(45.0); }},
        {"data/lab/experiment-3/Data_exp3_-_data_-45.csv", [] { return BeamScans::polarized_slit(-45.0); }},
        {"data/lab/experiment-3/Data_exp3_-_data_0.csv", [] { return BeamScans::polarized_slit(0.0); }},
        {"data/lab/experiment-3/Data_exp3_-_data_90.csv", [] { return BeamScans::polarized_slit(90.0); }},
        {"data/lab/experiment-4/Acquisition_-_Feuille_1.csv", &AngleGrid::bell_pair_scan},
        {"data/lab/experiment-5/Data4_1_-_Feuille_1.csv", &PairScans::bare_slits},
        {"data/lab/experiment-5/Data4_2_-_Feuille_1.csv", &PairScans::marked_slits},
        {"data/lab/experiment-5/Data4_3_-_Feuille_1_(1).csv", &PairScans::marked_slits_signal_eraser},
        {"data/lab/experiment-6/Data_45degre.csv", [] { return PairScans::delayed_choice(45.0); }},
        {"data/lab/experiment-6/Data_135deg.csv", [] { return PairScans::delayed_choice(-45.0); }},
        {"data/lab/experiment-6/Data_0deg.csv", [] { return PairScans::delayed_choice(0.0); }},
        {"data/lab/experiment-6/Data_90deg.csv", [] { return PairScans::delayed_choice(90.0); }},
        {"data/lab/experiment-7/6.1_wall_-_Feuille_1_(2).csv", &PairScans::wall_on_idler},
        {"data/lab/experiment-7/6.2_unplugged_-_Feuille_1_(1).csv", &PairScans::idler_unplugged},
    };
    return files;
}
