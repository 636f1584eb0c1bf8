/*
 * Closes the selected open order lines of a customer, using the same base window as the waybill
 * dialog with only a "Siparişleri Kapat" button in the bottom panel. siparisKapatmaAc runs
 * baslat() and loads the customer only when a code is given. siparisleriKapat asks for
 * confirmation and then, inside one transaction on the order connection, marks each selected line
 * closed in SIPATRA and STHAR through the ERP. When the requests box is ticked it also closes the
 * line's tb_siparisbakiyeislem record, and after a commit it clears the fields and closes the
 * list.
 */
#include "TfrmSiparisKapatma.h"

#include "common/Etkilesim.h"
#include "server/Connection.h"
#include "server/DbError.h"
#include "server/Erp.h"
#include "server/GridModel.h"
#include "server/Query.h"
#include "session/TProgramUser.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

// Marks as closed every output ('C') order row with this document number, stock code and line
// number whose STHAR_ACIKLAMA matches, the hidden "Cari Kod" column of the grid.
const QString TfrmSiparisKapatma::SipatraKapat = QStringLiteral(
    "UPDATE SIPATRA SET STHAR_HTUR = 'K' WHERE FISNO = :FISNO AND STOK_KODU = :STOK_KODU AND STRA_SIPKONT = "
    ":STRA_SIPKONT AND STHAR_ACIKLAMA = :STHAR_ACIKLAMA AND STHAR_GCKOD = 'C'");
// The stock movements are matched on order number, stock code and line number only, so every
// output movement of that order line is marked, whatever its explanation.
const QString TfrmSiparisKapatma::StharKapat = QStringLiteral(
    "UPDATE STHAR SET STHAR_SIP_TURU = 'K' WHERE STHAR_SIPNUM = :FISNO AND STOK_KODU = :STOK_KODU AND STRA_SIPKONT = "
    ":STRA_SIPKONT AND STHAR_GCKOD = 'C'");

namespace {

QVector<TGridColumn> kolonlar()
{
    auto k = [](const char *alan, const char *baslik, int genislik = 80, bool gorunur = true) {
        TGridColumn c = gridKolonu(alan, baslik, genislik);
        c.visible = gorunur;
        return c;
    };
    return {k("STHAR_TARIH", "Belge Tarihi", 90), k("FISNO", "Belge No", 140),   k("SIPDURUM", "Sipariş Türü", 70),
            k("STRA_SIPKONT", "KN", 40),          k("STHAR_TESTAR", "Teslim Tarihi", 90), k("STOK_KODU", "Stok Kodu", 110),
            k("STOK_ADI", "Stok Adı", 200),       k("STHAR_GCMIK", "Miktar", 60),   k("TESLIMMIK", "Teslim Miktar", 70),
            k("KALANMIK", "Kalan Miktar", 70),    k("STHAR_BF", "Brüt Fiyat", 80), k("INCKEYNO", "Sıra", 50),
            k("STHAR_NF", "Net Fiyat", 80, false), k("DEPO_KODU", "Depo Kodu", 60, false),
            k("INC_KEY_NO", "", 40, false),       k("STHAR_ACIKLAMA", "Cari Kod", 90, false)};
}

} // namespace

void siparisKapatmaAc(const TSiparisOrtami &ortam, const QString &cariKodu, bool istekler, QWidget *ebeveyn)
{
    TfrmSiparisKapatma f(ortam, ebeveyn);
    if (!f.baslat())
        return;
    // With no customer code the dialog opens empty, and the requests choice is not applied.
    if (!cariKodu.isEmpty())
        f.musteriYukle(cariKodu, istekler);
    f.exec();
}

