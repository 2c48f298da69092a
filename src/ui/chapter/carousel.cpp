/*
 * Shows one picture of a series at a time, with a caption, and moves on by timer, arrow, dot or
 * swipe. All of these end in show_slide(), which alone changes the current index and brings
 * picture, notice, caption and dots into line with it. setup() loads every picture in advance and
 * builds the controls, so it has to run once before anything is visible.
 */
#include "ui/chapter/carousel.h"

#include "app/app_state.h"
#include "ui/chapter/block_factory.h"
#include "ui/kit/text_kit.h"
#include "ui/chapter/carousel_dot.h"
#include "ui/chapter/fit_width_box.h"
#include "ui/chapter/picture_view.h"
#include "ui/kit/rich_text_label.h"
#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

Carousel::Carousel(const AppState& state, QWidget* parent) : QWidget(parent), m_state(state) {
    setObjectName(QStringLiteral("Carousel"));
}

// An entry that is no object still gives a slide with empty texts, so the count matches the array.
std::vector<Carousel::Slide> Carousel::slides_from(const QJsonArray& slides) {
    std::vector<Slide> out;
    for (const QJsonValue& value : slides) {
        const QJsonObject slide = value.toObject();
        out.push_back({slide.value(QStringLiteral("src")).toVariant().toString(),
                       slide.value(QStringLiteral("caption")).toVariant().toString()});
    }
    return out;
}

// To be called once per carousel: a second call would append to the loaded pictures and try to
// install a second layout.
void Carousel::setup(const std::vector<Slide>& slides) {
    m_slides = slides;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    // The first picture that loads sets the shape of the frame for the whole series, so the page
    // does not jump when slides change; 16 : 9 serves when none loads.
    double ratio = 16.0 / 9.0;
    bool ratio_found = false;
    for (const Slide& slide : m_slides) {
        // A picture that failed to load is stored too, because slides and pictures are matched by
        // index.
        m_pictures.push_back(ContentImage::load(slide.src));
        const QSize size = m_pictures.back().size();
        if (!ratio_found && !m_pictures.back().is_null()) {
            ratio = double(size.width()) / std::max(1, size.height());
            ratio_found = true;
        }
    }

    m_frame = new FitWidthBox(this);
    m_frame->setObjectName(QStringLiteral("CarouselFrame"));
    m_frame->set_ratio(ratio);
    m_frame->set_max_height(BlockFactory::FIGURE_MAX_HEIGHT);
    // The mouse acts on the frame, so hovering and swipes are caught there through eventFilter().
    m_frame->installEventFilter(this);
    m_picture = new PictureView(m_frame);
    m_missing = TextKit::label(QString(), QStringLiteral("Mono"));
    m_missing->setParent(m_frame);
    m_missing->setObjectName(QStringLiteral("Missing"));
    m_missing->setAlignment(Qt::AlignCenter);
    // Lets presses pass through the notice to the frame, so that a missing picture can be swiped
    // away as well.
    m_missing->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_missing->hide();
    layout->addWidget(m_frame);

    // A single picture gets no arrows, dots or timer; show_slide() therefore checks the timer
    // before using it.
    if (count() > 1) {
        add_arrow(QStringLiteral("‹"), QStringLiteral("left"), QStringLiteral("Previous picture"), -1);
        add_arrow(QStringLiteral("›"), QStringLiteral("right"), QStringLiteral("Next picture"), 1);
        auto* dots = new QHBoxLayout;
        dots->setSpacing(6);
        dots->addStretch(1);
        for (int i = 0; i < count(); ++i) {
            auto* dot = new CarouselDot(this);
            dot->setToolTip(QStringLiteral("Picture %1 of %2").arg(i + 1).arg(count()));
            connect(dot, &QPushButton::clicked, this, [this, i] { show_slide(i, true); });
            m_dots.push_back(dot);
            dots->addWidget(dot);
        }
        dots->addStretch(1);
        layout->addLayout(dots);
        m_timer = new QTimer(this);
        m_timer->setObjectName(QStringLiteral("AutoAdvance"));
        m_timer->setInterval(int(AUTO_SECONDS * 1000.0));
        connect(m_timer, &QTimer::timeout, this, &Carousel::auto_advance);
        m_timer->start();
    }

    m_caption = new RichTextLabel;
    m_caption->setObjectName(QStringLiteral("Caption"));
    m_caption->set_default_color(Palette::TEXT_DIM);
    layout->addWidget(m_caption);
    // Comes last, because show_slide() uses the picture, the notice and the caption label made
    // above.
    show_slide(0, false);
}

