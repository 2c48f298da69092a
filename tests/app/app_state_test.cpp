/*
 * Checks how AppState tracks progress, settings and the current route, and what of that reaches
 * its JSON file. Tests hand a path inside a temporary location to an AppState, drive it through
 * its go_ and mark_ calls, then look at its members, at its signals or at the file. Persistence is
 * proved by building another AppState on the same path or by parsing the raw JSON. The mark_ calls
 * save by themselves; only a test that assigns a setting directly calls save_progress().
 */
#include "app/app_state.h"
#include "labs/experiment_table.h"
#include "support/temp_progress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Parses what is on disk at this moment, not what an AppState holds in memory. Content that is not
// a JSON object comes back as an empty object.
QJsonObject saved_json(const TempProgress& file) { return QJsonDocument::fromJson(file.read()).object(); }

} // namespace

TEST(AppStateProgress, FirstRunHasDefaults) {
    TempProgress file;
    AppState state(chapter_records(), file.path());
    for (const ChapterRecord& chapter : state.CHAPTERS)
        EXPECT_EQ(state.completion(chapter.id), 0.0) << chapter.id.toStdString();
    EXPECT_EQ(state.quality(), 1);
    EXPECT_EQ(state.settings, Settings{});
    // With no page given and no record to resume from, the chapter opens at page 0.
    state.go_chapter(QStringLiteral("exp1"));
    EXPECT_EQ(state.current_route, Route::chapter(QStringLiteral("exp1"), 0));
}

TEST(AppStateProgress, PagesSeenIsTheFurthestPageReached) {
    TempProgress file;
    AppState state(chapter_records(), file.path());
    // Ends by stepping back from page 2 to page 1: page follows the last visit, while pages_seen
    // keeps the furthest index plus one, 2 + 1 = 3. With 10 pages that makes a completion of 0.3.
    for (int page : {0, 1, 2, 1})
        state.mark_page(QStringLiteral("exp2"), page, 10);
    const ProgressRecord& record = state.progress.at(QStringLiteral("exp2"));
    EXPECT_EQ(record.page, 1);
    EXPECT_EQ(record.pages_seen, 3);
    EXPECT_DOUBLE_EQ(state.completion(QStringLiteral("exp2")), 0.3);

    // Jumping from the first page to the last counts the pages between as seen: 9 + 1 = 10 of 10.
    state.mark_page(QStringLiteral("exp3"), 0, 10);
    state.mark_page(QStringLiteral("exp3"), 9, 10);
    EXPECT_EQ(state.progress.at(QStringLiteral("exp3")).pages_seen, 10);
    EXPECT_DOUBLE_EQ(state.completion(QStringLiteral("exp3")), 1.0);
}

TEST(AppStateProgress, ChapterThatGainedPagesDropsInCompletion) {
    TempProgress file;
    AppState state(chapter_records(), file.path());
    state.mark_page(QStringLiteral("intro"), 3, 4);
    EXPECT_DOUBLE_EQ(state.completion(QStringLiteral("intro")), 1.0);
    // The new total of 8 replaces the old 4, but opening page 0 does not lower pages_seen, which
    // stays at 4. Completion therefore falls to 4 / 8 = 0.5.
    state.mark_page(QStringLiteral("intro"), 0, 8);
    EXPECT_DOUBLE_EQ(state.completion(QStringLiteral("intro")), 0.5);
}

