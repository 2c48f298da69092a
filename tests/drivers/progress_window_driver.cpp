// One window of the course reading a chapter page by page, saving at every page as the
// application does, so that a test can run two at once on one progress file.
//
//   progress_window_driver <file> <chapter> <pages>   shows pages 0 … pages − 1 of the chapter;
//                                                     exits 0 once the last page is saved
//
// A save that finds the other window holding the lock for long fails as in the application;
// the window's next save takes in what the failed one had, so only the last page needs
// saving again (a reader's next page would do the same).
#include "app/app_state.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QString chapter = QString::fromLocal8Bit(argv[2]);
    AppState state({ChapterRecord{.id = chapter}}, QString::fromLocal8Bit(argv[1]));
    const int pages = std::atoi(argv[3]);
    int failed = 0;
    for (int page = 0; page < pages; ++page) {
        state.mark_page(chapter, page, pages);
        failed += state.save_error().isEmpty() ? 0 : 1;
    }
    for (int again = 0; again < 20 && !state.save_error().isEmpty(); ++again)
        state.save_progress();
    std::printf("%d saves failed: %s\n", failed, qPrintable(state.save_error()));
    return state.save_error().isEmpty() ? 0 : 1;
}
