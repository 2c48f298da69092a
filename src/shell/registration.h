#pragma once

// Fills the screen and widget registries: the hub, the chapter screen, every lab and every
// widget. Called once at start-up, before the first route is shown.
void register_everything();
