#include "shell/registration.h"

#include "labs/lab_catalog.h"
#include "shell/answer_providers.h"
#include "ui/chapter/chapter.h"
#include "ui/hub/hub.h"
#include "ui/kit/screen_registry.h"
#include "ui/widgets/widget_catalog.h"

void register_everything() {
    ScreenRegistry::add(QStringLiteral("hub"), [] { return new Hub; });
    ScreenRegistry::add(QStringLiteral("chapter"), [] { return new Chapter; });
    register_labs();
    register_widgets();
    register_answers();
}
