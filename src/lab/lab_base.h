#pragma once
#include "engine/orvane_detector_pair.h"
#include "engine/orvane_random.h"
#include "engine/orvane_system.h"
#include "lab/acquisition.h"
#include "lab/beam_renderer_refresh.h"
#include "lab/camera_framing.h"
#include "lab/lab_controller.h"
#include "lab/lab_results.h"
#include "lab/lab_setup.h"
#include "lab/lab_world.h"
#include "ui/kit/screen.h"
#include "ui/kit/screen_context.h"
#include "ui/theme/palette.h"

#include <QPointF>
#include <QPointer>
#include <QVector3D>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class LabCamera;
class LabHud;
class LabShare;
class LabInput;
class PhotonMode;
class RenderView;
struct Photon;

// The base of the virtual labs: a screen with the optical table in a dark room, the apparatus
// on it, the beams between them, an orbit camera and the HUD over the view. It owns the lab
// controller that turns the apparatus into a quantum state, counts simulated clicks and flies
// single photons.
//
// Start-up (on the first show, or start()): the random source, the world, the HUD, the
// controller, then the hooks build() and _layout_apparatus(), then one immediate rebuild; the
// camera's home is then framed to the apparatus. After every rebuild: the inspector, the state
// panel, the beams, on_rebuilt() filling the results afresh, the results panel rendered from
// them, a fresh count when a prediction changed, the counting display.
class LabBase : public Screen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LabBase)
public:
    static constexpr double TABLE_LENGTH = LabWorld::TABLE_LENGTH;
    static constexpr double TABLE_WIDTH = LabWorld::TABLE_WIDTH;
    static constexpr double BEAM_HEIGHT = LabWorld::BEAM_HEIGHT;
    static constexpr double LABEL_STAGGER = 0.035;
    static constexpr double RAY_LENGTH = 20.0;
    static constexpr double LOOK_DISTANCE = 0.45;
    static constexpr double STAGE_DISTANCE = 0.5;
    static constexpr double AIM_TOLERANCE = 1e-6;
    static constexpr char PHOTONS_OFF[] = "photons are off while Reduce motion is on";

    LabBase(const ScreenContext& context, const QString& chapter_id, QWidget* parent = nullptr);
    ~LabBase() override;

    bool offers_relayout() const override { return true; }
    void relayout() override;
    void on_resized() override;
    bool draws_own_background() const override { return true; }

    void start();
    bool started() const { return m_started; }

    const QString chapter_id;
    // Set by each lab's constructor.
    double results_width = 640.0;
    // Branched labs set their paths; empty means one path, the controller's chain.
    BeamPaths beam_paths;
    QList<StrayBeam> stray_beams;
    QPointer<Apparatus> counter_display;

    AppState& state() const { return m_state; }
    LabController* controller() const { return m_controller; }
    LabCamera* camera_rig() const { return m_camera; }
    RenderView* view() const { return m_view; }
    LabWorld& world() const { return *m_world; }
    LabHud* hud() const { return m_hud; }
    OrvaneSystem& dice() { return m_dice; }
    Apparatus* selected() const { return m_selected; }
    Apparatus* focus() const { return m_focus; }
    // The beam paths, or the chain as the only one.
    BeamPaths paths() const;

    // --- Placing apparatus (the lab takes ownership) ---

    // On the beam and in the chain, at (x, 0, z) turned yaw_deg about the vertical.
    template <class T>
    T* place(T* app, double x, double z = 0.0, double yaw_deg = 0.0) {
        place_apparatus(app, x, z, yaw_deg, true);
        return app;
    }
    // On the table only: no state, no snapshot, no label staggering.
    template <class T>
    T* place_decor(T* app, double x, double z, double yaw_deg = 0.0) {
        place_apparatus(app, x, z, yaw_deg, false);
        return app;
    }
    // At the fraction t from a to b, points (x, z) of the table, facing b.
    template <class T>
    T* place_on(T* app, const QPointF& a, const QPointF& b, double t) {
        const QPointF p = a + (b - a) * t;
        place(app, p.x(), p.y());
        aim(app, b);
        return app;
    }
    // Turns `app` so that its x axis points at `target` (x, z).
    void aim(Apparatus* app, const QPointF& target);
    void add_stray_beam(Apparatus* from, Apparatus* to, double wavelength_nm,
                        const QString& mode = QStringLiteral("blocked"), double intensity = 0.85);
    // A preset button: `fn` may set parameters silently; the lab rebuilds once after it.
    void add_preset(const QString& text, std::function<void()> fn, const QString& tooltip = {});

    // --- HUD ---

    void show_hud_tab(const QString& key);
    void select(Apparatus* app);
    void focus_stage(Apparatus* app);
    // Stops following the beam to a stage (the F key and the chip's button); the selection stays.
    void clear_focus();
    bool beyond_focus(const Apparatus* app) const;
    // The results of the last rebuild; a lab's on_rebuilt() adds its values and series.
    LabResults& results() { return m_results; }
    const LabResults& results() const { return m_results; }
    // A control of the results panel (a plot, a meter, a note), shown after the values added so
    // far. `stretch` > 0: the control shares the free height of the panel (a plot).
    void add_result_control(QWidget* control, int stretch = 0);
    void refresh_state_panel();
    void refresh_beams();

    // --- Set-ups and exports ---

    // The lab's data sets (the data drop-down): 0 shows none, 1 … data_choice_count() one each.
    virtual int data_choice_count() const { return 0; }
    virtual int data_choice() const { return 0; }
    // Chooses a data set silently; the caller rebuilds.
    virtual void set_data_choice(int index) { Q_UNUSED(index); }
    int default_data_choice() const { return m_default_data_choice; }
    // The value a parameter had when the lab had been built; invalid when it had none.
    QVariant default_param(const QString& label, const QString& name) const;
    // Opens a set-up in this lab; on refusal the chip says why (and the log). See LabSetupApply.
    bool open_setup(const LabSetup& setup);
    // Why the set-up of the route into this lab was refused; empty when none was or it opened.
    const QString& route_setup_refusal() const { return m_route_refusal; }
    // What the points named "lab data" in the plots are, said for an export; empty: nothing shown.
    virtual QString data_label() const { return {}; }

    // --- Counting and photons ---

    virtual AcquisitionChannels acquisition_channels() const;
    // The channels as the counters record them: acquisition_channels() with ideal counters, or
    // through the detectors' models while realistic detectors are on. Counting, scans and the
    // counting panel use these.
    AcquisitionChannels counted_channels() const;
    const Acquisition& acquisition() const { return m_acquisition; }
    void acquisition_toggle();
    void acquisition_reset();
    void acquisition_advance(double dt);
    void refresh_counter_display();
    void toggle_photons();
    void tick_photons(double dt);
    PhotonMode& photons() const { return *m_photons; }
    Outcome sample_outcome();

    // --- Realistic detectors ---

    bool realistic_detectors() const { return m_realistic; }
    // Switches every detector between an ideal counter and a real one (its parameters then show
    // in its inspector), remembers the choice in the settings and rebuilds.
    void set_realistic_detectors(bool on);
    // The model of the detector labelled `label`: its parameters while shown, else the defaults
    // for the light that reaches it.
    DetectorModel detector_model(const QString& label) const;
    // The coincidence counter's window while shown, else the default.
    double coincidence_window() const;
    // A detector's defaults: a silicon SPCM's efficiency at detector_wavelength_nm().
    DetectorModel default_detector_model() const;
    // The wavelength of the light the detectors count, nm: the controller's by default.
    virtual double detector_wavelength_nm() const;

