#pragma once

// Registers the answer providers the course's exercises name: each computes an expected answer
// with the engine or a widget's model, from the parameters the exercise gives.
void register_answers();
