/*
 * Wraps one ERP implementation in a session that turns every failing status into a TErpHatasi
 * tagged with its operation. The implementation comes from the constructor argument or from a
 * program-wide factory that setUretici stores. ac() opens the kernel and then the company. The
 * document and query calls assume a session built with an implementation, since they dereference
 * m_erp directly. birak() releases at most once per ac(), and the destructor calls it while
 * discarding any error.
 */
#include "server/Erp.h"

namespace {

// A function-local static is initialised on first use, so the factory can be set before or after
// other statics exist. Every session constructed later shares it.
TErpUretici &programUreticisi()
{
    static TErpUretici u;
    return u;
}

// On success this returns nothing, so callers go on to read the values the implementation wrote
// into their out-parameters.
void kontrol(TErpIslem islem, const TErpSonuc &s)
{
    if (!s.basarili)
        throw TErpHatasi(islem, s.mesaj);
}

} // namespace

// Replaces every "%s" in one pass. For example, metin(NumaraAlinamadi, "x") gives "Numara
// Alınamadı. Hata mesaji: x", and a prefix text without "%s" comes back unchanged.
QString ErpMetin::metin(const char *kalip, const QString &mesaj)
{
    QString m = QString::fromUtf8(kalip);
    m.replace(QStringLiteral("%s"), mesaj);
    return m;
}

QString erpIslemAdi(TErpIslem islem)
{
    switch (islem) {
    case TErpIslem::KernelOlustur: return QStringLiteral("KernelOlustur");
    case TErpIslem::SirketAc: return QStringLiteral("SirketAc");
    case TErpIslem::YeniBelge: return QStringLiteral("YeniBelge");
    case TErpIslem::BelgeSecenegi: return QStringLiteral("BelgeSecenegi");
    case TErpIslem::SonrakiNumara: return QStringLiteral("SonrakiNumara");
    case TErpIslem::BaslikYaz: return QStringLiteral("BaslikYaz");
    case TErpIslem::BaslikOku: return QStringLiteral("BaslikOku");
    case TErpIslem::YeniKalem: return QStringLiteral("YeniKalem");
    case TErpIslem::KalemYaz: return QStringLiteral("KalemYaz");
    case TErpIslem::HesaplanmisKalem: return QStringLiteral("HesaplanmisKalem");
    case TErpIslem::FiyatKosullari: return QStringLiteral("FiyatKosullari");
    case TErpIslem::Kaydet: return QStringLiteral("Kaydet");
    case TErpIslem::SorguAc: return QStringLiteral("SorguAc");
    case TErpIslem::SorguAlani: return QStringLiteral("SorguAlani");
    case TErpIslem::SorguSonraki: return QStringLiteral("SorguSonraki");
    case TErpIslem::SorguCalistir: return QStringLiteral("SorguCalistir");
    case TErpIslem::Yazdir: return QStringLiteral("Yazdir");
    case TErpIslem::Birak: return QStringLiteral("Birak");
    }
    // Reached only for a value outside the enumerators, such as an int cast to TErpIslem.
    return QString();
}

TErpHatasi::TErpHatasi(TErpIslem islem, const QString &mesaj)
    : std::runtime_error(mesaj.toStdString()), m_islem(islem), m_mesaj(mesaj)
{
}

// With no factory set, m_erp stays null and ac() then throws the AyarYok text instead of opening.
TErpOturumu::TErpOturumu()
{
    if (programUreticisi())
        m_erp = programUreticisi()();
}

TErpOturumu::TErpOturumu(std::unique_ptr<TErpArayuzu> erp) : m_erp(std::move(erp)) {}

TErpOturumu::~TErpOturumu()
{
    // A destructor must not let the exception from a failing release escape, especially during
    // unwinding.
    try {
        birak();
    } catch (...) {
        // A release that fails while the window closes has nobody left to tell.
    }
}

void TErpOturumu::setUretici(TErpUretici uretici) { programUreticisi() = std::move(uretici); }

bool TErpOturumu::ureticiVar() { return bool(programUreticisi()); }

