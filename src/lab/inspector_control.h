#pragma once
#include "lab_model/param_spec.h"

#include <QPointer>
#include <QWidget>

class Apparatus;
class QCheckBox;
class QComboBox;
class QLabel;
namespace WidgetKit {
class Slider;
}

// The inspector's control for one parameter of an apparatus, built from its spec: a caption
// with the shown value, then a slider (with quick-angle buttons for angles), a check box or a
// drop-down, then the help line. Every change goes to the apparatus's set_param.
class InspectorControl final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InspectorControl)
public:
    static constexpr int CAPTION_SIZE = 16;
    static constexpr int SLIDER_HEIGHT = 28;
    static constexpr int QUICK_SIZE = 13;
    static constexpr int HELP_SIZE = 13;

    // Named "Param_<name>".
    InspectorControl(Apparatus& apparatus, const QString& name, const ParamSpec& spec,
                     QWidget* parent = nullptr);

    // Shows the apparatus's current value without setting it again (a preset or a scan may have
    // changed it).
    void sync();
    // The help line under the control, or (hidden) as the caption's tooltip where room is short.
    void show_help(bool shown);
    bool has_help() const { return m_help != nullptr; }

    QLabel* value_label() const { return m_value; }
    QLabel* help_label() const { return m_help; }
    WidgetKit::Slider* slider() const { return m_slider; }
    QCheckBox* check() const { return m_check; }
    QComboBox* options() const { return m_options; }

private:
    void add_slider(const ParamSpec& spec);
    void add_quick_angles(const ParamSpec& spec);
    void add_check(const ParamSpec& spec);
    void add_options(const ParamSpec& spec);
    void set(const QVariant& value);

    QPointer<Apparatus> m_apparatus;
    QString m_name;
    ParamSpec m_shown; // type and unit, for the value label
    QLabel* m_caption = nullptr;
    QLabel* m_value = nullptr;
    QLabel* m_help = nullptr;
    WidgetKit::Slider* m_slider = nullptr;
    QCheckBox* m_check = nullptr;
    QComboBox* m_options = nullptr;
};
