#pragma once
#include "lab_model/lab_results.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class QBoxLayout;
class QScrollArea;
class QSpacerItem;

// The results list of the lab HUD, rendered from the lab's results after every rebuild: rows
// of a key and a value, short lines, and any other control the lab adds (a plot, a meter, a note).
class LabHudResults final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LabHudResults)
public:
    static constexpr int ITEM_SPACING = 6;

    explicit LabHudResults(QWidget* parent = nullptr);

    // A control the lab adds among its values: shown before the value of index `before`.
    struct Control {
        qsizetype before = 0;
        QWidget* control = nullptr;
        int stretch = 0;
    };
    // Everything afresh: the values as their looks ask, the controls among them.
    void show(const LabResults& results, const QList<Control>& controls);
    // Removes everything and scrolls back to the top.
    void clear();
    // A value as its look asks: a row, or a short line in small type; nothing for the others.
    void add_value(const LabResults::Value& value);
    // The colour of a value's tone.
    static QColor color(LabResults::Tone tone);
    // A control with a `stretch` above 0 shares the height the others leave (a plot); with
    // none the list keeps its items at the top.
    void add_control(QWidget* control, int stretch = 0);
    const QList<QWidget*>& items() const { return m_items; }
    // The height the items need at `width` without scrolling, plots at their least height.
    int wanted_height(int width) const;

private:
    // `key` on the left in Muted, `value` on the right in Mono and `color`: a row, or a line.
    QWidget* add_pair(const QString& key, const QString& value, const QColor& color, LabResults::Look look);

    QScrollArea* m_scroll = nullptr;
    QBoxLayout* m_box_layout = nullptr;
    QSpacerItem* m_tail = nullptr; // below the items, taking the free height unless one does
    QList<QWidget*> m_items;
};
