/*
 * Builds the two sales-support tabs for order requests. The request tab reads its rows from the
 * stored procedure ap_SiparisBakiyeIslemleri whenever the program shows it or Yenile is pressed. A
 * double-clicked row goes, by its islem value, through one of the two replaceable openers
 * irsaliyeAc and kapatmaAc. İşlemleri Kapat marks each listed row closed in tb_siparisbakiyeislem.
 * The operations tab only opens the waybill and closing windows with no customer preset.
 * Refreshing the request tab and the operations tab's buttons do nothing until kur supplies a
 * connection.
 */
#include "TSiparisBakiyeIslemSayfasi.h"

#include "TfrmSiparisBirlestirme.h"
#include "TfrmSiparisKapatma.h"
#include "common/Etkilesim.h"
#include "server/GridModel.h"
#include "server/Query.h"
#include "session/TProgramUser.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The waybill window for a request's customer, the request lines loaded.
void istekIrsaliyesi(const TSiparisOrtami &o, const QString &cari, QWidget *ebeveyn)
{
    // A failed start has already shown its message, so the window is dropped unshown.
    TfrmSiparisBirlestirme f(o, ebeveyn);
    if (!f.baslat())
        return;
    // The customer is loaded with the request check box ticked, so the list holds only that
    // customer's open SEVK requests.
    f.musteriYukle(cari, true);
    f.exec();
}

} // namespace

TSiparisBakiyeIslemSayfasi::TSiparisBakiyeIslemSayfasi(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabSiparisBakiyeIslem"));
    auto *l = new QVBoxLayout(this);
    auto *ust = new QHBoxLayout;
    btnBakiyeIslem = new QPushButton(QStringLiteral("Yenile"), this);
    btnBakiyeIslem->setObjectName(QStringLiteral("btnBakiyeIslem"));
    btnIslemKapat = new QPushButton(QStringLiteral("İşlemleri Kapat"), this);
    btnIslemKapat->setObjectName(QStringLiteral("btnIslemKapat"));
    ust->addWidget(btnBakiyeIslem);
    ust->addWidget(btnIslemKapat);
    ust->addStretch();
    l->addLayout(ust);
    grdBakiyeIslem = new QTableView(this);
    grdBakiyeIslem->setObjectName(QStringLiteral("grdBakiyeIslem"));
    grdBakiyeIslem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdBakiyeIslem->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdBakiyeIslemModel = new TGridModel(grdBakiyeIslem);
    const auto k = [](const char *alan, const char *baslik, int w) { return gridKolonu(alan, baslik, w); };
    TGridColumn islem = k("islem", "İşlem", 70);
    grdBakiyeIslemModel->setColumns({k("cari_kod", "Cari Kod", 90), k("cari_isim", "Cari İsim", 200), k("islem_tarih", "Tarih", 90),
                                     k("stok_kodu", "Stok Kodu", 110), k("stok_adi", "Stok Adı", 200),
                                     k("siparis_no", "Sipariş No", 110), k("kalan_miktar", "Kalan Miktar", 80), islem});
    grdBakiyeIslem->setModel(grdBakiyeIslemModel);
    l->addWidget(grdBakiyeIslem, 1);

    irsaliyeAc = istekIrsaliyesi;
    // From a request the closing window gets true and the request's customer; the operations tab
    // calls the same function with false and no customer.
    kapatmaAc = [](const TSiparisOrtami &o, const QString &cari, QWidget *e) { siparisKapatmaAc(o, cari, true, e); };
    connect(btnBakiyeIslem, &QPushButton::clicked, this, &TSiparisBakiyeIslemSayfasi::yenile);
    connect(btnIslemKapat, &QPushButton::clicked, this, &TSiparisBakiyeIslemSayfasi::islemleriKapat);
    // The model sits directly on the view, so the clicked view row is the record-set row.
    connect(grdBakiyeIslem, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { istegiAc(i.row()); });
}

void TSiparisBakiyeIslemSayfasi::kur(const TSiparisOrtami &ortam) { m_ortam = ortam; }

void TSiparisBakiyeIslemSayfasi::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Only non-spontaneous show events, the ones the program causes such as switching to this tab,
    // re-read the list; a window-system show, such as restoring the minimized window, keeps the
    // rows.
    if (!e->spontaneous())
        yenile();
}

