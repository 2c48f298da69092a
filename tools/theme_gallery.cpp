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
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// An empty `variation` skips the theme call and leaves a plain QLabel. Word wrap lets a long
// sample break over several lines instead of forcing its column wider. The label has no parent
// yet; the layout that receives it gives it one.
QLabel* label(const QString& text, const QString& variation = {}) {
    auto* l = new QLabel(text);
    l->setWordWrap(true);
    if (!variation.isEmpty())
        ThemeBuilder::set_variation(l, variation);
    return l;
}

// The theme's CSS goes in front of the markup inside the same string, so it applies to the tags of
// this one label. The format is set to rich text explicitly, so Qt does not have to guess it from
// the content.
QLabel* rich(const QString& html) {
    auto* l = new QLabel(ThemeBuilder::rich_text_css() + html);
    l->setTextFormat(Qt::RichText);
    l->setWordWrap(true);
    return l;
}

// Passing `parent` to the constructor installs the box as that widget's layout, so `parent` must
// not have a layout already. The margins are zeroed, so the column itself adds no space around its
// contents.
QVBoxLayout* column(QWidget* parent, int spacing) {
    auto* box = new QVBoxLayout(parent);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(spacing);
    return box;
}

// With an empty `variation` the frame keeps the look that the theme gives to a bare QFrame;
// panels() uses this for its plain panel.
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

// The range is set before the value because QSlider clamps a value to the range in force. `value`
// is thus a percentage from 0 to 100.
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
    box->addWidget(
        rich(QStringLiteral(
                 "Regular body text, <b>bold words</b>, <i>serif italics two sizes up</i> and "
                 "<code>mono 0.7071</code>. A photon in <span style=\"font-family: 'DejaVu Sans'; color: "
                 "%1\">|↔⟩</span> meets a polarizer at θ: it passes with probability cos²θ, so "
                 "the lines wrap with six units between them. <a href=\"https://example.org\">A link</a>.")
                 .arg(Palette::KET.name())));
    // The stretch takes the spare height, so the samples stay together at the top when a
    // neighbouring column is taller.
    box->addStretch(1);
    return w;
}

