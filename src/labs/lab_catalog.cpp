/*
 * Registers a factory for each of the seven labs, keyed by its chapter id plus "_lab", the same
 * form chapter_records() builds. No lab is made at registration: each factory creates a new one
 * when it is called, and only then fetches the application state and the content through
 * context().
 */
#include "labs/lab_catalog.h"

#include "app/app_state.h"
#include "app/content_db.h"
#include "labs/exp1/exp1_lab.h"
#include "labs/exp2/exp2_lab.h"
#include "labs/exp3/exp3_lab.h"
#include "labs/exp4/exp4_lab.h"
#include "labs/exp5/exp5_lab.h"
#include "labs/exp6/exp6_lab.h"
#include "labs/exp7/exp7_lab.h"
#include "ui/kit/screen_registry.h"

namespace {

// The run's state and content, until the registry hands them to its factories.
ScreenContext context() { return {*AppState::instance(), ContentDB::instance()}; }

} // namespace

// The chapter id passed to each constructor must be the key without "_lab". A new lab needs an
// entry here as well as a factory in the experiment table, since neither list is derived from the
// other.
void register_labs() {
    ScreenRegistry::add(QStringLiteral("exp1_lab"),
                        [] { return new Exp1Lab(context(), QStringLiteral("exp1")); });
    ScreenRegistry::add(QStringLiteral("exp2_lab"),
                        [] { return new Exp2Lab(context(), QStringLiteral("exp2")); });
    ScreenRegistry::add(QStringLiteral("exp3_lab"),
                        [] { return new Exp3Lab(context(), QStringLiteral("exp3")); });
    ScreenRegistry::add(QStringLiteral("exp4_lab"),
                        [] { return new Exp4Lab(context(), QStringLiteral("exp4")); });
    ScreenRegistry::add(QStringLiteral("exp5_lab"),
                        [] { return new Exp5Lab(context(), QStringLiteral("exp5")); });
    ScreenRegistry::add(QStringLiteral("exp6_lab"),
                        [] { return new Exp6Lab(context(), QStringLiteral("exp6")); });
    ScreenRegistry::add(QStringLiteral("exp7_lab"),
                        [] { return new Exp7Lab(context(), QStringLiteral("exp7")); });
}
