#pragma once
// Every file of the sample measurements, at its resource path, with the bytes it holds. The
// same bytes on every run and every machine: each file draws its noise from its own seed.

#include <string>
#include <vector>

struct SampleFile {
    const char* path;      // resource path, "data/lab/experiment-N/<name>.csv"
    std::string (*make)(); // the file's contents
};

const std::vector<SampleFile>& sample_catalog();
