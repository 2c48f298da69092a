#pragma once
class AppState;
class ContentDB;
// What a screen is given by the factory that makes it: the run's state and content.
struct ScreenContext {
    AppState& state;
    ContentDB& content;
};
