// Building a chapter page afresh, as every page turn does: the demo chapter's page with an
// embedded widget, and its pages of equations and of figures, judged against a 20 ms budget.
// Runs on the offscreen platform; the layout and the first build of the widgets are included.
#include "bench_support.h"

#include "app/app_state.h"
#include "app/content_db.h"
#include "labs/experiment_table.h"
#include "shell/registration.h"
#include "ui/chapter/chapter.h"
#include "ui/kit/rich_text_label.h"
#include "ui/kit/text_kit.h"
#include "ui/theme/theme_builder.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

constexpr double BUDGET_MS = 20.0;

// Demo pages: 1 equations, 2 figures, 6 a widget.
void BM_BuildPage(benchmark::State& state) {
    QTemporaryDir folder;
    AppState app_state(chapter_records(), folder.filePath(QStringLiteral("progress.json")));
    QWidget window;
    ThemeBuilder::install(&window);
    window.resize(1600, 900);
    window.show();
    ContentDB content;
    auto* chapter = new Chapter({app_state, content}, &window);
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

// Huge paragraphs of course text (kets, scripts, bold runs) laid out in the reading column: one
// just under the length limit, and two beyond it, which show their placeholder; judged
// against one second.
void BM_HugeParagraph(benchmark::State& state) {
    const QString piece = QStringLiteral("The state [b]|ψ⟩ = a|↔⟩ + b|↕⟩[/b] keeps x^2 and a_1 apart. ");
    const QString text = piece.repeated(qsizetype(state.range(0)) * 1024 / piece.size());
    QWidget window;
    ThemeBuilder::install(&window);
    window.resize(900, 900);
    window.show();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        RichTextLabel* label = TextKit::rich_text(text);
        label->setParent(&window);
        benchmark::DoNotOptimize(label->heightForWidth(820));
        delete label;
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    if (state.iterations() > 0)
        state.counters["x_budget"] = spent.count() / double(state.iterations()) / 1000.0;
}
BENCHMARK(BM_HugeParagraph)
    ->Arg(15)
    ->Arg(200)
    ->Arg(5000)
    ->ArgName("kB")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    bench::QtMain how;
    how.setup = register_everything;
    return bench::qt_main(argc, argv, how);
}
