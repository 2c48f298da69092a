/*
 * Checks how ContentDB turns chapter and equation files into records, and how ContentImage loads,
 * renders and pre-renders pictures. Tests write files below a TempContentRoot and then ask for
 * them by chapter id or relative path, so the root must exist before anything is loaded. ContentDB
 * reads a chapter once and remembers it, even when that failed; a file must be in place before the
 * first request for it. Problems are reported on stderr, which the tests capture to check both
 * that a warning appears and that it is not repeated.
 */
#include "app/content_db.h"
#include "app/content_image.h"

#include "support/temp_content_root.h"
#include "support/resource_root_guard.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

QJsonObject text_block(const QString& text) {
    return {{QStringLiteral("type"), QStringLiteral("text")}, {QStringLiteral("text"), text}};
}

// The body is derived from the title, "p4" giving "p4 body", so a test can tell that blocks stayed
// with their own page.
QJsonObject page(const QString& title) {
    return {{QStringLiteral("title"), title},
            {QStringLiteral("blocks"), QJsonArray{text_block(title + " body")}}};
}

QJsonObject section(const QString& id, const QString& title, const QJsonArray& pages) {
    return {{QStringLiteral("id"), id}, {QStringLiteral("title"), title}, {QStringLiteral("pages"), pages}};
}

// Two sections of two and three pages, and a section without pages between them.
QJsonObject two_sections() {
    // The middle section has neither title nor pages and must not add a page or shift the sections
    // of its neighbours; "authors" is a member that reading the pages has to pass over.
    return {{QStringLiteral("sections"),
             QJsonArray{section("light", "Light", {page("p0"), page("p1")}),
                        QJsonObject{{QStringLiteral("id"), QStringLiteral("empty")}},
                        section("slits", "Slits", {page("p2"), page("p3"), page("p4")})}},
            {QStringLiteral("authors"), QStringLiteral("ignored")}};
}

// `bytes` as a gzip stream, the form of an .svgz drawing.
QByteArray gzipped(const QByteArray& bytes) {
    // CRC-32 of the uncompressed bytes, which the end of a gzip stream must hold. It is computed
    // bit by bit: 0u - (crc & 1u) is all ones when the lowest bit is set and zero otherwise, so
    // the polynomial is mixed in only for a set bit.
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xffffffffu;
    const QByteArray zlib = qCompress(bytes); // 4 bytes of length, then a zlib stream
    // The explicit length keeps the zero bytes, the first of which would otherwise end the string.
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    // Skips the 4 length bytes and the 2-byte zlib header, and leaves off the 4-byte checksum at
    // the end. Of 50 bytes, for example, it takes 40 from offset 6 and stops before the last 4.
    out += zlib.mid(6, zlib.size() - 10); // the raw deflate data inside the zlib wrapper
    // A gzip stream closes with the checksum and then the uncompressed size, each with its lowest
    // byte first, hence the shifts 0, 8, 16 and 24.
    for (const quint32 word : {crc, quint32(bytes.size())})
        for (int shift = 0; shift < 32; shift += 8)
            out += char((word >> shift) & 0xff);
    return out;
}

// Runs the function and returns what it wrote to stderr. GoogleTest allows one stderr capture at a
// time, so `run` must not start another.
std::string captured_warnings(const std::function<void()>& run) {
    testing::internal::CaptureStderr();
    run();
    return testing::internal::GetCapturedStderr();
}

// m_root is declared first, so the folder is there before the database is constructed and goes
// only after it. Each test gets a new ContentDB that remembers no chapters.
class ContentDBTest : public ::testing::Test {
protected:
    TempContentRoot m_root;
    ContentDB m_db;
};

} // namespace

