/*
 * Loads one saved ERP document's header and lines from the company database and shows them in the
 * "ErpBelge" report preview. Failures come back as a TErpSonuc error instead of an exception. The
 * document kind picks the header table, the line table, the kind code and the line-order column.
 * The header query filters by kind, number and customer, while the lines are filtered by kind and
 * number only.
 */
#include "app/ErpBasim.h"

#include "common/Rapor.h"
#include "server/DbError.h"
#include "server/Query.h"

#include <stdexcept>

TErpSonuc erpBelgesiniBas(TConnection &conn, TErpBelgeTuru tur, const QString &belgeNo, const QString &cariKodu)
{
    // The four values below all follow this one flag, so an order and a waybill never mix tables.
    const bool siparis = tur == TErpBelgeTuru::Siparis;
    const QString baslikTablosu = siparis ? QStringLiteral("TBLSIPAMAS") : QStringLiteral("TBLFATUIRS");
    const QString kalemTablosu = siparis ? QStringLiteral("TBLSIPATRA") : QStringLiteral("TBLSTHAR");
    const QString tip = siparis ? QStringLiteral("6") : QStringLiteral("3");
    const QString sira = siparis ? QStringLiteral("T.STRA_SIPKONT") : QStringLiteral("T.SIRA");
    try {
        const TRecordSet baslik = openQuery(
            conn,
            QStringLiteral("SELECT H.FATIRS_NO, H.CARI_KODU, ISNULL(C.CARI_ISIM, '') AS CARI_ISIM, H.TARIH, H.ACIKLAMA, "
                           "H.PLA_KODU, H.BRUTTUTAR, H.SAT_ISKT, H.KDV, H.GENELTOPLAM FROM %1 H "
                           "LEFT JOIN TB_CARISABIT C ON C.CARI_KOD = H.CARI_KODU "
                           "WHERE H.FTIRSIP = :F AND H.FATIRS_NO = :N AND H.CARI_KODU = :C")
                .arg(baslikTablosu),
            {{QStringLiteral("F"), tip}, {QStringLiteral("N"), belgeNo}, {QStringLiteral("C"), cariKodu}});
        // No matching header, for instance a number with the wrong customer, ends with an error
        // that names the number, and no report is built.
        if (baslik.isEmpty())
            return TErpSonuc::hata(QStringLiteral("Belge bulunamadı: %1").arg(belgeNo));
        // TUTAR is computed per line as net price times quantity; %2 orders the lines by the
        // kind's sequence column.
        const TRecordSet kalemler = openQuery(
            conn,
            QStringLiteral("SELECT T.STOK_KODU, ISNULL(S.STOK_ADI, '') AS STOK_ADI, T.STHAR_GCMIK, T.STHAR_BF, "
                           "T.STHAR_SATISK AS ISK1, T.STHAR_NF, T.STHAR_NF * T.STHAR_GCMIK AS TUTAR FROM %1 T "
                           "LEFT JOIN TB_STOKSABIT S ON S.STOK_KODU = T.STOK_KODU "
                           "WHERE T.STHAR_FTIRSIP = :F AND T.FISNO = :N ORDER BY %2")
                .arg(kalemTablosu, sira),
            {{QStringLiteral("F"), tip}, {QStringLiteral("N"), belgeNo}});
        TRapor rapor(QStringLiteral("ErpBelge"));
        // The header and lines are bound under the data names frxBelge and frxBelgeDetay.
        rapor.veriBagla(QStringLiteral("frxBelge"), baslik);
        rapor.veriBagla(QStringLiteral("frxBelgeDetay"), kalemler);
        rapor.degiskenAyarla(QStringLiteral("BelgeBasligi"),
                             TRapor::tirnakla(siparis ? QStringLiteral("SİPARİŞ") : QStringLiteral("İRSALİYE")));
        rapor.onizle();
    } catch (const TDbError &e) {
        return TErpSonuc::hata(e.message());
    } catch (const std::exception &e) {
        return TErpSonuc::hata(QString::fromUtf8(e.what()));
    }
    // Success is returned only after the preview call came back without throwing.
    return TErpSonuc::tamam();
}
