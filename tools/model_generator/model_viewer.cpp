// Shows the table with every model under the lab's lights. Options:
//   --quality=0|1|2|all   the tier (all: one picture per tier, PATH gets -q0, -q1, -q2)
//   --shot=PATH           save the picture and quit
//   --focus=MODEL         look at one model from close by
//   --distance= --yaw= --pitch=   the orbit around the target
//   --shadow-map          show the key light's shadow map in a corner
#include "platform/resource_root.h"
#include "render/render_view.h"
#include "showcase_scene.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

namespace {

QString shot_path(const QString& path, int tier, bool several) {
    if (!several)
        return path;
    const QFileInfo info(path);
    return info.dir().filePath(QStringLiteral("%1-q%2.%3")
                                   .arg(info.completeBaseName())
                                   .arg(tier)
                                   .arg(info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix()));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption quality("quality", "Tier 0, 1, 2 or all.", "tier", "1");
    const QCommandLineOption shot("shot", "Save the picture here and quit.", "path");
    const QCommandLineOption focus("focus", "Model to look at.", "model");
    const QCommandLineOption distance("distance", "Orbit distance.", "m", "1.5");
    const QCommandLineOption yaw("yaw", "Orbit yaw.", "degrees", "-28");
    const QCommandLineOption pitch("pitch", "Orbit pitch.", "degrees", "24");
    const QCommandLineOption shadow_map("shadow-map", "Show the shadow map.");
    parser.addOptions({quality, shot, focus, distance, yaw, pitch, shadow_map});
    parser.process(app);

    const int font_id =
        QFontDatabase::addApplicationFont(ResourceRoot::path(QStringLiteral("assets/fonts/DejaVuSans.ttf")));
    QFont font(font_id >= 0 ? QFontDatabase::applicationFontFamilies(font_id).value(0)
                            : QStringLiteral("DejaVu Sans"));
    font.setPixelSize(36);

    QWidget window;
    window.resize(1600, 900);
    auto* view = new RenderView(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    // A HUD-like panel over the view shows that widgets compose on top of it.
    auto* panel = new QLabel(QStringLiteral("Orlamund model viewer"), view);
    panel->setStyleSheet(QStringLiteral(
        "background: rgba(20, 18, 40, 200); color: #e8e6f5; padding: 8px; border-radius: 6px;"));
    panel->move(16, 16);

    ModelLibrary library;
    Scene& scene = view->scene();
    Showcase::set_up_lights(scene);
    const auto placements = Showcase::all_models();
    Showcase::build(scene, library, placements, font);
    QVector3D target(0.0f, 0.1f, 0.0f);
    if (parser.isSet(focus)) {
        for (const auto& p : placements) {
            if (p.model == parser.value(focus))
                target = {p.x, 0.08f, p.z};
        }
    }
    Showcase::orbit(scene.camera(), target, parser.value(distance).toFloat(), parser.value(yaw).toFloat(),
                    parser.value(pitch).toFloat());
    view->set_show_shadow_map(parser.isSet(shadow_map));

    const bool all = parser.value(quality) == QLatin1String("all");
    const int tier = parser.value(quality).toInt();
    view->set_quality(RenderQuality::tier(all ? 1 : tier));
    window.show();
    if (parser.isSet(shot)) {
        QTimer::singleShot(300, &app, [&] {
            const QList<int> tiers = all ? QList<int>{0, 1, 2} : QList<int>{tier};
            for (int t : tiers) {
                view->set_quality(RenderQuality::tier(t));
                const QString path = shot_path(parser.value(shot), t, all);
                // The whole window, so that the panel over the view shows as a reader sees it.
                const bool saved = window.grab().save(path);
                std::printf("%s %s\n", saved ? "saved" : "could not save", qPrintable(path));
            }
            app.quit();
        });
    }
    return app.exec();
}
