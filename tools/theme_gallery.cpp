// A window that shows every variation and control of the theme, for looking at the look.
// --shot=PATH saves a PNG of the window (with the open tooltip and drop-down list) and quits.
#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

QLabel* label(const QString& text, const QString& variation = {}) {
    auto* l = new QLabel(text);
    l->setWordWrap(true);
    if (!variation.isEmpty())
        ThemeBuilder::set_variation(l, variation);
    return l;
}

QLabel* rich(const QString& html) {
    auto* l = new QLabel(ThemeBuilder::rich_text_css() + html);
    l->setTextFormat(Qt::RichText);
    l->setWordWrap(true);
    l->setFont(ThemeBuilder::body(400, ThemeBuilder::RICH_TEXT_SIZE));
    return l;
}

QVBoxLayout* column(QWidget* parent, int spacing) {
    auto* box = new QVBoxLayout(parent);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(spacing);
    return box;
}

QFrame* panel(const QString& variation, const QString& kicker, const QString& title, const QString& body) {
    auto* frame = new QFrame;
    if (!variation.isEmpty())
        ThemeBuilder::set_variation(frame, variation);
    QVBoxLayout* box = column(frame, 6);
    box->addWidget(label(kicker, QStringLiteral("Kicker")));
    box->addWidget(label(title, QStringLiteral("H3")));
    box->addWidget(label(body, QStringLiteral("Muted")));
    return frame;
}

QPushButton* button(const QString& text, bool ghost, bool enabled = true) {
    auto* b = new QPushButton(text);
    if (ghost)
        ThemeBuilder::set_variation(b, QStringLiteral("GhostButton"));
    b->setEnabled(enabled);
    return b;
}

QSlider* slider(int value, bool enabled) {
    auto* s = new QSlider(Qt::Horizontal);
    s->setRange(0, 100);
    s->setValue(value);
    s->setEnabled(enabled);
    return s;
}

QWidget* typography() {
    auto* w = new QWidget;
    QVBoxLayout* box = column(w, 10);
    box->addWidget(label(QStringLiteral("EXPERIMENT 1 · POLARIZERS"), QStringLiteral("Kicker")));
    box->addWidget(label(QStringLiteral("Quantum Experiments"), QStringLiteral("H1")));
    box->addWidget(label(QStringLiteral("Malus’s law and the state |ψ⟩"), QStringLiteral("H2")));
    box->addWidget(label(QStringLiteral("Inspector — angle θ = 45°"), QStringLiteral("H3")));
    box->addWidget(label(QStringLiteral("A muted line: Δφ, ↔ and ↕ → both paths."), QStringLiteral("Muted")));
    box->addWidget(label(QStringLiteral("t = 12.5 s   P = 0.7071   λ = 405 nm"), QStringLiteral("Mono")));
    box->addWidget(label(QStringLiteral("|H⟩ + |V⟩   ⟨ψ|φ⟩   |↗↙⟩ ⊗ |↘↖⟩"), QStringLiteral("Ket")));
    box->addWidget(label(QStringLiteral("A plain label with Greek αβγ ΨΦ and ½ ⅓ ✕ ◆ ⚙ ‹ ›")));
    box->addWidget(rich(QStringLiteral(
        "Regular body text, <b>bold words</b>, <i>serif italics two sizes up</i> and "
        "<code>mono 0.7071</code>. A photon in <span style=\"font-family: 'DejaVu Sans'; color: "
        "#c4b5fd\">|↔⟩</span> meets a polarizer at θ: it passes with probability cos²θ, so "
        "the lines wrap with six units between them. <a href=\"https://example.org\">A link</a>.")));
    box->addStretch(1);
    return w;
}

QWidget* controls(QComboBox** drop_down, QPushButton** tip_anchor) {
    auto* w = new QWidget;
    QVBoxLayout* box = column(w, 14);
    box->addWidget(label(QStringLiteral("BUTTONS"), QStringLiteral("Kicker")));
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(button(QStringLiteral("Next  →"), false));
    row->addWidget(button(QStringLiteral("Disabled"), false, false));
    auto* focused = button(QStringLiteral("Focused"), false);
    focused->setObjectName(QStringLiteral("focused"));
    row->addWidget(focused);
    row->addStretch(1);
    box->addLayout(row);
    auto* ghosts = new QHBoxLayout;
    ghosts->setSpacing(10);
    ghosts->addWidget(button(QStringLiteral("←  Previous"), true));
    ghosts->addWidget(button(QStringLiteral("Ghost off"), true, false));
    auto* checked = button(QStringLiteral("Tab on"), true);
    checked->setCheckable(true);
    checked->setChecked(true);
    ghosts->addWidget(checked);
    *tip_anchor = button(QStringLiteral("⚙  Settings"), true);
    ghosts->addWidget(*tip_anchor);
    ghosts->addStretch(1);
    box->addLayout(ghosts);

    box->addWidget(label(QStringLiteral("SLIDERS"), QStringLiteral("Kicker")));
    box->addWidget(slider(40, true));
    box->addWidget(slider(70, false));

    box->addWidget(label(QStringLiteral("INPUTS"), QStringLiteral("Kicker")));
    auto* checks = new QHBoxLayout;
    auto* ticked = new QCheckBox(QStringLiteral("Reduce motion"));
    ticked->setChecked(true);
    checks->addWidget(ticked);
    checks->addWidget(new QCheckBox(QStringLiteral("Show LaTeX")));
    auto* off = new QCheckBox(QStringLiteral("Disabled"));
    off->setEnabled(false);
    checks->addWidget(off);
    checks->addStretch(1);
    box->addLayout(checks);
    *drop_down = new QComboBox;
    (*drop_down)->addItems({QStringLiteral("Low — integrated graphics"), QStringLiteral("Medium — 2× MSAA, shadows, glow"),
                            QStringLiteral("High — 4× MSAA")});
    (*drop_down)->setCurrentIndex(1);
    box->addWidget(*drop_down);
    auto* edit = new QLineEdit(QStringLiteral("Editable text |H⟩"));
    box->addWidget(edit);
    auto* empty = new QLineEdit;
    empty->setPlaceholderText(QStringLiteral("Placeholder"));
    box->addWidget(empty);

    box->addWidget(label(QStringLiteral("PROGRESS"), QStringLiteral("Kicker")));
    auto* progress = new QProgressBar;
    progress->setValue(40);
    box->addWidget(progress);
    auto* thin = new QProgressBar;
    thin->setTextVisible(false);
    thin->setValue(65);
    thin->setFixedSize(160, 6);
    box->addWidget(thin);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    box->addWidget(line);
    box->addStretch(1);
    return w;
}

