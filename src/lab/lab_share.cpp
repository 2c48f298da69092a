/*
 * Carries out the commands of the share menu. Saving, linking and exporting first fix their
 * content from the lab as it stands, then pass it to a file dialog or the clipboard. Opening leads
 * from a file or its bytes to a parsed set-up, which goes either to this lab or, after a trial on
 * a hidden copy, to another lab through the route. Dialogs answer after the command has returned,
 * so their callbacks hold their own data and check that this object still exists.
 */
#include "lab/lab_share.h"

#include "app/app_state.h"
#include "lab/lab_base.h"
#include "lab/lab_export.h"
#include "lab/lab_hud.h"
#include "lab/lab_hud_chip.h"
#include "lab/lab_log.h"
#include "lab/lab_setup_apply.h"
#include "lab/plot_export.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/file_saving.h"
#include "platform/log.h"
#include "platform/page_address.h"
#include "ui/kit/screen_registry.h"

#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <memory>

LabShare::LabShare(LabBase& lab) : QObject(&lab), m_lab(lab) {
    setObjectName(QStringLiteral("Share"));
    LabHud* hud = lab.hud();
    // The keys are those by which the HUD finds its menu actions; a key without an action is
    // skipped and its command stays unwired.
    const std::pair<const char*, void (LabShare::*)()> actions[] = {{"save", &LabShare::save_setup},
                                                                    {"open", &LabShare::open_setup},
                                                                    {"link", &LabShare::copy_link},
                                                                    {"data", &LabShare::export_data},
                                                                    {"plot", &LabShare::export_plot}};
    for (const auto& [key, slot] : actions)
        if (QAction* action = hud->share_action(QLatin1String(key)))
            connect(action, &QAction::triggered, this, slot);
    // Judged each time the menu opens, because the plots a lab shows can differ from those at
    // construction.
    connect(hud, &LabHud::share_menu_opening, this, [this] {
        if (QAction* plot = m_lab.hud()->share_action(QStringLiteral("plot")))
            plot->setEnabled(!LabExport::plots(m_lab).isEmpty());
    });
}

void LabShare::say(const QString& text) { m_lab.hud()->chip()->notify(text); }

