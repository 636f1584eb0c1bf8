/*
 * Fills the update settings from the properties (information address from CompanyWeb and
 * CompanyBr, public key Base64-decoded from the ini file), the program folder, the file and the
 * running version, then hands them to Guncelleme::kur.
 */
#include "app/GuncellemeKurulumu.h"
#include "common/Guncelleme.h"
#include "common/Yardimci.h"
#include "session/TProperties.h"

#include <QCoreApplication>

void guncellemeyiKur(const TProperties &p)
{
    Guncelleme::TAyar a;
    a.bilgiAdresi = Guncelleme::bilgiAdresi(p.CompanyWeb, p.CompanyBr);
    a.acikAnahtar = QByteArray::fromBase64(
        IniOku(p.iniDosyasi(), ayaranahtari::Kurulum, QStringLiteral("GuncellemeAnahtari")).trimmed().toLatin1());
    a.programKlasoru = QCoreApplication::applicationDirPath();
    a.programDosyasi = QCoreApplication::applicationFilePath();
    a.calisanSurum = ProgramVersiyonu();
    Guncelleme::kur(a);
}
