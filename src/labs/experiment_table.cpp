/*
 * Holds the course as one ordered table and derives the plain chapter list from it. Each record
 * pairs a chapter's texts, bench sketch, models and data files with a pointer to the function that
 * makes its lab; the introduction and the interlude have no such function. chapter_records()
 * copies the chapters in the same order and uses that pointer only to decide whether a chapter
 * gets a lab name. The small helpers above the table build its repeated path and model lists.
 */
#include "labs/experiment_table.h"

#include "labs/exp1/exp1_lab.h"
#include "labs/exp2/exp2_lab.h"
#include "labs/exp3/exp3_lab.h"
#include "labs/exp4/exp4_lab.h"
#include "labs/exp5/exp5_lab.h"
#include "labs/exp6/exp6_lab.h"
#include "labs/exp7/exp7_lab.h"

namespace {

// A constructor has no address to store, so each instance of this template wraps one and has
// exactly the signature LabFactory asks for. `Lab` must derive from Screen and take these two
// arguments.
template <class Lab>
Screen* make(const ScreenContext& context, const QString& chapter_id) {
    // The new lab is returned as a raw pointer, so whoever calls the factory has to see to its
    // lifetime.
    return new Lab(context, chapter_id);
}

// Files under one experiment's folder of measured data.
QStringList data(int experiment, std::initializer_list<const char*> files) {
    QStringList paths;
    // For experiment 4, "Acquisition_-_Feuille_1.csv" becomes
    // "data/lab/experiment-4/Acquisition_-_Feuille_1.csv". The file name is filled in last, so a
    // percent sign in it would not be taken for a placeholder.
    for (const char* file : files)
        paths << QStringLiteral("data/lab/experiment-%1/%2").arg(experiment).arg(QString::fromUtf8(file));
    return paths;
}

// The pump line and both arms of the entangled-photon labs.
QStringList pair_models(QStringList more) {
    // The eleven shared models come first and `more` follows: experiment 4 adds one and gets 12,
    // experiments 5 to 7 add three and get 14. Duplicates are not removed, so `more` should name
    // only models that are not listed here.
    return QStringList{"optical_table",   "laser_405",       "pbs_cube",           "beam_dump",
                       "half_wave_plate", "lens_mount_f500", "mirror_kinematic",   "berek_compensator",
                       "bbo_crystal",     "spcm_detector",   "coincidence_counter"} +
           more;
}

} // namespace

// The table is built on the first call and then kept until the program ends, so callers may hold
// on to the reference and to the records in it. The order of the entries is the order of the
// course, with the interlude between experiments 3 and 4. A record without a second member keeps
// make_lab null, which marks a chapter with no lab.
const std::vector<ExperimentRecord>& experiment_table() {
    static const std::vector<ExperimentRecord> table = {
        {{.id = "intro",
          .kicker = "Introduction",
          .title = "Quantum for everyone",
          .subtitle = "The quantum formalism: learn the basics for everyone"}},
        {{.id = "exp1",
          .kicker = "Experiment 1",
          .title = "Polarizers",
          .subtitle = "Polarizers and the three-polarizer paradox",
          .bench = BenchSketch{.polarizers = 3},
          .models = {"optical_table", "laser_405", "lens_mount_f500", "polarizer_rotation_mount",
                     "spcm_detector"}},
         &make<Exp1Lab>},
        {{.id = "exp2",
          .kicker = "Experiment 2",
          .title = "Single and double slit",
          .subtitle = "Where does interference come from, if each photon travels alone?",
          .bench = BenchSketch{.polarizers = 0, .slit = true},
          .models = {"optical_table", "laser_808", "pbs_cube", "beam_dump", "half_wave_plate",
                     "lens_mount_f500", "double_slit_mask", "spcm_detector"},
          .data = data(2, {"double_slit_-_calib_123_(1).csv", "Single_slit_-_left_slit.csv",
                           "Single_slit_-_right_slit.csv"})},
         &make<Exp2Lab>},
        {{.id = "exp3",
          .kicker = "Experiment 3",
          .title = "Polarized double slit",
          .subtitle = "Which-way information and the quantum eraser",
          .bench = BenchSketch{.polarizers = 3, .slit = true},
          .models = {"optical_table", "laser_405", "pbs_cube", "beam_dump", "half_wave_plate",
                     "lens_mount_f500", "double_slit_mask", "polarizer_film", "polarizer_rotation_mount",
                     "spcm_detector"},
          .data = data(3, {"Data_exp3_-_data_45.csv", "Data_exp3_-_data_-45.csv", "Data_exp3_-_data_0.csv",
                           "Data_exp3_-_data_90.csv"})},
         &make<Exp3Lab>},
        {{.id = "analysis",
          .kicker = "Interlude",
          .title = "Reading the data",
          .subtitle = "Counts, backgrounds and fits: how the labs' data are read",
          .data_sketch = true}},
        {{.id = "exp4",
          .kicker = "Experiment 4",
          .title = "Entanglement and Bell state",
          .subtitle = "Photon pairs from a crystal, correlated beyond anything classical",
          .bench = BenchSketch{.polarizers = 2, .second_beam = true},
          .models = pair_models({"polarizer_rotation_mount"}),
          .data = data(4, {"Acquisition_-_Feuille_1.csv"})},
         &make<Exp4Lab>},
        {{.id = "exp5",
          .kicker = "Experiment 5",
          .title = "Putting it all together",
          .subtitle = "Entangled photons meet the polarized double slit",
          .bench = BenchSketch{.polarizers = 3, .slit = true, .second_beam = true},
          .models = pair_models({"double_slit_mask", "polarizer_film", "polarizer_rotation_mount"}),
          .data =
              data(5, {"Data4_1_-_Feuille_1.csv", "Data4_2_-_Feuille_1.csv", "Data4_3_-_Feuille_1_(1).csv"})},
         &make<Exp5Lab>},
        {{.id = "exp6",
          .kicker = "Experiment 6",
          .title = "Delayed choice quantum eraser",
          .subtitle = "Can a choice made now change a pattern recorded earlier?",
          .bench = BenchSketch{.polarizers = 4, .slit = true, .second_beam = true},
          .models = pair_models({"double_slit_mask", "polarizer_film", "polarizer_rotation_mount"}),
          .data = data(6, {"Data_45degre.csv", "Data_135deg.csv", "Data_0deg.csv", "Data_90deg.csv"})},
         &make<Exp6Lab>},
        {{.id = "exp7",
          .kicker = "Experiment 7",
          .title = "Detecting, but not recording",
          .subtitle = "Walls, unplugged detectors, flies and other what-ifs",
          .bench = BenchSketch{.polarizers = 4, .slit = true, .second_beam = true},
          .models = pair_models({"double_slit_mask", "polarizer_film", "polarizer_rotation_mount"}),
          .data = data(7, {"6.1_wall_-_Feuille_1_(2).csv", "6.2_unplugged_-_Feuille_1_(1).csv"})},
         &make<Exp7Lab>},
    };
    return table;
}

std::vector<ChapterRecord> chapter_records() {
    std::vector<ChapterRecord> chapters;
    for (const ExperimentRecord& record : experiment_table()) {
        // The table is const, so the lab name goes into a copy.
        ChapterRecord chapter = record.chapter;
        // "exp4" gets "exp4_lab", while "intro" and "analysis" keep an empty name. The result has
        // to match the key under which register_labs() adds the lab, so a changed id must be
        // changed there too.
        if (record.make_lab)
            chapter.lab = chapter.id + QStringLiteral("_lab");
        chapters.push_back(chapter);
    }
    return chapters;
}