void TErpOturumu::ac(const TErpGiris &giris)
{
    if (!m_erp)
        throw TErpHatasi(TErpIslem::KernelOlustur, QString::fromUtf8(ErpMetin::AyarYok));
    kontrol(TErpIslem::KernelOlustur, m_erp->kernelOlustur());
    // This is set before the company opens, so a failing SirketAc still leaves a kernel that
    // birak() and the destructor will release. m_acik turns true only after both steps succeed.
    m_kernelVar = true;
    kontrol(TErpIslem::SirketAc, m_erp->sirketAc(giris));
    m_acik = true;
}

void TErpOturumu::birak()
{
    if (!m_erp || !m_kernelVar)
        return;
    // The flags are cleared before the release call. A failing release therefore throws once, and
    // a later call, including the destructor's, returns at once instead of retrying.
    m_kernelVar = false;
    m_acik = false;
    kontrol(TErpIslem::Birak, m_erp->birak());
}

int TErpOturumu::yeniBelge(TErpBelgeTuru tur)
{
    // The -1 is only a placeholder: if the implementation reports failure, kontrol throws before
    // it could be returned.
    int belge = -1;
    kontrol(TErpIslem::YeniBelge, m_erp->yeniBelge(tur, belge));
    kontrol(TErpIslem::BelgeSecenegi, m_erp->belgeSecenegi(belge, 0, false));
    return belge;
}

QString TErpOturumu::sonrakiNumara(int belge, const QString &seri)
{
    QString numara;
    kontrol(TErpIslem::SonrakiNumara, m_erp->sonrakiNumara(belge, seri, numara));
    return numara;
}

void TErpOturumu::baslikYaz(int belge, const QString &alan, const QVariant &deger)
{
    kontrol(TErpIslem::BaslikYaz, m_erp->baslikYaz(belge, alan, deger));
}

QVariant TErpOturumu::baslikOku(int belge, const QString &alan)
{
    QVariant v;
    kontrol(TErpIslem::BaslikOku, m_erp->baslikOku(belge, alan, v));
    return v;
}

int TErpOturumu::yeniKalem(int belge, const QString &stokKodu)
{
    int kalem = -1;
    kontrol(TErpIslem::YeniKalem, m_erp->yeniKalem(belge, stokKodu, kalem));
    return kalem;
}

void TErpOturumu::kalemYaz(int belge, int kalem, const QString &alan, const QVariant &deger)
{
    kontrol(TErpIslem::KalemYaz, m_erp->kalemYaz(belge, kalem, alan, deger));
}

// sira is the line's position from 0 within the document, not the handle yeniKalem returned.
TErpAlanlar TErpOturumu::hesaplanmisKalem(int belge, int sira, bool kosullu)
{
    TErpAlanlar d;
    kontrol(TErpIslem::HesaplanmisKalem, m_erp->hesaplanmisKalem(belge, sira, kosullu, d));
    return d;
}

void TErpOturumu::fiyatKosullari(int belge, bool uygula)
{
    kontrol(TErpIslem::FiyatKosullari, m_erp->fiyatKosullari(belge, uygula));
}

void TErpOturumu::kaydet(int belge) { kontrol(TErpIslem::Kaydet, m_erp->kaydet(belge)); }

int TErpOturumu::sorguAc(const QString &sql, const TErpAlanlar &parametreler)
{
    int sorgu = -1;
    kontrol(TErpIslem::SorguAc, m_erp->sorguAc(sql, parametreler, sorgu));
    return sorgu;
}

QString TErpOturumu::sorguAlani(int sorgu, const QString &alan)
{
    QString d;
    kontrol(TErpIslem::SorguAlani, m_erp->sorguAlani(sorgu, alan, d));
    return d;
}

// Reports whether the cursor moved onto another row; false means the query is exhausted.
bool TErpOturumu::sorguSonraki(int sorgu)
{
    bool var = false;
    kontrol(TErpIslem::SorguSonraki, m_erp->sorguSonraki(sorgu, var));
    return var;
}

void TErpOturumu::sorguCalistir(const QString &sql, const TErpAlanlar &parametreler)
{
    kontrol(TErpIslem::SorguCalistir, m_erp->sorguCalistir(sql, parametreler));
}

void TErpOturumu::yazdir(TErpBelgeTuru tur, const QString &belgeNo, const QString &cariKodu)
{
    kontrol(TErpIslem::Yazdir, m_erp->yazdir(tur, belgeNo, cariKodu));
}
