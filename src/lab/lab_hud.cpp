/*
 * Builds the HUD's widgets once and afterwards only moves, resizes and rewords them. Each layout
 * runs the same path: measure() sets the texts and asks the controls for their sizes,
 * LabHudLayout::compute() turns these into rectangles, and the place functions apply them.
 * m_layout, m_measures and m_window keep the last result, so that refit() can tell whether a new
 * layout is needed. The presets box and the panels change parents as the layout switches between
 * wide and compact.
 */
#include "lab/lab_hud.h"

#include "lab/acquisition_panel.h"
#include "lab/inspector.h"
#include "lab/lab_hud_chip.h"
#include "lab/lab_hud_kit.h"
#include "lab/lab_hud_panel.h"
#include "lab/lab_hud_results.h"
#include "lab/lab_hud_sheet.h"
#include "lab/state_panel.h"
#include "ui/kit/elided_label.h"
#include "ui/layout/layout.h"
#include "ui/theme/theme_builder.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QBoxLayout>
#include <QComboBox>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

// Nothing gets its final place or button texts here; that waits for the first apply_layout(),
// which needs every widget built below.
LabHud::LabHud(double results_width, QWidget* parent) : QWidget(parent), m_results_width(results_width) {
    setObjectName(QStringLiteral("Hud"));
    ThemeBuilder::install(this);
    build_top_bar();

    // The strip starts with only a stretch. place_presets() inserts the presets box in front of
    // it, which keeps the buttons to the left.
    auto* strip_content = new QWidget;
    strip_content->setObjectName(QStringLiteral("PresetsStripContent"));
    m_strip_layout = HudKit::hbox(strip_content, 0);
    m_strip_layout->addStretch(1);
    m_strip = HudKit::scroll(strip_content, false);
    m_strip->setObjectName(QStringLiteral("PresetsStrip"));
    m_strip->setParent(this);
    m_strip->hide();

    build_panels();

    // A touch screen has no shift key, middle button, wheel or F key.
    m_hint = HudKit::label(QString::fromUtf8(Layout::touch() ? TOUCH_HINT : HINT), QStringLiteral("Muted"));
    m_hint->setObjectName(QStringLiteral("HintLine"));
    m_hint->setParent(this);
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setWordWrap(true);
    m_hint->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_chip = new LabHudChip(this);
    m_chip->hide();
    // A change of the chip moves only the chip and the hint, without a full layout.
    connect(m_chip, &LabHudChip::changed, this, &LabHud::place_chip);

    m_sheet = new LabHudSheet(this);
    m_sheet->hide();
    connect(m_sheet, &LabHudSheet::tab_pressed, this, &LabHud::show_tab);
    connect(m_sheet, &LabHudSheet::fold_pressed, this, &LabHud::toggle_fold);
}

void LabHud::build_top_bar() {
    m_top_bar = new QWidget(this);
    m_top_bar->setObjectName(QStringLiteral("TopBar"));
    m_top_layout = HudKit::hbox(m_top_bar, TOP_SPACING);
    m_back = HudKit::button({});
    m_back->setObjectName(QStringLiteral("BackButton"));
    connect(m_back, &QPushButton::clicked, this, &LabHud::back_pressed);
    m_top_layout->addWidget(m_back);
    // A placeholder without the name "HudTitle", by which place_texts() knows that it must be
    // replaced.
    m_title = new ElidedLabel({});
    m_top_layout->addWidget(m_title, 1, Qt::AlignVCenter);
    m_presets = new QWidget;
    m_presets->setObjectName(QStringLiteral("PresetsBox"));
    m_presets_layout = HudKit::hbox(m_presets, PRESET_SPACING);
    m_top_layout->addWidget(m_presets);
    m_photon = HudKit::button({});
    m_photon->setObjectName(QStringLiteral("PhotonButton"));
    connect(m_photon, &QPushButton::clicked, this, &LabHud::photon_pressed);
    m_top_layout->addWidget(m_photon);
    build_share_menu();
}

