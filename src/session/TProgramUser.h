#pragma once
#include <QString>
#include <QStringList>

// The session user: who is logged in, for which customer the session works, what it may do.
// Filled by the login and by MusteriYukle; every feature reads it.
class TProgramUser
{
public:
    int KullaniciTipi = 0;      // 0 dealer; 1 field rep; 2 office sales support; 3, 4 further kinds
    QString KullaniciKodu;      // the terminal's user code; the typed code after login
    QString CariKodu;           // working customer
    QString PlasiyerKodu;       // own representative code; empty for dealers
    QString Plasiyermi = QStringLiteral("H"); // "E" representative session, "H" dealer session
    QString CariPlasiyerKodu;   // representative in charge
    QString Durumu;             // "B" locked for invoicing, "C" locked for everything
    int TerninalNo = 1;
    bool CepIsk = false;
    bool CepIskKisit = false;
    bool SiparisGecebilme = true;
    bool KargoLimitAktif = false;
    QStringList PlasiyerCariKisit;
    QString TicarisetUser;
    QString TicarisetPassword;
    QString Cariisim;
    QString CariAdres;
    QString CariIl;
    QString CariIlce;
    QString CariTel;
    QString AyniCari;
    QString KosulKodu;          // price-condition code of the working customer (status bar "K1")

    bool temsilciMi() const { return Plasiyermi == QLatin1String("E"); }
};
