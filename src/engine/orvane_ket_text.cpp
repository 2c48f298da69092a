#include "engine/orvane_ket_text.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view KET_OPEN = "|";
constexpr std::string_view KET_CLOSE = "\u27E9";
constexpr std::string_view PLUS = " + ";
constexpr std::string_view MINUS = " \u2212 ";
constexpr std::string_view LEADING_MINUS = "\u2212";
constexpr double RELATIVE_CUTOFF = 1e-4;

bool single_character(std::string_view s) {
    if (s.empty())
        return false;
    const auto lead = static_cast<unsigned char>(s[0]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    return length == s.size();
}

// Three significant digits without trailing zeros; exponent form only for extreme magnitudes.
// {fmt} rather than a stream or printf: it never reads a locale, so a user's decimal comma
// never reaches a ket, and the browser's standard library has no floating-point to_chars.
void append_number(std::string& out, double x) {
    char digits[40];
    std::size_t size = 0;
    const auto fixed = [&](auto format) {
        size = std::min(fmt::format_to_n(digits, sizeof digits, format, x).size, sizeof digits);
    };
    // Decimals for three significant digits: 2 − ⌊log10 x⌋.
    if (x < 1e-4 || x >= 1e6) {
        fixed(FMT_COMPILE("{:.3g}"));
        out.append(digits, size);
        return;
    }
    if (x >= 100.0)
        fixed(FMT_COMPILE("{:.0f}"));
    else if (x >= 10.0)
        fixed(FMT_COMPILE("{:.1f}"));
    else if (x >= 1.0)
        fixed(FMT_COMPILE("{:.2f}"));
    else if (x >= 0.1)
        fixed(FMT_COMPILE("{:.3f}"));
    else if (x >= 0.01)
        fixed(FMT_COMPILE("{:.4f}"));
    else if (x >= 0.001)
        fixed(FMT_COMPILE("{:.5f}"));
    else
        fixed(FMT_COMPILE("{:.6f}"));
    if (std::memchr(digits, '.', size) != nullptr) {
        while (digits[size - 1] == '0')
            --size;
        if (digits[size - 1] == '.')
            --size;
    }
    out.append(digits, size);
}

// Appends the magnitude of a coefficient, or nothing for exactly 1 as it will be printed.
void append_magnitude(std::string& out, double x) {
    const std::size_t at = out.size();
    append_number(out, x);
    if (std::string_view(out).substr(at) == "1")
        out.resize(at);
}

// A coefficient is written with its sign taken out: that of its real part, or of its imaginary
// part when it has no real part.
bool negative_coefficient(double re, double im) { return re < 0.0 || (re == 0.0 && im < 0.0); }

void append_coefficient(std::string& out, double re, double im) {
    if (im == 0.0)
        return append_magnitude(out, std::abs(re));
    if (re == 0.0) {
        append_magnitude(out, std::abs(im));
        out += 'i';
        return;
    }
    if (re < 0.0) {
        re = -re;
        im = -im;
    }
    out += '(';
    append_number(out, re);
    out += im < 0.0 ? MINUS : PLUS;
    append_number(out, std::abs(im));
    out += "i)";
}

// Terms of at most this many bytes of text each, labels aside: reserved once.
constexpr std::size_t TERM_BYTES = 40;

// Display text of every label: its map entry, or the label itself; label l of property p at
// names[first[p] + l]. The map's keys of one property sit together, from "property/" on: a
// walk through them, each label found by its interned name, is far cheaper than a search of
// the map per label.
void display_names(const OrvaneState& state, const LabelMap& map,
                   orvane::SmallVector<std::string_view, 32>& names,
                   std::array<std::size_t, orvane::MAX_PROPERTIES>& first) {
    orvane::SmallVector<int, 64> label_of; // by name id, within the property at hand
    std::string prefix;
    for (int p = 0; p < state.property_count(); ++p) {
        first[std::size_t(p)] = names.size();
        const int count = state.label_count(p);
        for (int l = 0; l < count; ++l)
            names.push_back(state.label_name(p, l));
        if (map.empty())
            continue;
        prefix.assign(state.property_name(p));
        prefix += '/';
        auto it = map.lower_bound(prefix);
        if (it == map.end() || !it->first.starts_with(prefix))
            continue;
        label_of.assign(state.names().size(), -1);
        const std::uint16_t* ids = state.label_ids(p);
        for (int l = 0; l < count; ++l)
            label_of[ids[l]] = l;
        for (; it != map.end() && it->first.starts_with(prefix); ++it) {
            const int id = state.names().find(std::string_view(it->first).substr(prefix.size()));
            if (id >= 0 && label_of[std::size_t(id)] >= 0)
                names[first[std::size_t(p)] + std::size_t(label_of[std::size_t(id)])] = it->second;
        }
    }
}

} // namespace

std::string write_ket_text(const OrvaneState& state, const LabelMap& map) {
    const int props = state.property_count();
    const auto& amp = state.amplitudes();

    double largest = 0.0;
    for (const Complex& a : amp)
        largest = std::max({largest, std::abs(a.real()), std::abs(a.imag())});
    if (largest == 0.0)
        return "0";
    const double cutoff = RELATIVE_CUTOFF * largest;
    const auto shown = [&](double x) { return std::abs(x) >= cutoff ? x : 0.0; };

    orvane::SmallVector<std::string_view, 32> names;
    std::array<std::size_t, orvane::MAX_PROPERTIES> first{};
    display_names(state, map, names, first);
    const auto name_at = [&](std::size_t i, int p) {
        return names[first[std::size_t(p)] + std::size_t(state.label_at(i, p))];
    };

    orvane::SmallVector<std::size_t, 32> terms;
    bool compact = true;
    for (std::size_t i = 0; i < amp.size(); ++i) {
        if (shown(amp[i].real()) == 0.0 && shown(amp[i].imag()) == 0.0)
            continue;
        terms.push_back(i);
        for (int p = 0; p < props && compact; ++p)
            compact = single_character(name_at(i, p));
    }

    std::size_t label_bytes = 0;
    for (const std::string_view name : names)
        label_bytes = std::max(label_bytes, name.size() + 1);
    std::string out;
    out.reserve(terms.size() * (TERM_BYTES + std::size_t(props) * label_bytes));
    for (const std::size_t i : terms) {
        const double re = shown(amp[i].real());
        const double im = shown(amp[i].imag());
        const bool negative = negative_coefficient(re, im);
        if (out.empty())
            out += negative ? LEADING_MINUS : std::string_view{};
        else
            out += negative ? MINUS : PLUS;
        append_coefficient(out, re, im);
        out += KET_OPEN;
        for (int p = 0; p < props; ++p) {
            if (p > 0 && !compact)
                out += ',';
            out += name_at(i, p);
        }
        out += KET_CLOSE;
    }
    return out;
}
