/*
 * Records ERP calls for tests. Each call, with its operation and arguments, is appended to a
 * shared Durum, so a test that keeps the shared_ptr can inspect the calls after the session has
 * destroyed this object. Documents live in memory with their header fields and lines, and numbers
 * are counted per series. Computed lines can be scripted per position. Query rows are staged in
 * Durum until the next sorguAc takes them. hataVer arms a one-shot failure on the n-th call of an
 * operation.
 */
#include "server/KayitliErp.h"

// Keeps the order of the calls, so a test can check the arguments of the n-th call of one
// operation.
QList<TKayitliErp::Cagri> TKayitliErp::Durum::cagrilari(TErpIslem islem) const
{
    QList<Cagri> r;
    for (const Cagri &c : cagrilar)
        if (c.islem == islem)
            r.append(c);
    return r;
}

QList<TErpIslem> TKayitliErp::Durum::islemler() const
{
    QList<TErpIslem> r;
    for (const Cagri &c : cagrilar)
        r.append(c.islem);
    return r;
}

TKayitliErp::TKayitliErp(std::shared_ptr<Durum> durum) : m_d(std::move(durum)) {}

void TKayitliErp::hataVer(TErpIslem islem, const QString &mesaj, int kacinci)
{
    m_d->hatalar.insert(islem, Hata{mesaj, kacinci});
}

// The call is recorded even when it fails. Each call of an armed operation decrements its counter,
// and the call that reaches zero fails and disarms it. For example, with kacinci 2 the first call
// succeeds (2 to 1), the second fails (1 to 0), and the third succeeds again.
TErpSonuc TKayitliErp::kaydetCagri(TErpIslem islem, QVariantList degerler)
{
    m_d->cagrilar.append(Cagri{islem, std::move(degerler)});
    auto it = m_d->hatalar.find(islem);
    if (it != m_d->hatalar.end() && --it->kalanCagri == 0) {
        const QString mesaj = it->mesaj;
        m_d->hatalar.erase(it);
        return TErpSonuc::hata(mesaj);
    }
    return TErpSonuc::tamam();
}

// A document handle is its index in belgeler; an index out of range gives null.
TKayitliErp::Belge *TKayitliErp::belge(int no)
{
    return no >= 0 && no < m_d->belgeler.size() ? &m_d->belgeler[no] : nullptr;
}

TErpSonuc TKayitliErp::kernelOlustur() { return kaydetCagri(TErpIslem::KernelOlustur, {}); }

TErpSonuc TKayitliErp::sirketAc(const TErpGiris &g)
{
    return kaydetCagri(TErpIslem::SirketAc, {g.sirket, g.kullanici, g.sifre, g.subeKodu});
}

TErpSonuc TKayitliErp::yeniBelge(TErpBelgeTuru tur, int &no)
{
    TErpSonuc s = kaydetCagri(TErpIslem::YeniBelge, {int(tur)});
    if (!s.basarili)
        return s;
    Belge b;
    b.tur = tur;
    m_d->belgeler.append(b);
    // The first document gets handle 0, the next 1, and so on, for the lifetime of the shared
    // Durum.
    no = int(m_d->belgeler.size()) - 1;
    return s;
}

TErpSonuc TKayitliErp::belgeSecenegi(int no, int secenek, bool deger)
{
    return kaydetCagri(TErpIslem::BelgeSecenegi, {no, secenek, deger});
}

TErpSonuc TKayitliErp::sonrakiNumara(int no, const QString &seri, QString &numara)
{
    TErpSonuc s = kaydetCagri(TErpIslem::SonrakiNumara, {no, seri});
    if (!s.basarili)
        return s;
    // Counts per series from 1, padded with zeros to 15 characters in all. For series "ABC", the
    // first number is "ABC" followed by "000000000001". rightJustified only pads, so a longer
    // result is not cut.
    const int n = ++m_d->sonNumaralar[seri];
    numara = seri + QString::number(n).rightJustified(15 - int(seri.size()), QLatin1Char('0'));
    return s;
}

TErpSonuc TKayitliErp::baslikYaz(int no, const QString &alan, const QVariant &deger)
{
    // Names are upper-cased both when stored and when read, which makes header fields match
    // without regard to case.
    TErpSonuc s = kaydetCagri(TErpIslem::BaslikYaz, {no, alan.toUpper(), deger});
    if (s.basarili && belge(no))
        belge(no)->baslik.insert(alan.toUpper(), deger);
    return s;
}

TErpSonuc TKayitliErp::baslikOku(int no, const QString &alan, QVariant &deger)
{
    TErpSonuc s = kaydetCagri(TErpIslem::BaslikOku, {no, alan.toUpper()});
    if (s.basarili && belge(no))
        deger = belge(no)->baslik.value(alan.toUpper());
    return s;
}

TErpSonuc TKayitliErp::yeniKalem(int no, const QString &stokKodu, int &kalem)
{
    TErpSonuc s = kaydetCagri(TErpIslem::YeniKalem, {no, stokKodu});
    if (!s.basarili)
        return s;
    Belge *b = belge(no);
    // A missing document fails only after the call has been recorded, so it still appears in
    // cagrilar.
    if (!b)
        return TErpSonuc::hata(QStringLiteral("Belge yok"));
    b->kalemler.append(TErpAlanlar{{QStringLiteral("STOK_KODU"), stokKodu}});
    kalem = int(b->kalemler.size()) - 1;
    return s;
}

