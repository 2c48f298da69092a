/*
 * Checks that settings survive the trip from a progress file into typed fields and back to the
 * same JSON. JSON text becomes an object, Settings::read fills the fields, and to_json is compared
 * as compact text, so a change of key, default or number format shows up. The table cases cover
 * defaults, clamping, the legacy msaa key and keys this program does not know. Smaller tests cover
 * reading over existing values, switches written only while on, and the language. The last two go
 * through AppState and a temporary file and compare the saved bytes, records included.
 */
#include "app/settings.h"

#include "app/app_state.h"
#include "app/progress_file.h"
#include "labs/experiment_table.h"
#include "support/temp_progress.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Text that does not parse gives an empty object here, not an error, so a typo in a test's JSON
// behaves like "{}".
QJsonObject object_of(const char* json) { return QJsonDocument::fromJson(json).object(); }

// QJsonObject keeps its keys sorted and Compact adds no spaces, so the expected strings must list
// their keys alphabetically: master_volume, msaa, quality, reduce_motion, show_latex.
QByteArray text_of(const Settings& settings) {
    return QJsonDocument(settings.to_json()).toJson(QJsonDocument::Compact);
}

struct FileCase {
    const char* name;
    const char* in; // the "settings" object of a progress file
    bool reduce_motion;
    bool show_latex;
    double master_volume;
    // Empty when the file has no "quality" key, which is not the same as a key with an unreadable
    // value: that one reads as 1.
    std::optional<int> quality;
    // The level in use, 0 to 2: the quality if set, else the legacy msaa, else 1.
    int effective_quality;
    const char* out; // what the next save writes
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside FileCase; a failing
// case then prints its name instead of raw bytes.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class SettingsFromFile : public ::testing::TestWithParam<FileCase> {};

} // namespace

TEST_P(SettingsFromFile, ReadAsTypedAndWrittenBackInTheSameFormat) {
    const FileCase& c = GetParam();
    Settings settings;
    // Reads over a default-constructed object, so a key that is absent or of the wrong type must
    // leave the default standing.
    settings.read(object_of(c.in));
    EXPECT_EQ(settings.reduce_motion, c.reduce_motion);
    EXPECT_EQ(settings.show_latex, c.show_latex);
    // Exact comparison of doubles works because both sides come from the same decimal, such as 0.8
    // or 0.5, with no arithmetic in between.
    EXPECT_EQ(settings.master_volume, c.master_volume);
    EXPECT_EQ(settings.quality, c.quality);
    EXPECT_EQ(settings.effective_quality(), c.effective_quality);
    EXPECT_EQ(text_of(settings), QByteArray(c.out));

    Settings reloaded; // what was written reads the same again
    // One pass has to settle the values: a quality of 1.9 is stored and written as 1, and reading
    // that 1 must give an equal object.
    reloaded.read(settings.to_json());
    EXPECT_EQ(reloaded, settings);
}