void Carousel::add_arrow(const QString& text, const QString& side, const QString& tip, int step) {
    auto* arrow = new QPushButton(text, m_frame);
    arrow->setObjectName(side == QLatin1String("left") ? QStringLiteral("PreviousPicture")
                                                       : QStringLiteral("NextPicture"));
    ThemeBuilder::set_variation(arrow, QStringLiteral("GhostButton"));
    ThemeBuilder::set_text_style(arrow, 30);
    // The arrows take no keyboard focus, neither by a click nor by the Tab key.
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setMinimumSize(44, 56);
    arrow->setToolTip(tip);
    arrow->setCursor(Qt::PointingHandCursor);
    FitWidthBox::set_side(arrow, side);
    connect(arrow, &QPushButton::clicked, this, [this, step] { show_slide(m_index + step, true); });
}

// Accepts an index outside the range, so callers can simply add or subtract one. `by_user` tells a
// reader's choice from the timer's own step.
void Carousel::show_slide(int i, bool by_user) {
    if (m_slides.empty())
        return;
    const int n = count();
    // Wraps at both ends. With three slides, -1 % 3 is -1 in C++, and adding 3 gives 2, the last
    // one; 3 gives 0.
    m_index = ((i % n) + n) % n;
    const Slide& slide = m_slides[size_t(m_index)];
    const ContentImage& picture = m_pictures[size_t(m_index)];
    m_picture->set_picture(picture);
    m_missing->setText(QStringLiteral("[figure %1 missing]").arg(slide.src));
    m_missing->setVisible(picture.is_null());
    const QString prefix = n > 1 ? QStringLiteral("%1 / %2  ·  ").arg(m_index + 1).arg(n) : QString();
    m_caption->set_markup(TextKit::ketify(QStringLiteral("[center][i]") + prefix + slide.caption +
                                          QStringLiteral("[/i][/center]")));
    // Hidden only for a single picture without a caption; in a series the "2 / 5" counter is shown
    // regardless.
    m_caption->setVisible(!slide.caption.isEmpty() || n > 1);
    for (size_t k = 0; k < m_dots.size(); ++k)
        m_dots[k]->set_current(int(k) == m_index);
    // Starting a running timer begins its interval anew, so a picture the reader chose stays for
    // the full time.
    if (by_user && m_timer)
        m_timer->start();
}

// The timer keeps running while the pointer rests on the frame or motion is reduced; its ticks are
// just skipped, so a changed setting takes effect at the next one.
void Carousel::auto_advance() {
    if (m_hover || m_state.settings.reduce_motion)
        return;
    show_slide(m_index + 1, false);
}

// Watches the frame's events and lets them go on to it, except for a release that completes a
// swipe.
bool Carousel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_frame)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        m_hover = true;
        break;
    case QEvent::Leave:
        m_hover = false;
        break;
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton)
            m_press_x = press->position().x();
        break;
    }
    case QEvent::MouseButtonRelease: {
        // A release without a remembered left press is no swipe.
        if (!m_press_x)
            break;
        const double dx = static_cast<QMouseEvent*>(event)->position().x() - *m_press_x;
        m_press_x.reset();
        // Dragging from x = 300 to 200 gives -100: a move to the left shows the next picture, to
        // the right the previous one, if it is at least SWIPE_PX long.
        if (std::abs(dx) >= SWIPE_PX && count() > 1) {
            show_slide(m_index + (dx < 0 ? 1 : -1), true);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}
