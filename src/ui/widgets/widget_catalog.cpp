/*
 * Ties content names to factories, so that a widget can be made from its name alone. Registering
 * builds no widget; that happens when a factory is called.
 */
#include "ui/widgets/widget_catalog.h"

#include "ui/kit/widget_registry.h"
#include "ui/widgets/apple_evolution.h"
#include "ui/widgets/coincidence_widget.h"
#include "ui/widgets/eraser_widget.h"
#include "ui/widgets/malus_widget.h"
#include "ui/widgets/phasor_widget.h"
#include "ui/widgets/polarizer_chain.h"
#include "ui/widgets/probability_bars.h"
#include "ui/widgets/slit_pattern.h"
#include "ui/widgets/tensor_widget.h"
#include "ui/widgets/vector_playground.h"

namespace {

template <class W>
void add(const char* name) {
    // Each call makes a new widget without a parent, so the caller has to take ownership. W must
    // be constructible without arguments.
    WidgetRegistry::add(QString::fromLatin1(name), [] { return new W; });
}

} // namespace

void register_widgets() {
    add<PolarizerChain>("polarizer_chain");
    add<MalusWidget>("malus_widget");
    add<PhasorWidget>("phasor_widget");
    add<VectorPlayground>("vector_playground");
    add<ProbabilityBars>("probability_bars");
    add<TensorWidget>("tensor_widget");
    add<AppleEvolution>("apple_evolution");
    add<SlitPattern>("slit_pattern");
    add<CoincidenceWidget>("coincidence_widget");
    add<EraserWidget>("eraser_widget");
}
