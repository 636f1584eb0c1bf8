/*
 * Runs the order send. It reloads the customer, then checks in a fixed order: the right to order,
 * the dealers' minimum amount, the shipping limit, the two account locks and a zero total. Between
 * those checks it writes a pending tick and shows the overdue warning, then asks for the shipping
 * choice and executes KaydetSql with the session's values. The caller fills the std::function
 * members as hooks for single steps. An empty hook skips its step, except the customer reload,
 * which then falls back to MusteriYukle. Every check that fails ends the send with Durduruldu, and
 * only the save itself returns Kaydedildi or Kaydedilemedi.
 */
#include "basket/SiparisGonder.h"
#include "session/MusteriYukle.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"
#include "common/Yardimci.h"
#include "server/MetinSiniri.h"
#include "server/Query.h"
#include "server/Tutar.h"

#include <exception>

const QString TSiparisGonder::KaydetSql =
    QStringLiteral("EXEC ap_SiparisKaydet :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU,:SIPARISNOT,\n"
                   ":SEVKTIPI,:SEVKFIRMA,:GONDERENID,:NAKLIYE");

TSiparisGonder::TSiparisGonder(TConnection &conn, TProgramUser &user, const TProperties &ayarlar)
    : m_conn(conn), m_user(user), m_ayarlar(ayarlar)
{
}

// With no genelToplam hook the total is 0, so the zero-total check later stops the send.
double TSiparisGonder::toplam() const { return Tutar::kurus(genelToplam ? genelToplam() : 0.0); }

TSiparisGonder::Sonuc TSiparisGonder::gonder(bool listeDolu, bool tumu, const QString &siparisNot)
{
    // Cleared first so nakliye() never reports a previous send's answer.
    m_nakliye = false;

    // Done before any check, so every check below reads the freshly loaded rights, limits and
    // status.
    if (musteriYenile)
        musteriYenile();
    else
        MusteriYukle(m_conn, m_user, m_user.CariKodu, m_user.TerninalNo);

    if (!m_user.SiparisGecebilme) {
        MesajGoster(SepetMetin::YetkiYok, 1);
        return Sonuc::Durduruldu;
    }

    // The minimum order amount binds dealers only. Amounts are compared at the cent: a total
    // equal to the limit passes.
    if (!m_user.temsilciMi() && m_ayarlar.SiparisLimitAktif && Tutar::kucuk(toplam(), m_ayarlar.SiparisLimitTutar)) {
        MesajGoster(m_ayarlar.SiparisLimitMesaj, 1);
        return Sonuc::Durduruldu;
    }

    // Applies only when both the company switch and the customer's switch are on. Below the limit
    // the user must confirm; confirming marks the order with NAKLIYE, and refusing stops without a
    // message.
    if (m_ayarlar.KargoLimitAktif && m_user.KargoLimitAktif && Tutar::kucuk(toplam(), m_ayarlar.KargoLimitTutar)) {
        if (!Onayla(m_ayarlar.KargoLimitMesaj))
            return Sonuc::Durduruldu;
        m_nakliye = true;
    }

    // Runs before the lock checks and the save, so the saved order contains the tick that was
    // still being edited.
    if (duzenlemeyiKaydet)
        duzenlemeyiKaydet();

    if (vadeUyarisi)
        vadeUyarisi();

    // Each lock pairs a company switch with one status letter of the customer, and each lock has
    // its own message.
    if (m_ayarlar.FaturaKilit && m_user.Durumu == QLatin1String("B")) {
        MesajGoster(m_ayarlar.FaturaMesaj, 1);
        return Sonuc::Durduruldu;
    }
    if (m_ayarlar.TumKilit && m_user.Durumu == QLatin1String("C")) {
        MesajGoster(m_ayarlar.TumMesaj, 1);
        return Sonuc::Durduruldu;
    }

    // Compared on the cent-rounded total, the same value the checks above use.
    if (Tutar::sifir(toplam())) {
        MesajGoster(SepetMetin::IsaretYok, 1);
        return Sonuc::Durduruldu;
    }

    // Without rows to show there is nothing to ask; the server decides what an order of no
    // rows is.
    TSevkSecimi sevk;
    // With rows listed, a missing sevkSor hook counts as a cancel. With no rows, sevk stays empty
    // and the save still runs.
    if (listeDolu && !(sevkSor && sevkSor(sevk)))
        return Sonuc::Durduruldu;

    try {
        TQuery q(m_conn);
        q.setSql(KaydetSql);
        q.setParam(QStringLiteral("CARIKOD"), m_user.CariKodu);
        q.setParam(QStringLiteral("PLASIYERMI"), m_user.Plasiyermi);
        q.setParam(QStringLiteral("PLASIYERKODU"), m_user.PlasiyerKodu);
        q.setParam(QStringLiteral("TERMINALNO"), m_user.TerninalNo);
        q.setParam(QStringLiteral("TUMU"), tumu);
        // The note is cut to the column's width before it is sent.
        q.setParam(QStringLiteral("SIPARISNOT"), sinirliMetin(siparisNot, SiparisNotUzunlugu));
        // The shipping type is sent only when the company tracks balances; otherwise it is an
        // empty string.
        q.setParam(QStringLiteral("SEVKTIPI"), m_ayarlar.BakiyeTakibi ? sevk.sevkTipi : QString());
        q.setParam(QStringLiteral("SEVKFIRMA"), sevk.sevkFirma);
        // A representative sends under the representative code, and anyone else under the customer
        // code.
        q.setParam(QStringLiteral("GONDERENID"), m_user.temsilciMi() ? m_user.PlasiyerKodu : m_user.CariKodu);
        q.setParam(QStringLiteral("NAKLIYE"), m_nakliye);
        q.execute();
    } catch (const std::exception &) {
        MesajGoster(SepetMetin::Kaydedilemedi, 1);
        return Sonuc::Kaydedilemedi;
    }
    // Level 0 shows the success message, where every other message here uses level 1.
    MesajGoster(SepetMetin::Kaydedildi, 0);
    return Sonuc::Kaydedildi;
}
