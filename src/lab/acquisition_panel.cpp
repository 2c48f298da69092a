/*
 * Builds the counting panel once and then only mirrors what it is given: button clicks and the
 * detector switch leave as signals, and nothing counts here. refresh() is the way in for data; it
 * measures fixed widths when the font is new, sets the header texts, rebuilds the rows if the
 * channel names differ, and then fills row i from channel i. Rows therefore have to match the
 * channels in number and order before any value is written. wanted_height() reads the finished
 * layout, so its answer follows whatever rows and lines are showing at that moment.
 */
#include "lab/acquisition_panel.h"

#include "lab/lab_hud_kit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QSignalBlocker>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include <algorithm>
#include <initializer_list>

AcquisitionPanel::AcquisitionPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Counting"));
    QBoxLayout* layout = HudKit::vbox(this, 4);
    QBoxLayout* header = HudKit::hbox(nullptr, 8);
    header->addWidget(HudKit::label(QStringLiteral("COUNTING"), QStringLiteral("Kicker")), 1);
    m_run = HudKit::button(QStringLiteral("●  Run"), QStringLiteral("Start / pause counting photons "
                                                                    "in real time (Poisson statistics, "
                                                                    "like the real counter)."));
    m_run->setObjectName(QStringLiteral("RunButton"));
    m_reset = HudKit::button(QStringLiteral("↺"), QStringLiteral("Reset the counters"));
    m_reset->setObjectName(QStringLiteral("ResetButton"));
    for (QPushButton* b : {m_run, m_reset}) {
        b->setStyleSheet(QStringLiteral("padding: 6px 10px;"));
        header->addWidget(b);
    }
    layout->addLayout(header);
    // Clicks are passed straight on as signals. The button's text stays as it is until the next
    // refresh() brings the new running state.
    connect(m_run, &QPushButton::clicked, this, &AcquisitionPanel::run_pressed);
    connect(m_reset, &QPushButton::clicked, this, &AcquisitionPanel::reset_pressed);

    // The time has a line of its own: as it grows it never pushes the buttons out.
    QBoxLayout* clock = HudKit::hbox(nullptr, 10);
    m_time = HudKit::label(QStringLiteral("t = 0.0 s"), QStringLiteral("Mono"));
    m_time->setObjectName(QStringLiteral("CountingTime"));
    clock->addWidget(m_time);
    m_since = HudKit::label(QString::fromUtf8(SINCE_CHANGE), QStringLiteral("Muted"), SMALL_SIZE);
    m_since->setObjectName(QStringLiteral("CountingSince"));
    m_since->setWordWrap(true);
    m_since->hide();
    clock->addWidget(m_since, 1);
    layout->addLayout(clock);
    // A line of its own: beside the time it no longer fits the panel's width.
    m_realistic = new QCheckBox(QString::fromUtf8(REALISTIC));
    m_realistic->setObjectName(QStringLiteral("RealisticDetectors"));
    m_realistic->setFocusPolicy(Qt::NoFocus);
    m_realistic->setToolTip(QStringLiteral(
        "Count like the real detectors: an efficiency below 100 %, dark counts, stray light, a dead "
        "time and, for pairs, accidental coincidences. Their settings appear in each detector's "
        "inspector; the ideal curve stays drawn, dimmed."));
    // toggled fires for changes made by code as well as by the user, which is why set_realistic()
    // has to block signals.
    connect(m_realistic, &QCheckBox::toggled, this, &AcquisitionPanel::realistic_toggled);
    layout->addWidget(m_realistic);

    m_photon_line = HudKit::label({}, QStringLiteral("Muted"), SMALL_SIZE);
    m_photon_line->setObjectName(QStringLiteral("PhotonLine"));
    m_photon_line->setWordWrap(true);
    m_photon_line->hide();
    layout->addWidget(m_photon_line);

    m_rows_box = new QWidget;
    m_rows_layout = HudKit::vbox(m_rows_box, 2);
    // This stretch stays the last item and takes the spare height, so few rows gather at the top.
    // rebuild_rows() inserts before it.
    m_rows_layout->addStretch(1);
    layout->addWidget(HudKit::scroll(m_rows_box, true), 1);
}

// Adds up the visible items of the panel's own layout, then the gaps between them. Word-wrapped
// labels are asked for their height at `width`, since a narrower panel gives them more lines.
int AcquisitionPanel::wanted_height(int width) const {
    // The rows' scroll area asks for a fixed size of its own; what counts is what it holds.
    int height = 0;
    int parts = 0;
    const QLayout* box = layout();
    for (int i = 0; i < box->count(); ++i) {
        const QLayoutItem* item = box->itemAt(i);
        // An item whose widget is hidden counts as empty. The photon line without text thus adds
        // neither its height nor a gap.
        if (item->isEmpty())
            continue;
        const QWidget* w = item->widget();
        // The rows' box sits inside the scroll area, so the item whose widget is its ancestor is
        // the scroll area.
        if (w && w->isAncestorOf(m_rows_box))
            height += m_rows_box->sizeHint().height();
        else
            height += item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
        ++parts;
    }
    // Gaps lie only between parts: four visible parts have three. The max keeps an empty layout
    // from subtracting one.
    return height + std::max(0, parts - 1) * box->spacing();
}

