/*
 * Builds the reading screen at its first show and then swaps pages inside it. setup() stores the
 * chapter and page, and build() loads the records, lays out a sidebar or top bar beside the main
 * column and opens the page. Paging by button, key or table of contents ends in show_page(), which
 * settles m_page_index, has build_page() replace the column's widgets, and brings counter,
 * buttons, progress and route into line. Keys meant for the parent or the scroll area come in
 * through eventFilter(), and handle_key() decides which of them the chapter uses.
 */
#include "ui/chapter/chapter.h"

#include "app/app_state.h"
#include "app/content_db.h"
#include "platform/echo.h"
#include "platform/resource_root.h"
#include "ui/chapter/block_factory.h"
#include "ui/kit/text_kit.h"
#include "ui/kit/elided_label.h"
#include "ui/chapter/table_of_contents.h"
#include "ui/chapter/toc_overlay.h"
#include "ui/layout/layout.h"
#include "ui/theme/theme_builder.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Makes a minimal block, so that titles and notices pass through build_page() and BlockFactory
// just as page content does.
QJsonObject block(const char* type, const QString& text) {
    return {{QStringLiteral("type"), QLatin1String(type)}, {QStringLiteral("text"), text}};
}

// Buttons of the screen itself take focus only from the keyboard, so that after a click the
// arrow keys still turn pages instead of moving the focus.
QPushButton* button(const QString& text, bool ghost, const char* name) {
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    b->setFocusPolicy(Qt::TabFocus);
    b->setCursor(Qt::PointingHandCursor);
    if (ghost)
        ThemeBuilder::set_variation(b, QStringLiteral("GhostButton"));
    return b;
}

// A chapter the course does not have is named by its id, which may come from a link: shown
// with its control and bidirectional characters by their code.
QString title_of(const ChapterRecord& record, const QString& id) {
    return record.title.isEmpty() ? Echo::escaped(id) : record.title;
}

QFrame* sidebar_panel(const char* name) {
    auto* panel = new QFrame;
    panel->setObjectName(QLatin1String(name));
    ThemeBuilder::set_variation(panel, QStringLiteral("Sidebar"));
    return panel;
}

} // namespace

Chapter::Chapter(const ScreenContext& context, QWidget* parent) : Screen(parent), m_context(context) {
    setObjectName(QStringLiteral("Chapter"));
}

// Has to run before the first show: build() reads both values once, and the page is brought into
// range there, when the number of pages is known.
void Chapter::setup(const QString& id, int page) {
    m_chapter_id = id;
    m_page_index = page;
}

void Chapter::showEvent(QShowEvent* event) {
    Screen::showEvent(event);
    // Keys reach the main screen, which keeps the focus; the chapter looks at them first.
    if (parentWidget() && m_key_source != parentWidget()) {
        // Remembered so that a later show under the same parent skips this step, and so that
        // eventFilter() can recognise where a key came from.
        m_key_source = parentWidget();
        m_key_source->installEventFilter(this);
    }
    // Hiding the screen and showing it again keeps the widgets and the page that was open.
    if (!m_built)
        build();
}

void Chapter::build() {
    // Set before anything else, so that another show event during the work cannot start a second
    // build.
    m_built = true;
    m_record = m_context.state.chapter(m_chapter_id);
    m_pages = m_context.content.pages(m_chapter_id);
    // Read once and kept: the bar, the button texts and page_width() all follow this value, so a
    // later resize changes widths but not the arrangement.
    m_compact = Layout::compact(this);
    // Has no parent yet: the sidebar's layout takes it in, or in the compact arrangement it is
    // handed to the overlay.
    m_contents = new TableOfContents(m_pages);
    // m_overlay is looked up when the signal fires, not here. It is created further down, and
    // stays null beside a sidebar, hence the test.
    connect(m_contents, &TableOfContents::page_chosen, this, [this](int page) {
        show_page(page);
        if (m_overlay)
            m_overlay->dismiss();
    });

    QBoxLayout* root = m_compact ? static_cast<QBoxLayout*>(new QVBoxLayout(this)) : new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    QWidget* bar = m_compact ? build_top_bar() : build_sidebar();
    root->addWidget(bar);
    root->addWidget(build_main_column(), 1);
    if (m_compact)
        m_overlay = new TocOverlay(m_context.state, this, m_contents, m_chapter_id, has_lab(), bar);

    // std::clamp needs its lower bound not to exceed the upper one, and without pages the upper
    // one would be -1. An empty chapter therefore asks for page 0 and gets a notice; with 12
    // pages, a request for page 40 opens index 11.
    const int count = page_count();
    show_page(count == 0 ? 0 : std::clamp(m_page_index, 0, count - 1));
    // Made while the screen was already visible: show what is not meant to stay hidden.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isHidden() || !child->testAttribute(Qt::WA_WState_ExplicitShowHide))
            child->show();
    order_tabs(); // the first page's widgets have built their controls only now
}