void LabHud::build_share_menu() {
    m_share =
        HudKit::button({}, QStringLiteral("Save, open and share this set-up; export its data and plot"));
    m_share->setObjectName(QStringLiteral("ShareButton"));
    // Reachable with Tab, and Enter or Space opens the menu; the theme draws its focus ring.
    m_share->setFocusPolicy(Qt::StrongFocus);
    m_share->setAccessibleName(QStringLiteral("Share"));
    connect(m_share, &QPushButton::clicked, this, &LabHud::open_share_menu);
    m_top_layout->addWidget(m_share);

    m_share_menu = new QMenu(this);
    m_share_menu->setObjectName(QStringLiteral("ShareMenu"));
    const std::pair<const char*, QString> entries[] = {{"save", QStringLiteral("Save set-up…")},
                                                       {"open", QStringLiteral("Open set-up…")},
                                                       {"link", QStringLiteral("Copy link")},
                                                       {"data", QStringLiteral("Export data…")},
                                                       {"plot", QStringLiteral("Export plot…")}};
    // The separators split the entries into save and open, the link, and the exports. The key goes
    // into the object name, such as "Share_save", by which share_action() finds the action again.
    for (const auto& [key, text] : entries) {
        if (QLatin1String(key) == QLatin1String("link") || QLatin1String(key) == QLatin1String("data"))
            m_share_menu->addSeparator();
        QAction* action = m_share_menu->addAction(text);
        action->setObjectName(QStringLiteral("Share_%1").arg(QLatin1String(key)));
    }
}

QAction* LabHud::share_action(const QString& key) const {
    return m_share_menu->findChild<QAction*>(QStringLiteral("Share_%1").arg(key));
}

// The signal goes first, so that the size used below is that of the menu as its listeners leave
// it. The right edges line up: under an 80 px button, a 200 px menu starts 120 px left of the
// button.
void LabHud::open_share_menu() {
    Q_EMIT share_menu_opening();
    // popup(), not exec(): no loop of its own, in the browser too.
    m_share_menu->popup(m_share->mapToGlobal(
        QPoint(m_share->width() - m_share_menu->sizeHint().width(), m_share->height() + 4)));
    // value(0) gives nullptr for an empty menu. The first entry is highlighted so that the
    // keyboard has a starting point.
    if (QAction* first = m_share_menu->actions().value(0))
        m_share_menu->setActiveAction(first);
}

// The indices tie each widget to its entry in hud_panels(), and place_panels() uses the same order
// for the rectangles. measure() looks panels up as "counting" and "results", so these keys must
// stay in that list.
void LabHud::build_panels() {
    const auto add = [this](HudPanel* panel, QWidget* content) {
        panel->content()->addWidget(content, 1);
        panel->setParent(this);
        m_panels.insert(panel->key(), panel);
    };
    const auto& info = hud_panels();
    m_state = new StatePanel;
    QScrollArea* state_scroll = HudKit::scroll(m_state, true);
    state_scroll->setObjectName(QStringLiteral("StateScroll"));
    add(new HudPanel(info[0].key, info[0].heading, 4), state_scroll);
    m_counting = new AcquisitionPanel;
    add(new HudPanel(info[1].key, {}, 4), m_counting);
    m_inspector = new Inspector;
    add(new HudPanel(info[2].key, info[2].heading, 8), m_inspector);
    m_results = new LabHudResults;
    add(new HudPanel(info[3].key, info[3].heading, 4), m_results);
}

// Only the texts change here; the next refit() or apply_layout() takes the new title width into
// account.
void LabHud::set_chapter(const QString& kicker, const QString& title) {
    m_kicker = kicker;
    m_chapter_title = title;
    place_texts();
}

void LabHud::add_preset(QPushButton* button) {
    m_presets_layout->addWidget(button);
    // Shown at once, not at the next turn of the event loop, so that the layout counts it.
    button->show();
}

const QString& LabHud::active_tab() const { return m_sheet->active_tab(); }

bool LabHud::collapsed() const { return m_sheet->collapsed(); }

// The sheet is unfolded before the layout, because compute() reads its collapsed state.
void LabHud::show_tab(const QString& key) {
    m_sheet->set_active_tab(key);
    m_sheet->set_collapsed(false);
    apply_layout(m_window);
}

