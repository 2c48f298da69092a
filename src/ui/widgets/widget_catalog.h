#pragma once

// Puts every widget a page can embed into the widget registry, under its file's base name.
void register_widgets();
