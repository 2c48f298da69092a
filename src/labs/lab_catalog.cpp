#include "labs/lab_catalog.h"

#include "labs/exp1/exp1_lab.h"
#include "labs/exp2/exp2_lab.h"
#include "labs/exp3/exp3_lab.h"
#include "labs/exp4/exp4_lab.h"
#include "labs/exp5/exp5_lab.h"
#include "labs/exp6/exp6_lab.h"
#include "labs/exp7/exp7_lab.h"
#include "ui/kit/screen_registry.h"

void register_labs() {
    ScreenRegistry::add(QStringLiteral("exp1_lab"), [] { return new Exp1Lab; });
    ScreenRegistry::add(QStringLiteral("exp2_lab"), [] { return new Exp2Lab; });
    ScreenRegistry::add(QStringLiteral("exp3_lab"), [] { return new Exp3Lab; });
    ScreenRegistry::add(QStringLiteral("exp4_lab"), [] { return new Exp4Lab; });
    ScreenRegistry::add(QStringLiteral("exp5_lab"), [] { return new Exp5Lab; });
    ScreenRegistry::add(QStringLiteral("exp6_lab"), [] { return new Exp6Lab; });
    ScreenRegistry::add(QStringLiteral("exp7_lab"), [] { return new Exp7Lab; });
}
