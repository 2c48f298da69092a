/*
 * Builds the whole settings sheet in its constructor and writes the reader's choices straight back
 * to AppState. The controls are filled once from the state; after that a ticked box or a chosen
 * quality goes through save(), which changes the settings and stores them. Resetting takes two
 * steps: ask_reset() swaps the button for a question, and cancel_reset() or reset_progress()
 * answers it. A notice follows AppState's signal about saving. dismiss() hides the sheet at once
 * and leaves its release to the frame loop.
 */
#include "ui/hub/settings_overlay.h"

#include "app/app_state.h"
#include "app/course_info.h"
#include "platform/frame_loop.h"
#include "platform/platform_info.h"
#include "ui/kit/text_kit.h"
#include "ui/kit/rich_text_label.h"
#include "ui/kit/whole_items_combo_box.h"
#include "ui/kit/wrapping_check_box.h"
#include "ui/layout/layout.h"
#include "ui/theme/flat_box.h"
#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <algorithm>

namespace {

// Marks a cell where a key or gesture does nothing. The stacked form of table() compares cells
// with it to leave them out, so rows must use exactly this text.
const QString DASH = QStringLiteral("—");

QStringList touch_header() {
    return {QStringLiteral("Gesture"), QStringLiteral("Reading"), QStringLiteral("Laboratory")};
}

// Each row holds its cells in the order of touch_header(), because table() pairs them with the
// column names by index.
std::vector<QStringList> touch_rows() {
    return {
        {QStringLiteral("swipe up / down"), QStringLiteral("scroll the page"),
         QStringLiteral("scroll a panel")},
        {QStringLiteral("swipe left / right on a photo"), QStringLiteral("next / previous picture"), DASH},
        {QStringLiteral("one finger drag"), DASH, QStringLiteral("orbit the camera")},
        {QStringLiteral("two fingers drag / pinch"), DASH, QStringLiteral("pan / zoom")},
        {QStringLiteral("tap a component"), DASH, QStringLiteral("select it (Apparatus tab)")},
    };
}

QStringList key_header() {
    return {QStringLiteral("Key"), QStringLiteral("Reading"), QStringLiteral("Laboratory")};
}

// The cells follow the order of key_header().
std::vector<QStringList> key_rows() {
    std::vector<QStringList> rows = {
        {QStringLiteral("← / →  (PgUp / PgDn)"), QStringLiteral("previous / next page"), DASH},
        {QStringLiteral("Esc"), QStringLiteral("back to experiments"), QStringLiteral("back to reading")},
        {QStringLiteral("L"), QStringLiteral("enter the lab"), DASH},
        {QStringLiteral("Space"), DASH, QStringLiteral("fire single photons")},
        {QStringLiteral("R"), DASH, QStringLiteral("recompute")},
        {QStringLiteral("F"), DASH, QStringLiteral("reset the camera")},
        {QStringLiteral("mouse drag / shift-drag / wheel"), DASH, QStringLiteral("orbit / pan / zoom")},
    };
    // These rows are left out in a browser. Elsewhere they mean the same in the reader and in the
    // lab, so one text fills both columns.
    if (!PlatformInfo::in_browser()) {
        const QString both[][2] = {
            {QStringLiteral("F11"), QStringLiteral("full screen on and off (Esc leaves it)")},
            {QStringLiteral("Alt + ←"), QStringLiteral("back a level")},
            {QStringLiteral("Ctrl + Q"), QStringLiteral("quit")}};
        for (const auto& [key, what] : both)
            rows.push_back({key, what, what});
    }
    return rows;
}

// Below this width three columns of table cannot hold their longest words.
constexpr double STACKED_TABLE_BELOW = 480.0;

// A table of three columns, or on a narrow sheet one row per line: the first cell in bold, then
// the others under it, each named by its column, leaving out what does nothing there.
QWidget* table(const QStringList& header, const std::vector<QStringList>& rows, double column_width) {
    // A width of exactly 480 still gets three columns. A window 400 units wide leaves the sheet a
    // column of 400 - 64 - 12 = 324 and gets the stacked form.
    if (column_width >= STACKED_TABLE_BELOW)
        return TextKit::table(header, rows, column_width);
    std::vector<QStringList> lines;
    for (const QStringList& row : rows) {
        // The row for L becomes a bold "L" with "Reading: enter the lab" under it; its laboratory
        // cell is a dash and adds no line. value(0) gives an empty string for an empty row, where
        // at(0) would be out of range.
        QString cell = QStringLiteral("[b]%1[/b]").arg(row.value(0));
        // Both bounds are needed, as at() must not be called past the end of a short row or a
        // short header. The arg() call with three texts fills them in one pass, so a percent sign
        // and digit inside a cell are not taken for another placeholder.
        for (qsizetype c = 1; c < row.size() && c < header.size(); ++c)
            if (row.at(c) != DASH)
                cell += QStringLiteral("\n[color=%1]%2:[/color] %3")
                            .arg(css_color(Palette::TEXT_DIM), header.at(c), row.at(c));
        lines.push_back({cell});
    }
    return TextKit::table({header.value(0)}, lines, column_width);
}

} // namespace

