/*
 * Holds the course's chapters as one fixed table whose row order is the course order. Rows fill
 * the leading fields of ChapterRecord by position, from id to lab, so a field inserted among those
 * would shift the strings after it. Fields past lab keep their defaults.
 */
#include "app/chapters.h"

const std::vector<ChapterRecord>& chapter_table() {
    // Built on the first call and kept until the program exits, so callers may hold on to the
    // returned reference.
    static const std::vector<ChapterRecord> chapters = {
        {"intro", "Introduction", "Quantum for everyone",
         "The quantum formalism: learn the basics for everyone", ""},
        {"exp1", "Experiment 1", "Polarizers", "Polarizers and the three-polarizer paradox", "exp1_lab"},
        {"exp2", "Experiment 2", "Single and double slit",
         "Where does interference come from, if each photon travels alone?", "exp2_lab"},
        {"exp3", "Experiment 3", "Polarized double slit", "Which-way information and the quantum eraser",
         "exp3_lab"},
        {"analysis", "Interlude", "Reading the data",
         "Counts, backgrounds and fits: how the labs' data are read", ""},
        {"exp4", "Experiment 4", "Entanglement and Bell state",
         "Photon pairs from a crystal, correlated beyond anything classical", "exp4_lab"},
        {"exp5", "Experiment 5", "Putting it all together",
         "Entangled photons meet the polarized double slit", "exp5_lab"},
        {"exp6", "Experiment 6", "Delayed choice quantum eraser",
         "Can a choice made now change a pattern recorded earlier?", "exp6_lab"},
        {"exp7", "Experiment 7", "Detecting, but not recording",
         "Walls, unplugged detectors, flies and other what-ifs", "exp7_lab"},
    };
    return chapters;
}
