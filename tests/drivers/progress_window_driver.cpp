// One window of the course reading a chapter page by page, saving at every page as the
// application does, so that a test can run two at once on one progress file.
//
//   progress_window_driver <file> <chapter> <pages>   shows pages 0 … pages − 1 of the chapter;
//                                                     exits 0 when every save worked
#include "app/app_state.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    AppState state(QString::fromLocal8Bit(argv[1]));
    const QString chapter = QString::fromLocal8Bit(argv[2]);
    const int pages = std::atoi(argv[3]);
    for (int page = 0; page < pages; ++page) {
        state.mark_page(chapter, page, pages);
        if (!state.save_error().isEmpty()) {
            std::printf("page %d not saved: %s\n", page, qPrintable(state.save_error()));
            return 1;
        }
    }
    return 0;
}
