#include "name_list.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// argv as a generator gets it: the program, the output folder, then the names.
std::optional<std::vector<std::string>> names_of(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"generator", "out"});
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    return name_list(int(argv.size()), argv.data(), 2);
}

} // namespace

TEST(NameList, ListFilesStandForTheirLinesAmongPlainNames) {
    QTemporaryDir dir;
    const std::string list = dir.filePath(QStringLiteral("models.txt")).toStdString();
    std::ofstream(list) << "laser_405\n\nspcm_detector\n"; // a blank line names nothing
    using Names = std::vector<std::string>;
    EXPECT_EQ(names_of({}), Names{});
    EXPECT_EQ(names_of({"beam_dump"}), Names{"beam_dump"});
    EXPECT_EQ(names_of({"beam_dump", "@" + list, "pbs_cube"}),
              (Names{"beam_dump", "laser_405", "spcm_detector", "pbs_cube"}));
}

// A list that cannot be read is an error, not an empty list: the build would go on without
// the files the labs need.
TEST(NameList, AMissingListIsAnError) {
    EXPECT_FALSE(names_of({"beam_dump", "@/nonexistent/models.txt"}).has_value());
}
