// Every include between the source folders points down the layers: a lower layer never sees a
// higher one, the lab never sees the reader, and the engine sees no Qt at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Rank of each layer; a file may include its own layer and those of a lower rank, except the
// pairs in FORBIDDEN. Layers of one rank stand beside each other: render and app; the widget
// kit and the lab model; the reader (chapter, hub) and the lab.
const std::map<std::string, int>& ranks() {
    static const std::map<std::string, int> table = {
        {"engine", 0},        {"platform", 1},  {"render", 2},     {"app", 2},        {"ui", 3},
        {"ui/widget_kit", 4}, {"lab_model", 4}, {"ui/widgets", 5}, {"ui/chapter", 6}, {"ui/hub", 6},
        {"lab", 6},           {"labs", 7},      {"shell", 8},
    };
    return table;
}

// The user interface below the lab knows nothing of 3D, the reader finds widgets through the
// registry only, and the lab uses the widget kit, never the widgets.
const std::set<std::pair<std::string, std::string>> FORBIDDEN = {
    {"ui", "render"},         {"ui/widget_kit", "render"}, {"ui/widgets", "render"},
    {"ui/chapter", "render"}, {"ui/hub", "render"},        {"ui/chapter", "ui/widgets"},
    {"ui/hub", "ui/widgets"}, {"lab", "ui/widgets"},       {"labs", "ui/widgets"},
};

// "ui/theme/palette.h" → "ui", "ui/widget_kit/canvas.h" → "ui/widgets", "lab/optics/laser.h" → "lab".
std::optional<std::string> layer_of(const std::string& path) {
    const auto slash = path.find('/');
    if (slash == std::string::npos)
        return std::nullopt;
    const std::string top = path.substr(0, slash);
    if (top == "ui") {
        const auto next = path.find('/', slash + 1);
        if (next != std::string::npos) {
            const std::string sub = path.substr(0, next);
            if (sub == "ui/widgets" || sub == "ui/widget_kit" || sub == "ui/chapter" || sub == "ui/hub")
                return sub;
        }
        return top;
    }
    return ranks().count(top) ? std::optional<std::string>(top) : std::nullopt;
}

std::vector<std::string> wrong_includes(const fs::path& src) {
    static const std::regex quoted(R"(^\s*#\s*include\s+"([^"]+)\")");
    static const std::regex qt(R"(^\s*#\s*include\s+<Q)");
    std::vector<std::string> wrong;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        const std::string rel = fs::relative(entry.path(), src).generic_string();
        const std::optional<std::string> from = layer_of(rel);
        if (!from)
            continue;
        std::ifstream in(entry.path());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            const std::string where = rel + ":" + std::to_string(number) + ": ";
            if (*from == "engine" && std::regex_search(line, qt))
                wrong.push_back(where + "the engine includes Qt");
            std::smatch match;
            if (!std::regex_search(line, match, quoted))
                continue;
            const std::optional<std::string> to = layer_of(match[1].str());
            if (!to || *to == *from || !fs::exists(src / match[1].str()))
                continue;
            if (ranks().at(*to) >= ranks().at(*from) || FORBIDDEN.count({*from, *to}))
                wrong.push_back(where + *from + " includes " + *to);
        }
    }
    return wrong;
}

} // namespace

TEST(LayerIncludes, PointDownOnly) {
    const fs::path src = fs::path(ORLAMUND_SOURCE_ROOT) / "src";
    ASSERT_TRUE(fs::is_directory(src));
    std::string report;
    for (const std::string& line : wrong_includes(src))
        report += line + "\n";
    EXPECT_TRUE(report.empty()) << report;
}

TEST(LayerIncludes, LayersOfPaths) {
    EXPECT_EQ(layer_of("ui/theme/palette.h"), "ui");
    EXPECT_EQ(layer_of("ui/kit/text_kit.h"), "ui");
    EXPECT_EQ(layer_of("ui/widgets/malus_widget.h"), "ui/widgets");
    EXPECT_EQ(layer_of("ui/widget_kit/canvas.h"), "ui/widget_kit");
    EXPECT_EQ(layer_of("lab_model/lab_results.h"), "lab_model");
    EXPECT_EQ(layer_of("lab/optics/laser.h"), "lab");
    EXPECT_EQ(layer_of("labs/exp1/exp1_lab.h"), "labs");
    EXPECT_EQ(layer_of("gtest/gtest.h"), std::nullopt);
    EXPECT_EQ(layer_of("palette.h"), std::nullopt);
}
