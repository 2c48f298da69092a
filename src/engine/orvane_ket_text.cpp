#include "engine/orvane_ket_text.h"

#include <algorithm>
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
    const auto& props = state.properties();
    const auto& amp = state.amplitudes();

    double largest = 0.0;
    for (const Complex& a : amp)
        largest = std::max({largest, std::abs(a.real()), std::abs(a.imag())});
    if (largest == 0.0)
        return "0";
    const double cutoff = RELATIVE_CUTOFF * largest;
    const auto shown = [&](double x) { return std::abs(x) >= cutoff ? x : 0.0; };

    // Display text of every label: its map entry, or the label itself.
    std::vector<std::vector<std::string_view>> names(props.size());
    for (std::size_t p = 0; p < props.size(); ++p)
        for (const std::string& label : props[p].labels) {
            std::string_view name = label;
            if (!map.empty()) {
                const auto it = map.find(props[p].name + "/" + label);
                if (it != map.end())
                    name = it->second;
            }
            names[p].push_back(name);
        }

    std::vector<std::size_t> terms;
    bool compact = true;
    for (std::size_t i = 0; i < amp.size(); ++i) {
        if (shown(amp[i].real()) == 0.0 && shown(amp[i].imag()) == 0.0)
            continue;
        terms.push_back(i);
        for (std::size_t p = 0; p < props.size(); ++p)
            compact = compact && single_character(names[p][std::size_t(state.label_at(i, int(p)))]);
    }

    std::string out;
    for (const std::size_t i : terms) {
        std::string coefficient;
        const bool negative = append_coefficient(coefficient, shown(amp[i].real()), shown(amp[i].imag()));
        if (out.empty())
            out += negative ? LEADING_MINUS : std::string_view{};
        else
            out += negative ? MINUS : PLUS;
        out += coefficient;
        out += KET_OPEN;
        for (std::size_t p = 0; p < props.size(); ++p) {
            if (p > 0 && !compact)
                out += ',';
            out += names[p][std::size_t(state.label_at(i, int(p)))];
        }
        out += KET_CLOSE;
    }
    return out;
}
