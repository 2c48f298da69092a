// Invariants of lossless operations, and the engine against a naive dense reference.

#include "orvane_test_util.h"

#include <functional>

using namespace orvane_test;

namespace {

// A pair with a slit path, unbalanced and with a phase, so that nothing is symmetric by accident.
OrvaneSystem rich_state() {
    // The pump angle of 30° weights the two pair terms cos² 30° = 0.75 and sin² 30° = 0.25, with a
    // phase of 40° between them. Equal weights could hide an operation that swaps the terms.
    OrvaneSystem system = pair(30.0, 40.0);
    system.add_property("path", {"S"});
    system.slits("path", "S", {"A", "B"}, 1.0, 0.3);
    system.retarder("pol1", HV, 10.0, 55.0);
    return system;
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores. The operation changes the system in place and must leave "pol2" alone.
struct LocalCase {
    const char* name;
    std::function<void(OrvaneSystem&)> apply;
};

class OrvaneSignalSideOperation : public ::testing::TestWithParam<LocalCase> {};

// Nothing done to the signal photon or its path may change the total or the idler's statistics.
TEST_P(OrvaneSignalSideOperation, KeepsTheNormAndTheIdlerMarginals) {
    OrvaneSystem system = rich_state();
    // Taken before the operation, because GetParam().apply overwrites the state. The two lists are
    // later compared position by position, which relies on "pol2" keeping its labels and their
    // order.
    const auto idler_before = system.marginals("pol2");
    GetParam().apply(system);
    // The norm includes the dump labels: a polarizer moves the absorbed amplitude to its dump
    // instead of dropping it, so the total stays 1 even when the photon is lost.
    EXPECT_NEAR(norm(system), 1.0, 1e-12);
    const auto idler_after = system.marginals("pol2");
    ASSERT_EQ(idler_after.size(), idler_before.size());
    for (std::size_t i = 0; i < idler_after.size(); ++i)
        EXPECT_NEAR(idler_after[i].probability, idler_before[i].probability, 1e-12) << idler_after[i].label;
}

INSTANTIATE_TEST_SUITE_P(
    Operations, OrvaneSignalSideOperation,
    ::testing::Values(
        LocalCase{"half_wave_plate", [](OrvaneSystem& s) { s.half_wave_plate("pol1", HV, 17.0); }},
        LocalCase{"retarder", [](OrvaneSystem& s) { s.retarder("pol1", HV, 30.0, 77.0); }},
        LocalCase{"rotate", [](OrvaneSystem& s) { s.rotate_polarization("pol1", HV, -20.0); }},
        LocalCase{"phase", [](OrvaneSystem& s) { s.phase("pol1", V, 1.3); }},
        LocalCase{"polarizer", [](OrvaneSystem& s) { s.polarizer("pol1", HV, 50.0, "lost@X"); }},
        LocalCase{"conditional_polarizer",
                  [](OrvaneSystem& s) {
                      s.polarizer("pol1", HV, 120.0, "lost@MA", {.is = {{"path", "A"}}});
                  }},
        LocalCase{"linear_polarization",
                  [](OrvaneSystem& s) { s.set_linear_polarization("pol1", HV, 70.0); }},
        LocalCase{"relabel",
                  [](OrvaneSystem& s) {
                      // Only the part of A with ↔ on the signal moves to Q; the ↕ part stays on A,
                      // so the path becomes tied to the polarization.
                      s.relabel("path", "A", "Q", {.is = {{"pol1", H}}});
                  }},
        LocalCase{"slits",
                  [](OrvaneSystem& s) {
                      s.slits("path", "B", {"C", "D", "E"});
                  }},
        LocalCase{"slits_onto_a_held_label",
                  [](OrvaneSystem& s) {
                      // A already carries amplitude when B is split onto it. Simply adding
                      // amplitudes a and b on one label would give |a + b|² in place of |a|² +
                      // |b|², so this case and the next are the ones that catch a merge which
                      // changes the total.
                      s.slits("path", "B", {"A", "C"});
                  }},
        LocalCase{"relabel_onto_a_held_label", [](OrvaneSystem& s) { s.relabel("path", "B", "A"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The pump is partly absorbed on path B only, so the down-conversion has to carry both live and
// lost pump terms over to the pair, each with its path, for the sum to remain 1.
TEST(OrvaneSpdc, ConservesTheNormOfTheWholeState) {
    OrvaneSystem system = photon(33.0, "pump");
    system.add_property("path", {"S"});
    system.slits("path", "S", {"A", "B"});
    system.polarizer("pump", HV, 10.0, "lost@BS", {.is = {{"path", "B"}}});
    system.spdc("pump", HV, "pol1", "pol2", HV, 25.0);
    EXPECT_NEAR(norm(system), 1.0, 1e-12);
}

// A naive reference: the full matrix of every operation, built element by element.
class Dense {
public:
    // The state has one amplitude for each combination of labels, all starting at zero: dimensions
    // {4, 3, 2} give 24.
    explicit Dense(std::vector<int> dims) : m_dims(std::move(dims)) {
        m_size = 1;
        for (int d : m_dims)
            m_size *= d;
        m_state.assign(std::size_t(m_size), {});
    }

    int size() const { return m_size; }
    // Splits a flat index into one label number per property, the last property running fastest.
    // With dimensions {4, 3, 2}, 17 gives 17 % 2 = 1, then 8 % 3 = 2, then 2, so the digits are
    // {2, 2, 1}.
    std::vector<int> digits(int index) const {
        std::vector<int> out(m_dims.size());
        // The test comes before the decrement, so the unsigned counter still visits 0 and the loop
        // ends without using a wrapped value.
        for (std::size_t p = m_dims.size(); p-- > 0;) {
            out[p] = index % m_dims[p];
            index /= m_dims[p];
        }
        return out;
    }
    // The inverse of digits(): {2, 2, 1} gives 2, then 2 * 3 + 2 = 8, then 8 * 2 + 1 = 17. Each
    // digit must be below its dimension, or two combinations would share an index.
    int index(const std::vector<int>& digits) const {
        int out = 0;
        for (std::size_t p = 0; p < m_dims.size(); ++p)
            out = out * m_dims[p] + digits[p];
        return out;
    }
    Complex& operator[](int i) { return m_state[std::size_t(i)]; }

    // The map m acts on property p in every combination that `where` accepts.
    void apply(int p, const std::vector<std::vector<Complex>>& m,
               const std::function<bool(const std::vector<int>&)>& where) {
        const auto n = static_cast<std::size_t>(m_size);
        std::vector<std::vector<Complex>> full(n, std::vector<Complex>(n));
        for (int col = 0; col < m_size; ++col) {
            auto d = digits(col);
            // The condition is judged on the incoming combination, before the digit of p is
            // overwritten below. A rejected combination gets a column of the identity and passes
            // through unchanged.
            if (!where(d)) {
                full[std::size_t(col)][std::size_t(col)] = 1.0;
                continue;
            }
            // Saved first, because the loop reuses d for the outgoing combinations and overwrites
            // this digit.
            const int from = d[std::size_t(p)];
            for (int to = 0; to < m_dims[std::size_t(p)]; ++to) {
                d[std::size_t(p)] = to;
                full[std::size_t(index(d))][std::size_t(col)] = m[std::size_t(to)][std::size_t(from)];
            }
        }
        // The product goes into a separate vector, since each row still needs the old amplitudes.
        std::vector<Complex> next(n);
        for (int r = 0; r < m_size; ++r)
            for (int c = 0; c < m_size; ++c)
                next[std::size_t(r)] += full[std::size_t(r)][std::size_t(c)] * m_state[std::size_t(c)];
        m_state = next;
    }

private:
    std::vector<int> m_dims;
    int m_size = 0;
    std::vector<Complex> m_state;
};

// Jones matrices written out on the labels ↔, ↕, lost@1, lost@2 of the signal.
std::vector<std::vector<Complex>> polarizer_into(double theta, int dump) {
    const double c = std::cos(rad(theta));
    const double s = std::sin(rad(theta));
    std::vector<std::vector<Complex>> m = {
        {c * c, c * s, 0, 0}, {c * s, s * s, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    // The rejected part -s·↔ + c·↕ goes to the dump row. At 30° an incoming ↔ gives 0.75, 0.433
    // and -0.5, whose squares sum to 1. The dump keeps its own amplitude too, so the map conserves
    // the norm only if the dump is empty beforehand.
    m[std::size_t(dump)][0] = -s;
    m[std::size_t(dump)][1] = c;
    return m;
}

std::vector<std::vector<Complex>> plate(double axis, double delay) {
    // The component along the axis passes unchanged and the one across it is multiplied by e. With
    // a delay of 180°, e = -1 and the matrix becomes that of a half-wave plate, with cos and sin
    // of twice the axis angle.
    const double c = std::cos(rad(axis));
    const double s = std::sin(rad(axis));
    const Complex e = std::polar(1.0, rad(delay));
    return {{c * c + s * s * e, c * s * (1.0 - e), 0, 0},
            {c * s * (1.0 - e), s * s + c * c * e, 0, 0},
            {0, 0, 1, 0},
            {0, 0, 0, 1}};
}

TEST(OrvaneDenseReference, OperationSequenceMatchesFullMatrices) {
    const std::vector<std::string> pol1 = {H, V, "lost@1", "lost@2"};
    const std::vector<std::string> path = {"S", "A", "B"};
    const std::vector<std::vector<std::string>> labels = {pol1, path, HV};
    // Properties and labels are added in the order of the reference's dimensions, so a digit of a
    // dense index is also the position in the label lists.
    OrvaneSystem engine;
    engine.add_property("pol1", pol1);
    engine.add_property("path", path);
    engine.add_property("pol2", HV);
    Dense dense({4, 3, 2});

    // A fixed pseudo-random start on the live labels.
    unsigned seed = 12345;
    const auto next = [&] {
        // The unsigned arithmetic wraps by definition, and 15 bits of the result are scaled to
        // [-0.5, 0.5), so each run starts from the same state.
        return double((seed = seed * 1103515245U + 12345U) >> 16 & 0x7fff) / 32768.0 - 0.5;
    };
    double total = 0.0;
    for (int i = 0; i < dense.size(); ++i) {
        // Digits 2 and 3 are the dumps. They start at zero because polarizer_into needs an empty
        // dump.
        if (dense.digits(i)[0] >= 2)
            continue;
        // Braces evaluate left to right, so the real part takes the first draw on every compiler.
        dense[i] = {next(), next()};
        total += std::norm(dense[i]);
    }
    std::vector<StateEntry> entries;
    for (int i = 0; i < dense.size(); ++i) {
        const auto d = dense.digits(i);
        dense[i] /= std::sqrt(total);
        entries.push_back(
            {{labels[0][std::size_t(d[0])], labels[1][std::size_t(d[1])], labels[2][std::size_t(d[2])]},
             dense[i].real(),
             dense[i].imag()});
    }
    engine.set_state(entries);

    const auto always = [](const std::vector<int>&) { return true; };
    engine.polarizer("pol1", HV, 30.0, "lost@1", {.is = {{"path", "A"}}});
    dense.apply(0, polarizer_into(30.0, 2), [](const std::vector<int>& d) { return d[1] == 1; });
    engine.retarder("pol1", HV, 20.0, 70.0);
    dense.apply(0, plate(20.0, 70.0), always);
    engine.half_wave_plate("pol2", HV, 10.0);
    // A half-wave plate at 10° mirrors about its axis, so the matrix holds the doubled angle of
    // 20°.
    dense.apply(2, {{std::cos(rad(20.0)), std::sin(rad(20.0))}, {std::sin(rad(20.0)), -std::cos(rad(20.0))}},
                always);
    engine.rotate_polarization("pol1", HV, 35.0);
    const double c = std::cos(rad(35.0)), s = std::sin(rad(35.0));
    dense.apply(0, {{c, -s, 0, 0}, {s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, always);
    engine.phase("path", "B", 0.7);
    dense.apply(1, {{1, 0, 0}, {0, 1, 0}, {0, 0, std::polar(1.0, 0.7)}}, always);
    // A second dump is used because lost@1 already holds amplitude from the first polarizer. It is
    // row 3 in the reference, and digit 1 of "pol2" is ↕.
    engine.polarizer("pol1", HV, -50.0, "lost@2", {.is = {{"pol2", V}}});
    dense.apply(0, polarizer_into(-50.0, 3), [](const std::vector<int>& d) { return d[2] == 1; });

    for (int i = 0; i < dense.size(); ++i) {
        const auto d = dense.digits(i);
        const Complex got = amplitude_of(engine, {labels[0][std::size_t(d[0])], labels[1][std::size_t(d[1])],
                                                  labels[2][std::size_t(d[2])]});
        // Complex amplitudes are compared, not probabilities, so a wrong sign or common phase
        // fails as well.
        EXPECT_NEAR(std::abs(got - dense[i]), 0.0, 1e-12) << i;
    }

    // Queries against sums over the reference's combinations.
    double alive_on_b = 0.0;
    for (int i = 0; i < dense.size(); ++i) {
        const auto d = dense.digits(i);
        // Digits 0 and 1 of the signal are the live labels, and digit 2 of the path is B.
        if (d[0] < 2 && d[1] == 2)
            alive_on_b += std::norm(dense[i]);
    }
    EXPECT_NEAR(engine.probability({.alive = {"pol1"}, .is = {{"path", "B"}}}), alive_on_b, 1e-12);
}

} // namespace
