#pragma once
#include <QLabel>
#include <QWidget>
#include <string>
#include <vector>

// What a reader would see as broken in a laid-out control: the visible controls under `root`
// that stick out of it, and the labels smaller than their text needs (cut or clipped lines).
inline std::vector<std::string> misfits(const QWidget* root) {
    std::vector<std::string> out;
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root))
            continue;
        const auto* label = qobject_cast<const QLabel*>(w);
        const QString name =
            QStringLiteral("%1 \"%2\"")
                .arg(QLatin1String(w->metaObject()->className()), label ? label->text() : w->objectName());
        const QRect place(w->mapTo(root, QPoint(0, 0)), w->size());
        if (!root->rect().contains(place))
            out.push_back((name + QStringLiteral(" sticks out")).toStdString());
        if (!label || label->text().isEmpty())
            continue;
        const bool cut = label->wordWrap() ? label->height() < label->heightForWidth(label->width())
                                           : label->width() < label->sizeHint().width();
        if (cut)
            out.push_back((name + QStringLiteral(" is cut")).toStdString());
    }
    return out;
}