// Builds the column of controls and hands back two of them through the out parameters, since
// main() has to open the list and place the tooltip later. Both pointers are written on every
// call, must not be null on entry, and refer to widgets that the returned widget owns.
QWidget* controls(QComboBox** drop_down, QPushButton** tip_anchor) {
    auto* w = new QWidget;
    QVBoxLayout* box = column(w, 14);
    box->addWidget(label(QStringLiteral("BUTTONS"), QStringLiteral("Kicker")));
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(button(QStringLiteral("Next  →"), false));
    row->addWidget(button(QStringLiteral("Disabled"), false, false));
    auto* focused = button(QStringLiteral("Focused"), false);
    // main() finds the button by this object name to give it keyboard focus, so the name must stay
    // the same in both places and belong to one button.
    focused->setObjectName(QStringLiteral("focused"));
    row->addWidget(focused);
    row->addStretch(1);
    box->addLayout(row);
    auto* ghosts = new QHBoxLayout;
    ghosts->setSpacing(10);
    ghosts->addWidget(button(QStringLiteral("←  Previous"), true));
    ghosts->addWidget(button(QStringLiteral("Ghost off"), true, false));
    auto* checked = button(QStringLiteral("Tab on"), true);
    // Checkable comes first, because setChecked() has no effect on a button that is not checkable.
    checked->setCheckable(true);
    checked->setChecked(true);
    ghosts->addWidget(checked);
    *tip_anchor = button(QStringLiteral("⚙  Settings"), true);
    ghosts->addWidget(*tip_anchor);
    ghosts->addStretch(1);
    box->addLayout(ghosts);

    // Marked as under the mouse (and, for buttons, moved over) so that the hover looks show
    // without a pointer.
    auto* hovered = new QHBoxLayout;
    hovered->setSpacing(10);
    auto* hover_check = new QCheckBox(QStringLiteral("Hover"));
    auto* hover_drop = new QComboBox;
    hover_drop->addItem(QStringLiteral("Hover"));
    // Inside this loop `w` is the sample control and hides the outer `w`, the column that the
    // function returns.
    for (QWidget* w : std::initializer_list<QWidget*>{button(QStringLiteral("Hover"), false),
                                                      button(QStringLiteral("Ghost hover"), true),
                                                      hover_check, hover_drop}) {
        w->setAttribute(Qt::WA_UnderMouse);
        // Unlike "focused", this name is shared by all four samples: main() collects them by it
        // and sends each a mouse move.
        w->setObjectName(QStringLiteral("hovered"));
        hovered->addWidget(w);
    }
    hovered->addStretch(1);
    box->addLayout(hovered);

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
    (*drop_down)
        ->addItems({QStringLiteral("Low — integrated graphics"),
                    QStringLiteral("Medium — 2× MSAA, shadows, glow"), QStringLiteral("High — 4× MSAA")});
    (*drop_down)->setCurrentIndex(1);
    box->addWidget(*drop_down);
    auto* edit = new QLineEdit(QStringLiteral("Editable text |H⟩"));
    box->addWidget(edit);
    auto* empty = new QLineEdit;
    empty->setPlaceholderText(QStringLiteral("Placeholder"));
    box->addWidget(empty);

    box->addWidget(label(QStringLiteral("PROGRESS"), QStringLiteral("Kicker")));
    auto* progress = new QProgressBar;
    // A new QProgressBar runs from 0 to 100, so 40 fills two fifths of it, and 65 below fills
    // about two thirds.
    progress->setValue(40);
    box->addWidget(progress);
    auto* thin = new QProgressBar;
    // The percentage text is switched off because the bar is fixed at 6 pixels high, too low to
    // hold it.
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

// A grid of two columns: rows 0 to 2 hold the six panel variations, row 3 the menu and the scroll
// area, and row 4 stays empty to absorb spare height.
QWidget* panels() {
    auto* w = new QWidget;
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(14);
    grid->addWidget(panel(QStringLiteral("Card"), QStringLiteral("CARD"), QStringLiteral("Polarizers"),
                          QStringLiteral("Malus’s law, one photon at a time.")),
                    0, 0);
    grid->addWidget(panel(QStringLiteral("CardHover"), QStringLiteral("CARD HOVER"),
                          QStringLiteral("Double slit"), QStringLiteral("Which path? Both, until measured.")),
                    0, 1);
    grid->addWidget(panel(QStringLiteral("Callout"), QStringLiteral("ⓘ  NOTE"), QStringLiteral("A callout"),
                          QStringLiteral("The state |ψ⟩ = α|H⟩ + β|V⟩.")),
                    1, 0);
    grid->addWidget(panel({}, QStringLiteral("PANEL"), QStringLiteral("Plain panel"),
                          QStringLiteral("Tables and widget frames.")),
                    1, 1);
    grid->addWidget(panel(QStringLiteral("Sidebar"), QStringLiteral("SIDEBAR"),
                          QStringLiteral("Table of content"), QStringLiteral("← →  pages   ·   Esc  back")),
                    2, 0);
    grid->addWidget(panel(QStringLiteral("Hud"), QStringLiteral("HUD"), QStringLiteral("State after P1"),
                          QStringLiteral("50 % of photons")),
                    2, 1);

    auto* menu = new QMenu;
    menu->setWindowFlags(Qt::Widget); // shown in place instead of as a pop-up
    menu->addAction(QStringLiteral("Copy"));
    menu->addAction(QStringLiteral("Select all"));
    menu->addSeparator();
    menu->addAction(QStringLiteral("Disabled item"))->setEnabled(false);
    // Making the first action active shows the highlighted look of a menu item without a pointer
    // over it.
    menu->setActiveAction(menu->actions().first());
    grid->addWidget(menu, 3, 0, Qt::AlignTop | Qt::AlignLeft);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    // Low enough to force a scroll bar: the eleven 6-pixel gaps between the twelve rows take 66
    // pixels, which would leave under 9 pixels for each row of text.
    scroll->setFixedHeight(170);
    auto* content = new QWidget;
    QVBoxLayout* lines = column(content, 6);
    // The second argument is a subscript digit, counted from U+2080 (subscript zero). Row 7 gives
    // U+2087, ₇; rows 10 to 12 show just their last digit, so row 12 gives U+2082, ₂.
    for (int i = 1; i <= 12; ++i)
        lines->addWidget(label(QStringLiteral("Scrolled row %1: |ψ%2⟩").arg(i).arg(QChar(0x2080 + i % 10))));
    // The content gets its layout before this call, as QScrollArea requires for the content to
    // show. The scroll area then owns the widget.
    scroll->setWidget(content);
    grid->addWidget(scroll, 3, 1);
    grid->setRowStretch(4, 1);
    return w;
}

QLabel* picture(const QImage& image) {
    auto* l = new QLabel;
    l->setPixmap(QPixmap::fromImage(image));
    return l;
}

// Paints one vertical line per pixel column, spreading 360 to 800 nm evenly from the first column
// to the last. At a width of 660, x = 0 gives 360 nm, x = 330 about 580 nm and x = 659 exactly 800
// nm. The divisor is width - 1, so `width` must be at least 2.
QImage spectrum(int width, int height) {
    // A new QImage holds undefined pixels; no fill is needed because the lines below cover each
    // column from top to bottom.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int x = 0; x < width; ++x) {
        const double nm = 360.0 + 440.0 * x / (width - 1);
        painter.setPen(QColor(Palette::wavelength_to_color(nm)));
        painter.drawLine(x, 0, x, height - 1);
    }
    return image;
}

