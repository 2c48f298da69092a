/*
 * Checks how bracket markup becomes HTML, how links are let through and how the label behaves. For
 * formatting, runs() loads the HTML into a QTextDocument and splits it into runs, and part() picks
 * one by its exact text; the size limits are checked on the HTML or markup itself. Link tests
 * register a LinkCatcher with QDesktopServices, so that nothing is really opened. Touch tests set
 * the global Layout::_touch_override and put it back to -1 at the end.
 */
#include "ui/kit/rich_text.h"

#include "ui/kit/text_kit.h"
#include "ui/kit/rich_text_label.h"
#include "ui/layout/layout.h"
#include "ui/theme/palette.h"
#include "ui/theme/theme_builder.h"

#include <QDesktopServices>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextDocument>
#include <QUrl>
#include <QSpontaneKeyEvent>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The translated text as Qt lays it out: one entry per run of equal formatting.
struct TextRun {
    QString text;
    QTextCharFormat format;
    // The format of the whole paragraph the run stands in, for alignment and line spacing.
    QTextBlockFormat block;
};

// Without a colour an invalid QColor is passed, and the text then takes the default one.
std::vector<TextRun> runs(const QString& markup, const QColor& color = {}) {
    QTextDocument document;
    document.setHtml(RichText::to_html(markup, color));
    std::vector<TextRun> out;
    // The outer loop goes through paragraphs and the inner one through their fragments. An empty
    // paragraph has no fragment and so leaves no entry.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            out.push_back({it.fragment().text(), it.fragment().charFormat(), block.blockFormat()});
    return out;
}

// Returns a reference into the given vector, which must outlive it; the tests therefore keep the
// runs in a named variable. The match is exact, spaces included, and the first one wins.
const TextRun& part(const std::vector<TextRun>& all, const QString& text) {
    // Static, so that the reference stays valid when nothing is found. The test is marked as
    // failed but goes on with this empty run.
    static const TextRun none;
    for (const TextRun& r : all)
        if (r.text == text)
            return r;
    ADD_FAILURE() << "no run " << text.toStdString();
    return none;
}

QString family(const QTextCharFormat& f) { return f.fontFamilies().toStringList().value(0); }
// Gives 0 when the run has no size in pixels, so a size set in points would fail the comparisons.
int pixels(const QTextCharFormat& f) { return f.intProperty(QTextFormat::FontPixelSize); }

// Receives the links that are handed to the system.
class LinkCatcher final : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // QDesktopServices calls this slot by its name, given as the string "open", so renaming it
    // breaks the tests without a compile error.
    void open(const QUrl& url) { opened << url; }
};

} // namespace

TEST(RichText, TagsBecomeTheThemesFaces) {
    const std::vector<TextRun> all =
        runs("plain [b]bold[/b] [i]italic[/i] [color=#fbbf24]amber[/color] [font_size=24]big[/font_size] "
             "[font=assets/fonts/DejaVuSans.ttf]sym[/font] "
             "[font=assets/fonts/JetBrainsMono-Variable.ttf]mono[/font]");
    const QString body = ThemeBuilder::body().families().value(0);
    EXPECT_EQ(family(part(all, "plain ").format), body);
    EXPECT_EQ(pixels(part(all, "plain ").format), ThemeBuilder::RICH_TEXT_SIZE);
    EXPECT_EQ(part(all, "bold").format.fontWeight(), ThemeBuilder::RICH_TEXT_BOLD_WEIGHT);
    EXPECT_EQ(family(part(all, "bold").format), body);
    const TextRun& italic = part(all, "italic");
    EXPECT_TRUE(italic.format.fontItalic());
    EXPECT_EQ(family(italic.format), ThemeBuilder::display_italic().families().value(0));
    EXPECT_EQ(pixels(italic.format), ThemeBuilder::RICH_TEXT_ITALIC_SIZE);
    EXPECT_EQ(part(all, "amber").format.foreground().color(), QColor(0xfb, 0xbf, 0x24));
    EXPECT_EQ(pixels(part(all, "big").format), 24);
    EXPECT_EQ(family(part(all, "sym").format), ThemeBuilder::symbol().families().value(0));
    EXPECT_EQ(pixels(part(all, "sym").format), ThemeBuilder::RICH_TEXT_SIZE); // the face only, not the size
    EXPECT_EQ(family(part(all, "mono").format), ThemeBuilder::mono().families().value(0));
}