void LabHud::toggle_fold() {
    m_sheet->set_collapsed(!m_sheet->collapsed());
    apply_layout(m_window);
}

// More than a query: it stores `compact` in m_layout and rewrites the texts, since the sizes
// depend on them. Asking for the other mode therefore leaves its texts in place until the next
// measurement.
LabHudMeasures LabHud::measure(bool compact) {
    m_layout.compact = compact;
    place_texts();
    const auto width = [](QWidget* w) {
        // Polishing applies the style first; a size hint taken earlier could miss the theme's font
        // and padding.
        w->ensurePolished();
        return double(w->sizeHint().width());
    };
    LabHudMeasures m;
    m.back = width(m_back);
    m.photon = width(m_photon);
    m.share = width(m_share);
    m_title->ensurePolished();
    // Taken from the full title, not from what the eliding label has room to show.
    m.title = m_title->fontMetrics().horizontalAdvance(m_title_text) + 4.0;
    m_presets->ensurePolished();
    m.presets = m_presets->sizeHint().width();
    m.presets_height = std::max(1, m_presets->sizeHint().height());
    m.scrollbar = m_strip->horizontalScrollBar()->sizeHint().height();
    m.tab_row = m_sheet->tab_row_width();
    HudPanel* counting = m_panels.value(QStringLiteral("counting"));
    counting->ensurePolished();
    const QMargins frame = counting->contentsMargins();
    // The wanted height depends on the width inside the frame: a 320 px column with 12 px margins
    // on both sides would leave 296 px. The vertical margins are added back below.
    const int inner = int(LabHudLayout::COLUMN_WIDTH) - frame.left() - frame.right();
    m.counting = m_counting->wanted_height(inner) + frame.top() + frame.bottom();
    m_hint->ensurePolished();
    m.hint = m_hint->fontMetrics().horizontalAdvance(m_hint->text()) + 8.0;
    HudPanel* results = m_panels.value(QStringLiteral("results"));
    results->ensurePolished();
    // Both the panel's own margins and those of its content layout narrow the results. The
    // heading, if there is one, adds its height and one spacing.
    const QMargins around = results->contentsMargins() + results->content()->contentsMargins();
    const int results_inner = int(m_results_width - LabHudLayout::EDGE) - around.left() - around.right();
    const int heading =
        results->heading() ? results->heading()->sizeHint().height() + results->content()->spacing() : 0;

    m.results = m_results->wanted_height(results_inner) + heading + around.top() + around.bottom() + 4.0;
    return m;
}

// The measures must come before compute(), which replaces m_layout as a whole. They are kept for
// refit() to compare with. The signal goes last, so that listeners find every widget in its new
// place.
void LabHud::apply_layout(QSizeF window) {
    m_window = window;
    m_measures = measure(Layout::compact_for(window));
    m_layout = LabHudLayout::compute(window, m_sheet->collapsed(), m_results_width, m_measures);
    m_top_bar->setGeometry(m_layout.top_bar.toRect());
    place_presets();
    place_panels();
    m_hint->setGeometry(m_layout.hint.toRect());
    place_chip();
    Q_EMIT layout_changed(m_layout);
}

// Measures in the current mode and for the kept window size; a resized window needs
// apply_layout(). The exact comparison works because unchanged controls give the same numbers
// again. The texts are renewed even when no layout follows.
void LabHud::refit() {
    const LabHudMeasures now = measure(m_layout.compact);
    const bool same = now.back == m_measures.back && now.title == m_measures.title &&
                      now.photon == m_measures.photon && now.share == m_measures.share &&
                      now.presets == m_measures.presets && now.presets_height == m_measures.presets_height &&
                      now.tab_row == m_measures.tab_row && now.counting == m_measures.counting &&
                      now.hint == m_measures.hint && now.results == m_measures.results;
    if (!same)
        apply_layout(m_window);
}