QWidget* swatch(const QColor& color, const QString& name) {
    auto* w = new QWidget;
    QVBoxLayout* box = column(w, 4);
    QImage chip(64, 28, QImage::Format_RGB32);
    chip.fill(color);
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so 63 × 27
    // lands exactly on the edge of the 64 × 28 chip. The temporary painter ends with this
    // statement, before the chip is turned into a pixmap.
    QPainter(&chip).drawRect(0, 0, 63, 27); // an outline keeps BG visible on BG
    box->addWidget(picture(chip));
    box->addWidget(label(name, QStringLiteral("Mono")));
    return w;
}

QWidget* colours() {
    struct Named {
        QColor color;
        const char* name;
    };
    const Named named[] = {
        {Palette::BG, "BG"},           {Palette::BG_PANEL, "BG_PANEL"}, {Palette::BG_PANEL_RAISED, "RAISED"},
        {Palette::BORDER, "BORDER"},   {Palette::PRIMARY, "PRIMARY"},   {Palette::PRIMARY_HOVER, "HOVER"},
        {Palette::ACCENT, "ACCENT"},   {Palette::ACCENT_SOFT, "SOFT"},  {Palette::PINK, "PINK"},
        {Palette::TEXT, "TEXT"},       {Palette::TEXT_DIM, "DIM"},      {Palette::TEXT_MUTED, "MUTED"},
        {Palette::SUCCESS, "SUCCESS"}, {Palette::WARNING, "WARNING"},   {Palette::DANGER, "DANGER"},
        {Palette::LASER_RED, "LASER"},
    };
    auto* w = new QWidget;
    QVBoxLayout* box = column(w, 10);
    box->addWidget(label(QStringLiteral("PALETTE"), QStringLiteral("Kicker")));
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    // A running index places the swatches eight to a row: i / 8 is the row and i % 8 the column.
    // The sixteen named colours fill rows 0 and 1.
    int i = 0;
    for (const Named& n : named) {
        grid->addWidget(swatch(n.color, QString::fromLatin1(n.name)), i / 8, i % 8);
        ++i;
    }
    // The index carries on from the named colours, so the first series colour has i = 16 and
    // starts row 2 at column 0.
    for (const QColor& c : Palette::SERIES) {
        grid->addWidget(swatch(c, QStringLiteral("SERIES")), i / 8, i % 8);
        ++i;
    }
    box->addLayout(grid);
    box->addWidget(label(QStringLiteral("SPECTRUM 360–800 nm"), QStringLiteral("Kicker")));
    // 660 pixels for 440 nm makes one and a half pixels per nanometre.
    box->addWidget(picture(spectrum(660, 26)));
    box->addStretch(1);
    return w;
}

