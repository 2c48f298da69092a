/*
 * Holds a widget's parameters, builds its controls from them and fits an optional side panel to
 * the width. Both configure() and the first setVisible(true) lead to _rebuild(), which clears the
 * old controls and calls the subclass's build(). If build() calls split(), later resize events
 * reach _fit_panel() through the resized() signal.
 */
#include "ui/widgets/widget_base.h"

#include "ui/widget_kit/kit_controls.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Qt converts a string list with a single entry to a plain string, so without this test such a
// list would pass for text in ps().
bool is_compound(const QVariant& v) {
    const int type = v.typeId();
    return type == QMetaType::QVariantList || type == QMetaType::QVariantMap ||
           type == QMetaType::QStringList || type == QMetaType::QVariantHash;
}

std::optional<double> as_real(const QVariant& v) {
    if (!v.isValid() || v.isNull() || is_compound(v))
        return std::nullopt;
    bool ok = false;
    const double x = v.toDouble(&ok);
    // Texts such as "nan" and "inf" convert successfully, so the finite test is needed besides ok.
    if (!ok || !std::isfinite(x))
        return std::nullopt;
    return x;
}

} // namespace

WidgetBase::WidgetBase(QWidget* parent) : QWidget(parent) {
    // Horizontally the page's width rules: the minimum width of the controls inside must not
    // widen the page, so that a widget can rearrange itself when it is narrow.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    setMinimumSize(0, MIN_HEIGHT);
}

QVariantMap WidgetBase::defaults() const { return {}; }

void WidgetBase::configure(const QVariantMap& p) {
    // Starts from the defaults and not from the current params, so a key set by an earlier
    // configure() is dropped unless it is given again.
    QVariantMap merged = defaults();
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        merged.insert(it.key(), it.value());
    params = std::move(merged);
    if (m_built)
        _rebuild();
}

void WidgetBase::setVisible(bool visible) {
    // Built while still hidden, so that every new control is shown together with the widget.
    if (visible && !m_built) {
        if (params.isEmpty())
            params = defaults();
        // Comes before the build so that split() already sees the width taken from the parent.
        fill_parent();
        _rebuild();
    }
    QWidget::setVisible(visible);
}

void WidgetBase::build() {}

void WidgetBase::_rebuild() {
    const QList<QWidget*> children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // A QWidget accepts no second layout while it has one, so the old one must go before build()
    // makes another.
    delete layout();
    qDeleteAll(children);
    m_panel = nullptr;
    m_stacked = false;
    build();
    m_built = true;
    if (isVisible()) {
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Children added to a visible widget stay hidden until shown. Those that build()
            // itself showed or hid carry this attribute and keep their state.
            if (!child->testAttribute(Qt::WA_WState_ExplicitShowHide))
                child->show();
        }
    }
    // On the first build this fires before the widget becomes visible.
    Q_EMIT rebuilt();
}

WidgetBase::Columns WidgetBase::split(double panel_width, int stack_below) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("left_column"));
    left->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QWidget* panel = WidgetKit::side_panel(panel_width);
    panel->setParent(this);
    row->addWidget(left, 1);
    row->addWidget(panel, 0);
    m_panel = panel;
    m_left = left;
    m_panel_width = panel_width;
    m_stack_below = stack_below;
    m_stacked = false;
    // The connection outlives a rebuild, so without UniqueConnection each further split() would
    // add another call per resize.
    connect(this, &WidgetBase::resized, this, &WidgetBase::_fit_panel, Qt::UniqueConnection);
    _fit_panel();
    return {left, panel};
}

std::optional<double> WidgetBase::fitted_panel_width(double W, double P) {
    if (!(W > 0.0))
        return std::nullopt;
    if (W < FIT_RATIO * P)
        return std::min(std::max(FIT_SHARE * W, FIT_MIN_WIDTH), P);
    return P;
}

void WidgetBase::_fit_panel() {
    if (!m_panel)
        return;
    // A width of 0 counts as not yet laid out and does not stack.
    const bool stack = width() > 0 && width() < m_stack_below;
    if (auto* row = qobject_cast<QBoxLayout*>(layout()); row && stack != m_stacked) {
        m_stacked = stack;
        row->setDirection(stack ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        if (m_left)
            m_left->setMinimumHeight(stack ? STACKED_DRAWING_HEIGHT : 0);
    }
    if (m_stacked) {
        // Lifts the fixed width set in the side-by-side case, which would otherwise keep the panel
        // from filling the row.
        m_panel->setMinimumWidth(0);
        m_panel->setMaximumWidth(QWIDGETSIZE_MAX);
        QLayout* box = m_panel->layout();
        const int panel_height =
            box && box->hasHeightForWidth() ? box->heightForWidth(width()) : m_panel->sizeHint().height();
        // The 14 is the row's spacing. A panel 180 px high asks for 300 + 14 + 180 = 494.
        setMinimumHeight(std::max(MIN_HEIGHT, STACKED_DRAWING_HEIGHT + 14 + panel_height));
        return;
    }
    // Takes back the larger height that stacking asked for.
    setMinimumHeight(MIN_HEIGHT);
    if (const auto width = fitted_panel_width(this->width(), m_panel_width))
        m_panel->setFixedWidth(int(std::lround(*width)));
}

void WidgetBase::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Q_EMIT resized();
}

void WidgetBase::fill_parent() {
    QWidget* parent = parentWidget();
    if (!parent || parent == m_followed_parent)
        return;
    // A parent whose layout places the widget sizes it already; any other is followed.
    if (parent->layout() && parent->layout()->indexOf(this) >= 0)
        return;
    m_followed_parent = parent;
    parent->installEventFilter(this);
    setGeometry(parent->rect());
}

bool WidgetBase::eventFilter(QObject* watched, QEvent* event) {
    // The comparison ignores a former parent that still has this filter installed. The event is
    // only observed here, so the parent goes on to handle its own resize.
    if (watched == m_followed_parent && event->type() == QEvent::Resize)
        setGeometry(m_followed_parent->rect());
    return QWidget::eventFilter(watched, event);
}

double WidgetBase::pf(const QString& key, double fallback) const {
    return as_real(params.value(key)).value_or(fallback);
}

int WidgetBase::pi_(const QString& key, int fallback) const {
    const auto x = as_real(params.value(key));
    if (!x)
        return fallback;
    // Clamped before the cast, because converting a double outside the range of int is undefined:
    // 3e10 becomes INT_MAX.
    return int(std::clamp(std::trunc(*x), double(INT_MIN), double(INT_MAX)));
}

QString WidgetBase::ps(const QString& key, const QString& fallback) const {
    const QVariant v = params.value(key);
    if (!v.isValid() || v.isNull() || is_compound(v) || !v.canConvert<QString>())
        return fallback;
    return v.toString();
}

bool WidgetBase::pb(const QString& key, bool fallback) const {
    const QVariant v = params.value(key);
    if (!v.isValid() || v.isNull() || is_compound(v) || !v.canConvert<bool>())
        return fallback;
    // NaN and infinity are not zero and would otherwise read as true.
    if (v.typeId() == QMetaType::Double && !std::isfinite(v.toDouble()))
        return fallback;
    return v.toBool();
}