TEST_F(ContentDBTest, PagesAreFlattenedInReadingOrderWithTheirSection) {
    m_root.write_json("content/exp2/pages.json", two_sections());
    const std::vector<PageRecord> pages = m_db.pages("exp2");
    // Stops the test on a wrong count, because the fixed indexes below would run past the end.
    ASSERT_EQ(pages.size(), 5u);
    const char* titles[] = {"p0", "p1", "p2", "p3", "p4"};
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages[i].title, QLatin1String(titles[i]));
    // Index 2 is the first page of "slits": "light" supplies indexes 0 and 1, and the empty
    // section none.
    EXPECT_EQ(pages[2].section_id, QStringLiteral("slits"));
    EXPECT_EQ(pages[2].section_title, QStringLiteral("Slits"));
    EXPECT_EQ(pages[1].section_id, QStringLiteral("light"));
    EXPECT_EQ(pages[4].blocks.at(0).toObject().value("text").toString(), QStringLiteral("p4 body"));
}

TEST_F(ContentDBTest, MissingMembersTakeTheirDefaults) {
    // An empty page object still counts as a page, while a section without a page list contributes
    // none, so exactly one page results.
    m_root.write_json("content/intro/pages.json",
                      {{"sections", QJsonArray{QJsonObject{{"pages", QJsonArray{QJsonObject{}}}},
                                               QJsonObject{{"id", "no_pages"}}}}});
    const std::vector<PageRecord> pages = m_db.pages("intro");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].title.isEmpty());
    EXPECT_TRUE(pages[0].blocks.isEmpty());
    EXPECT_TRUE(pages[0].section_id.isEmpty());
    EXPECT_TRUE(pages[0].section_title.isEmpty());
}

