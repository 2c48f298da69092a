// Writes the named sample files under <output root>/<resource path>; an unknown name is an
// error, so the experiment table and the catalogue cannot drift apart unnoticed.
#include "name_list.h"
#include "sample_catalog.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

// Through a temporary name, so that an interrupted run leaves no half-written file.
bool write_file(const std::filesystem::path& target, const std::string& bytes) {
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    if (error)
        return false;
    std::filesystem::path part = target;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out.flush())
            return false;
    }
    std::filesystem::rename(part, target, error);
    return !error;
}

} // namespace

int main(int argc, char** argv) try {
    if (argc < 3) {
        std::fprintf(stderr, "usage: sample_data_generator OUTPUT_ROOT RESOURCE_PATH|@LIST...\n");
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    const auto names = name_list(argc, argv, 2);
    if (!names) {
        std::fprintf(stderr, "sample_data_generator: cannot read a list of names\n");
        return 1;
    }
    const auto& catalog = sample_catalog();
    for (const std::string& name : *names) {
        const auto file =
            std::find_if(catalog.begin(), catalog.end(), [&](const SampleFile& f) { return name == f.path; });
        if (file == catalog.end()) {
            std::fprintf(stderr, "sample_data_generator: no sample file %s\n", name.c_str());
            return 1;
        }
        if (!write_file(root / file->path, file->make())) {
            std::fprintf(stderr, "sample_data_generator: cannot write %s\n", name.c_str());
            return 1;
        }
    }
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "sample_data_generator: %s\n", e.what());
    return 1;
}