QWidget* Chapter::build_sidebar() {
    QFrame* panel = sidebar_panel("Sidebar");
    panel->setFixedWidth(SIDEBAR_WIDTH);
    auto* stack = new QVBoxLayout(panel);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);
    QPushButton* hub = button(QStringLiteral("‹  All experiments"), true, "HubButton");
    hub->setStyleSheet(QStringLiteral("text-align: left;"));
    connect(hub, &QPushButton::clicked, this, [this] { m_context.state.go_hub(); });
    stack->addWidget(hub);
    stack->addWidget(TextKit::label(m_record.kicker.toUpper(), QStringLiteral("Kicker")));
    QLabel* title = TextKit::label(title_of(m_record, m_chapter_id), QStringLiteral("H2"));
    title->setObjectName(QStringLiteral("ChapterTitle"));
    ThemeBuilder::set_text_style(title, 26);
    stack->addWidget(title);
    stack->addWidget(TextKit::label(QStringLiteral("TABLE OF CONTENTS"), QStringLiteral("Kicker")));
    stack->addWidget(m_contents);
    stack->addStretch(1);
    // handle_key() makes the same test, so the L key works just when this button is there.
    if (has_lab()) {
        QPushButton* lab = button(QStringLiteral("◆  Enter the lab   (L)"), false, "LabButton");
        connect(lab, &QPushButton::clicked, this, &Chapter::go_lab);
        stack->addWidget(lab);
    }
    stack->addWidget(TextKit::label(QStringLiteral("← →  pages   ·   Esc  back"), QStringLiteral("Muted")));
    return panel;
}

QWidget* Chapter::build_top_bar() {
    QFrame* panel = sidebar_panel("TopBar");
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    QPushButton* hub = button(QStringLiteral("‹"), true, "HubButton");
    hub->setToolTip(QStringLiteral("All experiments"));
    connect(hub, &QPushButton::clicked, this, [this] { m_context.state.go_hub(); });
    row->addWidget(hub);
    auto* heading = new QVBoxLayout;
    heading->setSpacing(0);
    heading->addWidget(TextKit::label(m_record.kicker.toUpper(), QStringLiteral("Kicker"), false));
    auto* title = new ElidedLabel(title_of(m_record, m_chapter_id));
    title->setObjectName(QStringLiteral("ChapterTitle"));
    ThemeBuilder::set_variation(title, QStringLiteral("H2"));
    ThemeBuilder::set_text_style(title, 20);
    heading->addWidget(title);
    row->addLayout(heading, 1);
    if (has_lab()) {
        QPushButton* lab = button(QStringLiteral("◆"), false, "LabButton");
        lab->setToolTip(QStringLiteral("Enter the lab"));
        connect(lab, &QPushButton::clicked, this, &Chapter::go_lab);
        row->addWidget(lab);
    }
    QPushButton* contents = button(QStringLiteral("≡"), true, "ContentsButton");
    contents->setToolTip(QStringLiteral("Table of contents"));
    // The overlay does not exist when this is connected; build() makes it after the bar, which it
    // needs as an argument, and before a click can arrive.
    connect(contents, &QPushButton::clicked, this, [this] { m_overlay->toggle(); });
    row->addWidget(contents);
    return panel;
}