protected:
    virtual void build() {}
    virtual void on_rebuilt(const QList<Snapshot>& snapshots, const QVariantMap& result);
    virtual void _photon_arrived(const Photon& photon, Apparatus* at);
    virtual void _layout_apparatus() {}
    // After a rebuild that changed a prediction has restarted the counting and the photon tally;
    // a lab that keeps a tally of its own starts it afresh here.
    virtual void on_counting_restarted() {}
    // The per-frame work: camera, counting, photons. A lab that adds work calls this first.
    virtual void process_frame(double dt);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void build_world();
    void build_hud();
    void record_defaults();
    // The set-up that the route into this lab carries (a link, a chapter's lab block).
    void open_route_setup();
    void place_apparatus(Apparatus* app, double x, double z, double yaw_deg, bool chain);
    void after_rebuild(const QList<Snapshot>& snapshots, const QVariantMap& result);
    void render_results();
    void restart_counting_if_predictions_changed();
    Apparatus* apparatus_at(const QPointF& pixel) const;
    void pick(const QPointF& pixel);
    void hover(const QPointF& pixel);
    void set_hovered(Apparatus* app);
    void apply_layout();
    void refresh_focus_chip();
    // What the home view must show: the apparatus and their labels.
    FramingSubject framing_subject() const;
    void show_detector_params();
    // In photon mode: whether a photon that reaches `detector` clicks, and the dark clicks of dt.
    bool photon_clicks(const Apparatus* detector);
    void dark_clicks(double dt);

    AppState& m_state;
    bool m_started = false;
    OrvaneSystem m_dice;
    RenderView* m_view = nullptr;
    std::unique_ptr<LabWorld> m_world;
    LabCamera* m_camera = nullptr;
    LabHud* m_hud = nullptr;
    LabController* m_controller = nullptr;
    std::unique_ptr<LabInput> m_input;
    std::unique_ptr<PhotonMode> m_photons;
    Acquisition m_acquisition;
    std::optional<AcquisitionChannels> m_predicted; // the channels the current counts belong to
    QPointer<Apparatus> m_selected;
    QPointer<Apparatus> m_hovered;
    QPointer<Apparatus> m_focus;
    int m_presets = 0;
    QHash<QString, QVariant> m_defaults; // "label.name" → value after build()
    int m_default_data_choice = 0;
    LabShare* m_share = nullptr;
    QString m_route_refusal;
    LabResults m_results;
    struct PanelControl {
        qsizetype before = 0; // the index of the value it stands before
        QWidget* control = nullptr;
        int stretch = 0;
    };
    QList<PanelControl> m_controls; // added since the last rebuild, not yet shown
    bool m_realistic = false;
    OrvaneRandom m_detector_dice; // photon-mode clicks and dark counts of real detectors
};
