#pragma once
#include <QComboBox>

namespace WidgetKit {

// The drop-down that WidgetKit::option() makes: its text at 15 px, made smaller (down to 11 px)
// when the chosen entry would not fit the field, so that a long entry in a narrow side panel is
// shown whole instead of cut off. The list that drops down keeps 15 px.
class DropDown final : public QComboBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DropDown)
public:
    static constexpr int TEXT_SIZE = 15;
    static constexpr int MIN_TEXT_SIZE = 11;

    explicit DropDown(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit_text();
    void set_text_size(int size);

    int m_text_size = 0;
};

} // namespace WidgetKit