// The change is applied before the progress is written, so the file gets the new value. The
// template is defined in this source file and can only be used here.
template <class Change>
void SettingsOverlay::save(Change&& change) {
    change(m_state.settings);
    m_state.save_progress();
}

// An item's position is the number stored in Settings::quality, so both lists must keep the same
// levels in the same order; moving an item would change what a saved choice means.
QStringList SettingsOverlay::quality_items(bool compact) {
    if (compact)
        return {QStringLiteral("Low — phones, integrated graphics"), QStringLiteral("Medium — shadows, glow"),
                QStringLiteral("High — 4× MSAA")};
    return {QStringLiteral("Low — integrated graphics: no shadows or glow, 75 % render scale"),
            QStringLiteral("Medium — smoothed edges, shadows, glow"), QStringLiteral("High — 4× MSAA")};
}

// All sizes are worked out here from the hub's window and are not adjusted when the window changes
// later.
SettingsOverlay::SettingsOverlay(AppState& state, QWidget* hub) : Overlay(hub), m_state(state) {
    setObjectName(QStringLiteral("SettingsOverlay"));
    const QSizeF window = Layout::window_size(hub);
    const bool compact = Layout::compact(hub);
    const int w = int(window.width());
    const int h = int(window.height());

    auto* centring = new QVBoxLayout(this);
    centring->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("SettingsPanel"));
    ThemeBuilder::set_variation(panel, QStringLiteral("Card"));
    // In a window 1000 units wide the panel gets at least 760, the scroll area 720 and the text
    // column 708; at 390 they get 366, 326 and 314.
    panel->setMinimumWidth(std::min(760, w - 24));
    // The panel may shrink below its preferred size but not grow beyond it, so it stays a sheet in
    // the middle.
    panel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    centring->addWidget(panel, 0, Qt::AlignCenter);
    auto* inside = new QVBoxLayout(panel);
    inside->setContentsMargins(0, 0, 0, 0);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("SettingsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumSize(std::min(720, w - 64), std::min(640, h - 80));
    inside->addWidget(scroll);
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 12, 0); // room for the scroll bar
    stack->setSpacing(12);
    scroll->setWidget(content);
    // Repeats the scroll area's minimum width less the right margin of 12. It has to follow
    // changes to either number, or the tables are laid out for a width they do not have.
    const double column_width = std::min(720, w - 64) - 12;

    stack->addWidget(TextKit::label(QStringLiteral("Settings"), QStringLiteral("H2")));
    // Added in any case and hidden while saving works, so that it can appear later without
    // rebuilding the sheet.
    stack->addWidget(build_save_notice());
    stack->addWidget(setting_box(QStringLiteral("Reduce motion (no camera smoothing, no photon animation)"),
                                 Settings::REDUCE_MOTION, &Settings::reduce_motion));
    stack->addWidget(setting_box(QStringLiteral("Show LaTeX source as equation tooltips"),
                                 Settings::SHOW_LATEX, &Settings::show_latex));
    stack->addWidget(setting_box(tr("Hide the worked solutions of the exercises (for a test in class)"),
                                 Settings::HIDE_SOLUTIONS, &Settings::hide_solutions));
    stack->addWidget(build_quality_row(compact));
    if (Layout::touch()) {
        stack->addWidget(TextKit::label(QStringLiteral("Touch"), QStringLiteral("H3")));
        QWidget* touch = table(touch_header(), touch_rows(), column_width);
        touch->setObjectName(QStringLiteral("TouchTable"));
        stack->addWidget(touch);
    }
    stack->addWidget(TextKit::label(QStringLiteral("Keyboard"), QStringLiteral("H3")));
    QWidget* keys = table(key_header(), key_rows(), column_width);
    keys->setObjectName(QStringLiteral("KeyTable"));
    stack->addWidget(keys);
    RichTextLabel* about = TextKit::rich_text(CourseInfo::load().about());
    about->setObjectName(QStringLiteral("About"));
    stack->addWidget(about);

    // Stands directly above the row of buttons, so the question opens next to the button that
    // asked it.
    stack->addWidget(build_reset_question());
    auto* buttons = new QHBoxLayout;
    m_reset = new QPushButton(QStringLiteral("Reset progress"));
    m_reset->setObjectName(QStringLiteral("ResetProgress"));
    ThemeBuilder::set_variation(m_reset, QStringLiteral("GhostButton"));
    connect(m_reset, &QPushButton::clicked, this, &SettingsOverlay::ask_reset);
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &SettingsOverlay::dismiss);
    buttons->addWidget(m_reset);
    buttons->addStretch(1);
    buttons->addWidget(close);
    stack->addLayout(buttons);
    stack->addStretch(1);
}

