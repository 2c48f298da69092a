#pragma once
#include <QString>
#include <QStringList>

namespace Boot {

// The start-up options of this run: the command line, or the page's query string in a browser.
QStringList gather_arguments();

// "BOOT platform=%s renderer=%s orvane=%s"
QString boot_line();

} // namespace Boot
