#include "lab_model/lab_setup.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Set-up files and links come from anyone: whatever the bytes, reading gives a set-up or a
// refusal, never a crash. And what the application writes reads back as it was written: the
// file form with the same values (its parameters sorted), the link form as the same link (its
// values come back as text, typed only when a lab applies them).
namespace {

// Takes values off the front of the fuzzer's bytes; zeros once they run out.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    template <class T>
    T take() {
        T value{};
        const std::size_t n = std::min(sizeof value, m_size - m_at);
        std::memcpy(&value, m_data + m_at, n);
        m_at += n;
        return value;
    }
    double finite() {
        const double d = take<double>();
        return std::isfinite(d) ? d : 0.0;
    }
    QString text() {
        const std::size_t n = std::min<std::size_t>(take<std::uint8_t>() % 24, m_size - m_at);
        const QString out = QString::fromUtf8(reinterpret_cast<const char*>(m_data + m_at), qsizetype(n));
        m_at += n;
        return out;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// A set-up as a lab captures one: distinct parameters of its apparatus with typed values, a data
// set number, a camera with a single-precision target and a wrapped yaw.
LabSetup captured(Bytes& in) {
    static const char* labs[] = {"exp1", "exp2", "exp3", "exp4", "exp5", "exp6", "exp7"};
    static const char* labels[] = {"P1", "P2", "P3", "SLIT", "D1", "D2", "HWP1", "QWP2", "BBO", "ERASER"};
    static const char* names[] = {"angle", "enabled", "mode", "width", "efficiency", "dark_rate"};
    LabSetup setup;
    setup.lab = QLatin1String(labs[in.take<std::uint8_t>() % 7]);
    const int count = in.take<std::uint8_t>() % 8;
    for (int i = 0; i < count; ++i) {
        const QString label = QLatin1String(labels[in.take<std::uint8_t>() % 10]);
        const QString name = QLatin1String(names[in.take<std::uint8_t>() % 6]);
        if (std::any_of(setup.params.begin(), setup.params.end(),
                        [&](const LabSetupParam& p) { return p.label == label && p.name == name; }))
            continue;
        QVariant value;
        switch (in.take<std::uint8_t>() % 3) {
        case 0:
            value = in.finite();
            break;
        case 1:
            value = bool(in.take<std::uint8_t>() & 1);
            break;
        default:
            value = in.text();
            break;
        }
        setup.params.append({label, name, value});
    }
    if (in.take<std::uint8_t>() & 1)
        setup.data = in.take<std::uint16_t>() % 1001;
    if (in.take<std::uint8_t>() & 1) {
        const float x = in.take<float>(), y = in.take<float>(), z = in.take<float>();
        setup.camera = CameraPose{
            QVector3D(std::isfinite(x) ? x : 0.0f, std::isfinite(y) ? y : 0.0f, std::isfinite(z) ? z : 0.0f),
            in.finite(), std::remainder(in.finite(), 360.0), in.finite()};
    }
    return setup;
}

// A file keeps its parameters in a JSON object, whose members have no order: the file form
// gives the same parameters, sorted by apparatus and name.
std::optional<LabSetup> sorted(std::optional<LabSetup> setup) {
    if (setup)
        std::sort(setup->params.begin(), setup->params.end(),
                  [](const LabSetupParam& a, const LabSetupParam& b) {
                      return std::pair(a.label, a.name) < std::pair(b.label, b.name);
                  });
    return setup;
}

void require(bool holds) {
    if (!holds)
        __builtin_trap();
}

void check_link_round_trip(const LabSetup& setup) {
    const LabSetup::Read again = LabSetup::from_query(setup.lab, setup.to_query());
    require(again.setup.has_value());
    require(again.setup->to_query() == setup.to_query());
    require(again.setup->data == setup.data && again.setup->camera == setup.camera);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const LabSetup::Read file = LabSetup::from_json(bytes); file.setup)
        require(sorted(LabSetup::from_json(file.setup->to_json()).setup) == sorted(file.setup));
    if (const LabSetup::Read link = LabSetup::from_query(QStringLiteral("exp1"), QString::fromUtf8(bytes));
        link.setup)
        check_link_round_trip(*link.setup);

    Bytes in(data, size);
    const LabSetup setup = captured(in);
    require(sorted(LabSetup::from_json(setup.to_json()).setup) == sorted(setup));
    check_link_round_trip(setup);
    return 0;
}
