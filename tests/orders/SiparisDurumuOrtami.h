#pragma once
// The order window's part for the transfer tests: its state built from an order's rows as the
// window fills it (header query, lines; keys upper case), the ERP session on the company.
#include "DemoSirket.h"
#include "companydb/CompanyDb.h"
#include "companydb/GomuluErp.h"
#include "orders/SiparisDetayDurumu.h"
#include "server/Connection.h"
#include "server/Erp.h"
#include "server/Query.h"
#include "server/RecordSet.h"
#include "session/TAyar.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

#include <QTemporaryDir>
#include <QVariantHash>
#include <memory>
#include <stdexcept>
#include <ostream>

// Readable QString values in failure reports.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

inline QVariantHash satirHash(const TRecordSet &rs)
{
    QVariantHash h;
    for (int c = 0; c < rs.fieldCount(); ++c)
        h.insert(rs.fieldName(c).toUpper(), rs.value(rs.fieldName(c)));
    return h;
}

inline void siparisDurumuDoldur(TConnection &conn, qint64 siparisNo, TSiparisDetayDurumu &d)
{
    TRecordSet bas = openQuery(
        conn,
        "select CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) AS ISKOSUL,siparis_no,"
        "cari_kodu,cari_isim,tarih,plasiyermi,tb_siparis.plasiyer_kodu,muhasebe_onay,tb_siparis.kosul_kodu,ISNAKLIYE,"
        " tb_carisabit.plasiyer_kodu as kart_plasiyer_kodu,siparis_not,brut_toplam,tb_siparis.iskonto,CARICARPAN,"
        " kdv,genel_toplam,kayit_carikodu,SEVKTIPI,SEVKFIRMA from tb_siparis,tb_carisabit where siparis_no=:siparis_no"
        " and tb_siparis.cari_kodu=tb_carisabit.cari_kod",
        {{"siparis_no", siparisNo}});
    d.baslik = bas.isEmpty() ? QVariantHash() : satirHash(bas);
    d.kalemler.clear();
    TRecordSet k = openQuery(conn,
                             "SELECT inckeyno, SIRA, stok_kodu, sp_not, brutfiyat, miktar, isk1, isk2, isk3, isk4, isk5,"
                             " isk6, netfiyat, kdv_orani FROM tb_siparisdetay WHERE siparis_no = :N ORDER BY SIRA",
                             {{"N", siparisNo}});
    for (k.first(); !k.eof(); k.next())
        d.kalemler << satirHash(k);
    d.kalemlerAcik = true;
}

// The demo's ERP login (company of the settings, the office user's ERP name).
inline TErpGiris demoErpGirisi(TConnection &conn)
{
    return TErpGiris{openQuery(conn, "SELECT vtsunucu_dbase FROM TB_AYARLAR").cell(0, 0).toString(), "OFIS", "1234", 0};
}

// The office user of the desk tests and his settings: the demo's ERP company, warehouse 1, no
// waybill question after a transfer.
inline void ofisHazirla(TConnection &conn, TProperties &ayarlar, TProgramUser &ofis)
{
    ayarlar.AktarimSirketi = demoErpGirisi(conn).sirket;
    ayarlar.DepoKodu = 1;
    ayarlar.IsIrsaliye = false;
    ofis.KullaniciKodu = ofis.PlasiyerKodu = ofis.TicarisetUser = QStringLiteral("OFIS");
    ofis.TicarisetPassword = QStringLiteral("1234");
}
// The office desk on a fresh demo copy: the transfer settings, the office user with its ERP
// login, and the ERP sessions made on this company.
struct TOfisMasasi
{
    QTemporaryDir dir;
    std::unique_ptr<TConnection> db;
    std::unique_ptr<TProperties> ayarlar;
    TAyar ayar;
    TProgramUser ofis;
    TSiparisOrtami ortam;

    TOfisMasasi()
    {
        if (!demoSirketKopyala(dir.filePath("s.db")))
            throw std::runtime_error("demo company copy failed");
        db = CompanyDb::openEmbedded(dir.filePath("s.db"));
        ayarlar = std::make_unique<TProperties>(dir.filePath("Ayarlar.ini"));
        ofisHazirla(*db, *ayarlar, ofis);
        // The desk tests file the requests they count; the demo's own would be counted too.
        executeSql(*db, "DELETE FROM tb_siparisbakiyeislem");
        ortam = TSiparisOrtami{db.get(), &ofis, ayarlar.get(), &ayar};
    }
    ~TOfisMasasi() { TErpOturumu::setUretici({}); }
    template <typename Erp> void erpKur()
    {
        TErpOturumu::setUretici([this] { return std::make_unique<Erp>(*db); });
    }
};