// An msaa of 2 alone gives level 2 and writes no quality. With a quality of -3 beside it, the
// quality is clamped to 0 and msaa no longer counts, though it is still written back.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFromFile,
    ::testing::Values(
        FileCase{"empty", "{}", false, false, 0.8, std::nullopt, 1,
                 R"({"master_volume":0.8,"reduce_motion":false,"show_latex":false})"},
        FileCase{"every key", R"({"master_volume":0.5,"quality":2,"reduce_motion":true,"show_latex":true})",
                 true, true, 0.5, 2, 2,
                 R"({"master_volume":0.5,"quality":2,"reduce_motion":true,"show_latex":true})"},
        FileCase{"legacy msaa only", R"({"msaa":2})", false, false, 0.8, std::nullopt, 2,
                 R"({"master_volume":0.8,"msaa":2,"reduce_motion":false,"show_latex":false})"},
        FileCase{"quality wins over msaa, msaa kept as it was", R"({"msaa":2.7,"quality":0})", false, false,
                 0.8, 0, 0,
                 R"({"master_volume":0.8,"msaa":2.7,"quality":0,"reduce_motion":false,"show_latex":false})"},
        FileCase{"real quality truncated", R"({"quality":1.9})", false, false, 0.8, 1, 1,
                 R"({"master_volume":0.8,"quality":1,"reduce_motion":false,"show_latex":false})"},
        FileCase{"quality clamped high", R"({"quality":5})", false, false, 0.8, 2, 2,
                 R"({"master_volume":0.8,"quality":2,"reduce_motion":false,"show_latex":false})"},
        FileCase{"quality clamped low", R"({"quality":-3,"msaa":2})", false, false, 0.8, 0, 0,
                 R"({"master_volume":0.8,"msaa":2,"quality":0,"reduce_motion":false,"show_latex":false})"},
        FileCase{"unreadable quality is set, at medium", R"({"quality":"high","msaa":2})", false, false, 0.8,
                 1, 1,
                 R"({"master_volume":0.8,"msaa":2,"quality":1,"reduce_motion":false,"show_latex":false})"},
        FileCase{"unreadable msaa gives medium", R"({"msaa":"x"})", false, false, 0.8, std::nullopt, 1,
                 R"({"master_volume":0.8,"msaa":"x","reduce_motion":false,"show_latex":false})"},
        FileCase{"flags as numbers", R"({"reduce_motion":1,"show_latex":0.0})", true, false, 0.8,
                 std::nullopt, 1, R"({"master_volume":0.8,"reduce_motion":true,"show_latex":false})"},
        FileCase{"known keys of the wrong type keep their defaults",
                 R"({"master_volume":"loud","reduce_motion":"yes","show_latex":null})", false, false, 0.8,
                 std::nullopt, 1, R"({"master_volume":0.8,"reduce_motion":false,"show_latex":false})"},
        FileCase{"keys of other versions survive", R"({"list":[1,"a"],"theme_seen":"yes","window":{"w":3}})",
                 false, false, 0.8, std::nullopt, 1,
                 R"({"list":[1,"a"],"master_volume":0.8,"reduce_motion":false,"show_latex":false,)"
                 R"("theme_seen":"yes","window":{"w":3}})"}));

TEST(Settings, ReadCopiesEachKeyOverWhatIsThere) {
    Settings settings;
    settings.reduce_motion = true;
    settings.quality = 2;
    // Neither reduce_motion nor quality is in this object, so both must keep the values set above.
    settings.read(object_of(R"({"show_latex":true,"msaa":0})"));
    EXPECT_TRUE(settings.reduce_motion);
    EXPECT_TRUE(settings.show_latex);
    EXPECT_EQ(settings.effective_quality(), 2); // the quality set wins over the legacy key
    // With the quality gone, the msaa of 0 read earlier takes effect, so it must have been
    // remembered while it was overruled.
    settings.quality.reset();
    EXPECT_EQ(settings.effective_quality(), 0);
}

// The detector switch and the teacher's switch for solutions are kept while on and leave no
// trace while off, so files written with them off stay exactly as before.
TEST(Settings, SwitchesThatAreWrittenOnlyWhileOn) {
    const struct {
        QLatin1String key;
        // A pointer to member lets one loop check both switches; another switch of this kind needs
        // only a row here.
        bool Settings::*flag;
    } switches[] = {{Settings::REALISTIC_DETECTORS, &Settings::realistic_detectors},
                    {Settings::HIDE_SOLUTIONS, &Settings::hide_solutions}};
    const struct {
        // Raw JSON text placed after the key, so a string brings its own quotes; null means the
        // key is left out.
        const char* value;
        bool on;
        bool written;
    } cases[] = {
        {nullptr, false, false}, {"true", true, true},      {"false", false, false},
        {"1", true, true},       {"\"yes\"", false, false},
    };
    for (const auto& s : switches)
        for (const auto& c : cases) {
            // The key is copied up to its terminating zero, so the constants in the table must be
            // zero-terminated. For "1" the result is the key in quotes, a colon and 1, inside
            // braces.
            const QByteArray in =
                c.value ? "{\"" + QByteArray(s.key.data()) + "\":" + c.value + "}" : QByteArray("{}");
            // A new object for each case, since read leaves absent keys alone and a flag switched
            // on earlier would leak into the next one.
            Settings settings;
            settings.read(object_of(in.constData()));
            EXPECT_EQ(settings.*s.flag, c.on) << in.constData();
            EXPECT_EQ(settings.to_json().contains(s.key), c.written) << in.constData();
            // Holds for "yes" too: a known key with an unusable value is dropped, not kept among
            // the carried ones.
            EXPECT_FALSE(settings.carried.contains(s.key)) << in.constData();
        }
}