TErpSonuc TKayitliErp::kalemYaz(int no, int kalem, const QString &alan, const QVariant &deger)
{
    TErpSonuc s = kaydetCagri(TErpIslem::KalemYaz, {no, kalem, alan.toUpper(), deger});
    Belge *b = belge(no);
    // A write to an unknown document or line is recorded and reported as successful, but nothing
    // is stored.
    if (s.basarili && b && kalem >= 0 && kalem < b->kalemler.size())
        b->kalemler[kalem].insert(alan.toUpper(), deger);
    return s;
}

TErpSonuc TKayitliErp::hesaplanmisKalem(int no, int sira, bool kosullu, TErpAlanlar &degerler)
{
    TErpSonuc s = kaydetCagri(TErpIslem::HesaplanmisKalem, {no, sira, kosullu});
    if (!s.basarili)
        return s;
    // Scripted values for a position take precedence over the stored line, and kosullu chooses
    // which script applies. The script is keyed by position alone, so it answers for every
    // document.
    const auto &betik = kosullu ? m_d->kosulluHesaplananlar : m_d->hesaplananlar;
    if (betik.contains(sira)) {
        degerler = betik.value(sira);
        return s;
    }
    Belge *b = belge(no);
    if (!b || sira < 0 || sira >= b->kalemler.size())
        return TErpSonuc::hata(QStringLiteral("Kalem yok: %1").arg(sira));
    degerler = b->kalemler.at(sira);
    return s;
}

TErpSonuc TKayitliErp::fiyatKosullari(int no, bool uygula)
{
    TErpSonuc s = kaydetCagri(TErpIslem::FiyatKosullari, {no, uygula});
    if (s.basarili && belge(no))
        belge(no)->kosullarUygulandi = uygula;
    return s;
}

TErpSonuc TKayitliErp::kaydet(int no)
{
    TErpSonuc s = kaydetCagri(TErpIslem::Kaydet, {no});
    if (s.basarili && belge(no))
        belge(no)->kaydedildi = true;
    return s;
}

TErpSonuc TKayitliErp::sorguAc(const QString &sql, const TErpAlanlar &parametreler, int &sorgu)
{
    // Parameters are copied into a QVariantMap so that the recorded argument list can hold them as
    // one QVariant.
    QVariantMap p;
    for (auto it = parametreler.begin(); it != parametreler.end(); ++it)
        p.insert(it.key(), it.value());
    TErpSonuc s = kaydetCagri(TErpIslem::SorguAc, {sql, p});
    if (!s.basarili)
        return s;
    // The staged rows move to this query and the stage is emptied, so each staged set serves
    // exactly one sorguAc. The cursor starts at row 0, matching a query opened on its first row.
    m_sorgular.append(m_d->sorguSatirlari);
    m_sorguSatiri.append(0);
    m_d->sorguSatirlari.clear();
    sorgu = int(m_sorgular.size()) - 1;
    return s;
}

TErpSonuc TKayitliErp::sorguAlani(int sorgu, const QString &alan, QString &deger)
{
    TErpSonuc s = kaydetCagri(TErpIslem::SorguAlani, {sorgu, alan});
    if (!s.basarili)
        return s;
    if (sorgu < 0 || sorgu >= m_sorgular.size() || m_sorguSatiri[sorgu] >= m_sorgular[sorgu].size())
        return TErpSonuc::hata(QStringLiteral("Kayıt yok"));
    // Reads the current row. The field name is upper-cased, so staged rows need upper-case keys.
    deger = m_sorgular[sorgu][m_sorguSatiri[sorgu]].value(alan.toUpper());
    return s;
}

TErpSonuc TKayitliErp::sorguSonraki(int sorgu, bool &satirVar)
{
    TErpSonuc s = kaydetCagri(TErpIslem::SorguSonraki, {sorgu});
    if (s.basarili && sorgu >= 0 && sorgu < m_sorgular.size())
        satirVar = ++m_sorguSatiri[sorgu] < m_sorgular[sorgu].size();
    return s;
}

TErpSonuc TKayitliErp::sorguCalistir(const QString &sql, const TErpAlanlar &parametreler)
{
    QVariantMap p;
    for (auto it = parametreler.begin(); it != parametreler.end(); ++it)
        p.insert(it.key(), it.value());
    return kaydetCagri(TErpIslem::SorguCalistir, {sql, p});
}

TErpSonuc TKayitliErp::yazdir(TErpBelgeTuru tur, const QString &belgeNo, const QString &cariKodu)
{
    return kaydetCagri(TErpIslem::Yazdir, {int(tur), belgeNo, cariKodu});
}

TErpSonuc TKayitliErp::birak()
{
    TErpSonuc s = kaydetCagri(TErpIslem::Birak, {});
    // Set even when an armed failure hits, so a test can see that a release was attempted.
    m_d->birakildi = true;
    return s;
}
