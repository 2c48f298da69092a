/*
 * Checks how places in the program map to page addresses and browser history. A Route becomes a
 * link, the link becomes a query, and the query goes back through the start-up option parser,
 * which has to yield the same Route. A second table decides which moves between two routes deserve
 * a history entry of their own.
 */
#include "platform/page_address.h"
#include "shell/browser_address.h"
#include "shell/startup_options.h"

#include <gtest/gtest.h>

namespace {

struct AddressCase {
    Route route;
    const char* query; // the page's address for it
};

class Address : public ::testing::TestWithParam<AddressCase> {};

// The address written for a place must be one the page opens at that same place on a reload.
TEST_P(Address, IsWrittenAndReadBack) {
    const AddressCase& c = GetParam();
    const QString query = PageAddress::query_for(BrowserAddress::link_of(c.route));
    EXPECT_EQ(query, QString::fromUtf8(c.query));
    // Takes the same way as a page load: the query is turned into command-line arguments and
    // parsed like any others.
    const StartupOptions read = StartupOptions::parse(StartupOptions::arguments_from_query(query));
    // The hub's address is empty and names no route, so a missing route counts as the hub. For any
    // other case a route lost in parsing shows up as a mismatch.
    EXPECT_EQ(read.route.value_or(Route::hub()), c.route) << query.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Routes, Address,
                         ::testing::Values(AddressCase{Route::hub(), ""},
                                           AddressCase{Route::chapter("exp1", 2), "?go=chapter:exp1:2"},
                                           AddressCase{Route::chapter("intro", 0), "?go=chapter:intro:0"},
                                           AddressCase{Route::lab("exp1"), "?go=lab:exp1"},
                                           AddressCase{
                                               Route::lab("exp6", "P2.enabled=1&P1.angle=22.5&data=2"),
                                               "?go=lab:exp6&P2.enabled=1&P1.angle=22.5&data=2"}));

TEST(Address, OnlyTheLinksOwnQuestionMarkBecomesAnAmpersand) {
    // The first question mark separates the route from its settings and turns into an ampersand,
    // because the query already starts with one; the second belongs to the value a?b and stays.
    EXPECT_EQ(PageAddress::query_for(QStringLiteral("lab:exp3?camera=a?b")),
              QStringLiteral("?go=lab:exp3&camera=a?b"));
    // The hub and an empty link both give no query at all, not even a bare question mark.
    EXPECT_EQ(PageAddress::query_for(QStringLiteral("hub")), QString());
    EXPECT_EQ(PageAddress::query_for(QString()), QString());
}

TEST(Address, AChapterWithoutAPageIsAddressedAtItsFirst) {
    Route route = Route::chapter("exp2", 0);
    // The page is optional in a Route, and a chapter route built with one has to be stripped of it
    // to get this state.
    route.page.reset();
    EXPECT_EQ(BrowserAddress::link_of(route), QStringLiteral("chapter:exp2:0"));
}

struct PlaceCase {
    Route from;
    Route to;
    bool new_place; // a new history entry rather than a change of the current one
};

class Place : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Place, DecidesBetweenANewEntryAndAChangeInPlace) {
    const PlaceCase& c = GetParam();
    EXPECT_EQ(BrowserAddress::is_new_place(c.from, c.to), c.new_place)
        << c.from.to_text().toStdString() << " -> " << c.to.to_text().toStdString();
}

// A chapter route whose page is not known yet, for the move in which the page gets filled in.
Route unpaged(const char* id) {
    Route route = Route::chapter(id, 0);
    route.page.reset();
    return route;
}

// A different chapter, page or kind of screen is a new place. Learning the page, staying put or
// changing only a lab's settings is not, so those moves add no step for the Back button.
INSTANTIATE_TEST_SUITE_P(
    Moves, Place,
    ::testing::Values(PlaceCase{Route::hub(), Route::chapter("exp1", 0), true},
                      PlaceCase{Route::chapter("exp1", 1), Route::chapter("exp1", 2), true},
                      PlaceCase{Route::chapter("exp1", 2), Route::chapter("exp2", 2), true},
                      PlaceCase{Route::chapter("exp1", 2), Route::lab("exp1"), true},
                      PlaceCase{Route::lab("exp1"), Route::lab("exp2"), true},
                      PlaceCase{Route::lab("exp1"), Route::hub(), true},
                      // The page of a chapter opened without one becomes known when it shows.
                      PlaceCase{unpaged("exp1"), Route::chapter("exp1", 3), false},
                      PlaceCase{Route::chapter("exp1", 2), Route::chapter("exp1", 2), false},
                      PlaceCase{Route::lab("exp6"), Route::lab("exp6", "P2.enabled=1"), false}));

} // namespace
