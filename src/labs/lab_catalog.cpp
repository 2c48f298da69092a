#include "labs/lab_catalog.h"

#include "labs/exp1/exp1_lab.h"
#include "ui/kit/screen_registry.h"

void register_labs() {
    ScreenRegistry::add(QStringLiteral("exp1_lab"), [] { return new Exp1Lab; });
}
