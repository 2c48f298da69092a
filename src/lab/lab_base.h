#pragma once
#include "engine/orvane_system.h"
#include "lab_model/acquisition.h"
#include "lab/beam_renderer_refresh.h"
#include "lab/lab_controller.h"
#include "lab/lab_counting.h"
#include "lab/lab_detectors.h"
#include "lab/lab_hud_results.h"
#include "lab_model/lab_results.h"
#include "lab/lab_selection.h"
#include "lab/lab_setups.h"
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
class LabInput;
class PhotonMode;
class RenderView;
struct Photon;

// The base of the virtual labs: a screen with the optical table in a dark room, the apparatus
// on it, the beams between them, an orbit camera and the HUD over the view. It owns the lab
// controller that turns the apparatus into a quantum state, and the parts that count simulated
// clicks (LabCounting), make the detectors real ones (LabDetectors), fly single photons
// (PhotonMode) and open set-ups (LabSetups).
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
    static constexpr double LOOK_DISTANCE = 0.45;
    static constexpr double AIM_TOLERANCE = 1e-6;
    static constexpr char PHOTONS_OFF[] = "photons are off while Reduce motion is on";

    // `chapter_id`: the chapter whose lab this is, as the experiment table names it.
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

    // What the router handed the lab: the run's state and content.
    const ScreenContext& context() const { return m_context; }
    AppState& state() const { return m_state; }
    LabController* controller() const { return m_controller; }
    LabCamera* camera_rig() const { return m_camera; }
    RenderView* view() const { return m_view; }
    LabWorld& world() const { return *m_world; }
    LabHud* hud() const { return m_hud; }
    OrvaneSystem& dice() { return m_dice; }
    LabCounting& counting() { return m_counting; }
    const LabCounting& counting() const { return m_counting; }
    LabDetectors& detectors() { return m_detectors; }
    const LabDetectors& detectors() const { return m_detectors; }
    LabSetups& setups() { return m_setups; }
    const LabSetups& setups() const { return m_setups; }
    LabSelection& selection() { return m_selection; }
    const LabSelection& selection() const { return m_selection; }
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

    void refresh_state_panel();
    void refresh_beams();
    // The results of the last rebuild; a lab's on_rebuilt() adds its values and series.
    LabResults& results() { return m_results; }
    const LabResults& results() const { return m_results; }
    // A control of the results panel (a plot, a meter, a note), shown after the values added so
    // far. `stretch` > 0: the control shares the free height of the panel (a plot).
    void add_result_control(QWidget* control, int stretch = 0);

    // --- Set-ups and exports ---

    // The lab's data sets (the data drop-down): 0 shows none, 1 … data_choice_count() one each.
    virtual int data_choice_count() const { return 0; }
    virtual int data_choice() const { return 0; }
    // Chooses a data set silently; the caller rebuilds.
    virtual void set_data_choice(int index) { Q_UNUSED(index); }
    // Why the set-up of the route into this lab was refused; empty when none was or it opened.
    const QString& route_setup_refusal() const { return m_setups.route_refusal(); }
    // What the points named "lab data" in the plots are, said for an export; empty: nothing shown.
    virtual QString data_label() const { return {}; }

    // --- Counting and photons ---

    virtual AcquisitionChannels acquisition_channels() const;
    // The channels as the counters record them: acquisition_channels() through the detectors.
    // Counting, scans and the counting panel use these.
    AcquisitionChannels counted_channels() const { return m_detectors.recorded(acquisition_channels()); }
    void toggle_photons();
    PhotonMode& photons() const { return *m_photons; }
    Outcome sample_outcome();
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
    void place_apparatus(Apparatus* app, double x, double z, double yaw_deg, bool chain);
    void after_rebuild(const QList<Snapshot>& snapshots, const QVariantMap& result);
    void apply_layout();
    void tick_photons(double dt);

    ScreenContext m_context;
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
    LabCounting m_counting{*this};
    LabDetectors m_detectors{*this};
    LabSetups m_setups{*this};
    LabSelection m_selection{*this};
    int m_presets = 0;
    LabResults m_results;
    QList<LabHudResults::Control> m_controls; // added since the last rebuild, not yet shown
};
