/*
 * Shared base of the waybill and line-closing windows: it builds the upper panel and the grid,
 * composes the SQL for open ERP order lines, and loads them. stokGetir picks one of three
 * statement variants from the boxes: an order number wins over a customer, and the check box picks
 * requests over all of the customer's lines. The list is closed whenever a box is typed into or
 * filled from a lookup, so the grid never shows lines for a code that has left the box. Subclasses
 * supply kapatmaPenceresi, which switches every statement, and the hooks listeYuklendi and
 * secimDegisti.
 */
#include "TSiparisSatirPenceresi.h"

#include "catalogue/TRehber.h"
#include "common/Etkilesim.h"
#include "server/SqlText.h"
#include "server/Connection.h"
#include "server/DbError.h"
#include "server/Erp.h"
#include "server/GridModel.h"
#include "server/Query.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The open order lines of the ERP, in the three variants of each window. The statements are the
// server's; the embedded database reads the same ERP tables.
const char *const kWaybillKolonlari =
    "TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,"
    "VW_LISTE.STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE "
    "ELSE (STHAR_GCMIK-FIRMA_DOVTUT) END AS KESILECEKMIK,TBLSIPAMAS.FATIRS_NO,TBLSIPAMAS.CARI_KODU,"
    "(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,((STHAR_GCMIK-FIRMA_DOVTUT) * STHAR_NF) AS NETTUTAR,STOK_BAKIYE AS BAKIYE";
// The waybill set without FATIRS_NO, CARI_KODU and NETTUTAR. In both sets KALANMIK is STHAR_GCMIK
// minus FIRMA_DOVTUT, and KESILECEKMIK caps it at STOK_BAKIYE: with 10, 4 and 5 for those fields,
// KALANMIK is 6 and KESILECEKMIK 5.
const char *const kKapatmaKolonlari =
    "TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,"
    "VW_LISTE.STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE "
    "ELSE (STHAR_GCMIK-FIRMA_DOVTUT) END AS KESILECEKMIK,(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,STOK_BAKIYE AS BAKIYE";
// Appended to every variant. A line stays listed while STHAR_GCMIK exceeds FIRMA_DOVTUT or
// STHAR_MALFISK differs from FIRMA_DOVMAL; for lines with L_YEDEK9 = -1 the test uses STHAR_GCMIK2
// and KKMALF instead. The line must also match its header by number, FTIRSIP and customer, and
// C_YEDEK6 must not be 'P'.
const char *const kAcikKosulu =
    " AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR "
    "(((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND "
    "(TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND "
    "(TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P')";

} // namespace

