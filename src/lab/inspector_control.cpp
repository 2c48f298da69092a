/*
 * Binds one parameter of an apparatus to a slider, check box or drop-down, in both directions. The
 * constructor picks the widget by the spec's type, and what the reader does there passes through
 * set() to the apparatus. In the other direction sync() reads the current spec by name and updates
 * the widget without reporting a change, which keeps the two directions from feeding each other.
 * The apparatus is held by a guarded pointer, so once it is destroyed both directions do nothing.
 */
#include "lab/inspector_control.h"

#include "lab/apparatus.h"
#include "lab/inspector_format.h"
#include "lab/lab_hud_kit.h"
#include "ui/widget_kit/kit_slider.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

QString yes_no(bool ticked) { return ticked ? QStringLiteral("yes") : QStringLiteral("no"); }

} // namespace

InspectorControl::InspectorControl(Apparatus& apparatus, const QString& name, const ParamSpec& spec,
                                   QWidget* parent)
    : QWidget(parent), m_apparatus(&apparatus), m_name(name), m_shown(spec) {
    // The spec is copied into m_shown because the slider's handler formats values long after the
    // constructor's reference may have gone.
    setObjectName(QStringLiteral("Param_") + name);
    QBoxLayout* layout = HudKit::vbox(this, 2);
    QBoxLayout* head = HudKit::hbox(nullptr, 8);
    m_caption = HudKit::label(spec.caption(name), QStringLiteral("H3"), CAPTION_SIZE);
    m_caption->setWordWrap(true);
    m_value = HudKit::label({}, QStringLiteral("Mono"));
    m_value->setObjectName(QStringLiteral("Value"));
    head->addWidget(m_caption, 1);
    head->addWidget(m_value, 0, Qt::AlignRight | Qt::AlignVCenter);
    layout->addLayout(head);

    // The caption row must exist by now, since add_slider writes into m_value. The helpers append
    // to this widget's layout, which puts the control between the caption and the help line.
    switch (spec.type) {
    case ParamType::Float:
    case ParamType::Int:
        add_slider(spec);
        break;
    case ParamType::Bool:
        add_check(spec);
        break;
    case ParamType::Enum:
        add_options(spec);
        break;
    }
    if (!spec.help.isEmpty()) {
        m_help = HudKit::label(spec.help, QStringLiteral("Muted"), HELP_SIZE);
        m_help->setObjectName(QStringLiteral("Help"));
        m_help->setWordWrap(true);
        layout->addWidget(m_help);
    }
}

void InspectorControl::show_help(bool shown) {
    if (!m_help)
        return;
    m_help->setVisible(shown);
    // The tooltip carries the help text only while the line is hidden, so it is never offered
    // twice.
    m_caption->setToolTip(shown ? QString() : m_help->text());
}

// The slider gets its starting value before its signal is connected, so building the control does
// not set the parameter. A spec without a valid value starts at 0.
void InspectorControl::add_slider(const ParamSpec& spec) {
    const double value = spec.value.isValid() ? spec.value.toDouble() : 0.0;
    m_slider = new WidgetKit::Slider(spec.slider_min(), spec.slider_max(), spec.slider_step(), value);
    m_slider->setObjectName(QStringLiteral("Slider"));
    m_slider->setMinimumHeight(SLIDER_HEIGHT);
    m_slider->setFocusPolicy(Qt::ClickFocus);
    m_value->setText(InspectorFormat::value_text(spec, value));
    connect(m_slider, &WidgetKit::Slider::value_changed, this, [this](double v) {
        m_value->setText(InspectorFormat::value_text(m_shown, v));
        set(v);
    });
    layout()->addWidget(m_slider);
    add_quick_angles(spec);
}

// Adds nothing when no quick angle applies. A slider from 0 to 90 degrees gets four buttons: 0,
// 22.5, 45 and 90.
void InspectorControl::add_quick_angles(const ParamSpec& spec) {
    const std::vector<double> angles = InspectorFormat::quick_angles(spec);
    if (angles.empty())
        return;
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("QuickAngles"));
    QBoxLayout* buttons = HudKit::hbox(row, 4);
    for (double angle : angles) {
        QPushButton* b = HudKit::button(InspectorFormat::number(angle) + QStringLiteral("°"));
        // Five of them share the inspector's width: the ghost button's wide sides would not fit.
        b->setStyleSheet(QStringLiteral("font-size: %1px; padding: 4px 8px;").arg(QUICK_SIZE));
        // The angle goes to the slider rather than straight to set(), so the handle moves along
        // with the value.
        connect(b, &QPushButton::clicked, this, [this, angle] { m_slider->feed(angle); });
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    layout()->addWidget(row);
}

void InspectorControl::add_check(const ParamSpec& spec) {
    const bool ticked = spec.value.isValid() && spec.value.toBool();
    m_check = new QCheckBox(yes_no(ticked));
    m_check->setObjectName(QStringLiteral("Check"));
    // Ticked before the connection below, so the initial state is not sent back to the apparatus.
    m_check->setChecked(ticked);
    m_check->setFocusPolicy(Qt::NoFocus);
    m_check->setCursor(Qt::PointingHandCursor);
    connect(m_check, &QCheckBox::toggled, this, [this](bool on) {
        m_check->setText(yes_no(on));
        set(on);
    });
    layout()->addWidget(m_check);
}

void InspectorControl::add_options(const ParamSpec& spec) {
    m_options = new QComboBox;
    m_options->setObjectName(QStringLiteral("Options"));
    m_options->addItems(spec.options);
    // indexOf gives -1 for a value that is not among the options; max() turns that into the first
    // entry.
    m_options->setCurrentIndex(std::max(0, int(spec.options.indexOf(spec.value.toString()))));
    m_options->setFocusPolicy(Qt::NoFocus);
    // activated fires only on the reader's own choice, not when code changes the index.
    connect(m_options, &QComboBox::activated, this, [this](int index) { set(m_options->itemText(index)); });
    layout()->addWidget(m_options);
    layout()->setAlignment(m_options, Qt::AlignLeft);
}

void InspectorControl::sync() {
    // Looks the spec up afresh, because m_shown keeps the value from construction and serves only
    // for type and unit. A destroyed apparatus or an unknown name leaves the control as it is.
    const ParamSpec* spec = m_apparatus ? m_apparatus->param_spec(m_name) : nullptr;
    if (!spec)
        return;
    if (m_slider) {
        const double value = spec->value.isValid() ? spec->value.toDouble() : 0.0;
        // A drag in progress owns the slider; its own value arrives with the next change.
        if (!m_slider->isSliderDown())
            m_slider->set_value_silently(value);
        // The label follows the stored value even while a drag keeps the handle from being moved.
        m_value->setText(InspectorFormat::value_text(m_shown, value));
    } else if (m_check) {
        const bool ticked = spec->value.isValid() && spec->value.toBool();
        // With signals blocked, the toggled handler does not run, so the text has to be changed
        // here as well.
        const QSignalBlocker quiet(m_check);
        m_check->setChecked(ticked);
        m_check->setText(yes_no(ticked));
    } else if (m_options) {
        const QSignalBlocker quiet(m_options);
        m_options->setCurrentIndex(std::max(0, int(spec->options.indexOf(spec->value.toString()))));
    }
}

void InspectorControl::set(const QVariant& value) {
    if (m_apparatus)
        m_apparatus->set_param(m_name, value);
}
