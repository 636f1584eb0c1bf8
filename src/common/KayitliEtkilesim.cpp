#include "common/KayitliEtkilesim.h"

TKayitliEtkilesim::TKayitliEtkilesim()
    : onceki_(&TEtkilesim::aktif())
{
    TEtkilesim::kur(this);
}

TKayitliEtkilesim::~TKayitliEtkilesim()
{
    if (&TEtkilesim::aktif() == this)
        TEtkilesim::kur(onceki_);
}

void TKayitliEtkilesim::mesaj(const QString &text, int tur)
{
    kayitlar.append({Tur::Mesaj, text, tur, QString(), false});
}

bool TKayitliEtkilesim::sorgu(const QString &text)
{
    const bool cevap = cevaplar.isEmpty() ? false : cevaplar.takeFirst();
    kayitlar.append({Tur::Sorgu, text, -1, QString(), cevap});
    return cevap;
}

void TKayitliEtkilesim::sistemHatasi(const QString &baslik, const QString &text)
{
    kayitlar.append({Tur::SistemHatasi, text, -1, baslik, false});
}

bool TKayitliEtkilesim::programBaslat(const QString &program, const QStringList &args)
{
    kayitlar.append({Tur::Program, program, -1, args.join(QLatin1Char(' ')), true});
    return true;
}

void TKayitliEtkilesim::cevapla(std::initializer_list<bool> yeni)
{
    for (bool c : yeni)
        cevaplar.append(c);
}

static QStringList metinleri(const QList<TKayitliEtkilesim::Kayit> &kayitlar, TKayitliEtkilesim::Tur tur)
{
    QStringList sonuc;
    for (const auto &k : kayitlar)
        if (k.tur == tur)
            sonuc.append(k.metin);
    return sonuc;
}

QStringList TKayitliEtkilesim::mesajlar() const
{
    return metinleri(kayitlar, Tur::Mesaj);
}

QStringList TKayitliEtkilesim::sorular() const
{
    return metinleri(kayitlar, Tur::Sorgu);
}

QStringList TKayitliEtkilesim::hatalar() const
{
    return metinleri(kayitlar, Tur::SistemHatasi);
}

const TKayitliEtkilesim::Kayit *TKayitliEtkilesim::son() const
{
    return kayitlar.isEmpty() ? nullptr : &kayitlar.last();
}

void TKayitliEtkilesim::temizle()
{
    kayitlar.clear();
    cevaplar.clear();
}
