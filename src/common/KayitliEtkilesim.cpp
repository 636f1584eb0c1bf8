/*
 * Test double for TEtkilesim: each interaction appends a Kayit to kayitlar instead of showing
 * anything. Answers come from queues and fields the test fills beforehand: cevaplar, dosyalar,
 * yaziciPdf, programSonucu and bildirimIslemi. Construction makes it the active interaction and
 * keeps the previous one, and the query helpers filter kayitlar by kind.
 */
#include "common/KayitliEtkilesim.h"
#include "common/Rapor.h"

#include <QDialog>
#include <QPrinter>

// The previous active interaction is captured before kur replaces it.
TKayitliEtkilesim::TKayitliEtkilesim()
    : onceki_(&TEtkilesim::aktif())
{
    TEtkilesim::kur(this);
}

TKayitliEtkilesim::~TKayitliEtkilesim()
{
    // Restores the previous one only while this object is still active, so a newer instance
    // installed later is not overwritten.
    if (&TEtkilesim::aktif() == this)
        TEtkilesim::kur(onceki_);
}

void TKayitliEtkilesim::mesaj(const QString &text, int tur)
{
    kayitlar.append({Tur::Mesaj, text, tur, QString(), false});
}

bool TKayitliEtkilesim::sorgu(const QString &text)
{
    // Answers are consumed in order; once cevaplar is empty, every question is answered false.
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
    kayitlar.append({Tur::Program, program, -1, args.join(QLatin1Char(' ')), programSonucu});
    return programSonucu;
}

QString TKayitliEtkilesim::dosyaKaydet(const QString &baslik, const QString &onerilen, const QString &filtre)
{
    Q_UNUSED(filtre);
    const QString yol = dosyalar.isEmpty() ? QString() : dosyalar.takeFirst();
    // cevap records whether a path was given; false means the dialog counted as cancelled.
    kayitlar.append({Tur::DosyaKaydet, onerilen, -1, baslik, !yol.isEmpty()});
    return yol;
}

bool TKayitliEtkilesim::adresAc(const QString &adres)
{
    kayitlar.append({Tur::Adres, adres, -1, QString(), true});
    return true;
}

void TKayitliEtkilesim::raporOnizle(const TRapor &rapor)
{
    kayitlar.append({Tur::RaporOnizleme, rapor.ad(), -1, rapor.baslik(), true});
    // A copy is kept, so a test can inspect the report after the caller's object is gone.
    raporlar.append(std::make_shared<const TRapor>(rapor));
}

bool TKayitliEtkilesim::yaziciSec(QPrinter &yazici, int sayfaSayisi)
{
    // An empty yaziciPdf means the print dialog counts as cancelled, and the printer is left
    // untouched.
    const bool cevap = !yaziciPdf.isEmpty();
    kayitlar.append({Tur::Yazici, QString::number(sayfaSayisi), -1, QString(), cevap});
    if (cevap) {
        yazici.setOutputFormat(QPrinter::PdfFormat);
        yazici.setOutputFileName(yaziciPdf);
    }
    return cevap;
}

void TKayitliEtkilesim::dosyaSec(std::initializer_list<QString> yollar)
{
    for (const QString &y : yollar)
        dosyalar.append(y);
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

QStringList TKayitliEtkilesim::kaydetmeler() const
{
    return metinleri(kayitlar, Tur::DosyaKaydet);
}

QStringList TKayitliEtkilesim::adresler() const
{
    return metinleri(kayitlar, Tur::Adres);
}

const TKayitliEtkilesim::Kayit *TKayitliEtkilesim::son() const
{
    // The pointer stays valid only until kayitlar is next changed.
    return kayitlar.isEmpty() ? nullptr : &kayitlar.last();
}

void TKayitliEtkilesim::temizle()
{
    // yaziciPdf, programSonucu and bildirimIslemi keep their values.
    kayitlar.clear();
    cevaplar.clear();
    dosyalar.clear();
    raporlar.clear();
}

void TKayitliEtkilesim::bildirimGoster(QDialog &pencere)
{
    kayitlar.append({Tur::Bildirim, pencere.objectName(), -1, pencere.windowTitle(), true});
    if (bildirimIslemi)
        bildirimIslemi(pencere);
}
