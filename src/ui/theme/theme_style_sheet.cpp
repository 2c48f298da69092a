#include "ui/theme/theme_style_sheet.h"

#include "ui/theme/flat_box.h"
#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"

#include <QStringList>

namespace {

using ThemeBuilder::flat_box;

const QColor NONE = Qt::transparent;
const QColor WHITE = Qt::white;

constexpr int BUTTON_PAD_X = 18;
constexpr int SLIDER_TRACK_HEIGHT = 6;
constexpr int SLIDER_HANDLE_SIZE = 20; // the larger disc; the smaller one sits centred in it

QString rule(const QString& selectors, const QString& declarations) {
    return selectors + QStringLiteral(" { ") + declarations + QStringLiteral(" }\n");
}

QString text(const QColor& color) { return QStringLiteral("color: %1;").arg(css_color(color)); }

QString image(const QString& file) {
    return file.isEmpty() ? QStringLiteral("image: none;") : QStringLiteral("image: url(%1);").arg(file);
}

// Family and weight only, so that a widget's own font size still counts.
QString face(const QFont& font) {
    QFont bare;
    bare.setFamilies(font.families());
    bare.setWeight(font.weight());
    return ThemeBuilder::css_font(bare);
}

// Widens the left and right margins of a box, as buttons have them.
QString wide(const FlatBox& box) {
    const int pad = std::max(0, BUTTON_PAD_X - box.border_w);
    return box.style_sheet() + QStringLiteral(" padding-left: %1px; padding-right: %1px;").arg(pad);
}

// Each selector once plainly and once with the variation attribute, both with the pseudo-state.
QString with_states(const QStringList& selectors, const QString& state) {
    QStringList out;
    for (const QString& s : selectors)
        out << s + state;
    return out.join(QStringLiteral(", "));
}

QString labels() {
    struct Variation {
        const char* name;
        QFont font;
        QColor color;
    };
    const Variation variations[] = {
        {"H1", ThemeBuilder::display(600, 44), Palette::TEXT},
        {"H2", ThemeBuilder::display(600, 30), Palette::ACCENT_SOFT},
        {"H3", ThemeBuilder::body(700, 20), Palette::TEXT},
        {"Kicker", ThemeBuilder::body(600, 13), Palette::TEXT_DIM},
        {"Ket", ThemeBuilder::symbol(20), Palette::TEXT},
        {"Mono", ThemeBuilder::mono(500, 15), Palette::TEXT_DIM},
    };
    QString sheet = rule(QStringLiteral("QLabel"), text(Palette::TEXT));
    for (const Variation& v : variations)
        sheet += rule(QStringLiteral("QLabel[variation=\"%1\"]").arg(v.name),
                      ThemeBuilder::css_font(v.font) + QLatin1Char(' ') + text(v.color));
    // Muted keeps the default face and changes only size and colour.
    sheet += rule(QStringLiteral("QLabel[variation=\"Muted\"]"),
                  QStringLiteral("font-size: 15px; ") + text(Palette::TEXT_DIM));
    return sheet;
}

QString panels() {
    struct Variation {
        const char* selector;
        FlatBox box;
    };
    const Variation variations[] = {
        {".QFrame, QFrame[variation=\"Panel\"]", flat_box(Palette::BG_PANEL, Palette::BORDER, 12, 1, 16)},
        {"QFrame[variation=\"Card\"]", flat_box(Palette::BG_PANEL, Palette::BORDER, 14, 1, 20)},
        {"QFrame[variation=\"CardHover\"]", flat_box(Palette::BG_PANEL_RAISED, Palette::ACCENT, 14, 1, 20)},
        {"QFrame[variation=\"Callout\"]", flat_box(QColor(0x1a, 0x1b, 0x3d), Palette::ACCENT, 10, 1, 16)},
        {"QFrame[variation=\"Sidebar\"]", flat_box(QColor(0x0c, 0x0d, 0x1b), NONE, 0, 0, 16)},
        {"QFrame[variation=\"Hud\"]",
         flat_box(QColor::fromRgbF(0.06f, 0.06f, 0.13f, 0.86f), Palette::BORDER, 10, 1, 12)},
    };
    QString sheet;
    for (const Variation& v : variations)
        sheet += rule(QString::fromLatin1(v.selector), v.box.style_sheet());
    // A plain QFrame shaped as a horizontal line is the separator.
    sheet += rule(QStringLiteral(".QFrame[frameShape=\"4\"]"),
                  flat_box(Palette::BORDER, NONE, 0, 0, 0).style_sheet() +
                      QStringLiteral(" min-height: 1px; max-height: 1px;"));
    return sheet;
}

QString buttons() {
    const QString ghost = QStringLiteral("QPushButton[variation=\"GhostButton\"]");
    const QStringList both = {QStringLiteral("QPushButton"), ghost};
    QString sheet;
    sheet += rule(QStringLiteral("QPushButton"),
                  wide(flat_box(Palette::PRIMARY, NONE, 8, 0, 10)) + text(WHITE) +
                      face(ThemeBuilder::body(600)));
    sheet += rule(QStringLiteral("QPushButton:hover"), wide(flat_box(Palette::PRIMARY_HOVER, NONE, 8, 0, 10)));
    sheet += rule(QStringLiteral("QPushButton:pressed, QPushButton:checked"),
                  wide(flat_box(Palette::ACCENT, NONE, 8, 0, 10)));
    sheet += rule(ghost, wide(flat_box(NONE, Palette::BORDER, 8, 1, 10)) + text(Palette::TEXT));
    sheet += rule(ghost + QStringLiteral(":hover"),
                  wide(flat_box(Palette::BG_PANEL_RAISED, Palette::ACCENT_SOFT, 8, 1, 10)));
    sheet += rule(with_states({ghost}, QStringLiteral(":pressed")) + QStringLiteral(", ") +
                      with_states({ghost}, QStringLiteral(":checked")),
                  wide(flat_box(Palette::PRIMARY, Palette::ACCENT_SOFT, 8, 1, 10)));
    // The ghost variation sets no disabled look of its own, so it shares the button's.
    sheet += rule(with_states(both, QStringLiteral(":disabled")),
                  wide(flat_box(Palette::BORDER, NONE, 8, 0, 10)) + text(Palette::TEXT_MUTED));
    return sheet;
}

// The keyboard-focus outline of buttons and of the kinds that derive from them.
QString focus() {
    const FlatBox outline = flat_box(NONE, Palette::ACCENT_SOFT, 8, 2, 10);
    return rule(QStringLiteral("QPushButton:focus, QCheckBox:focus, QComboBox:focus"),
                QStringLiteral("outline: %1px solid %2; outline-radius: %3px;")
                    .arg(outline.border_w)
                    .arg(css_color(outline.border))
                    .arg(outline.radius));
}

QString check_boxes(const ThemeIcons::Files& icons) {
    const int pad_x = 8;
    const auto box = [&](const QColor& fill) {
        return flat_box(fill, NONE, 8, 0, 4).style_sheet() +
               QStringLiteral(" padding-left: %1px; padding-right: %1px;").arg(pad_x);
    };
    QString sheet;
    sheet += rule(QStringLiteral("QCheckBox"),
                  box(NONE) + QStringLiteral(" spacing: 8px; ") + text(Palette::TEXT) +
                      face(ThemeBuilder::body(600)));
    sheet += rule(QStringLiteral("QCheckBox:hover"), box(Palette::PRIMARY_HOVER) + text(WHITE));
    sheet += rule(QStringLiteral("QCheckBox:pressed"), box(Palette::ACCENT) + text(WHITE));
    sheet += rule(QStringLiteral("QCheckBox:disabled"), box(Palette::BORDER) + text(Palette::TEXT_MUTED));
    sheet += rule(QStringLiteral("QCheckBox::indicator"),
                  QStringLiteral("width: 16px; height: 16px; ") +
                      flat_box(Palette::BG, Palette::BORDER, 5, 1, 0).style_sheet());
    sheet += rule(QStringLiteral("QCheckBox::indicator:hover"),
                  QStringLiteral("border-color: %1;").arg(css_color(Palette::ACCENT_SOFT)));
    sheet += rule(QStringLiteral("QCheckBox::indicator:checked"),
                  flat_box(Palette::ACCENT, Palette::ACCENT, 5, 1, 0).style_sheet() + image(icons.tick));
    sheet += rule(QStringLiteral("QCheckBox::indicator:disabled"),
                  flat_box(Palette::BORDER, Palette::TEXT_MUTED, 5, 1, 0).style_sheet());
    return sheet;
}

QString drop_downs(const ThemeIcons::Files& icons) {
    const auto box = [](const QColor& fill, const QColor& border) {
        // Room on the right for the arrow.
        return flat_box(fill, border, 8, 1, 8).style_sheet() + QStringLiteral(" padding-right: 30px;");
    };
    QString sheet;
    sheet += rule(QStringLiteral("QComboBox"),
                  box(Palette::BG_PANEL_RAISED, Palette::BORDER) + text(Palette::TEXT) +
                      face(ThemeBuilder::body(600)));
    sheet += rule(QStringLiteral("QComboBox:hover"), box(Palette::BG_PANEL_RAISED, Palette::ACCENT_SOFT));
    sheet += rule(QStringLiteral("QComboBox:on"), box(Palette::PRIMARY, Palette::ACCENT_SOFT));
    sheet += rule(QStringLiteral("QComboBox:disabled"), box(Palette::BORDER, NONE) + text(Palette::TEXT_MUTED));
    sheet += rule(QStringLiteral("QComboBox::drop-down"),
                  QStringLiteral("subcontrol-origin: border; subcontrol-position: center right; "
                                 "width: 30px; border: 0px; background: transparent;"));
    sheet += rule(QStringLiteral("QComboBox::down-arrow"),
                  image(icons.chevron) + QStringLiteral(" width: 12px; height: 8px;"));
    sheet += rule(QStringLiteral("QComboBox::down-arrow:disabled"), image(icons.chevron_disabled));
    // The list that drops down is a pop-up menu.
    sheet += rule(QStringLiteral("QComboBox QAbstractItemView"),
                  flat_box(Palette::BG_PANEL_RAISED, Palette::BORDER, 8, 1, 6).style_sheet() +
                      text(Palette::TEXT) + ThemeBuilder::css_font(ThemeBuilder::body()) +
                      QStringLiteral(" outline: 0px; selection-background-color: %1; selection-color: #ffffff;")
                          .arg(css_color(Palette::PRIMARY)));
    return sheet;
}

QString sliders(const ThemeIcons::Files& icons) {
    const FlatBox track = flat_box(Palette::BORDER, NONE, 4, 0, 3);
    const FlatBox fill = flat_box(Palette::ACCENT, NONE, 4, 0, 3);
    const int overhang = (SLIDER_HANDLE_SIZE - SLIDER_TRACK_HEIGHT) / 2;
    const auto bar = [](const FlatBox& box) {
        return QStringLiteral("background-color: %1; border: 0px; border-radius: %2px; height: %3px;")
            .arg(css_color(box.bg))
            .arg(std::min(box.radius, SLIDER_TRACK_HEIGHT / 2)) // Qt draws a larger radius badly
            .arg(SLIDER_TRACK_HEIGHT);
    };
    QString sheet;
    sheet += rule(QStringLiteral("QSlider:horizontal"),
                  QStringLiteral("background: transparent; min-height: %1px;").arg(SLIDER_HANDLE_SIZE));
    sheet += rule(QStringLiteral("QSlider::groove:horizontal"), bar(track));
    sheet += rule(QStringLiteral("QSlider::sub-page:horizontal"), bar(fill));
    sheet += rule(QStringLiteral("QSlider::add-page:horizontal"), QStringLiteral("background: transparent;"));
    sheet += rule(QStringLiteral("QSlider::handle:horizontal"),
                  image(icons.grabber) +
                      QStringLiteral(" background: transparent; border: 0px; width: %1px; height: %1px; "
                                     "margin: -%2px 0px;")
                          .arg(SLIDER_HANDLE_SIZE)
                          .arg(overhang));
    sheet += rule(QStringLiteral("QSlider::handle:horizontal:hover, QSlider::handle:horizontal:pressed"),
                  image(icons.grabber_highlight));
    sheet += rule(QStringLiteral("QSlider::handle:horizontal:disabled"), image(icons.grabber_disabled));
    return sheet;
}

QString scrolling() {
    QString sheet;
    sheet += rule(QStringLiteral("QScrollArea, QScrollArea > QWidget#qt_scrollarea_viewport, "
                                 "QScrollArea > QWidget#qt_scrollarea_viewport > QWidget"),
                  QStringLiteral("background: transparent; border: 0px;"));
    sheet += rule(QStringLiteral("QScrollBar:vertical"),
                  QStringLiteral("background: transparent; border: 0px; width: 10px; margin: 0px;"));
    sheet += rule(QStringLiteral("QScrollBar:horizontal"),
                  QStringLiteral("background: transparent; border: 0px; height: 10px; margin: 0px;"));
    sheet += rule(QStringLiteral("QScrollBar::handle"),
                  QStringLiteral("background-color: %1; border: 0px; border-radius: 3px; margin: 2px; "
                                 "min-height: 28px; min-width: 28px;")
                      .arg(css_color(Palette::BORDER)));
    sheet += rule(QStringLiteral("QScrollBar::handle:hover"),
                  QStringLiteral("background-color: %1;").arg(css_color(Palette::TEXT_MUTED)));
    sheet += rule(QStringLiteral("QScrollBar::handle:pressed"),
                  QStringLiteral("background-color: %1;").arg(css_color(Palette::ACCENT)));
    sheet += rule(QStringLiteral("QScrollBar::add-line, QScrollBar::sub-line"),
                  QStringLiteral("width: 0px; height: 0px; border: 0px; background: transparent;"));
    sheet += rule(QStringLiteral("QScrollBar::add-page, QScrollBar::sub-page"),
                  QStringLiteral("background: transparent;"));
    return sheet;
}

QString fields_and_popups() {
    const QString selection = QStringLiteral("selection-background-color: %1; selection-color: #ffffff;")
                                  .arg(css_color(Palette::PRIMARY));
    QString sheet;
    sheet += rule(QStringLiteral("QLineEdit"),
                  flat_box(Palette::BG, Palette::BORDER, 6, 1, 8).style_sheet() + text(Palette::TEXT) + selection);
    sheet += rule(QStringLiteral("QLineEdit:focus"),
                  QStringLiteral("border-color: %1;").arg(css_color(Palette::ACCENT_SOFT)));
    sheet += rule(QStringLiteral("QLineEdit:disabled"), text(Palette::TEXT_MUTED));
    sheet += rule(QStringLiteral("QToolTip"),
                  flat_box(Palette::BG_PANEL_RAISED, Palette::ACCENT, 6, 1, 8).style_sheet() +
                      text(Palette::TEXT) + ThemeBuilder::css_font(ThemeBuilder::body()));
    sheet += rule(QStringLiteral("QMenu"),
                  flat_box(Palette::BG_PANEL_RAISED, Palette::BORDER, 8, 1, 6).style_sheet() +
                      text(Palette::TEXT) + ThemeBuilder::css_font(ThemeBuilder::body()));
    sheet += rule(QStringLiteral("QMenu::item"),
                  QStringLiteral("background: transparent; border-radius: 6px; padding: 6px 14px;"));
    sheet += rule(QStringLiteral("QMenu::item:selected"),
                  QStringLiteral("background-color: %1; color: #ffffff;").arg(css_color(Palette::PRIMARY)));
    sheet += rule(QStringLiteral("QMenu::item:disabled"), text(Palette::TEXT_MUTED));
    sheet += rule(QStringLiteral("QMenu::separator"),
                  QStringLiteral("height: 1px; margin: 4px 6px; background-color: %1;")
                      .arg(css_color(Palette::BORDER)));
    return sheet;
}

QString progress_bars() {
    return rule(QStringLiteral("QProgressBar"),
                flat_box(Palette::BORDER, NONE, 4, 0, 0).style_sheet() + text(Palette::TEXT) +
                    QStringLiteral(" text-align: center;")) +
           rule(QStringLiteral("QProgressBar::chunk"), flat_box(Palette::ACCENT, NONE, 4, 0, 0).style_sheet());
}

} // namespace

namespace ThemeStyleSheet {

QString make(const ThemeIcons::Files& icons) {
    return labels() + panels() + buttons() + focus() + check_boxes(icons) + drop_downs(icons) +
           sliders(icons) + scrolling() + fields_and_popups() + progress_bars();
}

} // namespace ThemeStyleSheet
