#pragma once
#include "platform/resource_root.h"

#include <QString>
#include <QStringList>

// Points the resource lookup at `folder` alone for its lifetime; the previous folders come
// back when it goes.
class ResourceRootGuard {
public:
    explicit ResourceRootGuard(const QString& folder) : m_previous(ResourceRoot::folders()) {
        ResourceRoot::set_root(folder);
    }
    ~ResourceRootGuard() { ResourceRoot::set_folders(m_previous); }
    ResourceRootGuard(const ResourceRootGuard&) = delete;
    ResourceRootGuard& operator=(const ResourceRootGuard&) = delete;

private:
    QStringList m_previous;
};
