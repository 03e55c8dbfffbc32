#pragma once
// Where one request interface's answer is installed: the windows' in the program, the headless
// one in tools and tests. Asking before anything is installed stops the process with a message,
// so that a request never falls back to a silent answer.
#include <cstdio>
#include <cstdlib>

template <class T>
class CInstalledRequests
{
public:
    // sUnwired: the line printed when something asks before anything was installed.
    T& Get(const char* sUnwired) const
    {
        if (!m_p)
        {
            std::fputs(sUnwired, stderr);
            std::abort();
        }
        return *m_p;
    }
    T* Find() const { return m_p; }
    // Installs p (null: none) and gives back what was installed before.
    T* Set(T* p)
    {
        T* pPrevious = m_p;
        m_p = p;
        return pPrevious;
    }

private:
    T* m_p = nullptr;
};
