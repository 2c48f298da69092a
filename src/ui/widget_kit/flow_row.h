#pragma once
#include <QLayout>
#include <QList>

// A row of controls that continues on a next line when the panel is too narrow for all of them,
// instead of squeezing their texts. Lines are `spacing` px apart, like the controls in them.
class FlowRow final : public QLayout {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FlowRow)
public:
    FlowRow(QWidget* parent, int spacing, bool centred);
    ~FlowRow() override;

    // A widget laid out by a new FlowRow, appended to the layout of `parent`; `centred` centres
    // every line, else lines start at the left.
    static QWidget* make(QWidget* parent, int spacing, bool centred = false);

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Lays the items out in `rect` (only measuring unless `apply`); returns the height used.
    int arrange(const QRect& rect, bool apply) const;
    void place_line(const QList<QLayoutItem*>& line, const QRect& rect, int y, int width) const;

    QList<QLayoutItem*> m_items;
    int m_spacing = 0;
    bool m_centred = false;
};
