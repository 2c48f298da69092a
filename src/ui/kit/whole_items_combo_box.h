#pragma once
#include <QComboBox>

// A drop-down whose list shows every item whole: the list is as wide as its longest item, however
// narrow the closed box, and stays inside the window (where an item is longer than the window is
// wide, its end is cut, never its middle).
class WholeItemsComboBox final : public QComboBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WholeItemsComboBox)
public:
    explicit WholeItemsComboBox(QWidget* parent = nullptr);

    void showPopup() override;

    // The width the list needs to show every item whole.
    int list_width() const;
};