TEST(RichText, TextColourLinksAndLineSpacing) {
    const std::vector<TextRun> all =
        runs("see [url=https://example.org/a?b=1&c=2]the site[/url]\nnext line", Palette::TEXT_DIM);
    const TextRun& link = part(all, "the site");
    EXPECT_TRUE(link.format.isAnchor());
    // In HTML the & of an address has to be escaped; here it must come back as a single plain &.
    EXPECT_EQ(link.format.anchorHref(), QStringLiteral("https://example.org/a?b=1&c=2"));
    EXPECT_EQ(part(all, "see ").format.foreground().color(), Palette::TEXT_DIM);
    for (const TextRun& r : all) {
        // This type adds a fixed distance between lines and does not scale their height, so the
        // number below means nothing without it.
        EXPECT_EQ(r.block.lineHeightType(), QTextBlockFormat::LineDistanceHeight);
        EXPECT_EQ(r.block.lineHeight(), ThemeBuilder::RICH_TEXT_LINE_SPACING);
    }
    EXPECT_EQ(runs("plain").front().format.foreground().color(), Palette::TEXT); // the default colour
}

TEST(RichText, CentreMakesACentredParagraphThatKeepsTheOpenTags) {
    const std::vector<TextRun> all = runs("[b]before [center]middle[/center] after[/b]");
    // The mask drops vertical and other flags, leaving just the horizontal part to compare.
    EXPECT_EQ(part(all, "before ").block.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(part(all, "middle").block.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // A paragraph cannot sit inside an open bold run, so the bold has to be closed before the
    // centred text and opened again within it and after it.
    EXPECT_EQ(part(all, "middle").format.fontWeight(), 700);
    // The space behind [/center] falls at the start of a new paragraph and disappears, so the run
    // is "after" without it.
    EXPECT_EQ(part(all, "after").block.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(part(all, "after").format.fontWeight(), 700);
    // Every block, centred or not, has the theme's line spacing.
    for (const TextRun& r : all)
        EXPECT_EQ(r.block.lineHeight(), ThemeBuilder::RICH_TEXT_LINE_SPACING);
    // A wholly centred text is one paragraph, not an empty one and a centred one; line breaks
    // written beside the tags are the paragraph breaks themselves, not blank lines.
    for (const char* markup : {"[center][i]caption[/i][/center]", "intro\n[center]x[/center]\nmore"}) {
        SCOPED_TRACE(markup);
        QTextDocument document;
        document.setHtml(RichText::to_html(QString::fromUtf8(markup)));
        // toPlainText() writes one newline for the end of a paragraph and also for a line break,
        // so two in a row mean a blank line.
        EXPECT_FALSE(document.toPlainText().contains(QStringLiteral("\n\n")));
        EXPECT_FALSE(document.toPlainText().contains(QChar::LineSeparator));
    }
    // Italics that open inside bold stay bold; after the bold closes, they are not.
    const std::vector<TextRun> nested = runs("[i]a [b]b [center]c[/center] d[/b] e[/i]");
    EXPECT_EQ(part(nested, "a ").format.fontWeight(), 500);
    EXPECT_EQ(part(nested, "c").format.fontWeight(), 700);
    EXPECT_NE(part(nested, " e").format.fontWeight(), 700);
}

TEST(RichText, WhatIsNotATagStaysTextAsWritten) {
    struct Case {
        const char* markup;
        const char* shown;
    };
    // A refused opening tag leaves its closing tag as text too, since there is nothing open for it
    // to close; the lone [/b] shows the same rule.
    const Case cases[] = {
        {"a < b & c > d \"q\"", "a < b & c > d \"q\""},
        {"[unknown]x[/unknown]", "[unknown]x[/unknown]"},
        {"[color=notacolour]x[/color]", "[color=notacolour]x[/color]"},
        {"[font_size=big]x[/font_size]", "[font_size=big]x[/font_size]"},
        {"[url=]x[/url]", "[url=]x[/url]"},
        {"x[/b] [b", "x[/b] [b"},
        {"two  spaces", "two\u00a0 spaces"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        QTextDocument document;
        document.setHtml(RichText::to_html(QString::fromUtf8(c.markup)));
        // Both sides turn no-break spaces into plain ones, so the table compares the words and not
        // the way spacing is kept.
        EXPECT_EQ(document.toPlainText().replace(u'\u00a0', u' '),
                  QString::fromUtf8(c.shown).replace(u'\u00a0', u' '));
    }
    QTextDocument spaces;
    spaces.setHtml(RichText::to_html("two  spaces"));
    // The text has 11 characters; HTML that collapsed the two spaces into one would give 10.
    EXPECT_EQ(spaces.toPlainText().size(), QStringLiteral("two  spaces").size()); // not collapsed
}

TEST(RichText, MisnestedTagsCloseAndReopen) {
    // At [/b] the italic inside must be closed first, then the bold, and then the italic opened
    // again, because HTML elements have to nest. So "italic" stays italic without being bold.
    const std::vector<TextRun> all = runs("[b][i]both[/b]italic[/i]plain");
    EXPECT_EQ(part(all, "both").format.fontWeight(), 700);
    EXPECT_TRUE(part(all, "both").format.fontItalic());
    EXPECT_NE(part(all, "italic").format.fontWeight(), 700);
    EXPECT_TRUE(part(all, "italic").format.fontItalic());
    EXPECT_FALSE(part(all, "plain").format.fontItalic());
}

TEST(RichText, OnlyWebAndMailLinksAreHandedToTheSystem) {
    // Handlers are set for the refused schemes as well, so a link let through by mistake would be
    // counted here and not opened.
    LinkCatcher catcher;
    for (const char* scheme : {"http", "https", "mailto", "file", "javascript", "ftp"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &catcher, "open");
    for (const char* link : {"http://example.org", "https://example.org/x", "mailto:someone@example.org"}) {
        SCOPED_TRACE(link);
        EXPECT_TRUE(RichText::open_link(QLatin1String(link)));
        // value() returns an empty QUrl for an index out of range, so if nothing was handed over
        // the test fails without a crash.
        EXPECT_EQ(catcher.opened.value(catcher.opened.size() - 1), QUrl(QLatin1String(link)));
    }
    // The count before the refused links; it must be the same after them.
    const qsizetype handed = catcher.opened.size();
    for (const char* link :
         {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org", "assets/x.png", ""}) {
        SCOPED_TRACE(link);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(RichText::open_link(QLatin1String(link)));
        const std::string log = testing::internal::GetCapturedStderr();
        // The refusal has to name the link, so the log shows which one did nothing.
        EXPECT_NE(log.find("RichText: refused to open link " + std::string(link)), std::string::npos) << log;
    }
    EXPECT_EQ(catcher.opened.size(), handed);
    // The catcher is a local object, so the handlers are removed before it is destroyed and no
    // later test can call into it.
    for (const char* scheme : {"http", "https", "mailto", "file", "javascript", "ftp"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

// Outside text can be any size and shape; the translation and the notation pass read it once.
TEST(RichText, OversizedTextsShowAPlaceholderAndDeepTagsStayAsWritten) {
    {
        testing::internal::CaptureStderr();
        // One character over the limit is the shortest text that is refused.
        const QString html = RichText::to_html(QString(RichText::MAX_LENGTH + 1, u'a'));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(
            html.contains(QStringLiteral("[text too long: %1 characters]").arg(RichText::MAX_LENGTH + 1)));
        // None of the text itself may remain beside the placeholder.
        EXPECT_FALSE(html.contains(QStringLiteral("aaaa")));
        EXPECT_NE(log.find("longer than"), std::string::npos) << log;
    }
    {
        testing::internal::CaptureStderr();
        const QString html = RichText::to_html(QStringLiteral("[b]").repeated(30000) + QStringLiteral("x"));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(html.count(QStringLiteral("<b>")), qsizetype(RichText::MAX_DEPTH));
        // Tags beyond the depth limit are kept as text and not dropped: with the 32 named in the
        // log, 29968 of the 30000 stay as written.
        EXPECT_EQ(html.count(QStringLiteral("[b]")), 30000 - qsizetype(RichText::MAX_DEPTH));
        EXPECT_NE(log.find("nested deeper than 32"), std::string::npos) << log;
    }
    {
        testing::internal::CaptureStderr();
        // The label is made without a parent, so the test owns it and has to delete it.
        std::unique_ptr<RichTextLabel> label(TextKit::rich_text(QString(TextKit::MAX_TEXT + 1, u'a')));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(label->markup(),
                  QStringLiteral("[text too long: %1 characters]").arg(TextKit::MAX_TEXT + 1));
        EXPECT_NE(log.find("longer than"), std::string::npos) << log;
    }
    // Tags within the limit still nest, close and reopen as before.
    const QString nested = QStringLiteral("[b]").repeated(31) + QStringLiteral("[i]x[/b]y[/i]");
    // 31 bold tags and one italic are exactly 32 deep. The [/b] ends the innermost bold and only
    // the italic opens again, so no further <b> is added.
    EXPECT_EQ(RichText::to_html(nested).count(QStringLiteral("<b>")), 31);
}

TEST(RichText, BracketsWithoutAnEndAreText) {
    const QString text = QStringLiteral("[").repeated(90000) + QStringLiteral("x");
    // 90000 brackets and the x make 90001 characters in a single run. A search to the end of the
    // text from each bracket would make this test very slow.
    EXPECT_EQ(runs(text).front().text.size(), 90001);
    EXPECT_EQ(TextKit::ketify(QStringLiteral("[url=").repeated(20000)),
              QStringLiteral("[url=").repeated(20000));
    const QString unclosed = QStringLiteral("a_1 [url=https://example.org]x").repeated(5000);
    // None of the 5000 links is closed, so each opening tag must survive as text while the a_1
    // parts around them are rewritten.
    EXPECT_EQ(TextKit::ketify(unclosed).count(QStringLiteral("[url=")), 5000);
}

// An address holding a bracket could show one address and open another: it is no link.
TEST(RichText, AddressesWithBracketsAreNoLinks) {
    for (const char* markup : {"[url=https://a.example[b]x[/url]", "[url=https://a.example[/url]"}) {
        SCOPED_TRACE(markup);
        EXPECT_FALSE(RichText::to_html(QString::fromUtf8(markup)).contains(QStringLiteral("<a ")));
    }
    // The same address without a bracket does become a link, which shows that the search for "<a "
    // above can find one.
    EXPECT_TRUE(
        RichText::to_html(QStringLiteral("[url=https://a.example]x[/url]")).contains(QStringLiteral("<a ")));
}

TEST(RichTextLabel, ActivatedLinksGoThroughThePolicy) {
    LinkCatcher catcher;
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    RichTextLabel label("[url=https://example.org]site[/url]");
    // Emitting the signal stands in for a click, so the test needs no laid-out text to aim at.
    Q_EMIT label.linkActivated("https://example.org");
    testing::internal::CaptureStderr();
    Q_EMIT label.linkActivated("file:///etc/passwd");
    testing::internal::GetCapturedStderr();
    // Only the https link arrives, although a handler was set for file as well.
    EXPECT_EQ(catcher.opened, QList<QUrl>{QUrl("https://example.org")});
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("file");
}

TEST(RichTextLabel, SelectableExceptInTouchModeAndLinksAlwaysReact) {
    for (int touch : {0, 1}) {
        SCOPED_TRACE(touch);
        // Set before the label is built, so each turn checks a label made in its own mode.
        Layout::_touch_override = touch;
        RichTextLabel label("text");
        EXPECT_TRUE(label.textInteractionFlags() & Qt::LinksAccessibleByMouse);
        EXPECT_EQ(bool(label.textInteractionFlags() & Qt::TextSelectableByMouse), touch == 0);
        EXPECT_TRUE(label.wordWrap());
    }
    // The override is global and would otherwise carry over into later tests. The checks above are
    // EXPECTs, which do not leave the function, so this line is reached even when they fail.
    Layout::_touch_override = -1;
}

TEST(RichTextLabel, ThePageScrollsOverTheText) {
    QScrollArea area;
    ThemeBuilder::install(&area);
    area.resize(400, 300);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* label = new RichTextLabel(QString("Many words make a tall text. ").repeated(200));
    column->addWidget(label);
    area.setWidget(content);
    // Makes the content follow the viewport's width, so the text wraps and the page grows in
    // height and not sideways.
    area.setWidgetResizable(true);
    area.show();
    QCoreApplication::processEvents();
    QScrollBar* bar = area.verticalScrollBar();
    // With nothing to scroll, the wheel check below would prove nothing.
    ASSERT_GT(bar->maximum(), 0);
    ASSERT_EQ(bar->value(), 0);
    const QPoint centre = label->rect().center();
    // An angle of -120 is one notch of a common mouse wheel, turned down: Qt counts in eighths of
    // a degree, so this is 15 degrees.
    QWheelEvent wheel(centre, label->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Delivered as QTest delivers input, as from the device: Qt passes only such events on.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    // The label gets the event first and must ignore it, so that Qt offers it to the parents until
    // the scroll area takes it.
    qApp->notify(label, &wheel);
    EXPECT_GT(bar->value(), 0);
    // The text grew to fit its words: all of it is in the label, none scrolls inside it.
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
}

TEST(RichTextLabel, InTouchModePressesOnTextGoToWhatIsBehind) {
    Layout::_touch_override = 1;
    // Counts the presses that reach it and accepts them, so they travel no further.
    struct Behind final : QWidget {
        int presses = 0;
        void mousePressEvent(QMouseEvent* e) override {
            ++presses;
            e->accept();
        }
    } behind;
    // The parent is on the stack and deletes the label with itself.
    auto* label = new RichTextLabel("words", &behind);
    label->resize(200, 40);
    behind.show();
    // Aimed at the label, not at its parent, so the count below rises only if the label lets the
    // press go.
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(behind.presses, 1);
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(5, 5));
    Layout::_touch_override = -1;
}

#include "rich_text_test.moc"

TEST(RichText, KetsNeverBreakAfterTheirOpeningBar) {
    // Narrow enough that every run of words wraps; each ket must stay on one line.
    QTextDocument document;
    // Runs both passes in order, notation first and HTML second, since the tags written by
    // ketify() are what to_html() has to keep together.
    document.setHtml(RichText::to_html(TextKit::ketify(
        QStringLiteral("the states |↔⟩ and |↕⟩ and the bra ⟨ψ| and again |↗↙⟩ and |rotten⟩"))));
    document.setTextWidth(60);
    document.documentLayout(); // lays the text out
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // Trimmed because a wrapped line keeps its trailing space, which would hide a bar
            // standing at its end.
            const QString text = block.text().mid(line.textStart(), line.textLength()).trimmed();
            // A line ending in a bar means a ket was cut after its opening. The bra ⟨ψ| ends in a
            // bar by right, so it is let off.
            EXPECT_FALSE(text.endsWith(u'|') && !text.endsWith(QStringLiteral("ψ|"))) << text.toStdString();
            // A line starting with the closing bracket means the ket was cut just before it.
            EXPECT_FALSE(text.startsWith(u'⟩')) << text.toStdString();
        }
    }
}