// Builds the statement piece by piece, and its parameter names must match what stokGetir binds:
// SUBE_KODU always, FISNO for Belge, and CKOD1 and CKOD2 for Cari and Istek. Example: Istek with
// kapatma true starts with SIPDURUM and INC_KEY_NO, then the closing columns. It joins
// TB_SIPARISBAKIYEISLEM by customer, stock and order number, with DURUM 'A' and ISLEM 'IPTAL', and
// orders by FISNO and STRA_SIPKONT.
QString TSiparisSatirPenceresi::listeSql(Liste liste, bool kapatma)
{
    QString s = QStringLiteral("SELECT ");
    // Only the closing window selects SIPDURUM, a text for STHAR_HTUR 'K' or 'H'. Only request
    // lists carry INC_KEY_NO, the key that identifies the row in the request table.
    if (kapatma)
        s += liste == Liste::Istek
            ? QStringLiteral("CASE WHEN TBLSIPATRA.STHAR_HTUR = 'K' THEN 'Kapalı' WHEN TBLSIPATRA.STHAR_HTUR = 'H' THEN "
                             "'Açık' END  AS SIPDURUM,TB_SIPARISBAKIYEISLEM.INC_KEY_NO,")
            : QStringLiteral("CASE WHEN TBLSIPATRA.STHAR_HTUR = 'K' THEN 'Kapalı' WHEN TBLSIPATRA.STHAR_HTUR = 'H' THEN "
                             "'Açık' END AS SIPDURUM,");
    else if (liste == Liste::Istek)
        s += QStringLiteral("TB_SIPARISBAKIYEISLEM.INC_KEY_NO,");
    s += QString::fromUtf8(kapatma ? kKapatmaKolonlari : kWaybillKolonlari);
    s += QStringLiteral(" FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA");
    s += liste == Liste::Istek ? QStringLiteral(",TB_SIPARISBAKIYEISLEM  WHERE ") : QStringLiteral(" WHERE ");
    s += liste == Liste::Belge || kapatma ? QStringLiteral("(TBLSIPATRA.SUBE_KODU =:SUBE_KODU)")
                                          : QStringLiteral("(TBLSIPATRA.SUBE_KODU = :SUBE_KODU)");
    s += QStringLiteral(" AND (STHAR_HTUR = 'H') AND (ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y')");
    // A document list is not limited to one customer; the order number alone selects it.
    if (liste != Liste::Belge)
        s += QStringLiteral(" AND (TBLSIPAMAS.CARI_KODU = :CKOD1)");
    s += QStringLiteral(" AND ((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND (TBLSIPATRA.STOK_KODU = VW_LISTE.STOK_KODU)");
    // ISLEM pairs each window with the request type that the request tab sends to it: SEVK to the
    // waybill window, IPTAL to the closing window.
    if (liste == Liste::Istek)
        s += QStringLiteral(" AND (TBLSIPAMAS.CARI_KODU = TB_SIPARISBAKIYEISLEM.CARI_KOD) AND (TBLSIPATRA.STOK_KODU =  "
                            "TB_SIPARISBAKIYEISLEM.STOK_KODU) AND (TBLSIPATRA.FISNO = TB_SIPARISBAKIYEISLEM.SIPARIS_NO) AND "
                            "(DURUM = 'A') AND (ISLEM = '%1')")
                 .arg(kapatma ? QStringLiteral("IPTAL") : QStringLiteral("SEVK"));
    s += QStringLiteral(" AND (STHAR_GCKOD='C')");
    s += QString::fromUtf8(kAcikKosulu);
    s += liste == Liste::Belge ? QStringLiteral(" AND (TBLSIPATRA.FISNO=:FISNO)") : QStringLiteral(" AND (STHAR_CARIKOD= :CKOD2)");
    // The closing window groups lines by order and line order; the waybill window shows the newest
    // lines first.
    s += kapatma ? QStringLiteral(" ORDER BY TBLSIPATRA.FISNO,TBLSIPATRA.STRA_SIPKONT")
                 : QStringLiteral(" ORDER BY TBLSIPATRA.STHAR_TARIH DESC");
    return s;
}

