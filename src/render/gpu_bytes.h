#pragma once
#include "render/render_stats.h"

// The bytes one GPU object holds, kept in RenderStats: set on allocation, back to zero on
// release or destruction.
class GpuBytes final {
public:
    GpuBytes() = default;
    GpuBytes(const GpuBytes&) = delete;
    GpuBytes& operator=(const GpuBytes&) = delete;
    GpuBytes(GpuBytes&& other) noexcept : m_bytes(other.m_bytes) { other.m_bytes = 0; }
    GpuBytes& operator=(GpuBytes&& other) noexcept {
        if (this != &other) {
            set(0);
            m_bytes = other.m_bytes;
            other.m_bytes = 0;
        }
        return *this;
    }
    ~GpuBytes() { set(0); }

    void set(qint64 bytes) {
        RenderStats::add_gpu_bytes(bytes - m_bytes);
        m_bytes = bytes;
    }
    qint64 bytes() const { return m_bytes; }

private:
    qint64 m_bytes = 0;
};