TEST(AppStateProgress, LabBeforeChapterHasNoTotal) {
    TempProgress file;
    AppState state(chapter_records(), file.path());
    // Both spies are attached before go_lab(), so the single call must account for exactly one
    // signal of each kind.
    QSignalSpy progress_spy(&state, &AppState::progress_changed);
    QSignalSpy route_spy(&state, &AppState::route_changed);
    state.go_lab(QStringLiteral("exp4"));
    EXPECT_EQ(progress_spy.count(), 1);
    ASSERT_EQ(route_spy.count(), 1);
    EXPECT_EQ(state.current_route, Route::lab(QStringLiteral("exp4")));
    const ProgressRecord record = state.progress.at(QStringLiteral("exp4"));
    // The fields are page, pages_seen, lab_visited and total, in that order. An unknown total is
    // an empty optional rather than 0; completion must cope with it, and the key is left out of
    // the file.
    EXPECT_EQ(record, (ProgressRecord{0, 0, true, std::nullopt}));
    EXPECT_EQ(state.completion(QStringLiteral("exp4")), 0.0);
    EXPECT_FALSE(saved_json(file)["progress"].toObject()["exp4"].toObject().contains("total"));

    // The first page visit supplies the missing total and must update the existing record, not
    // replace it, or the lab visit would be lost.
    state.mark_page(QStringLiteral("exp4"), 2, 6);
    EXPECT_EQ(state.progress.at(QStringLiteral("exp4")).total, 6);
    EXPECT_TRUE(state.progress.at(QStringLiteral("exp4")).lab_visited);
}

TEST(AppStateProgress, GoChapterWithoutPageResumes) {
    TempProgress file;
    AppState state(chapter_records(), file.path());
    state.mark_page(QStringLiteral("exp5"), 4, 9);
    state.go_chapter(QStringLiteral("exp5"));
    EXPECT_EQ(state.current_route.page, 4);
    // An explicit 0 differs from leaving the page out: it goes to the start even though page 4 is
    // remembered.
    state.go_chapter(QStringLiteral("exp5"), 0);
    EXPECT_EQ(state.current_route.page, 0);
}

TEST(AppStateProgress, EveryChangeIsSavedAndReloaded) {
    TempProgress file;
    {
        // The inner scope destroys this AppState before the file is loaded again, so the second
        // one can only know what was saved.
        AppState state(chapter_records(), file.path());
        state.mark_page(QStringLiteral("exp1"), 2, 7);
        state.mark_lab_visited(QStringLiteral("exp1"));
    }
    AppState reloaded(chapter_records(), file.path());
    // Page 2 is a zero-based index, hence 3 pages seen out of 7.
    EXPECT_EQ(reloaded.progress.at(QStringLiteral("exp1")), (ProgressRecord{2, 3, true, 7}));
    EXPECT_TRUE(reloaded.current_route == Route::hub()); // routes are not saved
    const QJsonObject settings = saved_json(file)["settings"].toObject();
    // Settings that nobody changed are written as well.
    for (const char* key : {"master_volume", "reduce_motion", "show_latex"})
        EXPECT_TRUE(settings.contains(key)) << key;
}

TEST(AppStateProgress, SolvedExercisesAreSavedOnceAndReloaded) {
    TempProgress file;
    {
        AppState state(chapter_records(), file.path());
        QSignalSpy changed(&state, &AppState::progress_changed);
        state.mark_solved(QStringLiteral("exp1"), QStringLiteral("three"));
        state.mark_solved(QStringLiteral("exp1"), QStringLiteral("leak"));
        // Snapshot after the two real changes. The repeated exercise and the empty id below must
        // neither emit progress_changed nor alter a byte of the file.
        const QByteArray saved = file.read();
        state.mark_solved(QStringLiteral("exp1"), QStringLiteral("three")); // again: nothing new
        state.mark_solved(QStringLiteral("exp1"), QString());
        EXPECT_EQ(changed.count(), 2);
        EXPECT_EQ(file.read(), saved);
    }
    AppState reloaded(chapter_records(), file.path());
    EXPECT_EQ(reloaded.solved_count(QStringLiteral("exp1")), 2);
    EXPECT_TRUE(reloaded.solved(QStringLiteral("exp1"), QStringLiteral("leak")));
    EXPECT_FALSE(reloaded.solved(QStringLiteral("exp2"), QStringLiteral("leak")));
    // "three" was solved first, yet "leak" comes first in the file: the saved order is not the
    // order of solving.
    EXPECT_EQ(saved_json(file)["solved"].toObject()["exp1"].toArray(),
              QJsonArray({QStringLiteral("leak"), QStringLiteral("three")}));
}

