#pragma once
// Masks every floating-point exception for a scope (the web engine's code expects them off) and
// puts the program's own state back afterwards. Only the exception masks change: rounding and
// precision stay as the program runs them.
#include <QtGlobal>

#if defined(Q_OS_WIN)
#include <float.h>
#else
#include <cfenv>
#endif

class TKayanNoktaMaskesi
{
public:
    TKayanNoktaMaskesi()
    {
#if defined(Q_OS_WIN)
        _controlfp_s(&m_eski, 0, 0);
        unsigned int yeni = 0;
        _controlfp_s(&yeni, _MCW_EM, _MCW_EM);
#else
        feholdexcept(&m_eski);
#endif
    }
    ~TKayanNoktaMaskesi()
    {
#if defined(Q_OS_WIN)
        unsigned int x = 0;
        _controlfp_s(&x, m_eski, _MCW_EM);
#else
        fesetenv(&m_eski);
#endif
    }
    TKayanNoktaMaskesi(const TKayanNoktaMaskesi &) = delete;
    TKayanNoktaMaskesi &operator=(const TKayanNoktaMaskesi &) = delete;

private:
#if defined(Q_OS_WIN)
    unsigned int m_eski = 0;
#else
    fenv_t m_eski;
#endif
};