// Asked in place, without a dialog of its own: the sheet stays as it is around the question.
QWidget* SettingsOverlay::build_reset_question() {
    // Kept in a member because ask_reset() and cancel_reset() show and hide this same frame.
    m_reset_question = new QFrame;
    m_reset_question->setObjectName(QStringLiteral("ResetQuestion"));
    ThemeBuilder::set_variation(m_reset_question, QStringLiteral("Callout"));
    auto* layout = new QVBoxLayout(m_reset_question);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    QLabel* warning = TextKit::label(
        QStringLiteral(
            "Forget what you have read in every chapter, which exercises you "
            "have solved and which labs you have visited? Your settings stay as they are. This cannot "
            "be undone."),
        QString());
    warning->setObjectName(QStringLiteral("ResetWarning"));
    layout->addWidget(warning);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    auto* keep = new QPushButton(QStringLiteral("Keep my progress"));
    // ask_reset() finds this button by its name; with another name here the focus would not be
    // set, and no error would tell.
    keep->setObjectName(QStringLiteral("CancelReset"));
    ThemeBuilder::set_variation(keep, QStringLiteral("GhostButton"));
    connect(keep, &QPushButton::clicked, this, &SettingsOverlay::cancel_reset);
    auto* confirm = new QPushButton(QStringLiteral("Reset progress"));
    confirm->setObjectName(QStringLiteral("ConfirmReset"));
    connect(confirm, &QPushButton::clicked, this, &SettingsOverlay::reset_progress);
    row->addWidget(keep);
    row->addStretch(1);
    row->addWidget(confirm);
    layout->addLayout(row);
    // A child hidden explicitly stays hidden when its parent is shown, so the question does not
    // open together with the sheet.
    m_reset_question->hide();
    return m_reset_question;
}

// Erases nothing; it only puts the question in the place of the button. Focus is set last, because
// hiding the focused button makes Qt pass the focus on to some other widget.
void SettingsOverlay::ask_reset() {
    m_reset->hide();
    m_reset_question->show();
    if (QWidget* keep = m_reset_question->findChild<QWidget*>(QStringLiteral("CancelReset")))
        keep->setFocus(Qt::OtherFocusReason); // the harmless answer under Enter
}