void TSiparisBakiyeIslemSayfasi::yenile()
{
    // Before kur there is no connection, and the grid stays as it was.
    if (!m_ortam.conn)
        return;
    grdBakiyeIslemModel->setRecordSet(openQuery(*m_ortam.conn, QStringLiteral("EXEC ap_SiparisBakiyeIslemleri")));
    grdBakiyeIslemModel->applyWidths(grdBakiyeIslem);
}

void TSiparisBakiyeIslemSayfasi::istegiAc(int satir)
{
    const TRecordSet &rs = grdBakiyeIslemModel->recordSet();
    // Out-of-range rows, such as -1 from an invalid index, are ignored.
    if (satir < 0 || satir >= rs.recordCount())
        return;
    // The action is compared trimmed and upper-cased, so " sevk " opens the waybill window; any
    // other value opens nothing and also skips the refresh.
    const QString islem = rs.cell(satir, rs.fieldIndex(QStringLiteral("islem"))).toString().trimmed().toUpper();
    const QString cari = rs.cell(satir, rs.fieldIndex(QStringLiteral("cari_kod"))).toString();
    if (islem == QLatin1String("SEVK"))
        irsaliyeAc(m_ortam, cari, this);
    else if (islem == QLatin1String("IPTAL"))
        kapatmaAc(m_ortam, cari, this);
    else
        return;
    // Re-read after the window closes, so the grid shows the requests as they stand once that
    // window has done its work.
    yenile();
}

void TSiparisBakiyeIslemSayfasi::islemleriKapat()
{
    const TRecordSet rs = grdBakiyeIslemModel->recordSet();
    // An empty list asks nothing and changes nothing.
    if (rs.isEmpty())
        return;
    TEtkilesim &e = TEtkilesim::aktif();
    if (!e.sorgu(QStringLiteral("Sipariş Bakiye İşlemleri Kapatılacak Eminmisiniz..")))
        return;
    const int anahtar = rs.fieldIndex(QStringLiteral("inc_key_no"));
    // One UPDATE for each listed row, keyed by inc_key_no. The closer is the user's PlasiyerKodu,
    // or an empty string when there is no user. Rows added on the server after the last refresh
    // are left untouched.
    for (int r = 0; r < rs.recordCount(); ++r)
        executeSql(*m_ortam.conn,
                   QStringLiteral("UPDATE tb_siparisbakiyeislem\n   SET durum ='K'\n      ,kapatan_kullanici = "
                                  ":kapatan_kullanici\n      ,kapatma_tarihi    = GETDATE()\n WHERE inc_key_no=:inc_key_no"),
                   {{"kapatan_kullanici", m_ortam.user ? m_ortam.user->PlasiyerKodu : QString()},
                    {"inc_key_no", rs.cell(r, anahtar).toLongLong()}});
    e.mesaj(QStringLiteral("İşlemler tamamlandı.."), 0);
    yenile();
}

TSiparisIslemleriSayfasi::TSiparisIslemleriSayfasi(QWidget *parent) : QWidget(parent)
{
    auto *l = new QHBoxLayout(this);
    btnSipToIrs = new QPushButton(QStringLiteral("Sipariş İrsaliyeleştirme"), this);
    btnSipToIrs->setObjectName(QStringLiteral("btnSipToIrs"));
    btnSiparisKapatma = new QPushButton(QStringLiteral("Sipariş Kapatma"), this);
    btnSiparisKapatma->setObjectName(QStringLiteral("btnSiparisKapatma"));
    l->addWidget(btnSipToIrs, 0, Qt::AlignTop);
    l->addWidget(btnSiparisKapatma, 0, Qt::AlignTop);
    l->addStretch();
    connect(btnSipToIrs, &QPushButton::clicked, this, [this] {
        // Without a connection the button does nothing.
        if (!m_ortam.conn)
            return;
        TfrmSiparisBirlestirme f(m_ortam, this);
        if (f.baslat())
            f.exec();
    });
    connect(btnSiparisKapatma, &QPushButton::clicked, this, [this] {
        if (m_ortam.conn)
            siparisKapatmaAc(m_ortam, QString(), false, this);
    });
}