// `files` maps one path to one or more files, so a single choice by the reader can save several.
// It is called only once a name is settled: at once where no path can be chosen, otherwise when
// the dialog reports one.
void LabShare::save_files(const QString& name, const QString& filter,
                          std::function<Files(const QString& path)> files) {
    // Without a path to choose, each file is handed to Qt under its bare name, and nothing is said
    // on the chip.
    if (!FileSaving::chooses_path()) {
        for (const auto& [path, bytes] : files(name))
            QFileDialog::saveFileContent(bytes, QFileInfo(path).fileName());
        return;
    }
    auto* dialog = new QFileDialog(m_lab.window(), QStringLiteral("Save"), QString(), filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->selectFile(name);
    // open() returns at once, so the dialog must live on the heap and delete itself when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog is a child of the window, not of this object. The connection's context object and
    // this pointer both keep a late answer from reaching a LabShare that is gone.
    QPointer<LabShare> self(this);
    // `files` is moved into the callback because the parameter no longer exists when the reader
    // chooses a path.
    connect(dialog, &QFileDialog::fileSelected, this, [self, files = std::move(files)](const QString& path) {
        if (!self || path.isEmpty())
            return;
        QStringList written;
        // Stops at the first failure, and files already written stay: if the second of two fails,
        // the first remains on disk and the chip names the second.
        for (const auto& [file, bytes] : files(path)) {
            const QString error = FileWrite::write(file, bytes);
            if (!error.isEmpty()) {
                const QString why = QStringLiteral("Could not write %1: %2").arg(file, error);
                Log::warning(lab_log(), why);
                self->say(why);
                return;
            }
            written << QFileInfo(file).fileName();
        }
        self->say(QStringLiteral("Saved %1").arg(written.join(QStringLiteral(" and "))));
    });
    dialog->open();
}

void LabShare::save_setup() {
    // Captured before the dialog opens, so the file holds the lab as it was when the command was
    // given, even if the lab changes meanwhile.
    const QByteArray bytes = LabSetupApply::capture(m_lab).to_json();
    const QString name =
        LabExport::file_stem(m_lab, QDateTime::currentDateTime()) + QLatin1String(LabSetup::SUFFIX);
    save_files(name, QStringLiteral("Lab set-ups (*%1)").arg(QLatin1String(LabSetup::SUFFIX)),
               [bytes](const QString& path) {
                   // Adds the suffix only when the chosen path lacks it, so that the dialog's
                   // filter shows the file again later.
                   const QString file = path.endsWith(QLatin1String(LabSetup::SUFFIX))
                                            ? path
                                            : path + QLatin1String(LabSetup::SUFFIX);
                   return Files{{file, bytes}};
               });
}

void LabShare::open_setup() {
    const QString filter = QStringLiteral("Lab set-ups (*%1)").arg(QLatin1String(LabSetup::SUFFIX));
    QPointer<LabShare> self(this);
    if (!FileSaving::chooses_path()) {
        // The browser hands the file over whole; reading refuses one too large before parsing it.
        QFileDialog::getOpenFileContent(filter, [self](const QString& name, const QByteArray& bytes) {
            // An empty name means that no file was chosen. This static call takes no context
            // object, so the pointer alone guards against a LabShare destroyed in the meantime.
            if (self && !name.isEmpty())
                self->open_bytes(bytes);
        });
        return;
    }
    auto* dialog = new QFileDialog(m_lab.window(), tr("Open set-up"), QString(), filter);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, [self](const QString& path) {
        if (self && !path.isEmpty())
            self->open_file(path);
    });
    dialog->open();
}

// Only a failed read is reported here; once the bytes are in, open_bytes does the reporting. The
// returned text serves direct callers, as the dialog's callback drops it.
QString LabShare::open_file(const QString& path) {
    // A pipe, a device or a huge file chosen by mistake must neither block nor fill the memory.
    const FileRead::Result file = FileRead::read(path, LabSetup::MAX_FILE_BYTES);
    if (file.ok())
        return open_bytes(file.bytes);
    const QString refusal =
        tr("Set-up not opened: %1 cannot be read (%2). Nothing was changed.").arg(path, file.error);
    Log::warning(lab_log(), refusal);
    say(refusal);
    return refusal;
}

QString LabShare::open_bytes(const QByteArray& bytes) {
    const LabSetup::Read read = LabSetup::from_json(bytes);
    // Stands as the reason when parsing gave no set-up; the branches below replace it or return.
    QString refusal = read.error;
    // Compares chapters, not kinds of lab: a set-up from another chapter goes through the route
    // even if that chapter uses the same lab.
    if (read.setup && read.setup->lab != m_lab.chapter_id) {
        AppState& state = m_lab.state();
        // The set-up names a chapter; the chapter names the lab under which the screen is
        // registered. Both must be known before a copy can be created.
        const QString lab = state.chapter(read.setup->lab).lab;
        if (lab.isEmpty() || !ScreenRegistry::has(lab)) {
            refusal = QStringLiteral("This set-up is for a lab this course does not have (%1).")
                          .arg(read.setup->lab);
        } else if (const QString refused = refusal_of_other_lab(lab, *read.setup); !refused.isEmpty()) {
            // This text comes complete from apply, with its opening and "Nothing was changed.", so
            // it skips the wrapping at the end of the method.
            Log::warning(lab_log(), refused);
            say(refused);
            return refused;
        } else {
            // The other lab checks the set-up against its own apparatus when it opens.
            state.go_lab(read.setup->lab, read.setup->to_query());
            // Nothing is said here: the set-up travels in the route's query, and the LabSetups of
            // the lab that opens reads it back and reports any refusal.
            return {};
        }
    } else if (read.setup) {
        if (m_lab.setups().open(*read.setup)) {
            say(QStringLiteral("Set-up opened"));
            return {};
        }
        // A mere marker for the caller that the set-up was not taken.
        return QStringLiteral("refused"); // the lab has said why
    }
    refusal = QStringLiteral("Set-up not opened: ") + refusal + QStringLiteral(" Nothing was changed.");
    Log::warning(lab_log(), refusal);
    say(refusal);
    return refusal;
}