// Creates the column, counter and buttons that show_page() uses without testing for null, so
// build() must call this before it opens a page.
QWidget* Chapter::build_main_column() {
    auto* main = new QWidget;
    auto* stack = new QVBoxLayout(main);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("PageArea"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // The scroll area would take the arrow and page keys of focused text for scrolling.
    m_scroll->installEventFilter(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    if (Layout::touch())
        QScroller::grabGesture(m_scroll->viewport(), QScroller::TouchGesture);
    auto* content = new QWidget;
    auto* centring = new QHBoxLayout(content);
    centring->setContentsMargins(0, 0, 0, 0);
    m_column = new QWidget;
    m_column->setObjectName(QStringLiteral("PageColumn"));
    m_column->setFixedWidth(page_width());
    m_column_layout = new QVBoxLayout(m_column);
    m_column_layout->setContentsMargins(0, 0, 0, 0);
    m_column_layout->setSpacing(18);
    // Equal stretches on both sides share the width the column leaves over, which keeps it centred
    // in a wide window.
    centring->addStretch(1);
    centring->addWidget(m_column);
    centring->addStretch(1);
    m_scroll->setWidget(content);
    stack->addWidget(m_scroll, 1);

    QFrame* bar = sidebar_panel("NavigationBar");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    m_prev =
        button(m_compact ? QStringLiteral("‹  Prev") : QStringLiteral("←  Previous"), true, "PreviousButton");
    connect(m_prev, &QPushButton::clicked, this, [this] { show_page(m_page_index - 1); });
    m_counter = TextKit::label(QString(), QStringLiteral("Muted"), false);
    m_counter->setObjectName(QStringLiteral("PageCounter"));
    m_counter->setAlignment(Qt::AlignCenter);
    m_next = button(QStringLiteral("Next  →"), false, "NextButton");
    connect(m_next, &QPushButton::clicked, this, &Chapter::next);
    row->addWidget(m_prev);
    row->addWidget(m_counter, 1);
    row->addWidget(m_next);
    stack->addWidget(bar);
    return main;
}

QString Chapter::looked_in() {
    // The course notation would set "a_b" of a folder name as a subscript; a word joiner before
    // each "_" keeps the names as they are, to the eye.
    QString folders = ResourceRoot::folders().join(QStringLiteral(", "));
    folders.replace(u'_', QStringLiteral("\u2060_"));
    return tr("Looked in %1. Set ORLAMUND_ROOT to the folder that holds content/, assets/ and data/, or "
              "install the course again.")
        .arg(folders);
}

void Chapter::show_page(int i) {
    if (m_pages.empty()) {
        m_page_index = 0;
        // A missing course root is reported ahead of anything about this one chapter. What remains
        // after both tests is a chapter that has no pages and no recorded reading fault.
        if (ResourceRoot::root().isEmpty())
            build_page({block("heading", tr("Course files not found")), block("text", looked_in())});
        else if (m_context.content.unreadable(m_chapter_id))
            build_page(
                {block("heading", QStringLiteral("This chapter could not be read")),
                 block("text", QStringLiteral("Its file is damaged or is not a chapter file. The log names "
                                              "the file and the fault."))});
        else
            build_page({block("heading", QStringLiteral("Content coming soon")),
                        block("text", QStringLiteral("This chapter has not been written yet."))});
        m_counter->clear();
        m_prev->setEnabled(false);
        // Leaves before progress and route are touched, as no page was read. Next is not disabled:
        // next() finds 0 < -1 false and goes on to the following chapter or the hub.
        return;
    }
    const int count = page_count();
    // Requests out of range land on the nearest page: with 5 pages, -1 becomes 0 and 7 becomes 4.
    // The bounds are in order because the empty case has already returned.
    m_page_index = std::clamp(i, 0, count - 1);
    const PageRecord& page = m_pages[size_t(m_page_index)];
    QJsonArray blocks;
    // A page without a title shows its blocks alone, without the section line either.
    if (!page.title.isEmpty()) {
        blocks.append(block("section", page.section_title));
        blocks.append(block("heading", page.title));
    }
    for (const QJsonValue& b : page.blocks)
        blocks.append(b);
    build_page(blocks);
    // The index counts from 0 and the counter from 1: index 2 of 8 pages reads "3 / 8".
    m_counter->setText(QStringLiteral("%1 / %2").arg(m_page_index + 1).arg(count));
    m_prev->setEnabled(m_page_index > 0);
    m_next->setText(next_label());
    m_contents->highlight(page.section_id);
    m_context.state.mark_page(m_chapter_id, m_page_index, count);
    // Changed in place, so that the route names the page on show without a new navigation. The
    // test keeps this page number out of a route that belongs to another screen or chapter.
    Route& route = m_context.state.current_route;
    if (route.screen == QLatin1String("chapter") && route.id == m_chapter_id)
        route.page = m_page_index;
    // The scroll area outlives its pages, so without this a new page would open as far down as the
    // last one was left.
    m_scroll->verticalScrollBar()->setValue(0);
}

void Chapter::build_page(const QJsonArray& blocks) {
    // Blocks are made for 40 less than the column: in a column 760 wide they are given 720.
    const double column_width = page_width() - 40.0;
    // Shown again as a whole once it is filled: one layout pass instead of one per block.
    m_column->hide();
    // takeAt() gives up the layout item but not the widget in it, so both are deleted. The stretch
    // at the end has no widget, and deleting null does nothing.
    while (QLayoutItem* item = m_column_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_column_layout->addWidget(TextKit::spacer(28));
    // A block for which the factory returns null is left out, and the others keep their order.
    for (const QJsonValue& value : blocks)
        if (QWidget* control = BlockFactory::make(m_context, value.toObject(), m_chapter_id, column_width))
            m_column_layout->addWidget(control);
    m_column_layout->addWidget(TextKit::spacer(40));
    m_column_layout->addStretch(1); // a short page keeps its blocks at the top
    m_column->show();
    order_tabs();
}

// Tab walks the page from its first block to its last. Widgets build their controls when they
// are first shown, which would put those controls after every other control of the page.
void Chapter::order_tabs() {
    // The chain starts at the Next button, and each stop found is placed after the one before it,
    // so Tab goes from Next to the first control of the page.
    QWidget* previous = m_next;
    for (int i = 0; i < m_column_layout->count(); ++i) {
        QWidget* block = m_column_layout->itemAt(i)->widget();
        // The closing stretch is a layout item without a widget.
        if (!block)
            continue;
        for (QWidget* stop : block->findChildren<QWidget*>()) {
            // Tests the bit rather than the whole value: StrongFocus and WheelFocus contain
            // TabFocus and count as stops, while ClickFocus and NoFocus do not.
            if (!(stop->focusPolicy() & Qt::TabFocus))
                continue;
            QWidget::setTabOrder(previous, stop);
            previous = stop;
        }
    }
}

bool Chapter::focusNextPrevChild(bool next) {
    // The base class has to move the focus first, since only then is it known which control has
    // it. False means that there was nowhere to go.
    if (!Screen::focusNextPrevChild(next))
        return false;
    QWidget* focus = QApplication::focusWidget();
    // The focus may have gone to a button in one of the bars, which lies outside the scrolled
    // content and needs no scrolling.
    if (focus && m_scroll && m_scroll->widget() && m_scroll->widget()->isAncestorOf(focus))
        m_scroll->ensureWidgetVisible(focus);
    return true;
}

// Takes its cases in the same order as next(): another page, another chapter, then the hub. Change
// the two together, or the button will name the wrong destination.
QString Chapter::next_label() const {
    const bool last = m_page_index >= page_count() - 1;
    if (!last)
        return m_compact ? QStringLiteral("Next  ›") : QStringLiteral("Next  →");
    if (!m_context.state.next_chapter_id(m_chapter_id).isEmpty())
        return m_compact ? QStringLiteral("Next chapter  ›") : QStringLiteral("Next chapter  →");
    return m_compact ? QStringLiteral("Experiments  ›") : QStringLiteral("Back to experiments");
}

void Chapter::next() {
    // With 4 pages, indexes 0 to 2 step forward and index 3 leaves the chapter.
    if (m_page_index < page_count() - 1) {
        show_page(m_page_index + 1);
        return;
    }
    const QString next_id = m_context.state.next_chapter_id(m_chapter_id);
    if (next_id.isEmpty())
        m_context.state.go_hub();
    else
        m_context.state.go_chapter(next_id, 0);
}

void Chapter::go_lab() const { m_context.state.go_lab(m_chapter_id); }

void Chapter::on_resized() {
    // A resize can come before the first show, when there is no column yet.
    if (m_column)
        m_column->setFixedWidth(page_width());
}

// Beside the sidebar the page has the window less the sidebar, and keeps its gutters there too.
int Chapter::page_width() const {
    const double page = Layout::page_width(this);
    if (m_compact)
        return int(page);
    // In a window 1000 wide the sidebar leaves 700, less a gutter on each side. The smaller of
    // this and the layout's own page width is used, so the column fits beside the sidebar.
    const double beside = Layout::window_size(this).width() - SIDEBAR_WIDTH - 2.0 * Layout::GUTTER;
    return int(std::min(page, beside));
}

bool Chapter::handle_key(const QKeyEvent* event) {
    // Before the build there are no widgets for a page to go into. Combinations with Ctrl, Alt or
    // Meta are left to others, while Shift and the keypad flag are not in the mask and do not stop
    // a key.
    if (!m_built || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_PageDown:
        next();
        return true;
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        // On the first page this asks for -1, which show_page() turns into 0: the same page is
        // built again and scrolled to its top.
        show_page(m_page_index - 1);
        return true;
    case Qt::Key_L:
        if (!has_lab())
            return false;
        go_lab();
        return true;
    default:
        return false;
    }
}

// Serves keys delivered to the chapter itself; those for the parent or the scroll area come
// through eventFilter().
void Chapter::keyPressEvent(QKeyEvent* event) {
    if (handle_key(event))
        event->accept();
    else
        Screen::keyPressEvent(event);
}

bool Chapter::eventFilter(QObject* watched, QEvent* event) {
    // Returning true ends the event here, so a key that turned the page is not also used by the
    // watched widget; false lets it through. The visibility test keeps a hidden chapter from
    // taking its parent's keys.
    if ((watched == m_key_source || watched == m_scroll) && event->type() == QEvent::KeyPress && isVisible())
        return handle_key(static_cast<QKeyEvent*>(event));
    return Screen::eventFilter(watched, event);
}
