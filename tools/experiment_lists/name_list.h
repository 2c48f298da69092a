#pragma once
// The names a generator is asked for: its arguments, where "@FILE" stands for the names in FILE,
// one a line (the lists that experiment_lists writes from the experiment table).
#include <fstream>
#include <optional>
#include <string>
#include <vector>

inline std::optional<std::vector<std::string>> name_list(int argc, char** argv, int first) {
    std::vector<std::string> names;
    for (int i = first; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.empty() || argument.front() != '@') {
            names.push_back(argument);
            continue;
        }
        std::ifstream in(argument.substr(1));
        if (!in)
            return std::nullopt;
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                names.push_back(line);
    }
    return names;
}