// Brings back the state before the question, with the focus on the button again for keyboard
// users.
void SettingsOverlay::cancel_reset() {
    m_reset_question->hide();
    m_reset->show();
    m_reset->setFocus(Qt::OtherFocusReason);
}

// Shown only while saving fails, so the reader knows that nothing is being kept.
QWidget* SettingsOverlay::build_save_notice() {
    QLabel* notice = TextKit::label(QString(), QStringLiteral("Muted"));
    notice->setObjectName(QStringLiteral("SaveNotice"));
    ThemeBuilder::set_text_style(notice, 0, Palette::WARNING);
    // Serves both the first display and every later signal. An empty error means that saving
    // works, and the label is then hidden whatever its text says.
    const auto refresh = [this, notice] {
        const QString error = m_state.save_error();
        notice->setText(QStringLiteral("Progress cannot be saved: %1").arg(error));
        notice->setVisible(!error.isEmpty());
    };
    // The signal only reports later changes, so an error that already stands must be fetched here.
    refresh();
    // The label is the connection's context: when it is destroyed the connection goes too, and the
    // lambda cannot reach a dead label although AppState lives on.
    connect(&m_state, &AppState::save_status_changed, notice, refresh);
    return notice;
}

// The pointer to member lets one function serve every boolean setting.
QCheckBox* SettingsOverlay::setting_box(const QString& text, QLatin1String key, bool Settings::*flag) {
    auto* box = new WrappingCheckBox(text);
    box->setObjectName(key);
    // Ticked before the connection is made, so that filling in the current value does not count as
    // a change and trigger a save.
    box->setChecked(m_state.settings.*flag);
    // The outer lambda copies the member pointer, as it runs long after this function has
    // returned. The inner one may capture by reference because save() calls it at once.
    connect(box, &QCheckBox::toggled, this,
            [this, flag](bool on) { save([&](Settings& s) { s.*flag = on; }); });
    return box;
}

QWidget* SettingsOverlay::build_quality_row(bool compact) {
    auto* row = new QWidget;
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* layout = new QBoxLayout(compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    column->addLayout(layout);
    layout->addWidget(TextKit::label(QStringLiteral("3D quality (applies when a lab opens)"), QString()), 1);
    auto* quality = new WholeItemsComboBox;
    quality->setObjectName(QStringLiteral("Quality"));
    quality->addItems(quality_items(compact));
    // The closed drop-down shows the chosen item in a width that leaves the label room for one
    // line; the list that drops down shows every item whole.
    quality->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    quality->setMinimumContentsLength(compact ? 0 : 32);
    // Shows the quality that m_state.quality() reports, which the note below explains when it was
    // lowered; a choice is written to settings.quality.
    quality->setCurrentIndex(m_state.quality());
    // Without an alignment the box fills the width of its own line in the compact form; beside the
    // label it keeps to the right.
    layout->addWidget(quality, 0, compact ? Qt::Alignment() : Qt::AlignRight | Qt::AlignVCenter);
    // Says why the sheet shows low where the reader chose nothing; gone once a choice is made.
    QLabel* note = TextKit::label(QStringLiteral("software rendering detected: quality set to Low"),
                                  QStringLiteral("Muted"));
    note->setObjectName(QStringLiteral("QualityNote"));
    note->setVisible(m_state.quality_lowered());
    column->addWidget(note);
    // activated is sent only for a choice by the reader, not for setCurrentIndex() above. It is
    // also sent when the shown item is picked again, so confirming Low stores it as a choice.
    connect(quality, &QComboBox::activated, this, [this, note](int index) {
        save([&](Settings& s) { s.quality = index; });
        note->hide();
    });
    return row;
}

// The call can come from a button inside this sheet whose click is still being handled, so the
// sheet is handed to the frame loop instead of being deleted here.
void SettingsOverlay::dismiss() {
    hide();
    FrameLoop::instance().release_at_frame_end(this);
}

// m_state is still read after dismiss(), which works because the release is deferred. The progress
// is cleared before go_hub(), so that a newly built hub reads the emptied state.
void SettingsOverlay::reset_progress() {
    m_state.reset_progress();
    dismiss();
    m_state.go_hub();
}
