#include "ui/widgets/polarizer_chain_model.h"

#include "engine/orvane_system.h"
#include "ui/widgets/widget_kit.h"

#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <cmath>

namespace {

const std::vector<double> DEFAULT_CHAIN{0.0, 45.0, 90.0};

const Query& alive_pol() {
    static const Query query{{"pol"}, {}, {}};
    return query;
}

std::string lost_label(std::size_t i) { return "lost@P" + std::to_string(i + 1); }

double distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

} // namespace

void PolarizerChainModel::set_params(const QVariant& polarizers, double input_angle, int max) {
    m_max = std::clamp(max, 1, MAX_POLARIZERS);
    const bool is_list = polarizers.typeId() == QMetaType::QVariantList;
    QVariantList list = is_list ? polarizers.toList() : QVariantList{};
    if (is_list && list.isEmpty()) {
        m_angles.clear();
    } else {
        // Cut before converting, so that a huge list costs nothing.
        list = list.mid(0, m_max);
        m_angles = WidgetKit::to_floats(is_list ? QVariant(list) : QVariant(), DEFAULT_CHAIN);
    }
    if (m_angles.size() > std::size_t(m_max))
        m_angles.resize(std::size_t(m_max));
    m_input_angle = WidgetKit::wrap(input_angle, 180.0);
}

void PolarizerChainModel::update() {
    OrvaneSystem sys;
    sys.add_property("pol", WidgetKit::hv());
    sys.set_linear_polarization("pol", WidgetKit::hv(), m_input_angle);
    m_stages.resize(m_angles.size());
    for (std::size_t i = 0; i < m_angles.size(); ++i) {
        sys.polarizer("pol", WidgetKit::hv(), m_angles[i], lost_label(i), {});
        m_stages[i] = sys.probability(alive_pol());
    }
    m_final = sys.probability(alive_pol());
    m_ket = QString::fromStdString(sys.ket_text());
}

bool PolarizerChainModel::can_add() const { return int(m_angles.size()) < m_max; }

bool PolarizerChainModel::can_remove() const { return !m_angles.empty(); }

void PolarizerChainModel::add() {
    if (!can_add())
        return;
    m_angles.push_back(m_angles.empty() ? 45.0 : WidgetKit::wrap(m_angles.back() + 45.0, 180.0));
}

void PolarizerChainModel::remove_last() {
    if (can_remove())
        m_angles.pop_back();
}

void PolarizerChainModel::set_input_angle(double degrees) { m_input_angle = degrees; }

QString PolarizerChainModel::formula() const {
    if (m_angles.empty())
        return QStringLiteral("no polarizer: transmission = ") + WidgetKit::fmt_pct(m_final);
    QStringList factors;
    double before = m_input_angle;
    for (const double angle : m_angles) {
        factors << QStringLiteral("cos²(%1°)").arg(WidgetKit::round_half_away(angle - before));
        before = angle;
    }
    return QStringLiteral("transmission = ") + factors.join(QStringLiteral(" · ")) + QStringLiteral(" = ") +
           WidgetKit::fmt_pct(m_final);
}

QString PolarizerChainModel::ket_line() const { return QStringLiteral("state at D1:  ") + m_ket; }

PolarizerChainModel::Geometry PolarizerChainModel::geometry(QSizeF canvas, int polarizers) {
    Geometry g;
    const double W = canvas.width();
    const double H = canvas.height();
    g.beam_y = 0.46 * H;
    g.laser = QRectF(14.0, g.beam_y - 16.0, 64.0, 32.0);
    g.x0 = 86.0;
    g.x1 = W - 104.0;
    g.step = (g.x1 - g.x0) / (std::max(0, polarizers) + 2);
    g.radius = std::clamp(std::min(0.36 * g.step, 0.22 * H), 14.0, 40.0);
    g.detector = QRectF(g.x1 + 10.0, g.beam_y - 46.0, 34.0, 92.0);
    return g;
}

QPointF PolarizerChainModel::handle(const Geometry& g, int index) const {
    return g.slot(index + 1) + g.radius * WidgetKit::direction(m_angles[std::size_t(index)]);
}

int PolarizerChainModel::pick(QPointF press, QSizeF canvas) const {
    const int n = int(m_angles.size());
    const Geometry g = geometry(canvas, n);
    int best = -1;
    double best_distance = HANDLE_PICK_RADIUS;
    for (int i = 0; i < n; ++i) {
        const double d = distance(press, handle(g, i));
        if (d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    if (best >= 0)
        return best;
    for (int i = 0; i < n; ++i) {
        if (distance(press, g.slot(i + 1)) <= g.radius + DISC_PICK_MARGIN)
            best = i;
    }
    return best;
}

bool PolarizerChainModel::turn(int index, QPointF pointer, QSizeF canvas) {
    if (index < 0 || index >= int(m_angles.size()))
        return false;
    const Geometry g = geometry(canvas, int(m_angles.size()));
    const auto angle = WidgetKit::angle_from_pointer(pointer, g.slot(index + 1), DEAD_RADIUS, 180.0);
    if (!angle)
        return false;
    m_angles[std::size_t(index)] = *angle;
    return true;
}
