#include "lab/acquisition_panel.h"

#include "lab/lab_hud_kit.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

AcquisitionPanel::AcquisitionPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Counting"));
    QBoxLayout* layout = HudKit::vbox(this, 4);
    QBoxLayout* header = HudKit::hbox(nullptr, 8);
    header->addWidget(HudKit::label(QStringLiteral("COUNTING"), QStringLiteral("Kicker")), 1);
    m_time = HudKit::label(QStringLiteral("t = 0.0 s"), QStringLiteral("Mono"));
    m_time->setObjectName(QStringLiteral("CountingTime"));
    header->addWidget(m_time);
    m_run = HudKit::button(QStringLiteral("●  Run"), QStringLiteral("Start / pause counting photons "
                                                                    "in real time (Poisson statistics, "
                                                                    "like the real counter)."));
    m_run->setObjectName(QStringLiteral("RunButton"));
    m_reset = HudKit::button(QStringLiteral("↺"), QStringLiteral("Reset the counters"));
    m_reset->setObjectName(QStringLiteral("ResetButton"));
    // The header shares the panel's width with the heading and the time: slim buttons.
    for (QPushButton* b : {m_run, m_reset}) {
        b->setStyleSheet(QStringLiteral("padding: 6px 10px;"));
        header->addWidget(b);
    }
    layout->addLayout(header);
    connect(m_run, &QPushButton::clicked, this, &AcquisitionPanel::run_pressed);
    connect(m_reset, &QPushButton::clicked, this, &AcquisitionPanel::reset_pressed);

    m_photon_line = HudKit::label({}, QStringLiteral("Muted"), SMALL_SIZE);
    m_photon_line->setObjectName(QStringLiteral("PhotonLine"));
    m_photon_line->setWordWrap(true);
    m_photon_line->hide();
    layout->addWidget(m_photon_line);

    auto* rows = new QWidget;
    m_rows_layout = HudKit::vbox(rows, 2);
    m_rows_layout->addStretch(1);
    layout->addWidget(HudKit::scroll(rows, true), 1);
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
        r.value = HudKit::label(QStringLiteral("—"), QStringLiteral("Mono"));
        r.expect = HudKit::label({}, QStringLiteral("Muted"), SMALL_SIZE);
        line->addWidget(name);
        line->addWidget(r.value, 1);
        line->addWidget(r.expect);
        m_rows_layout->insertWidget(int(m_rows.size()), r.widget);
        m_rows.append(r);
    }
}

void AcquisitionPanel::refresh(const Acquisition& acquisition, const AcquisitionChannels& channels) {
    m_run->setText(acquisition.run_text());
    m_time->setText(acquisition.time_text());
    QStringList names;
    for (const AcquisitionChannel& c : channels)
        names << c.name;
    if (names != row_names())
        rebuild_rows(channels);
    for (qsizetype i = 0; i < channels.size(); ++i) {
        const AcquisitionChannel& c = channels[i];
        m_rows[i].value->setText(Acquisition::value_line(acquisition.count(c.name), acquisition.time()));
        m_rows[i].expect->setText(Acquisition::expect_line(c.rate));
    }
}