TSiparisSatirPenceresi::TSiparisSatirPenceresi(const TSiparisOrtami &ortam, QWidget *parent)
    : QDialog(parent), m_ortam(ortam)
{
    auto *kok = new QVBoxLayout(this);
    m_ustPanel = new QWidget(this);
    auto *ust = new QHBoxLayout(m_ustPanel);
    ust->setContentsMargins(0, 0, 0, 0);
    edtBelgeNo = new QLineEdit(m_ustPanel);
    edtBelgeNo->setObjectName(QStringLiteral("edtBelgeNo"));
    btnBelgeRehber = new QPushButton(QStringLiteral("..."), m_ustPanel);
    edtCariKodu = new QLineEdit(m_ustPanel);
    edtCariKodu->setObjectName(QStringLiteral("edtCariKodu"));
    btnCariRehber = new QPushButton(QStringLiteral("..."), m_ustPanel);
    btnStokGetir = new QPushButton(QStringLiteral("Stokları Getir"), m_ustPanel);
    btnStokGetir->setObjectName(QStringLiteral("btnStokGetir"));
    chkSiparisBakiyeIslem = new QCheckBox(QStringLiteral("Sipariş Bakiye İşlemlerindekini getir"), m_ustPanel);
    chkSiparisBakiyeIslem->setObjectName(QStringLiteral("chkSiparisBakiyeIslem"));
    ust->addWidget(new QLabel(QStringLiteral("Sipariş No"), m_ustPanel));
    ust->addWidget(edtBelgeNo);
    ust->addWidget(btnBelgeRehber);
    ust->addWidget(new QLabel(QStringLiteral("Cari Kodu"), m_ustPanel));
    ust->addWidget(edtCariKodu);
    ust->addWidget(btnCariRehber);
    ust->addWidget(btnStokGetir);
    ust->addWidget(chkSiparisBakiyeIslem);
    ust->addStretch();
    kok->addWidget(m_ustPanel);

    grdSiparis = new QTableView(this);
    grdSiparis->setObjectName(QStringLiteral("grdSiparis"));
    grdSiparisModel = new TGridModel(grdSiparis);
    grdSiparis->setModel(grdSiparisModel);
    grdSiparis->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSiparis->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdSiparis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSiparis->setAlternatingRowColors(true);
    // Selected rows white on navy, every other row light blue.
    grdSiparis->setStyleSheet(QStringLiteral("QTableView { alternate-background-color: rgb(204, 204, 255); }"
                                             "QTableView::item:selected { background: navy; color: white; }"));
    kok->addWidget(grdSiparis, 1);
    m_altPanel = new QWidget(this);
    // The lower panel is left empty for the subclass to fill.
    kok->addWidget(m_altPanel);

    connect(btnStokGetir, &QPushButton::clicked, this, &TSiparisSatirPenceresi::stokGetir);
    // textEdited fires only on typing, not on setText, so the lookup handlers below close the list
    // themselves.
    connect(edtBelgeNo, &QLineEdit::textEdited, this, [this] { listeyiKapat(); });
    connect(edtCariKodu, &QLineEdit::textEdited, this, [this] { listeyiKapat(); });
    // Leaving a box runs its check only when the box holds text.
    connect(edtBelgeNo, &QLineEdit::editingFinished, this, [this] {
        if (!edtBelgeNo->text().isEmpty())
            belgeNoKontrol();
    });
    connect(edtCariKodu, &QLineEdit::editingFinished, this, [this] {
        if (!edtCariKodu->text().isEmpty())
            cariKontrol();
    });
    // Enter moves on to the next control.
    for (QLineEdit *e : {edtBelgeNo, edtCariKodu})
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    // An empty answer from the lookup leaves the box and the list as they were.
    connect(btnCariRehber, &QPushButton::clicked, this, [this] {
        const QString c = TRehber::RehberCreate(*m_ortam.conn, TRehberListType::rbCari, false);
        if (!c.isEmpty()) {
            edtCariKodu->setText(c);
            listeyiKapat();
            cariKontrol();
        }
    });
    connect(btnBelgeRehber, &QPushButton::clicked, this, [this] {
        const QString n = TRehber::RehberCreate(*m_ortam.conn, TRehberListType::rbMusteriSiparis, false);
        if (!n.isEmpty()) {
            edtBelgeNo->setText(n);
            listeyiKapat();
            belgeNoKontrol();
        }
    });
    // Every selection change reaches the subclass's hook.
    connect(grdSiparis->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { secimDegisti(); });
}

TSiparisSatirPenceresi::~TSiparisSatirPenceresi() = default;

const TRecordSet &TSiparisSatirPenceresi::liste() const { return grdSiparisModel->recordSet(); }

void TSiparisSatirPenceresi::erpAc()
{
    // Replaces any earlier session. m_ortam.ayarlar must be set, and when there is no user the
    // login name and password are sent empty.
    m_erp = std::make_unique<TErpOturumu>();
    const TProperties &a = *m_ortam.ayarlar;
    m_erp->ac(TErpGiris{a.AktarimSirketi, m_ortam.user ? m_ortam.user->TicarisetUser : QString(),
                        m_ortam.user ? m_ortam.user->TicarisetPassword : QString(), a.SubeKodu});
}

bool TSiparisSatirPenceresi::baslat()
{
    TEtkilesim &e = TEtkilesim::aktif();
    try {
        erpAc();
        const int s = m_erp->sorguAc(QStringLiteral("SELECT ISNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU =")
                                     + QString::number(m_ortam.ayarlar->SubeKodu));
        QString c;
        try {
            // The inner catch turns a missing parameter row into an empty value instead of a
            // failed start.
            c = m_erp->sorguAlani(s, QStringLiteral("C_YEDEK16"));
        } catch (const TErpHatasi &) {
            // A branch without a parameter row uses no conditions.
        }
        // Only exactly "E" turns the conditions on; "H" from ISNULL, or the empty value after the
        // caught error, leaves them off.
        m_kosulParametresi = c == QLatin1String("E");
    } catch (const TErpHatasi &h) {
        // Failing to create the kernel gets the missing-settings text; any other ERP error gets
        // the general text followed by the error's own message.
        e.mesaj(h.islem() == TErpIslem::KernelOlustur ? QString::fromUtf8(ErpMetin::AyarYok)
                                                      : QString::fromUtf8(ErpMetin::GenelHata) + h.mesaj(),
                2);
        // After a failure the window holds no half-opened session.
        m_erp.reset();
        return false;
    }
    return true;
}

QList<int> TSiparisSatirPenceresi::seciliSatirlar() const
{
    QList<int> r;
    // A closed list reports no selection, even if the view still holds one.
    if (!m_listeAcik)
        return r;
    for (const QModelIndex &i : grdSiparis->selectionModel()->selectedRows())
        r << i.row();
    return r;
}