QString LabShare::refusal_of_other_lab(const QString& lab, const LabSetup& setup) const {
    // Tried on a copy of that lab that is never shown, so that a set-up it refuses leaves the
    // reader where they are instead of in a lab that then says nothing was changed.
    const std::unique_ptr<Screen> copy(ScreenRegistry::create(lab, m_lab.context()));
    // A screen that is not a LabBase cannot be tried, and the empty answer lets the switch go
    // ahead.
    auto* other = qobject_cast<LabBase*>(copy.get());
    if (!other)
        return {};
    // Started first, so that apply has a lab at work to check against. A set-up that fits really
    // is applied, but only to the copy, which is destroyed on return.
    other->start();
    return LabSetupApply::apply(*other, setup);
}

void LabShare::copy_link() {
    // In a browser the link is the page's address, which another reader can open as it is.
    const QString link = PageAddress::shareable(LabSetupApply::capture(m_lab).link());
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(link);
    say(QStringLiteral("Link copied: %1").arg(link));
}

void LabShare::export_data() {
    // Made before the dialog opens and captured by value, so the file is not affected by what the
    // lab does while the reader chooses a path.
    const QByteArray csv = LabExport::to_csv(LabExport::collect(m_lab, QDateTime::currentDateTime()));
    const QString name = LabExport::file_stem(m_lab, QDateTime::currentDateTime()) + QStringLiteral(".csv");
    save_files(name, QStringLiteral("CSV files (*.csv)"), [csv](const QString& path) {
        return Files{{path.endsWith(QLatin1String(".csv")) ? path : path + QStringLiteral(".csv"), csv}};
    });
}

void LabShare::export_plot() {
    const QList<const PatternPlot*> plots = LabExport::plots(m_lab);
    // The menu disables this command when there is no plot, but only as it opens, so the check is
    // repeated for other calls.
    if (plots.isEmpty()) {
        say(QStringLiteral("This lab shows no plot to export"));
        return;
    }
    // The link goes into the SVG's title and note, so that the picture tells which set-up produced
    // it.
    const QString link = LabSetupApply::capture(m_lab).link();
    const QString title = QStringLiteral("Orlamund — %1").arg(link);
    const QString data = m_lab.data_label();
    const QString caption = data.isEmpty() ? QString() : QStringLiteral("Points: ") + data;
    const QString note = data.isEmpty() ? QString() : QStringLiteral("; points: ") + data;
    // Both pictures are drawn now, and only their bytes go into the callback; no plot pointer is
    // kept while the dialog is open.
    const QByteArray png = PlotExport::png(plots, caption);
    const QByteArray svg =
        PlotExport::svg(plots, title, QStringLiteral("Set-up %1%2").arg(link, note), caption);
    const QString name = LabExport::file_stem(m_lab, QDateTime::currentDateTime()) + QStringLiteral(".png");
    save_files(name, QStringLiteral("PNG pictures (*.png)"), [png, svg](const QString& path) {
        // Either extension is cut off, in any case of letters, to name the pair: "fit.PNG" gives
        // "fit.png" and "fit.svg". Both are four characters long, hence the chop; any other ending
        // stays in the stem.
        QString stem = path;
        if (stem.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ||
            stem.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
            stem.chop(4);
        Files files{{stem + QStringLiteral(".png"), png}};
        // An empty SVG is left out, and the PNG is saved alone.
        if (!svg.isEmpty())
            files.push_back({stem + QStringLiteral(".svg"), svg});
        return files;
    });
}