// The grabber discs at three times their size, and a HUD panel over a bright backdrop.
QWidget* overlays() {
    auto* w = new QWidget;
    QVBoxLayout* box = column(w, 10);
    box->addWidget(label(QStringLiteral("GRABBER DISCS ×3"), QStringLiteral("Kicker")));
    auto* discs = new QHBoxLayout;
    discs->setSpacing(16);
    // The reference stays valid whether build() returns a reference or a temporary, because
    // binding to a member of a temporary extends the life of the whole object.
    const ThemeIcons::Files& icons = ThemeBuilder::build().icons;
    for (const QString& file : {icons.grabber, icons.grabber_highlight, icons.grabber_disabled}) {
        const QImage disc(file);
        // The fast transformation repeats pixels instead of blending them, so each pixel of the
        // disc becomes a 3 × 3 block and its edge can be judged.
        discs->addWidget(
            picture(disc.scaled(disc.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    }
    discs->addStretch(1);
    box->addLayout(discs);
    box->addWidget(label(QStringLiteral("HUD OVER THE 3D VIEW"), QStringLiteral("Kicker")));
    auto* backdrop = new QWidget;
    // The style sheet below selects by this name, which keeps the gradient on the backdrop and off
    // the panel and labels inside it.
    backdrop->setObjectName(QStringLiteral("backdrop"));
    backdrop->setAttribute(Qt::WA_StyledBackground);
    backdrop->setStyleSheet(QStringLiteral("#backdrop { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                                           "stop:0 #3b2a80, stop:0.5 #7a3a6a, stop:1 #2f6a5a); }"));
    auto* inset = new QVBoxLayout(backdrop);
    // The margins leave a band of gradient visible on all sides of the panel.
    inset->setContentsMargins(24, 20, 24, 20);
    inset->addWidget(panel(QStringLiteral("Hud"), QStringLiteral("Ψ2  AFTER P1"),
                           QStringLiteral("Polarizer P1"),
                           QStringLiteral("cos²θ of the light gets through.")));
    box->addWidget(backdrop);
    box->addStretch(1);
    return w;
}

// A pop-up window's picture and where it stands relative to `window`.
struct Overlay {
    QPixmap picture;
    QPoint at;
};

// Both origins are taken in global coordinates, so their difference is the position inside
// `window`: a pop-up at (500, 400) over a window at (100, 50) gives (400, 350). The pop-up must
// still be open and in place when this is called.
Overlay overlay(QWidget* popup, QWidget* window) {
    return {popup->grab(), popup->mapToGlobal(QPoint()) - window->mapToGlobal(QPoint())};
}

// The window with the open tooltip and the earlier pop-up drawn over it where they stood.
QImage shot(QWidget* window, const Overlay& earlier) {
    // Grabbing a widget renders it and its children but no other top-level window, which is why
    // the pop-ups have to be painted in separately.
    QImage image = window->grab().toImage();
    QPainter painter(&image);
    // The earlier picture goes down first, so an open tooltip that overlaps it ends up on top.
    painter.drawPixmap(earlier.at, earlier.picture);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // Hidden top-level windows are passed over, so a drop-down list that has been closed is
        // not drawn a second time.
        if (top != window && top->isVisible()) {
            const Overlay tip = overlay(top, window);
            painter.drawPixmap(tip.at, tip.picture);
        }
    }
    return image;
}

} // namespace

// Builds the gallery from the column functions above and shows it. Without a shot path it runs as
// an ordinary window; with one, a timer steps the window through its hover, list and tooltip
// states, saves the picture and quits.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QString shot_path;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        // The prefix is 7 characters long, so "--shot=a.png" leaves "a.png". If the option is
        // repeated the last one wins, and an empty path counts as no shot at all.
        if (arg.startsWith(QStringLiteral("--shot=")))
            shot_path = arg.mid(7);
    }

    // The window is declared after the application object and so is destroyed before it, as Qt
    // requires of widgets. It takes all the widgets added below with it.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Theme gallery"));
    ThemeBuilder::install(&window);
    window.setAutoFillBackground(true);
    auto* root = new QVBoxLayout(&window);
    root->setContentsMargins(32, 28, 32, 28);
    root->setSpacing(28);
    auto* top = new QHBoxLayout;
    top->setSpacing(36);
    QComboBox* drop_down = nullptr;
    QPushButton* tip_anchor = nullptr;
    // The stretch factors share the width 5 : 4 : 5. At 1560 pixels, less 64 for margins and 72
    // for gaps, 1424 remain, or about 508, 407 and 508, as far as the minimum sizes allow.
    top->addWidget(typography(), 5);
    top->addWidget(controls(&drop_down, &tip_anchor), 4);
    top->addWidget(panels(), 5);
    root->addLayout(top);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    root->addWidget(line);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(36);
    bottom->addWidget(colours(), 9);
    bottom->addWidget(overlays(), 5);
    // Only this row has a stretch factor, so extra window height goes to it and not to the columns
    // above.
    root->addLayout(bottom, 1);
    window.resize(1560, 1000);
    window.show();
    window.activateWindow();
    // The Tab reason makes the focus count as keyboard focus, for which styles draw their focus
    // mark. The result of the search is used directly, so controls() must have created a button
    // with this name.
    window.findChild<QPushButton*>(QStringLiteral("focused"))->setFocus(Qt::TabFocusReason);

    if (shot_path.isEmpty())
        return app.exec();

    // A few turns of the event loop let the window lay itself out and paint. The drop-down list
    // is pictured while open, then closed so that the focused button gets its focus back.
    int turns = 0;
    // The list is pictured on one tick and used on a later one, so it lives outside the handler.
    // Capturing it by reference is sound because app.exec() below runs while these locals still
    // exist.
    Overlay list;
    QTimer timer;
    // At 50 ms a tick the steps are: hover at 100 ms, list opened at 150, pictured and closed at
    // 300, tooltip at 400, picture saved at 600. The gaps give each change time to be painted, so
    // keep the order when altering the numbers.
    QObject::connect(&timer, &QTimer::timeout, &app, [&] {
        ++turns;
        if (turns == 2) {
            for (QWidget* w : window.findChildren<QWidget*>(QStringLiteral("hovered"))) {
                const QPointF centre = QRectF(w->rect()).center();
                // The event carries the centre both in the widget's own coordinates and in global
                // ones. No button is held, so it reads as plain hovering.
                QMouseEvent move(QEvent::MouseMove, centre, w->mapToGlobal(centre), Qt::NoButton,
                                 Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(w, &move);
            }
        }
        if (turns == 3)
            drop_down->showPopup();
        if (turns == 6) {
            // view() is just the list inside the pop-up; its window() is the top-level container
            // with the frame, which is what has to be grabbed. This must happen before
            // hidePopup().
            list = overlay(drop_down->view()->window(), &window);
            drop_down->hidePopup();
            window.findChild<QPushButton*>(QStringLiteral("focused"))->setFocus(Qt::TabFocusReason);
        }
        if (turns == 8)
            QToolTip::showText(window.mapToGlobal(QPoint(32, 470)), QStringLiteral("A tooltip — |H⟩ and ⟨ψ|"),
                               tip_anchor);
        if (turns == 12) {
            // shot() looks for the tooltip among the visible windows, so the picture has to be
            // taken while the tip is still showing and before the application quits.
            shot(&window, list).save(shot_path);
            app.quit();
        }
    });
    timer.start(50);
    return app.exec();
}
