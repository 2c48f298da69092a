/*
 * Enters two screens in the registry by name, then lets the labs, widgets and answers register
 * through their own functions.
 */
#include "shell/registration.h"

#include "labs/lab_catalog.h"
#include "shell/answer_providers.h"
#include "ui/chapter/chapter.h"
#include "ui/hub/hub.h"
#include "ui/kit/screen_context.h"
#include "ui/kit/screen_registry.h"
#include "ui/widgets/widget_catalog.h"

void register_everything() {
    // The registry receives a function, so a Hub is built only when that function is called.
    ScreenRegistry::add(QStringLiteral("hub"), [](const ScreenContext& context) { return new Hub(context); });
    ScreenRegistry::add(QStringLiteral("chapter"),
                        [](const ScreenContext& context) { return new Chapter(context); });
    register_labs();
    register_widgets();
    register_answers();
}