TfrmSiparisKapatma::TfrmSiparisKapatma(const TSiparisOrtami &ortam, QWidget *parent) : TSiparisSatirPenceresi(ortam, parent)
{
    setWindowTitle(QStringLiteral("Sipariş Kapatma"));
    resize(1000, 560);
    grdSiparisModel->setColumns(kolonlar());
    auto *alt = new QHBoxLayout(m_altPanel);
    alt->setContentsMargins(0, 0, 0, 0);
    btnEvet = new QPushButton(QStringLiteral("Siparişleri Kapat"), m_altPanel);
    btnEvet->setObjectName(QStringLiteral("btnEvet"));
    alt->addStretch();
    alt->addWidget(btnEvet);
    connect(btnEvet, &QPushButton::clicked, this, &TfrmSiparisKapatma::siparisleriKapat);
}

void TfrmSiparisKapatma::siparisleriKapat()
{
    TEtkilesim &e = TEtkilesim::aktif();
    const TRecordSet &l = liste();
    if (m_listeAcik && l.isEmpty()) {
        edtBelgeNo->setFocus();
        return;
    }
    const QList<int> secili = seciliSatirlar();
    if (secili.isEmpty()) {
        e.mesaj(QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz..."), 1);
        return;
    }
    if (!e.sorgu(QStringLiteral("Siparişler Kapatılacak. Eminmisiniz")))
        return;
    // Reads a cell of row r by field name as text; every key below comes from the grid's record
    // set, hidden columns included.
    const auto metin = [&l](int r, const char *alan) { return l.cell(r, l.fieldIndex(QString::fromLatin1(alan))).toString(); };
    // Read once, so every selected line follows the same choice even if the box changes meanwhile.
    const bool istekler = chkSiparisBakiyeIslem->isChecked();
    try {
        // On the embedded ERP its statements run on this connection: one failure closes nothing.
        TTransaction tx(*m_ortam.conn);
        for (int r : secili) {
            const QString fisNo = metin(r, "FISNO"), stok = metin(r, "STOK_KODU");
            const int kalem = metin(r, "STRA_SIPKONT").toInt();
            m_erp->sorguCalistir(SipatraKapat, {{QStringLiteral("FISNO"), fisNo},
                                                {QStringLiteral("STOK_KODU"), stok},
                                                {QStringLiteral("STRA_SIPKONT"), kalem},
                                                {QStringLiteral("STHAR_ACIKLAMA"), metin(r, "STHAR_ACIKLAMA")}});
            m_erp->sorguCalistir(StharKapat, {{QStringLiteral("FISNO"), fisNo},
                                              {QStringLiteral("STOK_KODU"), stok},
                                              {QStringLiteral("STRA_SIPKONT"), kalem}});
            // The closing user is the salesperson code, or an empty string with no user; a
            // non-numeric INC_KEY_NO gives 0 through toLongLong.
            if (istekler)
                executeSql(*m_ortam.conn,
                           QStringLiteral("UPDATE tb_siparisbakiyeislem\n   SET durum ='K'\n      ,kapatan_kullanici = "
                                          ":kapatan_kullanici\n      ,kapatma_tarihi    = GETDATE()\n WHERE inc_key_no=:inc_key_no"),
                           {{"kapatan_kullanici", m_ortam.user ? m_ortam.user->PlasiyerKodu : QString()},
                            {"inc_key_no", metin(r, "INC_KEY_NO").toLongLong()}});
        }
        // Commit comes only after every selected line went through; any exception skips it.
        tx.commit();
    } catch (const TErpHatasi &h) {
        // After an error the fields and the list stay as they were, so the same selection can be
        // retried.
        e.mesaj(ErpMetin::metin(ErpMetin::UyariMesaji, h.mesaj()), 2);
        return;
    } catch (const TDbError &h) {
        e.mesaj(ErpMetin::metin(ErpMetin::UyariMesaji, h.driverText().isEmpty() ? h.message() : h.driverText()), 2);
        return;
    }
    e.mesaj(QStringLiteral("Siparişler Kapatıldı"), 0);
    edtBelgeNo->clear();
    edtCariKodu->clear();
    chkSiparisBakiyeIslem->setChecked(false);
    // Only a committed close clears the document number, customer and requests box and closes the
    // list.
    listeyiKapat();
}
