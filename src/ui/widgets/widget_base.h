#pragma once
#include "ui/widget_kit/widget_kit.h"
#include "ui/kit/widget_registry.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <optional>

// The base of every interactive widget a chapter page embeds.
//
// Life: created unbuilt with empty `params`; configure() any number of times (params = defaults()
// with the given values merged over them, shallowly); on first show, params becomes defaults() if
// still empty and build() runs; every later configure() throws all controls away and builds
// again from the parameters.
//
// The pattern each widget follows: build() reads its state from `params` through the typed
// readers (normalising as its rules say), makes the layout and controls, connects each control
// to a handler that changes one state field and calls the widget's _update(), and calls
// _update() once. _update() makes fresh engine systems, writes the texts, feeds any plot and
// asks the canvas to redraw; drawing reads only state and the canvas size.
//
// configure() must not be called from a handler of one of the widget's own controls: the
// rebuild deletes them at once.
class WidgetBase : public QWidget, public Configurable {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WidgetBase)
public:
    // The fitting rule's constants.
    static constexpr double FIT_RATIO = 2.6;  // the panel narrows below 2.6 × its width
    static constexpr double FIT_SHARE = 0.46; // … to 0.46 × the widget's width
    static constexpr double FIT_MIN_WIDTH = 150.0;
    static constexpr int MIN_HEIGHT = 200;
    // The widths a reading column gives a widget: on a 420 px phone (a little less, for narrower
    // ones), beside the contents of a 1000 px window, and the widest page. Every widget keeps
    // its drawing legible and its labels apart at all of them.
    static constexpr int NARROWEST_WIDTH = 340;
    static constexpr int COMPACT_PAGE_WIDTH = 620;
    static constexpr int WIDEST_WIDTH = 830;

    explicit WidgetBase(QWidget* parent = nullptr);

    // The parameters: numbers, texts, booleans and arrays as the content gives them.
    QVariantMap params;

    void configure(const QVariantMap& p) override;
    // The widget's default parameters; the base has none.
    virtual QVariantMap defaults() const;

    bool built() const { return m_built; }
    QWidget* panel() const { return m_panel; }
    double panel_width() const { return m_panel_width; }

    // The two columns made by split(): the left column (a vertical box, 6 px between children,
    // expanding both ways) and the side panel right of it, 14 px apart.
    struct Columns {
        QWidget* left = nullptr;
        QWidget* panel = nullptr;
    };
    // A widget narrower than `stack_below` px puts the panel under the left column instead, at
    // full width, and asks the page for the height both need (the left column keeps
    // STACKED_DRAWING_HEIGHT); 0 never stacks.
    Columns split(double panel_width = WidgetKit::PANEL_WIDTH, int stack_below = 0);
    bool stacked() const { return m_stacked; }

    // Below this width the widgets' drawings would be squeezed beside their panel.
    static constexpr int STACK_BELOW = 560;
    static constexpr int STACKED_DRAWING_HEIGHT = 300;

    // The side panel's width for a widget W wide with a panel of full width P: none when W ≤ 0;
    // below 2.6·P, 0.46·W within 150 … P; else P.
    static std::optional<double> fitted_panel_width(double W, double P);

    // Typed readers of `params`: the fallback when the key is absent or its value does not read
    // as the type (a list where a number belongs, a text that is no number, NaN, ±infinity).
    double pf(const QString& key, double fallback = 0.0) const;
    // A real truncated toward zero (3.9 → 3), held within the range of int.
    int pi_(const QString& key, int fallback = 0) const;
    QString ps(const QString& key, const QString& fallback = {}) const;
    bool pb(const QString& key, bool fallback = false) const;

    void setVisible(bool visible) override;

Q_SIGNALS:
    void resized();
    // After every build.
    void rebuilt();

protected:
    // Makes every control and initialises the state; the base makes nothing.
    virtual void build();
    // Deletes every child control at once, builds, and marks the widget built.
    void _rebuild();
    // Applies the panel-fitting rule to the side panel made by split().
    void _fit_panel();

    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill_parent();

    bool m_built = false;
    QPointer<QWidget> m_panel;
    QPointer<QWidget> m_left;
    int m_stack_below = 0;
    bool m_stacked = false;
    double m_panel_width = WidgetKit::PANEL_WIDTH;
    QPointer<QWidget> m_followed_parent;
};