void LabHud::place_chip() {
    // The chip takes the hint's place while it has something to say.
    const bool chip = m_chip->wanted();
    // As wide as what it says, within its place: centred on wide windows, from the left on others.
    QRectF place = m_layout.chip;
    m_chip->ensurePolished();
    const double width = std::min(place.width(), double(m_chip->natural_width()));
    // Centred before the width is set, while center() is still that of the full place: from x 100
    // with 600 px the centre is 400, so a 200 px chip starts at 300.
    if (!m_layout.compact)
        place.moveLeft(place.center().x() - width / 2.0);
    place.setWidth(width);
    // On a phone its text takes two lines.
    if (m_chip->hasHeightForWidth())
        place.setHeight(std::max(place.height(), double(m_chip->heightForWidth(int(width)))));
    m_chip->setGeometry(place.toRect());
    m_chip->setVisible(chip);
    // Raised above its siblings, so that a panel or the sheet cannot cover it.
    if (chip)
        m_chip->raise();
    m_hint->setVisible(m_layout.hint_visible && !chip);
}

void LabHud::place_texts() {
    const bool compact = m_layout.compact;
    m_back->setText(compact ? QStringLiteral("‹") : QStringLiteral("‹  Back to reading   (Esc)"));
    m_photon->setText(compact ? QStringLiteral("▶") : QStringLiteral("▶  Photons  (Space)"));
    m_share->setText(compact ? QStringLiteral("⋯") : QStringLiteral("Share  ▾"));
    const QString title = compact ? m_kicker : QStringLiteral("%1 — %2").arg(m_kicker, m_chapter_title);
    // measure() comes here on every refit, so an unchanged title keeps its label. The name check
    // lets the first call replace the placeholder even if the title is empty.
    if (m_title->objectName() == QStringLiteral("HudTitle") && m_title_text == title)
        return;
    // The eliding label keeps the text it was made with: a new title is a new label.
    QLabel* old = m_title;
    m_title_text = title;
    m_title = new ElidedLabel(title);
    m_title->setObjectName(QStringLiteral("HudTitle"));
    ThemeBuilder::set_variation(m_title, QStringLiteral("H3"));
    delete m_top_layout->replaceWidget(old, m_title); // the layout hands back the old item
    // The layout item does not own its widget, so the label is deleted separately. A pointer from
    // title_label() is invalid after a title change.
    delete old;
}

void LabHud::place_presets() {
    // The parent tells where the box is now, as inserting it into a layout also reparents it. No
    // separate flag has to be kept in step.
    const bool in_strip = m_presets->parentWidget() != m_top_bar;
    if (!m_layout.presets_inline && !in_strip) {
        m_top_layout->removeWidget(m_presets);
        m_strip_layout->insertWidget(0, m_presets);
    } else if (m_layout.presets_inline && in_strip) {
        m_strip_layout->removeWidget(m_presets);
        // Back in front of the photon button, the place build_top_bar() gave it.
        m_top_layout->insertWidget(m_top_layout->indexOf(m_photon), m_presets);
    }
    // A widget is hidden when its parent changes, so the box is shown again at once.
    m_presets->show();
    m_strip->setGeometry(m_layout.strip.toRect());
    m_strip->setVisible(m_layout.strip_visible);
}

void LabHud::place_panels() {
    // On compact windows the sheet takes over the panels, and the rectangles below are not used.
    if (m_layout.compact) {
        m_sheet->hold(m_layout, m_panels);
        return;
    }
    m_sheet->hide();
    const auto& info = hud_panels();
    for (size_t i = 0; i < info.size(); ++i) {
        HudPanel* panel = m_panels.value(info[i].key);
        // Takes a panel back if it has another parent after a compact layout. Reparenting hides
        // it, hence the show() below.
        if (panel->parentWidget() != this)
            panel->setParent(this);
        panel->setGeometry(m_layout.panels[i].toRect());
        panel->show();
    }
}

// Climbs from the innermost widget at the point, so a plain label inside a panel counts through
// its HudPanel. The title or a bare part of the top bar meets none of these types and gives false,
// as does a point without a child.
bool LabHud::consumes(const QPoint& point) const {
    for (const QWidget* w = childAt(point); w && w != this; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
            qobject_cast<const QComboBox*>(w) || qobject_cast<const HudPanel*>(w) || w == m_strip ||
            w == m_chip)
            return true;
    }
    return false;
}