TEST_F(ContentDBTest, MissingOrBrokenChapterWarnsOnceAndHasNoPages) {
    struct Case {
        const char* id;
        const char* contents; // nullptr: no file at all
        bool warns;
    };
    // "{}" counts as missing content because it has no section list, whereas an empty list is a
    // valid chapter without pages and stays silent.
    const Case cases[] = {{"exp1", nullptr, true},
                          {"exp3", "{}", true},
                          {"exp4", "[1, 2]", true},
                          {"exp5", "not json", true},
                          {"exp6", "{\"sections\": []}", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const QString id = QLatin1String(c.id);
        if (c.contents)
            m_root.write("content/" + id + "/pages.json", c.contents);
        const std::string first = captured_warnings([&] { EXPECT_TRUE(m_db.pages(id).empty()); });
        if (c.warns) {
            const std::string expected = "ContentDB: no content for chapter '" + id.toStdString() + "' (" +
                                         m_root.path("content/" + id + "/pages.json").toStdString() + ")";
            EXPECT_NE(first.find(expected), std::string::npos) << first;
        } else {
            EXPECT_EQ(first, ""); // a chapter whose sections are all empty is not missing
        }
        // The failure is remembered, so asking again must not repeat the warning.
        EXPECT_EQ(captured_warnings([&] { m_db.pages(id); }), "");
        // Even a failed chapter yields an object with a "sections" array, so callers can walk it
        // without a special case.
        EXPECT_TRUE(m_db.chapter(id).value("sections").isArray());
    }
}

TEST_F(ContentDBTest, ChapterIdsCannotReachOutsideTheContentFolder) {
    // This is a well-formed chapter at the place "../secret" leads to from the content folder. An
    // empty result therefore means the id was refused, not that nothing was there.
    m_root.write_json("secret/pages.json", two_sections());
    const std::string log = captured_warnings([&] { EXPECT_TRUE(m_db.pages("../secret").empty()); });
    EXPECT_NE(log.find("no content for chapter '../secret'"), std::string::npos) << log;
}

TEST_F(ContentDBTest, PageRecordsAreCopiesAndChaptersAreReadOnce) {
    m_root.write_json("content/exp2/pages.json", two_sections());
    std::vector<PageRecord> pages = m_db.pages("exp2");
    // Two changes must stay invisible to the second request: the edit to the returned records,
    // which are the caller's own, and the rewritten file, since the chapter was already read. Five
    // pages with the old title show both.
    pages[0].title = "changed";
    pages[0].blocks.append(text_block("added"));
    m_root.write_json("content/exp2/pages.json", {{"sections", QJsonArray{}}}); // not read again
    const std::vector<PageRecord> again = m_db.pages("exp2");
    ASSERT_EQ(again.size(), 5u);
    EXPECT_EQ(again[0].title, QStringLiteral("p0"));
    EXPECT_EQ(again[0].blocks.size(), 1);
}

TEST_F(ContentDBTest, EquationEntriesComeFromTheIndex) {
    m_root.write_json("assets/math/exp1/index.json",
                      {{"equations", QJsonObject{{"malus", QJsonObject{{"file", "malus.svg"},
                                                                       {"png", "malus.png"},
                                                                       {"width", 120},
                                                                       {"height", 30.5},
                                                                       {"tex", "I = I_0 \\cos^2\\theta"}}},
                                                 {"bare", QJsonObject{{"file", "bare.svg"}}},
                                                 {"no_file", QJsonObject{{"tex", "x"}}}}}});
    const std::string log = captured_warnings([&] {
        const EquationEntry malus = m_db.equation("exp1", "malus");
        EXPECT_EQ(malus.file, QStringLiteral("malus.svg"));
        EXPECT_EQ(malus.png, QStringLiteral("malus.png"));
        EXPECT_EQ(malus.width, 120.0);
        EXPECT_EQ(malus.height, 30.5);
        EXPECT_EQ(malus.tex, QStringLiteral("I = I_0 \\cos^2\\theta"));
        const EquationEntry bare = m_db.equation("exp1", "bare");
        // A size absent from the index stays unset, so it can be told from a real 0.
        EXPECT_FALSE(bare.width.has_value());
        EXPECT_FALSE(bare.height.has_value());
        // An entry is usable only with a file name; having "tex" alone leaves it empty, just like
        // an unknown id.
        EXPECT_TRUE(m_db.equation("exp1", "no_file").empty());
        EXPECT_TRUE(m_db.equation("exp1", "unknown").empty());
        EXPECT_TRUE(m_db.equation("exp2", "malus").empty()); // no index at all
    });
    EXPECT_EQ(log, ""); // missing equations are the block factory's to show, not a warning
}

TEST_F(ContentDBTest, EquationImageIsTheFileElseThePng) {
    const auto entry = [](const char* file, const char* png) {
        return QJsonObject{{"file", file}, {"png", png}};
    };
    m_root.write_json("assets/math/exp2/index.json",
                      {{"equations", QJsonObject{{"both", entry("both.svg", "both.png")},
                                                 {"png_only", entry("gone.svg", "fallback.png")},
                                                 {"neither", entry("gone.svg", "gone.png")}}}});
    // The drawing and the bitmap of "both" differ in size, 200 x 40 against 10 x 10, so the size
    // reveals which one was picked.
    m_root.write_svg("assets/math/exp2/both.svg", 200, 40);
    m_root.write_png("assets/math/exp2/both.png", 10, 10);
    m_root.write_png("assets/math/exp2/fallback.png", 64, 16);

    const ContentImage both = m_db.equation_texture("exp2", "both");
    EXPECT_TRUE(both.is_svg());
    EXPECT_EQ(both.size(), QSize(200, 40));
    // The index names gone.svg, but no such file was written, so the lookup has to move on to the
    // png.
    const ContentImage fallback = m_db.equation_texture("exp2", "png_only");
    EXPECT_FALSE(fallback.is_svg());
    EXPECT_EQ(fallback.size(), QSize(64, 16));
    EXPECT_TRUE(m_db.equation_texture("exp2", "neither").is_null());
    EXPECT_TRUE(m_db.equation_texture("exp2", "unknown").is_null());
}

TEST(ContentImage, SvgIsRenderedAtTheSizeItIsDrawnTimesThePixelRatio) {
    TempContentRoot root;
    root.write_svg("assets/pictures/halves.svg", 40, 20);
    const ContentImage svg = ContentImage::load("assets/pictures/halves.svg");
    ASSERT_FALSE(svg.is_null());
    // Fitted into 200 x 200 with its aspect kept: 200 x 100 units, 400 x 200 pixels at ratio 2.
    const QImage image = svg.render(QSize(200, 200), 2.0);
    EXPECT_EQ(image.size(), QSize(400, 200));
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    // A drawing, not an enlarged bitmap: the edge between the halves stays one pixel sharp.
    EXPECT_EQ(image.pixelColor(198, 100), QColor(Qt::black));
    // The halves meet at x = 200 of 400. Pixels 198 and 201 lie just either side, where a 40-pixel
    // bitmap enlarged tenfold with smoothing would show greys instead of pure black and white.
    EXPECT_EQ(image.pixelColor(201, 100), QColor(Qt::white));
}

TEST(ContentImage, MissingBrokenAndOutsidePathsAreNull) {
    TempContentRoot root;
    root.write_png("beside/outside.png", 4, 4);
    {
        // With the inner folder as root, "../beside/outside.png" points at a real picture, so a
        // null result means the path was refused. When the guard goes out of scope the outer root
        // applies again, and the same picture loads below.
        const ResourceRootGuard inner(root.path("inner"));
        root.write("inner/assets/pictures/broken.svg", "<svg");
        root.write("inner/assets/pictures/broken.png", "not a png");
        for (const char* path : {"assets/pictures/none.png", "assets/pictures/broken.svg",
                                 "assets/pictures/broken.png", "../beside/outside.png", ""}) {
            SCOPED_TRACE(path);
            EXPECT_TRUE(ContentImage::load(QLatin1String(path)).is_null());
        }
        EXPECT_TRUE(ContentImage::load(root.path("beside/outside.png")).is_null()); // absolute
    }
    const ContentImage png = ContentImage::load("beside/outside.png");
    ASSERT_FALSE(png.is_null());
    // The 4 x 4 picture is fitted into 8 x 2 with its aspect kept: the smaller factor, 2 / 4 =
    // 0.5, decides, giving 2 x 2.
    EXPECT_EQ(png.render(QSize(8, 2), 1.0).size(), QSize(2, 2));
}

// A chapter file that is there but cannot be read is reported as such, not as unwritten.
TEST(ContentDBBroken, UnreadableChapterIsToldApartFromAMissingOne) {
    TempContentRoot root;
    root.write("content/cut/pages.json", "{\"sections\": [");
    root.write("content/list/pages.json", "[1, 2]");
    // A folder in the file's place exists but cannot be read as a file, so it belongs with the
    // damaged chapters and not with the absent ones.
    QDir().mkpath(root.path("content/folder/pages.json"));
    root.write_json("content/fine/pages.json", {{"sections", QJsonArray()}});
    ContentDB db;
    for (const char* id : {"cut", "list", "folder"}) {
        SCOPED_TRACE(id);
        testing::internal::CaptureStderr();
        // unreadable() loads the chapter itself when nobody has asked for it yet, so the warning
        // falls inside this capture.
        EXPECT_TRUE(db.unreadable(QLatin1String(id)));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(std::string("ContentDB: no content for chapter '") + id + "'"), std::string::npos)
            << log;
        EXPECT_NE(log.find("pages.json): the file could not be read ("), std::string::npos) << log;
        EXPECT_TRUE(db.pages(QLatin1String(id)).empty());
    }
    testing::internal::CaptureStderr();
    // An absent chapter warns as well but is not unreadable; callers can tell unwritten content
    // from damaged content by this result.
    EXPECT_FALSE(db.unreadable("absent"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("ContentDB: no content for chapter 'absent'"),
              std::string::npos);
    EXPECT_FALSE(db.unreadable("fine"));
}

TEST(ContentDBBroken, PicturesOfAnAbsurdShapeAreUnusable) {
    TempContentRoot root;
    // The ratio of the sides decides, in either direction: 100000:1 and 1:500 are refused, while
    // 30:1 passes.
    root.write_svg("assets/pictures/thin.svg", 100000, 1);
    root.write_svg("assets/pictures/tall.svg", 2, 1000);
    root.write_svg("assets/pictures/wide.svg", 900, 30);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(ContentImage::load("assets/pictures/thin.svg").is_null());
    EXPECT_TRUE(ContentImage::load("assets/pictures/tall.svg").is_null());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("thin.svg claims an unusable size 100000×1"), std::string::npos) << log;
    EXPECT_FALSE(ContentImage::load("assets/pictures/wide.svg").is_null());
    // Sides near the int range: the shape check must not overflow (this one is 67:1, usable).
    root.write_svg("assets/pictures/huge.svg", 2000000000, 30000000);
    EXPECT_FALSE(ContentImage::load("assets/pictures/huge.svg").is_null());
}

