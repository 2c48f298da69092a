#pragma once

// Puts every experiment's lab into the screen registry, under the `lab` name of its chapter.
void register_labs();
