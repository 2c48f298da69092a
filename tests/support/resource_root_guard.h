#pragma once
#include "platform/resource_root.h"

#include <QString>

// Points the resource root at `folder` for its lifetime; the previous root comes back when it
// goes.
class ResourceRootGuard {
public:
    explicit ResourceRootGuard(const QString& folder) : m_previous(ResourceRoot::root()) {
        ResourceRoot::set_root(folder);
    }
    ~ResourceRootGuard() { ResourceRoot::set_root(m_previous); }
    ResourceRootGuard(const ResourceRootGuard&) = delete;
    ResourceRootGuard& operator=(const ResourceRootGuard&) = delete;

private:
    QString m_previous;
};
