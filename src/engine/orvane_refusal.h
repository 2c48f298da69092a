#pragma once
// The wording of refusals told to a diagnostics sink: names in double quotes.

#include <string>
#include <string_view>

namespace orvane {

inline std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

inline std::string no_property(std::string_view p) { return "no property " + quoted(p); }

inline std::string no_label(std::string_view p, std::string_view l) {
    return quoted(p) + " has no label " + quoted(l);
}

} // namespace orvane
