// The numbers that the chapter on entangled pairs (experiment 4) quotes.

#include "content/quoted.h"

namespace Quoted {

std::vector<Number> pair_numbers() { return {}; }

} // namespace Quoted
