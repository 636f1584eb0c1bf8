/*
 * Fetches server messages for the session through stored procedures and shows each one in a
 * TfrmBildirim. oku calls a procedure with the addressee's codes and the terminal number, and
 * copies the first row into a TSunucuMesaji. goruntule fills the window and hands it an onay
 * callback. onay writes the display log with an insert or an update, chosen by the operation the
 * caller passed. girisMesaji, reklam and reklam2 choose the procedure, place and operation.
 */
#include "app/SunucuMesajlari.h"
#include "app/TfrmBildirim.h"
#include "common/Etkilesim.h"
#include "common/HataYonetimi.h"
#include "common/Yardimci.h"
#include "server/Query.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

#include <QTimer>

TIcerikMuhatabi icerikMuhatabi(const TProgramUser &k)
{
    // A representative is addressed by his rep code with an empty customer code. Everyone else is
    // addressed by the customer code with an empty rep code.
    if (k.temsilciMi())
        return {k.PlasiyerKodu, QString()};
    return {QString(), k.CariKodu};
}

TSunucuMesajlari::TSunucuMesajlari(std::function<TConnection &()> baglanti, const TProgramUser &kullanici,
                                   const TProperties &ayarlar, QWidget *anaPencere)
    : QObject(anaPencere), m_baglanti(std::move(baglanti)), m_kullanici(kullanici), m_ayarlar(ayarlar),
      m_anaPencere(anaPencere)
{
}

// One ask: the first row only; later rows come on later asks if the server offers them again.
bool TSunucuMesajlari::oku(const QString &prosedur, const QString &yeri, TSunucuMesaji &m)
{
    const TIcerikMuhatabi h = icerikMuhatabi(m_kullanici);
    TQuery q(m_baglanti());
    // YERI is bound only when a place is given; reklam2 calls its procedure without one.
    if (yeri.isEmpty()) {
        q.setSql(QStringLiteral("EXEC ") + prosedur + QStringLiteral(" :PLAKODU,:CARIKOD,:TERMINALNO"));
    } else {
        q.setSql(QStringLiteral("EXEC ") + prosedur + QStringLiteral(" :PLAKODU,:CARIKOD,:TERMINALNO,:YERI"));
        q.setParam(QStringLiteral("YERI"), yeri);
    }
    q.setParam(QStringLiteral("PLAKODU"), h.plaKodu);
    q.setParam(QStringLiteral("CARIKOD"), h.cariKod);
    q.setParam(QStringLiteral("TERMINALNO"), m_kullanici.TerninalNo);
    TRecordSet rs = q.open();
    // No row means no message: the result is false and m is left untouched.
    if (rs.isEmpty())
        return false;
    rs.first();
    m.tip = rs.asString(QStringLiteral("TIP")).trimmed();
    m.aciklama = rs.asString(QStringLiteral("ACIKLAMA"));
    m.inckeyno = rs.asInteger(QStringLiteral("INCKEYNO"));
    // Picture bytes are copied only for type R; other types keep resim empty.
    if (m.tip == QLatin1String("R") && !rs.isNull(QStringLiteral("RESIM")))
        m.resim = rs.value(QStringLiteral("RESIM")).toByteArray();
    return true;
}

void TSunucuMesajlari::goruntule(const TSunucuMesaji &m, const QString &yeri, const QString &islem)
{
    TfrmBildirim frm(m_anaPencere);
    frm.fTip = m.tip;
    frm.fMesaj = m.aciklama;
    frm.finckeyno = m.inckeyno;
    frm.fYeri = yeri;
    frm.fIslem = islem;
    frm.baslik = m_ayarlar.Company;
    frm.mesajBaslik = m_ayarlar.MesajBaslik;
    // A picture that cannot be decoded stays empty; that is no error.
    if (m.tip == QLatin1String("R"))
        frm.resim.loadFromData(m.resim, "PNG");
    // The callback passes the window back to onay, so the log uses the window's inckeyno and
    // operation.
    frm.onayla = [this](const TfrmBildirim &f) { onay(f); };
    frm.hazirla();
    TEtkilesim::aktif().bildirimGoster(frm);
}

void TSunucuMesajlari::onay(const TfrmBildirim &frm)
{
    TQuery q(m_baglanti());
    // Any fIslem other than INSERT takes the update branch.
    if (frm.fIslem == QLatin1String("INSERT")) {
        q.setSql(QStringLiteral("insert into tb_reklamdetay(reklam_id,terminal_no,musteri_id) "
                                "values(:reklam_id,:terminal_no,:musteri_id)"));
    } else {
        q.setSql(QStringLiteral("UPDATE TB_REKLAMDETAY SET GOSTERIM_ZAMANI = GETDATE() WHERE REKLAM_ID=:REKLAM_ID AND "
                                "TERMINAL_NO=:TERMINAL_NO AND MUSTERI_ID=:MUSTERI_ID"));
    }
    q.setParam(QStringLiteral("reklam_id"), frm.finckeyno);
    q.setParam(QStringLiteral("terminal_no"), m_kullanici.TerninalNo);
    // musteri_id is the customer code, or the rep code when the customer code is empty.
    q.setParam(QStringLiteral("musteri_id"), icerikMuhatabi(m_kullanici).musteriId());
    q.execute();
}

void TSunucuMesajlari::girisMesaji()
{
    TSunucuMesaji m;
    try {
        if (!oku(QStringLiteral("ap_GetMessage"), QStringLiteral("A"), m))
            return;
    } catch (const std::exception &e) {
        // Only the login ask shows its error to the user; the polls stay silent.
        MesajGoster(QStringLiteral("Hata : ") + HataYonetimi::metin(e), 1);
        return;
    }
    goruntule(m, QStringLiteral("A"), QString());
}

void TSunucuMesajlari::reklam(QTimer *t)
{
    // The timer may be null, and then the poll simply runs without one.
    if (t)
        t->stop();
    try {
        TSunucuMesaji m;
        if (oku(QStringLiteral("ap_GetMessage"), QStringLiteral("P"), m))
            goruntule(m, QStringLiteral("P"), QStringLiteral("INSERT"));
    } catch (const std::exception &) {
        // A poll stays silent; the next one comes a full interval later.
    }
    // Restarting at the end times the next poll from the end of this one.
    if (t)
        t->start();
}

void TSunucuMesajlari::reklam2(QTimer *t)
{
    if (t)
        t->stop();
    try {
        TSunucuMesaji m;
        if (oku(QStringLiteral("ap_GetMessage2"), QString(), m))
            goruntule(m, QStringLiteral("P"), QStringLiteral("UPDATE"));
    } catch (const std::exception &) {
    }
    if (t)
        t->start();
}
