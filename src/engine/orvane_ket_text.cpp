#include "engine/orvane_ket_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>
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
// A stream in the classic locale rather than std::to_chars: every standard library the
// application is built with (the browser's too) has it, and the user's locale never puts a
// decimal comma into a ket.
void append_number(std::string& out, double x) {
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    if (x < 1e-4 || x >= 1e6) {
        stream << std::setprecision(3) << x;
        out += stream.str();
        return;
    }
    const int decimals = std::max(0, 2 - int(std::floor(std::log10(x))));
    stream << std::fixed << std::setprecision(decimals) << x;
    std::string digits = stream.str();
    if (digits.find('.') != std::string::npos) {
        while (digits.back() == '0')
            digits.pop_back();
        if (digits.back() == '.')
            digits.pop_back();
    }
    out += digits;
}

// Appends the magnitude of a coefficient, or nothing for exactly 1 as it will be printed.
void append_magnitude(std::string& out, double x) {
    std::string digits;
    append_number(digits, x);
    if (digits != "1")
        out += digits;
}

// Appends the coefficient with its sign taken out; returns whether it is negative.
bool append_coefficient(std::string& out, double re, double im) {
    if (im == 0.0) {
        append_magnitude(out, std::abs(re));
        return re < 0.0;
    }
    if (re == 0.0) {
        append_magnitude(out, std::abs(im));
        out += 'i';
        return im < 0.0;
    }
    const bool negative = re < 0.0;
    if (negative) {
        re = -re;
        im = -im;
    }
    out += '(';
    append_number(out, re);
    out += im < 0.0 ? MINUS : PLUS;
    append_number(out, std::abs(im));
    out += "i)";
    return negative;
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

    // Display text of every label: its map entry, or the label itself; label l of property p
    // at names[first[p] + l].
    orvane::SmallVector<std::string_view, 32> names;
    std::array<std::size_t, orvane::MAX_PROPERTIES> first{};
    std::string key;
    for (int p = 0; p < props; ++p) {
        first[std::size_t(p)] = names.size();
        for (int l = 0; l < state.label_count(p); ++l) {
            std::string_view name = state.label_name(p, l);
            if (!map.empty()) {
                key.assign(state.property_name(p));
                key += '/';
                key += name;
                const auto it = map.find(key);
                if (it != map.end())
                    name = it->second;
            }
            names.push_back(name);
        }
    }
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

    std::string out;
    std::string coefficient;
    for (const std::size_t i : terms) {
        coefficient.clear();
        const bool negative = append_coefficient(coefficient, shown(amp[i].real()), shown(amp[i].imag()));
        if (out.empty())
            out += negative ? LEADING_MINUS : std::string_view{};
        else
            out += negative ? MINUS : PLUS;
        out += coefficient;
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
