// Building a chapter page afresh, as every page turn does: the demo chapter's page with an
// embedded widget, and its pages of equations and of figures, judged against a 20 ms budget.
// Runs on the offscreen platform; the layout and the first build of the widgets are included.
#include "bench_support.h"

#include "app/app_state.h"
#include "shell/registration.h"
#include "ui/chapter/chapter.h"
#include "ui/theme/theme_builder.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

constexpr double BUDGET_MS = 20.0;

// Demo pages: 1 equations, 2 figures, 6 a widget.
void BM_BuildPage(benchmark::State& state) {
    QTemporaryDir folder;
    AppState app_state(folder.filePath(QStringLiteral("progress.json")));
    QWidget window;
    ThemeBuilder::install(&window);
    window.resize(1600, 900);
    window.show();
    auto* chapter = new Chapter(&window);
    chapter->setup(QStringLiteral("demo"), int(state.range(0)));
    chapter->setGeometry(window.rect());
    chapter->show();
    QCoreApplication::processEvents();

    bench::judge(state, BUDGET_MS, [&] {
        chapter->show_page(int(state.range(0)));
        QCoreApplication::processEvents();
    });
}
BENCHMARK(BM_BuildPage)->Arg(1)->Arg(2)->Arg(6)->ArgName("page")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    bench::QtMain how;
    how.setup = register_everything;
    return bench::qt_main(argc, argv, how);
}
