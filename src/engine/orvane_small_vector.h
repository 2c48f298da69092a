#pragma once
// A vector of trivially copyable values that keeps its first N elements inside the object, so
// that the small states of this application (a photon with a few labels) never touch the heap,
// and a grown buffer is kept for reuse. Elements are copied with memcpy; new ones are
// value-initialised.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

namespace orvane {

template <class T, std::size_t N>
class SmallVector {
    static_assert(std::is_trivially_copyable_v<T>, "elements are moved with memcpy");
    static_assert(N > 0);

public:
    SmallVector() = default;
    SmallVector(const SmallVector& other) { assign(other.data(), other.size()); }
    SmallVector(SmallVector&& other) noexcept { take(other); }
    SmallVector& operator=(const SmallVector& other) {
        if (this != &other)
            assign(other.data(), other.size());
        return *this;
    }
    SmallVector& operator=(SmallVector&& other) noexcept {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    ~SmallVector() { release(); }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T* data() { return m_data; }
    const T* data() const { return m_data; }
    T& operator[](std::size_t i) { return m_data[i]; }
    const T& operator[](std::size_t i) const { return m_data[i]; }
    T* begin() { return m_data; }
    T* end() { return m_data + m_size; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_size; }
    T& back() { return m_data[m_size - 1]; }

    void clear() { m_size = 0; }

    void reserve(std::size_t n) {
        if (n > m_capacity) [[unlikely]]
            grow(n);
    }

    void resize(std::size_t n) {
        reserve(n);
        if (n > m_size)
            std::fill_n(m_data + m_size, n - m_size, T{});
        m_size = n;
    }

    // Appends n elements copied from `from`, which must not lie in this vector.
    void append(const T* from, std::size_t n) {
        reserve(m_size + n);
        if (n > 0)
            std::memcpy(static_cast<void*>(m_data + m_size), from, n * sizeof(T));
        m_size += n;
    }

    // n copies of `value`, replacing the contents.
    void assign(std::size_t n, const T& value) {
        m_size = 0;
        reserve(n);
        std::fill_n(m_data, n, value);
        m_size = n;
    }

    void push_back(const T& value) {
        if (m_size == m_capacity) [[unlikely]] {
            const T copy = value; // value may live in the buffer that grows
            grow(m_size + 1);
            m_data[m_size++] = copy;
            return;
        }
        m_data[m_size++] = value;
    }

    // `count` copies of `value` before position `at`.
    void insert(std::size_t at, std::size_t count, const T& value) {
        const T copy = value;
        reserve(m_size + count);
        if (at < m_size)
            std::memmove(static_cast<void*>(m_data + at + count), m_data + at, (m_size - at) * sizeof(T));
        std::fill_n(m_data + at, count, copy);
        m_size += count;
    }

    void erase(std::size_t at, std::size_t count) {
        std::memmove(static_cast<void*>(m_data + at), m_data + at + count, (m_size - at - count) * sizeof(T));
        m_size -= count;
    }

    void swap(SmallVector& other) noexcept {
        SmallVector held(std::move(other));
        other = std::move(*this);
        *this = std::move(held);
    }

private:
    bool on_heap() const { return m_data != m_inline.items; }

    void grow(std::size_t n) {
        const std::size_t capacity = std::max(n, 2 * m_capacity);
        T* grown = static_cast<T*>(::operator new(capacity * sizeof(T)));
        if (m_size > 0)
            std::memcpy(static_cast<void*>(grown), m_data, m_size * sizeof(T));
        release();
        m_data = grown;
        m_capacity = capacity;
    }

    void assign(const T* from, std::size_t n) {
        m_size = 0;
        reserve(n);
        if (n > 0)
            std::memcpy(static_cast<void*>(m_data), from, n * sizeof(T));
        m_size = n;
    }

    void release() {
        if (on_heap())
            ::operator delete(m_data);
        m_data = m_inline.items;
        m_capacity = N;
    }

    // Steals a heap buffer, copies an inline one; `other` is left empty.
    void take(SmallVector& other) {
        if (other.on_heap()) {
            m_data = other.m_data;
            m_capacity = other.m_capacity;
            m_size = other.m_size;
            other.m_data = other.m_inline.items;
            other.m_capacity = N;
        } else {
            m_data = m_inline.items;
            m_capacity = N;
            m_size = other.m_size;
            if (m_size > 0)
                std::memcpy(static_cast<void*>(m_data), other.m_data, m_size * sizeof(T));
        }
        other.m_size = 0;
    }

    // Raw room for N elements: nothing is constructed until used.
    union Inline {
        Inline() {}
        T items[N];
    };

    Inline m_inline;
    T* m_data = m_inline.items;
    std::size_t m_size = 0;
    std::size_t m_capacity = N;
};

} // namespace orvane