// The renderer would inflate a compressed drawing without any limit, so a few kilobytes could
// unpack to gigabytes: compressed drawings are refused whatever their name.
TEST(ContentDBBroken, CompressedDrawingsAreRefused) {
    TempContentRoot root;
    root.write_svg("assets/pictures/plain.svg", 40, 20);
    QFile file(root.path("assets/pictures/plain.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray plain = file.readAll();
    // Shows that the drawing itself is usable, so the refusals below can only come from the
    // compression.
    ASSERT_FALSE(ContentImage::load("assets/pictures/plain.svg").is_null());
    for (const char* name : {"assets/pictures/packed.svgz", "assets/pictures/packed.svg"}) {
        SCOPED_TRACE(name);
        root.write(QLatin1String(name), gzipped(plain));
        const std::string log =
            captured_warnings([&] { EXPECT_TRUE(ContentImage::load(QLatin1String(name)).is_null()); });
        EXPECT_NE(log.find("is a compressed drawing"), std::string::npos) << log;
    }
}

TEST(ContentImage, PrerenderedDrawingIsTheDesktopRenderingAtTwiceItsSize) {
    TempContentRoot root;
    root.write_svg("assets/pictures/halves.svg", 40, 20);
    root.write("assets/pictures/broken.svg", "<svg");
    root.write_png("assets/pictures/photo.png", 4, 4);
    ASSERT_TRUE(ContentImage::write_prerendered("assets/pictures/halves.svg"));
    const QImage written(ContentImage::prerendered_path(root.path("assets/pictures/halves.svg")));
    ASSERT_EQ(written.size(), QSize(40, 20) * ContentImage::PRERENDER_SCALE);
    // Renders the same drawing at its own size with the pre-render scale as pixel ratio. Both
    // images are brought to one format, so that the comparison is about pixels and not about how
    // they are stored.
    const QImage desktop = ContentImage::load("assets/pictures/halves.svg")
                               .render(QSize(40, 20), ContentImage::PRERENDER_SCALE)
                               .convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(written.convertToFormat(QImage::Format_ARGB32), desktop);
    // Neither a broken drawing nor a bitmap gets a pre-rendered picture.
    for (const char* path :
         {"assets/pictures/broken.svg", "assets/pictures/photo.png", "assets/pictures/none.svg"}) {
        SCOPED_TRACE(path);
        // photo.png is a valid picture and is turned down only because it is no drawing. A refusal
        // must also leave no file behind, or a later lookup would find a picture that was never
        // properly made.
        EXPECT_FALSE(ContentImage::write_prerendered(QLatin1String(path)));
        EXPECT_FALSE(QFileInfo::exists(ContentImage::prerendered_path(root.path(QLatin1String(path)))));
    }
}