// Files from before exercises, or with a damaged list, read as far as they make sense.
TEST(AppStateFile, SolvedListsOfTheWrongShapeKeepWhatIsReadable) {
    // The last case mixes strings with other values: the number, the null, the empty string and
    // the second "three" are dropped, which leaves "three" and "leak", so 2. A value that is no
    // object, or an entry that is no list, counts as nothing solved.
    const struct {
        const char* solved;
        int exp1;
    } cases[] = {
        {R"([])", 0},
        {R"({"exp1": "three"})", 0},
        {R"({"exp1": ["three", 3, "", null, "three", "leak"]})", 2},
    };
    for (const auto& c : cases) {
        // The case's text is spliced in unquoted, so "solved" can take any JSON shape.
        TempProgress file(QByteArray(R"({"progress":{},"solved":)") + c.solved + "}");
        AppState state(chapter_records(), file.path());
        EXPECT_EQ(state.solved_count(QStringLiteral("exp1")), c.exp1) << c.solved;
    }
}

// Lookups in the table AppState is given, here a small one of three chapters.
TEST(AppStateNavigation, ChapterTableLookups) {
    TempProgress file;
    AppState state({{.id = "intro", .title = "Start"},
                    {.id = "exp1", .title = "Polarizers", .lab = "exp1_lab"},
                    {.id = "exp2", .title = "Slits"}},
                   file.path());
    EXPECT_EQ(state.chapter(QStringLiteral("exp1")).title, QStringLiteral("Polarizers"));
    EXPECT_EQ(state.chapter(QStringLiteral("exp1")).lab, QStringLiteral("exp1_lab"));
    // An unknown id yields an empty record instead of failing, so callers have to test empty().
    EXPECT_TRUE(state.chapter(QStringLiteral("nope")).empty());
    EXPECT_TRUE(state.chapter(QStringLiteral("intro")).lab.isEmpty());
    EXPECT_EQ(state.chapter_index(QStringLiteral("exp2")), 2);
    EXPECT_EQ(state.chapter_index(QStringLiteral("nope")), -1);
    EXPECT_EQ(state.next_chapter_id(QStringLiteral("intro")), QStringLiteral("exp1"));
    EXPECT_EQ(state.next_chapter_id(QStringLiteral("exp2")), QString());
    // The unknown id has index -1, and simply adding one would name the first chapter. It must
    // give an empty string, just as the last chapter does.
    EXPECT_EQ(state.next_chapter_id(QStringLiteral("nope")), QString());
}

TEST(AppStateNavigation, EveryGoAnnouncesEvenAnEqualRoute) {
    TempProgress file;
    AppState state(chapter_records(), file.path());
    QSignalSpy spy(&state, &AppState::route_changed);
    // A fresh AppState already stands on the hub, so even the first call repeats the current
    // route, and it must still be announced.
    state.go_hub();
    state.go_hub();
    EXPECT_EQ(spy.count(), 2);
}

// One settings object as JSON text with the quality it should lead to; the two flags default to a
// machine without software rendering.
struct QualityCase {
    const char* settings_json;
    int expected;
    bool software_rendering = false;
    bool lowered = false; // held at low by software rendering
};

// Each case gets its own file and its own AppState, so no setting carries over from one case to
// the next.
class AppStateQuality : public ::testing::TestWithParam<QualityCase> {};

TEST_P(AppStateQuality, ClampsAndFallsBack) {
    const QualityCase& c = GetParam();
    TempProgress file(QByteArray("{\"settings\":") + c.settings_json + "}");
    AppState state(chapter_records(), file.path());
    // Set after loading because this state comes from the running machine, not from the file.
    state.set_software_rendering(c.software_rendering);
    EXPECT_EQ(state.quality(), c.expected) << c.settings_json;
    EXPECT_EQ(state.quality_lowered(), c.lowered) << c.settings_json;
}

