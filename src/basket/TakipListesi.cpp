/*
 * Holds the server access for the stock watch list (tb_stoktakiplistesi). It can add a row, list
 * one customer's rows or all rows, list the rows whose stock has arrived, and delete a row by
 * INCKEYNO. sepeteAktar moves ticked arrived rows into the basket, asking the user when the item
 * is already there, and removes each watch row that went in. takipListesineEkle asks for a
 * quantity in a dialog before inserting. takipListesiDenetle is the timer-driven check that shows
 * the arrivals dialog.
 */
#include "basket/TakipListesi.h"

#include "session/TProgramUser.h"
#include "basket/SepeteEkle.h"
#include "basket/TfrmTakipListesi.h"
#include "basket/TfrmTakipListesiEkle.h"
#include "common/Etkilesim.h"
#include "server/Bicim.h"
#include "server/Connection.h"
#include "server/Query.h"

#include <QTimer>

// A new watch row always starts with onay 0, meaning not ticked for transfer.
void TakipListesi::ekle(TConnection &conn, const QString &cariKodu, const QString &stokKodu, double miktar)
{
    executeSql(conn,
               QStringLiteral("INSERT INTO tb_stoktakiplistesi\n(CARI_KODU,STOK_KODU,MIKTAR,onay)\nVALUES\n"
                              "(:CARI_KODU,:STOK_KODU,:MIKTAR,0)"),
               {{QStringLiteral("CARI_KODU"), cariKodu},
                {QStringLiteral("STOK_KODU"), stokKodu},
                {QStringLiteral("MIKTAR"), miktar}});
}

TRecordSet TakipListesi::liste(TConnection &conn, const QString &cariKodu)
{
    return openQuery(conn, QStringLiteral("EXEC ap_TakipListesi :CARIKOD"), {{QStringLiteral("CARIKOD"), cariKodu}});
}

// Only rows joined to vw_liste by stock code whose stok_durum is not one of the three listed codes
// are returned.
TRecordSet TakipListesi::gelenler(TConnection &conn, const QString &cariKodu)
{
    return openQuery(conn,
                     QStringLiteral("select inckeyno,vw_liste.stok_kodu,stok_adi,miktar,stok_durum,onay,MARKA,"
                                    "URETICI_KODU from tb_stoktakiplistesi,vw_liste where "
                                    "tb_stoktakiplistesi.stok_kodu=vw_liste.stok_kodu \n"
                                    "  and cari_kodu=:cari_kodu and stok_durum NOT IN ('5YOK','3YOL','3SU')"),
                     {{QStringLiteral("cari_kodu"), cariKodu}});
}

void TakipListesi::sil(TConnection &conn, qint64 inckeyno)
{
    executeSql(conn, QStringLiteral("DELETE FROM tb_stoktakiplistesi where INCKEYNO=:KEY"),
               {{QStringLiteral("KEY"), inckeyno}});
}

TRecordSet TakipListesi::tumu(TConnection &conn)
{
    return openQuery(conn, QStringLiteral("EXEC ap_TakipListesiTum"));
}

// For each row, onaylar overrides the stored onay by position. For example, with onaylar {1,0} and
// three rows, row 0 is transferred, row 1 is skipped, and row 2 uses its own onay column. Returns
// how many rows actually reached the basket.
int TakipListesi::sepeteAktar(TConnection &conn, const TProgramUser &user, const TRecordSet &satirlar,
                              const QVector<int> &onaylar)
{
    // A non-const record set is needed to move the cursor with first/next.
    TRecordSet r = satirlar;
    int aktarilan = 0;
    int satir = 0;
    // satir advances in step with the cursor so it indexes onaylar.
    for (r.first(); !r.eof(); r.next(), ++satir) {
        const qint64 onay = satir < onaylar.size() ? onaylar[satir] : r.asInteger(QStringLiteral("onay"));
        if (onay != 1)
            continue;
        const QString stok = r.asString(QStringLiteral("stok_kodu"));
        const double miktar = r.asFloat(QStringLiteral("miktar"));
        // An item already in the basket is never changed without the user's word.
        TMevcutSatir secim = TMevcutSatir::Koru;
        // The existing basket line is looked up under the session customer's code, the same
        // customer the line will be added for.
        const TSepetKaydi mevcut = sepetKaydiBul(conn, user.CariKodu, stok);
        if (mevcut.bulundu)
            secim = mevcutSatirSecimi(stok, mevcut.miktar, miktar);
        if (sepetSatiriEkle(conn, sepetSatiri(user, stok, miktar), secim) == TSepetSonucu::Korundu)
            continue; // the watch row stays: the item did not go into the basket from here
        // The watch row is deleted only after the basket accepted the item, so a failed add leaves
        // it listed.
        sil(conn, r.asInteger(QStringLiteral("inckeyno")));
        ++aktarilan;
    }
    return aktarilan;
}

// Asks up to two questions. Yes to the first gives Topla (add the watched quantity to the
// basket's). Otherwise, yes to the second gives Degistir (replace it). Two refusals give Koru. For
// example, with 5 in the basket and 3 watched, the first question offers adding the 3 to the 5.
TMevcutSatir TakipListesi::mevcutSatirSecimi(const QString &stokKodu, double sepette, double gelen)
{
    TEtkilesim &e = TEtkilesim::aktif();
    const QString sepetteMetin = Bicim::formatFloat(QString(), sepette);
    const QString gelenMetin = Bicim::formatFloat(QString(), gelen);
    if (e.sorgu(QStringLiteral("%1 sepette %2 adet olarak var. Takip listesindeki %3 adet sepettekine eklensin mi?")
                    .arg(stokKodu, sepetteMetin, gelenMetin)))
        return TMevcutSatir::Topla;
    if (e.sorgu(QStringLiteral("Sepetteki %1 satırı takip listesindeki miktarla (%2 adet) değiştirilsin mi?\n"
                               "Hayır derseniz sepetteki satır olduğu gibi kalır, ürün takip listesinde kalır.")
                    .arg(stokKodu, gelenMetin)))
        return TMevcutSatir::Degistir;
    return TMevcutSatir::Koru;
}

bool takipListesineEkle(TConnection &conn, const TProgramUser &user, const QString &stokKodu,
                        const QString &stokAdi, QWidget *parent)
{
    // The stock fields must be set before doldur, which fills the dialog from them.
    TfrmTakipListesiEkle frm(parent);
    frm.fStokKodu = stokKodu;
    frm.fStokAdi = stokAdi;
    frm.doldur();
    // A cancelled dialog inserts nothing and reports false.
    if (frm.exec() != QDialog::Accepted)
        return false;
    TakipListesi::ekle(conn, user.CariKodu, stokKodu, frm.miktar());
    return true;
}

bool takipListesiDenetle(TConnection &conn, const TProgramUser &user, QWidget *parent, QTimer *tmr)
{
    // The timer is stopped so it cannot fire again while the modal dialog is open.
    if (tmr)
        tmr->stop();
    try {
        const TRecordSet gelen = TakipListesi::gelenler(conn, user.CariKodu);
        // The dialog opens only when at least one watched item has arrived; otherwise the check is
        // silent.
        if (!gelen.isEmpty()) {
            TfrmTakipListesi frm(conn, user, gelen, parent);
            frm.exec();
        }
    } catch (...) {
        // The check is a convenience: its failure stays quiet and the timer stays off.
        return false;
    }
    // The timer restarts only after a check that did not throw.
    if (tmr)
        tmr->start(TakipListesiAraligi);
    return true;
}
