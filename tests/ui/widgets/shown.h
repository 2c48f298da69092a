#pragma once
#include <QApplication>
#include <QLayout>
#include <QSize>
#include <QVariantMap>

#include <memory>
#include <optional>

// A widget configured with `params` (never configured when null) and shown at `size`, its
// layout settled, as a page would show it.
template <class W>
std::unique_ptr<W> shown(const std::optional<QVariantMap>& params = QVariantMap{}, QSize size = {800, 380}) {
    auto widget = std::make_unique<W>();
    if (params)
        widget->configure(*params);
    widget->resize(size);
    widget->show();
    QApplication::processEvents();
    return widget;
}

inline void settle() { QApplication::processEvents(); }
