/*
 * Joins the parts of a route that are set into one line of text.
 */
#include "app/route.h"

QString Route::to_text() const {
    QString text = QStringLiteral("screen=") + screen;
    if (!id.isEmpty())
        text += QStringLiteral(",id=") + id;
    // Tests for presence, so page 0 is written too.
    if (page)
        text += QStringLiteral(",page=") + QString::number(*page);
    if (!settings.isEmpty())
        text += QStringLiteral(",settings=") + settings;
    return text;
}