QWidget* panels() {
    auto* w = new QWidget;
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(14);
    grid->addWidget(panel(QStringLiteral("Card"), QStringLiteral("CARD"), QStringLiteral("Polarizers"),
                          QStringLiteral("Malus’s law, one photon at a time.")), 0, 0);
    grid->addWidget(panel(QStringLiteral("CardHover"), QStringLiteral("CARD HOVER"), QStringLiteral("Double slit"),
                          QStringLiteral("Which path? Both, until measured.")), 0, 1);
    grid->addWidget(panel(QStringLiteral("Callout"), QStringLiteral("ⓘ  NOTE"), QStringLiteral("A callout"),
                          QStringLiteral("The state |ψ⟩ = α|H⟩ + β|V⟩.")), 1, 0);
    grid->addWidget(panel({}, QStringLiteral("PANEL"), QStringLiteral("Plain panel"),
                          QStringLiteral("Tables and widget frames.")), 1, 1);
    grid->addWidget(panel(QStringLiteral("Sidebar"), QStringLiteral("SIDEBAR"), QStringLiteral("Table of content"),
                          QStringLiteral("← →  pages   ·   Esc  back")), 2, 0);
    grid->addWidget(panel(QStringLiteral("Hud"), QStringLiteral("HUD"), QStringLiteral("State after P1"),
                          QStringLiteral("50 % of photons")), 2, 1);

    auto* menu = new QMenu;
    menu->setWindowFlags(Qt::Widget); // shown in place instead of as a pop-up
    menu->addAction(QStringLiteral("Copy"));
    menu->addAction(QStringLiteral("Select all"));
    menu->addSeparator();
    menu->addAction(QStringLiteral("Disabled item"))->setEnabled(false);
    menu->setActiveAction(menu->actions().first());
    grid->addWidget(menu, 3, 0, Qt::AlignTop | Qt::AlignLeft);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(170);
    auto* content = new QWidget;
    QVBoxLayout* lines = column(content, 6);
    for (int i = 1; i <= 12; ++i)
        lines->addWidget(label(QStringLiteral("Scrolled row %1: |ψ%2⟩").arg(i).arg(QChar(0x2080 + i % 10))));
    scroll->setWidget(content);
    grid->addWidget(scroll, 3, 1);
    grid->setRowStretch(4, 1);
    return w;
}

// A pop-up window's picture and where it stands relative to `window`.
struct Overlay {
    QPixmap picture;
    QPoint at;
};

Overlay overlay(QWidget* popup, QWidget* window) {
    return {popup->grab(), popup->mapToGlobal(QPoint()) - window->mapToGlobal(QPoint())};
}

// The window with the open tooltip and the earlier pop-up drawn over it where they stood.
QImage shot(QWidget* window, const Overlay& earlier) {
    QImage image = window->grab().toImage();
    QPainter painter(&image);
    painter.drawPixmap(earlier.at, earlier.picture);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top != window && top->isVisible()) {
            const Overlay tip = overlay(top, window);
            painter.drawPixmap(tip.at, tip.picture);
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QString shot_path;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QStringLiteral("--shot=")))
            shot_path = arg.mid(7);
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Theme gallery"));
    ThemeBuilder::install(&window);
    window.setAutoFillBackground(true);
    auto* root = new QHBoxLayout(&window);
    root->setContentsMargins(32, 28, 32, 28);
    root->setSpacing(36);
    QComboBox* drop_down = nullptr;
    QPushButton* tip_anchor = nullptr;
    root->addWidget(typography(), 5);
    root->addWidget(controls(&drop_down, &tip_anchor), 4);
    root->addWidget(panels(), 5);
    window.resize(1560, 960);
    window.show();
    window.activateWindow();
    window.findChild<QPushButton*>(QStringLiteral("focused"))->setFocus(Qt::TabFocusReason);

    if (shot_path.isEmpty())
        return app.exec();

    // A few turns of the event loop let the window lay itself out and paint. The drop-down list
    // is pictured while open, then closed so that the focused button gets its focus back.
    int turns = 0;
    Overlay list;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &app, [&] {
        ++turns;
        if (turns == 3)
            drop_down->showPopup();
        if (turns == 6) {
            list = overlay(drop_down->view()->window(), &window);
            drop_down->hidePopup();
            window.findChild<QPushButton*>(QStringLiteral("focused"))->setFocus(Qt::TabFocusReason);
        }
        if (turns == 8)
            QToolTip::showText(tip_anchor->mapToGlobal(QPoint(0, tip_anchor->height() + 6)),
                               QStringLiteral("Settings — |H⟩ and ⟨ψ|"), tip_anchor);
        if (turns == 12) {
            shot(&window, list).save(shot_path);
            app.quit();
        }
    });
    timer.start(50);
    return app.exec();
}