// Numbers are cut to whole ones and held within 0 to 2: 1.9 gives 1, 5 gives 2, -3 gives 0, and
// 1e300 must end at 2 although it fits no int. "msaa" counts only when "quality" is absent, so 0
// beside an msaa of 2 stays 0. With neither key the result is 1. A "quality" of the wrong type
// also gives 1 but still counts as chosen, which is why software rendering does not lower it.
INSTANTIATE_TEST_SUITE_P(
    Settings, AppStateQuality,
    ::testing::Values(QualityCase{"{\"quality\":5}", 2}, QualityCase{"{\"quality\":-3}", 0},
                      QualityCase{"{\"msaa\":2}", 2}, QualityCase{"{}", 1},
                      QualityCase{"{\"quality\":1.0}", 1}, QualityCase{"{\"quality\":1.9}", 1},
                      QualityCase{"{\"quality\":0,\"msaa\":2}", 0}, QualityCase{"{\"quality\":\"high\"}", 1},
                      QualityCase{"{\"quality\":1e300}", 2},
                      // Software rendering lowers only a quality nobody chose.
                      QualityCase{"{}", 0, true, true}, QualityCase{"{\"quality\":1}", 1, true, false},
                      QualityCase{"{\"quality\":2}", 2, true, false},
                      QualityCase{"{\"msaa\":1}", 1, true, false},
                      QualityCase{"{\"quality\":\"high\"}", 1, true, false}));

TEST(AppStateFile, SoftwareRenderingIsNeverSavedAndAChoiceOutlastsIt) {
    TempProgress file(R"({"progress":{},"settings":{}})");
    {
        AppState state(chapter_records(), file.path());
        state.set_software_rendering(true);
        // Forces a save while quality is held at 0. Writing that value would make it look like a
        // choice and keep the next machine at low.
        state.mark_page(QStringLiteral("exp1"), 0, 3);
        EXPECT_FALSE(saved_json(file)["settings"].toObject().contains("quality"));
    }
    AppState graphics_card(chapter_records(),
                           file.path()); // the same file on a machine with a graphics processor
    EXPECT_EQ(graphics_card.quality(), 1);
    EXPECT_FALSE(graphics_card.quality_lowered());

    // Once stored, 2 is a choice, so the AppState below must keep it under software rendering and
    // not report it as lowered.
    graphics_card.settings.quality = 2;
    graphics_card.save_progress();
    AppState software(chapter_records(), file.path());
    software.set_software_rendering(true);
    EXPECT_EQ(software.quality(), 2);
    EXPECT_FALSE(software.quality_lowered());
}

TEST(AppStateFile, UnknownSettingsKeysSurviveLoadAndSave) {
    TempProgress file(R"({"progress":{},"settings":{"msaa":2,"theme_seen":"yes","reduce_motion":true}})");
    AppState state(chapter_records(), file.path());
    EXPECT_TRUE(state.settings.reduce_motion);
    EXPECT_EQ(state.settings.master_volume, 0.8); // default stays
    // Triggers the save that has to carry "theme_seen" through, a key AppState itself gives no
    // meaning to.
    state.mark_page(QStringLiteral("exp1"), 0, 3);
    const QJsonObject settings = saved_json(file)["settings"].toObject();
    EXPECT_EQ(settings["theme_seen"].toString(), QStringLiteral("yes"));
    EXPECT_EQ(settings["msaa"].toInt(), 2);
    // The quality derived from "msaa" is not written back as "quality", since that would turn a
    // fallback into a choice.
    EXPECT_FALSE(settings.contains("quality"));
}

// The parameter is the complete content of the progress file, byte for byte.
class AppStateBrokenFile : public ::testing::TestWithParam<QByteArray> {};