void TSiparisSatirPenceresi::satirlariSec(const QList<int> &satirlar)
{
    QItemSelectionModel *sm = grdSiparis->selectionModel();
    // Any earlier selection is dropped, so the rows given become the whole selection, each
    // selected as a complete row.
    sm->clearSelection();
    for (int r : satirlar)
        sm->select(grdSiparisModel->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TSiparisSatirPenceresi::listeyiKapat()
{
    // Returns early when the list is already closed, so typing does not reset the grid and call
    // the hook on every key.
    if (!m_listeAcik)
        return;
    m_listeAcik = false;
    grdSiparisModel->setRecordSet(TRecordSet());
    // The hook is called directly so that the subclass's lower panel follows the now empty grid.
    secimDegisti();
}

void TSiparisSatirPenceresi::belgeNoKontrol()
{
    // The typed text goes through SqlText::likeSabit into a LIKE. Only whether a matching header
    // exists is used: with none, the focus goes back to the box.
    const TRecordSet r = openQuery(*m_ortam.conn,
                                   QStringLiteral("SELECT CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :BELGENO AND FTIRSIP='6'"),
                                   {{"BELGENO", SqlText::likeSabit(edtBelgeNo->text())}});
    if (r.isEmpty())
        edtBelgeNo->setFocus();
}

bool TSiparisSatirPenceresi::cariKontrol()
{
    // The waybill window also reads ISKOSUL, which is 1 when the card's KOSUL_KODU is non-empty;
    // the closing window does not read it. m_kart is replaced on every call, so after a miss it is
    // empty.
    m_kart = openQuery(*m_ortam.conn,
                       kapatmaPenceresi()
                           ? QStringLiteral("SELECT CARI_KOD,PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD =:CARI_KOD")
                           : QStringLiteral("SELECT CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) "
                                            "AS BIT) AS ISKOSUL,CARI_KOD,PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD =:CARI_KOD"),
                       {{"CARI_KOD", edtCariKodu->text()}});
    if (m_kart.isEmpty()) {
        edtCariKodu->setFocus();
        return false;
    }
    return true;
}

void TSiparisSatirPenceresi::stokGetir()
{
    // An order number takes precedence, and then the customer box and the check box are ignored.
    // Example: no number, a customer filled in and the box ticked give Liste::Istek.
    Liste l;
    if (!edtBelgeNo->text().isEmpty())
        l = Liste::Belge;
    else if (edtCariKodu->text().isEmpty()) {
        edtCariKodu->setFocus();
        // Nothing is read, and the current list stays as it is.
        return;
    } else
        l = chkSiparisBakiyeIslem->isChecked() ? Liste::Istek : Liste::Cari;
    TQuery q(*m_ortam.conn);
    q.setSql(listeSql(l, kapatmaPenceresi()));
    // Each variant gets exactly the parameters its statement names. CKOD1 and CKOD2 carry the same
    // code because the statement uses it twice.
    q.setParam("SUBE_KODU", m_ortam.ayarlar->SubeKodu);
    if (l == Liste::Belge)
        q.setParam("FISNO", edtBelgeNo->text());
    else {
        q.setParam("CKOD1", edtCariKodu->text());
        q.setParam("CKOD2", edtCariKodu->text());
    }
    grdSiparisModel->setRecordSet(q.open());
    // The flag is set before the hooks run, so listeYuklendi and secimDegisti already see
    // listeAcik() true and a working seciliSatirlar().
    m_listeAcik = true;
    grdSiparisModel->applyWidths(grdSiparis);
    listeYuklendi();
    secimDegisti();
}

void TSiparisSatirPenceresi::musteriYukle(const QString &cariKodu, bool istekler)
{
    // The order number is cleared so that stokGetir takes the customer path.
    edtBelgeNo->clear();
    edtCariKodu->setText(cariKodu);
    chkSiparisBakiyeIslem->setChecked(istekler);
    listeyiKapat();
    // Lines are read only when the card exists; otherwise the focus is on the customer box and the
    // grid stays empty.
    if (cariKontrol())
        stokGetir();
}

void TSiparisSatirPenceresi::formuSifirla()
{
    // Back to an empty form with no list, ready for a new customer code.
    edtBelgeNo->clear();
    edtCariKodu->clear();
    listeyiKapat();
    edtCariKodu->setFocus();
}
