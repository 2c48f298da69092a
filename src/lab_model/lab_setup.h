#pragma once
#include "lab_model/camera_framing.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// One parameter of a set-up: the apparatus by its label, the parameter by its name, and the
// value as the file or the link gave it (a number, a bool or a text; typed when applied).
struct LabSetupParam {
    QString label;
    QString name;
    QVariant value;

    bool operator==(const LabSetupParam&) const = default;
};

// A lab set-up as it travels in a `.orlamund-lab` file and in a link: the lab, the parameters
// that differ from the lab's defaults, the chosen data set and the camera. Reading checks only
// the form (a file's structure, a link's syntax); whether the lab has these apparatus and
// whether the values fit them is for LabSetupApply.
//
// File, JSON: {"format": "orlamund-lab", "version": 1, "lab": "exp1",
//              "params": {"P2": {"enabled": true, "angle": 45}}, "data": 2,
//              "camera": {"target": [0, 0.1, 0], "distance": 1.4, "yaw": -24, "pitch": 22}}
// Link: "lab:exp1?P2.enabled=1&P2.angle=45&data=2&camera=0,0.1,0,1.4,-24,22" (the camera as
// target x, y, z, distance, yaw, pitch), values percent-encoded.
struct LabSetupRead;

struct LabSetup {
    static constexpr char FORMAT[] = "orlamund-lab";
    static constexpr int VERSION = 1;
    static constexpr char SUFFIX[] = ".orlamund-lab";
    static constexpr qsizetype MAX_FILE_BYTES = 1 << 20; // a set-up is a few hundred bytes

    QString lab; // the chapter id of the lab, "exp1" … "exp7"
    QList<LabSetupParam> params;
    std::optional<int> data;          // 0: no data shown, i: the i-th data set
    std::optional<CameraPose> camera; // none: the lab's home view

    bool operator==(const LabSetup&) const = default;
    bool empty() const { return params.isEmpty() && !data && !camera; }

    QByteArray to_json() const;
    // The query part of a link, without the "?"; empty for an empty set-up.
    QString to_query() const;
    // The route text: "lab:exp1" or "lab:exp1?…".
    QString link() const;

    using Read = LabSetupRead;
    static Read from_json(const QByteArray& bytes);
    static Read from_query(const QString& lab, const QString& query);
};

// A set-up, or why there is none (one sentence for the reader).
struct LabSetupRead {
    std::optional<LabSetup> setup;
    QString error;
};
