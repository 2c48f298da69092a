#pragma once
#include "lab_model/lab_setup.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <functional>

class LabBase;

// The share menu of a lab at work: saves and opens set-up files, copies the set-up's link and
// exports the data and the plot. Every file dialog opens without a loop of its own (open() or
// Qt's file-content dialogs), so that the lab goes on running and the browser edition works the
// same way. What happened is said on the HUD's chip.
class LabShare final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LabShare)
public:
    // Named "Share"; a child of `lab`, wired to the HUD's share menu.
    explicit LabShare(LabBase& lab);

    void save_setup();
    void open_setup();
    void copy_link();
    void export_data();
    void export_plot();

    // What a file read for "Open set-up…" does: the lab's own set-up opens here, another lab's
    // switches to that lab with it; a refusal is said on the chip and changes nothing. Returns
    // the refusal, empty when the set-up was taken.
    QString open_bytes(const QByteArray& bytes);
    // The same for the file at `path`, read through the bounded reader (regular files of at
    // most a set-up's size).
    QString open_file(const QString& path);

private:
    using Files = QList<QPair<QString, QByteArray>>; // path → content
    // Asks where to save (suggesting `name`), then writes what `files` makes of the chosen path.
    void save_files(const QString& name, const QString& filter,
                    std::function<Files(const QString& path)> files);
    void say(const QString& text);
    // Why the lab registered as `lab` would refuse `setup`; empty when it takes it.
    QString refusal_of_other_lab(const QString& lab, const LabSetup& setup) const;

    LabBase& m_lab;
};