TEST_P(AppStateBrokenFile, KeepsDefaultsAndIsReplacedByTheNextSave) {
    TempProgress file(GetParam());
    AppState state(chapter_records(), file.path());
    EXPECT_TRUE(state.progress.empty());
    EXPECT_EQ(state.quality(), 1);
    // The first change after a failed load must overwrite the broken content with a file that
    // loads again.
    state.mark_page(QStringLiteral("exp1"), 1, 4);
    AppState reloaded(chapter_records(), file.path());
    EXPECT_EQ(reloaded.progress.at(QStringLiteral("exp1")), (ProgressRecord{1, 2, false, 4}));
}

// Covers text that is no JSON, JSON cut off midway, valid JSON with the wrong top level, binary
// data, an empty file, and objects whose members have the wrong type. The binary case passes its
// length of 4 because its leading zero byte would otherwise end the string at once.
INSTANTIATE_TEST_SUITE_P(Contents, AppStateBrokenFile,
                         ::testing::Values(QByteArray("not json at all"),
                                           QByteArray("{\"progress\":{\"exp1\":{\"page\":"),
                                           QByteArray("[1,2,3]"), QByteArray("\"text\""),
                                           QByteArray("\x00\xff\xfe\x01", 4), QByteArray(),
                                           QByteArray("{\"progress\":[1],\"settings\":\"loud\"}"),
                                           QByteArray("{\"progress\":{\"exp1\":5,\"exp2\":\"x\"}}")));

TEST(AppStateFile, RecordFieldsOfWrongTypeTakeDefaults) {
    TempProgress file(R"({"progress":{"exp1":{"page":"3","pages_seen":4.7,"lab_visited":1,"total":null},
                                      "exp2":{"page":1e300,"pages_seen":-2}}})");
    AppState state(chapter_records(), file.path());
    // Each field is judged alone: the string "3" falls back to page 0, 4.7 is cut to 4, the number
    // 1 counts as true, and null means no total.
    EXPECT_EQ(state.progress.at(QStringLiteral("exp1")), (ProgressRecord{0, 4, true, std::nullopt}));
    // A negative count is kept as read, so completion() has to give 0.0 and not a negative share.
    EXPECT_EQ(state.progress.at(QStringLiteral("exp2")).pages_seen, -2);
    EXPECT_EQ(state.completion(QStringLiteral("exp2")), 0.0);
}

TEST(AppStateFile, HugeFileIsIgnored) {
    QByteArray huge = "{\"settings\":{\"quality\":2,\"pad\":\"";
    // The padding alone reaches MAX_BYTES, and the JSON around it goes beyond. The content is
    // otherwise valid, so a quality of 1 instead of 2 shows that size was the reason to ignore it.
    huge += QByteArray(ProgressFile::MAX_BYTES, 'x');
    huge += "\"}}";
    TempProgress file(huge);
    AppState state(chapter_records(), file.path());
    EXPECT_EQ(state.quality(), 1);
}

TEST(AppStateFile, UnwritableFileKeepsMemoryState) {
    // A folder where the file should be: nothing can be written there.
    TempProgress dir;
    const QString path = dir.path() + QStringLiteral("/blocked");
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/progress.json")));
    AppState state(chapter_records(), path + QStringLiteral("/progress.json"));
    state.mark_page(QStringLiteral("exp1"), 2, 5);
    state.mark_lab_visited(QStringLiteral("exp1"));
    // Both marks have to hold in memory although neither could be written.
    EXPECT_EQ(state.progress.at(QStringLiteral("exp1")), (ProgressRecord{2, 3, true, 5}));
}

TEST(AppStateFile, SaveLeavesNoTemporaryFilesBehind) {
    TempProgress file;
    AppState state(chapter_records(), file.path());
    for (int page = 0; page < 5; ++page)
        state.mark_page(QStringLiteral("exp6"), page, 5);
    // Hidden files are listed too, since a temporary file may carry a dot name. After five saves
    // only the progress file itself may remain.
    const QStringList entries = QFileInfo(file.path()).absoluteDir().entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(entries, QStringList{QStringLiteral("progress.json")});
    EXPECT_TRUE(QJsonDocument::fromJson(file.read()).isObject());
}