void AcquisitionPanel::set_realistic(bool on) {
    // Blocks the switch's signals until the function returns, so showing a state does not come
    // back as realistic_toggled.
    const QSignalBlocker quiet(m_realistic);
    m_realistic->setChecked(on);
}

void AcquisitionPanel::set_photon_line(const QString& text) {
    m_photon_line->setText(text);
    m_photon_line->setVisible(!text.isEmpty());
}

QStringList AcquisitionPanel::row_names() const {
    QStringList names;
    for (const Row& r : m_rows)
        names << r.name;
    return names;
}

// The pointer leads into m_rows and holds only until the next rebuild. With duplicate names the
// first row is found.
const AcquisitionPanel::Row* AcquisitionPanel::row(const QString& name) const {
    for (const Row& r : m_rows)
        if (r.name == name)
            return &r;
    return nullptr;
}

QLabel* AcquisitionPanel::value_line(const QString& name) const {
    const Row* r = row(name);
    return r ? r->value : nullptr;
}

QLabel* AcquisitionPanel::expect_line(const QString& name) const {
    const Row* r = row(name);
    return r ? r->expect : nullptr;
}

// Replaces every row, so label pointers obtained earlier from value_line() or expect_line() must
// not be kept across a change of channels. The new rows show placeholders until refresh() fills
// them.
void AcquisitionPanel::rebuild_rows(const AcquisitionChannels& channels) {
    for (const Row& r : m_rows)
        HudKit::discard(r.widget);
    m_rows.clear();
    for (const AcquisitionChannel& channel : channels) {
        Row r{channel.name, new QWidget, nullptr, nullptr};
        r.widget->setObjectName(QStringLiteral("Channel_") + channel.name);
        QBoxLayout* line = HudKit::hbox(r.widget, 8);
        QLabel* name = HudKit::label(channel.name, QStringLiteral("Muted"));
        name->setMinimumWidth(NAME_WIDTH);
        // The expectation stands under the measured value: side by side the longest values of
        // both no longer fit the panel.
        QBoxLayout* values = HudKit::vbox(nullptr, 0);
        r.value = HudKit::label(QStringLiteral("—"), QStringLiteral("Mono"));
        r.value->setObjectName(QStringLiteral("Value"));
        r.value->setWordWrap(true);
        r.expect = HudKit::label({}, QStringLiteral("Muted"), SMALL_SIZE);
        r.expect->setObjectName(QStringLiteral("Expect"));
        values->addWidget(r.value);
        values->addWidget(r.expect);
        line->addWidget(name, 0, Qt::AlignTop);
        line->addLayout(values, 1);
        // The count of rows so far is the index just before the stretch: the first row goes in at
        // 0 and moves the stretch to 1, the second goes in at 1. Appending to m_rows must come
        // after this.
        m_rows_layout->insertWidget(int(m_rows.size()), r.widget);
        r.widget->show(); // now, so that the panel's wanted height counts it
        m_rows.append(r);
    }
}

// Each candidate text is really set on the widget and its size hint read, so padding and style
// count too. The text shown before is put back afterwards.
void AcquisitionPanel::keep_widths() {
    // Sized for the widest text each can show, so that neither jumps nor clips as values change.
    const auto widest = [](QWidget* w, auto set_text, const QString& now,
                           std::initializer_list<QString> texts) {
        int width = 0;
        for (const QString& t : texts) {
            set_text(t);
            width = std::max(width, w->sizeHint().width());
        }
        set_text(now);
        return width;
    };
    m_run->setMinimumWidth(widest(m_run, [this](const QString& t) { m_run->setText(t); }, m_run->text(),
                                  {QStringLiteral("●  Run"), QStringLiteral("❚❚  Pause")}));
    m_time->setMinimumWidth(widest(m_time, [this](const QString& t) { m_time->setText(t); }, m_time->text(),
                                   {QStringLiteral("t = 00000.0 s")}));
}

void AcquisitionPanel::refresh(const Acquisition& acquisition, const AcquisitionChannels& channels) {
    // A minimum width of 0 means not measured yet. The font comparison repeats the measurement
    // when a theme changes the font, as the old widths would no longer fit.
    if (m_run->minimumWidth() == 0 || m_run->font() != m_measured_font) {
        m_measured_font = m_run->font(); // the theme's font arrives once the panel is in the HUD
        keep_widths();
    }
    m_run->setText(acquisition.run_text());
    m_time->setText(acquisition.time_text());
    // Hidden only while the counter is stopped at zero; a paused count keeps the note.
    m_since->setVisible(acquisition.running() || acquisition.time() > 0.0);
    QStringList names;
    for (const AcquisitionChannel& c : channels)
        names << c.name;
    // The comparison includes order, so swapped channels also rebuild. Equal names keep the
    // widgets, and a changed rate alone only rewrites text. After this, m_rows[i] belongs to
    // channels[i], which the loop below relies on.
    if (names != row_names())
        rebuild_rows(channels);
    for (qsizetype i = 0; i < channels.size(); ++i) {
        const AcquisitionChannel& c = channels[i];
        m_rows[i].value->setText(Acquisition::value_line(acquisition.count(c.name), acquisition.time()));
        m_rows[i].expect->setText(Acquisition::expect_line(c.rate));
    }
}
