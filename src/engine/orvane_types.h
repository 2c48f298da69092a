#pragma once
// Vocabulary of the Orvane engine: the records that cross its interface.

#include <complex>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

using Complex = std::complex<double>;

// A condition on the state. Keys combine by "and"; an empty query holds everywhere.
//  alive:  each named property is in none of its dead labels ("lost@…" or marked as sink)
//  is:     property → the label it must carry
//  is_not: property → a label it must not carry
// A query that names an unknown property or label is invalid: it selects nothing
// (probability 0) and an operation conditioned on it does nothing.
// Members carry default initializers so that designated initializers may name any subset.
struct Query {
    std::vector<std::string> alive = {};
    std::map<std::string, std::string> is = {};
    std::map<std::string, std::string> is_not = {};

    bool empty() const { return alive.empty() && is.empty() && is_not.empty(); }
};

// One label combination of the state: one label per property, in property order.
struct Amplitude {
    std::vector<std::string> labels = {};
    double re = 0.0;
    double im = 0.0;
    double prob = 0.0;
};

// An entry for set_state: the same record without the derived probability.
struct StateEntry {
    std::vector<std::string> labels = {};
    double re = 0.0;
    double im = 0.0;
};

struct PropertyInfo {
    std::string name = {};
    std::vector<std::string> labels = {};
};

struct Marginal {
    std::string label = {};
    double probability = 0.0;
};

// A drawn outcome: one label per property, in property order.
struct OutcomeEntry {
    std::string property = {};
    std::string label = {};
};
using Outcome = std::vector<OutcomeEntry>;

// Display names for ket text, keyed "property/label".
using LabelMap = std::map<std::string, std::string>;

// A call that the engine refused and left without effect, as told to a diagnostics sink.
struct Refusal {
    std::string operation = {}; // the refused operation, e.g. "polarizer"
    std::string reason = {};    // why, e.g. "no property \"pol\""
};
using DiagnosticsSink = std::function<void(const Refusal&)>;

namespace orvane {

// Labels beginning with this prefix are absorbed photons ("lost@P1").
inline constexpr std::string_view LOST_PREFIX = "lost@";

// Size limits that keep every operation bounded; an operation that would pass them does nothing.
inline constexpr std::size_t MAX_PROPERTIES = 16;
inline constexpr std::size_t MAX_COMBINATIONS = std::size_t{1} << 16;
// A property may have as many labels as the combinations allow.
inline constexpr std::size_t MAX_LABELS = MAX_COMBINATIONS;
static_assert(sizeof(Complex) == 2 * sizeof(double), "amplitudes are packed pairs of doubles");

} // namespace orvane
