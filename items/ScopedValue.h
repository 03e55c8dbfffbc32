#pragma once
// Sets a value for the length of a scope and puts the old one back on every way out. A null
// target does nothing, so callers need not ask first whether the owner exists.
#include <utility>

template <typename T>
class CScopedValue
{
public:
    CScopedValue(T* pTarget, T value) : m_pTarget(pTarget)
    {
        if (m_pTarget)
        {
            m_old = *m_pTarget;
            *m_pTarget = std::move(value);
        }
    }
    ~CScopedValue()
    {
        if (m_pTarget)
            *m_pTarget = std::move(m_old);
    }
    CScopedValue(const CScopedValue&) = delete;
    CScopedValue& operator=(const CScopedValue&) = delete;

    // The value the target had before the scope.
    const T& Old() const { return m_old; }

private:
    T* m_pTarget;
    T m_old{};
};
