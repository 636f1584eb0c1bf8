#pragma once
#include <QString>

class TDataListeModul;
class TProgramUser;

// Choosing the working customer: the representative's compulsory first choice after login and the
// selection keys of the main window (Ctrl+1, Ctrl+B, Ctrl+M, Ctrl+N).
class TMusteriSecimi
{
public:
    TMusteriSecimi(TDataListeModul &dm, TProgramUser &kullanici);

    // Company setting: a dealer may switch between the accounts of one firm.
    bool CokluCari = false;

    // Representative after login: false when nothing was chosen (the program then closes).
    bool ilkSecim();
    void ackCariSecim();
    void ackMusteriSepetSecim();
    void ackSepetSecim();
    void ackTumSepetSecim();

private:
    TDataListeModul &m_dm;
    TProgramUser &m_kullanici;
    void yukle(const QString &kod);
    void kilitUyarisi();
};