// The language is written once chosen; a value that is no text keeps following the system.
TEST(Settings, LanguageIsWrittenOnlyOnceChosen) {
    const struct {
        const char* in;
        const char* language;
    } cases[] = {
        {R"({})", ""}, {R"({"language":"de"})", "de"}, {R"({"language":7})", ""}, {R"({"language":""})", ""}};
    for (const auto& c : cases) {
        Settings settings;
        settings.read(object_of(c.in));
        EXPECT_EQ(settings.language, QString::fromUtf8(c.language)) << c.in;
        // Tests the first character of the expected language, so a chosen "de" must be written,
        // while a number or an empty string must leave no key.
        EXPECT_EQ(settings.to_json().contains(Settings::LANGUAGE), *c.language != 0) << c.in;
        EXPECT_FALSE(settings.carried.contains(Settings::LANGUAGE)) << c.in;
    }
}

TEST(Settings, EffectiveQualityIsClampedWhateverWasStored) {
    Settings settings;
    // The first entry names its type so that the bare braces after it can be read as pairs too.
    // The values go straight into the field, past the clamping in read, so effective_quality must
    // do its own: -1 gives 0 and 9 gives 2.
    for (const auto& [stored, effective] : {std::pair{-1, 0}, {0, 0}, {2, 2}, {9, 2}}) {
        settings.quality = stored;
        EXPECT_EQ(settings.effective_quality(), effective) << stored;
    }
}

// The whole file as the application has always written it: compact, the progress records,
// then the settings with their defaults.
TEST(ProgressFileFormat, FirstSaveIsByteForByteTheKnownFormat) {
    TempProgress file;
    {
        // The inner block destroys the state before the file is read, so the bytes compared are
        // the final ones.
        AppState state(chapter_records(), file.path());
        state.mark_page(QStringLiteral("exp1"), 0, 3);
    }
    // Showing page 0 counts as one page seen. No quality or language appears, as neither was set.
    EXPECT_EQ(file.read(), QByteArray(R"({"progress":{"exp1":{"lab_visited":false,"page":0,"pages_seen":1,)"
                                      R"("total":3}},"settings":{"master_volume":0.8,"reduce_motion":false,)"
                                      R"("show_latex":false}})"));
}

TEST(ProgressFileFormat, AnOldFileIsWrittenBackAsItWasRead) {
    // Must itself be compact with sorted keys, or the byte comparison would fail on layout alone.
    // The unknown "zoom" and the overruled msaa are there to show that both survive.
    const QByteArray old = R"({"progress":{"exp2":{"lab_visited":true,"page":4,"pages_seen":6,"total":9}},)"
                           R"("settings":{"master_volume":0.3,"msaa":1,"quality":2,"reduce_motion":true,)"
                           R"("show_latex":false,"zoom":1.5}})";
    TempProgress file(old);
    AppState state(chapter_records(), file.path());
    EXPECT_EQ(state.quality(), 2);
    // No page is marked first, so the record of exp2 must come back exactly as it was loaded.
    state.save_progress();
    EXPECT_EQ(file.read(), old);
}
