/*
 * Builds the order-balance screens: two tab pages that list open balances from stored procedures,
 * a dialog where each listed balance can be given a ship or cancel action, and two read-only
 * balance dialogs. The pages receive their connection, user and settings through kur, and their
 * loaders do nothing until then. The balances page reloads each time it is shown, and its actions
 * button hands the page's current record set to the actions dialog. The dialog keeps each raw
 * value in the cell's user data, sums the ship rows' net amounts as actions change, and on save
 * inserts one tb_siparisbakiyeislem row per chosen action inside a single transaction.
 */
#include "SiparisBakiyeleri.h"

#include "common/Etkilesim.h"
#include "server/Bicim.h"
#include "server/GridModel.h"
#include "server/Query.h"
#include "server/Saat.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Columns default to a 90 px width, visible, with no display format; the format text is read as
// Latin-1.
TGridColumn kolon(const char *alan, const char *baslik, int genislik = 90, bool gorunur = true, const char *bicim = "")
{
    TGridColumn c = gridKolonu(alan, baslik, genislik, QString::fromLatin1(bicim));
    c.visible = gorunur;
    return c;
}

// Without a user the customer code goes to the procedure as an empty string instead of failing;
// the balances tab and the all-dates dialog both use this call.
TRecordSet musteriBakiyeleri(const TSiparisOrtami &o, const QDate &ilk, const QDate &son)
{
    return openQuery(*o.conn, QStringLiteral("EXEC ap_MSiparisBak :CARKODS,:ILKTARIH,:SONTARIH"),
                     {{"CARKODS", o.user ? o.user->CariKodu : QString()}, {"ILKTARIH", ilk}, {"SONTARIH", son}});
}

// The model is parented to the view, so it lives as long as the view; the caller gets it through
// the out parameter and must set its columns and rows.
QTableView *saltOkunurListe(QWidget *parent, TGridModel **model)
{
    auto *v = new QTableView(parent);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    *model = new TGridModel(v);
    v->setModel(*model);
    return v;
}

void tamamDugmesi(QDialog *d, QVBoxLayout *l)
{
    auto *b = new QPushButton(QStringLiteral("Tamam"), d);
    QObject::connect(b, &QPushButton::clicked, d, &QDialog::accept);
    l->addWidget(b, 0, Qt::AlignRight);
}

// The closing user is fixed in the text, and kaydet binds the seven named parameters for each
// chosen row.
const char *const kIslemSql = "INSERT INTO tb_siparisbakiyeislem\n(cari_kod\n,islem_tarih\n,stok_kodu\n,siparis_no\n"
                              ",kalan_miktar\n,islem\n,durum\n,kapatan_kullanici)\nVALUES\n(:cari_kod\n,:islem_tarih\n,:stok_kodu\n"
                              ",:siparis_no\n,:kalan_miktar\n,:islem\n,:durum\n,'')";

} // namespace

TSiparisBakiyeleriSayfasi::TSiparisBakiyeleriSayfasi(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tab_SiparisBakiye"));
    auto *l = new QVBoxLayout(this);
    auto *ust = new QHBoxLayout;
    // The range runs from one month before today to today, so the first load shows the last month.
    dtSipBas = new QDateEdit(Saat::bugun().addMonths(-1), this);
    dtSipBas->setObjectName(QStringLiteral("dtSipBas"));
    dtSipBit = new QDateEdit(Saat::bugun(), this);
    dtSipBit->setObjectName(QStringLiteral("dtSipBit"));
    for (QDateEdit *d : {dtSipBas, dtSipBit})
        d->setCalendarPopup(true);
    btnSiparisGetir = new QPushButton(QStringLiteral("Getir"), this);
    btnSiparisGetir->setObjectName(QStringLiteral("btnSiparisGetir"));
    btnSiparisIslem = new QPushButton(QStringLiteral("Sipariş İşlemleri"), this);
    btnSiparisIslem->setObjectName(QStringLiteral("btnSiparisIslem"));
    // Starts hidden, so islemler can only be reached once the button is made visible.
    btnSiparisIslem->hide();
    ust->addWidget(new QLabel(QStringLiteral("Başlangıç Tarihi"), this));
    ust->addWidget(dtSipBas);
    ust->addWidget(new QLabel(QStringLiteral("Bitiş Tarihi"), this));
    ust->addWidget(dtSipBit);
    ust->addWidget(btnSiparisGetir);
    ust->addWidget(btnSiparisIslem);
    ust->addStretch();
    l->addLayout(ust);
    grdSiparisBakiye = saltOkunurListe(this, &grdSiparisBakiyeModel);
    grdSiparisBakiye->setObjectName(QStringLiteral("grdSiparisBakiye"));
    // STOK_BAKIYE is loaded but hidden; islemler passes that column's visibility on to the actions
    // dialog.
    grdSiparisBakiyeModel->setColumns({kolon("FISNO", "Sipariş No", 110), kolon("sthar_tarih", "Tarihi"),
                                       kolon("STOK_KODU", "Stok Kodu", 110), kolon("stok_Adi", "Stok Adı", 200),
                                       kolon("URETICI_KODU", "Üretici Kodu", 110), kolon("MARKA", "Marka"),
                                       kolon("STOK_DURUM", "Stok Durumu"), kolon("STOK_BAKIYE", "Bakiye", 70, false),
                                       kolon("STHAR_GCMIK", "Sipariş Miktarı"), kolon("TESLIMMIK", "Gönderilen Miktar"),
                                       kolon("KALANMIK", "Kalan Miktar")});
    l->addWidget(grdSiparisBakiye, 1);
    connect(btnSiparisGetir, &QPushButton::clicked, this, &TSiparisBakiyeleriSayfasi::getir);
    connect(btnSiparisIslem, &QPushButton::clicked, this, &TSiparisBakiyeleriSayfasi::islemler);
}

void TSiparisBakiyeleriSayfasi::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Reloads on every show, so coming back to the tab refreshes the list; before kur it does
    // nothing because getir needs a connection and a user.
    getir();
}

void TSiparisBakiyeleriSayfasi::getir()
{
    // The user is needed because the procedure is filtered by the user's customer code.
    if (!m_ortam.conn || !m_ortam.user)
        return;
    grdSiparisBakiyeModel->setRecordSet(musteriBakiyeleri(m_ortam, dtSipBas->date(), dtSipBit->date()));
    grdSiparisBakiyeModel->applyWidths(grdSiparisBakiye);
}

void TSiparisBakiyeleriSayfasi::islemler()
{
    // The dialog gets the page's current record set, so it lists exactly what was last fetched;
    // with no rows there is nothing to act on.
    if (!m_ortam.conn || grdSiparisBakiyeModel->rowCount() == 0)
        return;
    // The dialog shows its Bakiye column only when the list shows STOK_BAKIYE.
    const bool bakiyeGorunur = grdSiparisBakiyeModel->visibleColumnOf(QStringLiteral("STOK_BAKIYE")) >= 0;
    TfrmSiparisBakiyeIslem f(m_ortam, grdSiparisBakiyeModel->recordSet(), bakiyeGorunur, this);
    // Modal; the list is not reloaded afterwards, so it keeps showing the balances as they were
    // fetched.
    f.exec();
}

TMusteriSiparisBakiyeSayfasi::TMusteriSiparisBakiyeSayfasi(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabMusteriSiparisBakiye"));
    auto *l = new QVBoxLayout(this);
    btnSiparisBakiye = new QPushButton(QStringLiteral("Yenile"), this);
    btnSiparisBakiye->setObjectName(QStringLiteral("btnSiparisBakiye"));
    l->addWidget(btnSiparisBakiye, 0, Qt::AlignLeft);
    grdMusteriSiparisBakiye = saltOkunurListe(this, &grdMusteriSiparisBakiyeModel);
    grdMusteriSiparisBakiyeModel->setColumns(
        {kolon("PLASIYER_KODU", "Plasiyer Kodu"), kolon("CARI_ISIM", "Cari İsim", 200), kolon("IL", "İl"),
         kolon("ILCE", "İlçe"), kolon("fisno", "Siparis No", 110), kolon("tarih", "Tarih"), kolon("STOK_KODU", "Stok Kodu", 110),
         kolon("STOK_ADI", "Stok Adı", 200), kolon("URETICI_KODU", "Üretici Kodu", 110), kolon("MARKA", "Marka"),
         kolon("STOK_BAKIYE", "Stok Bakiye"), kolon("miktar", "Sipariş Miktarı"), kolon("TESLIMMIK", "Sevk Edilen"),
         kolon("KALANMIK", "Kalan Miktar"), kolon("kalantutar", "Kalan Tutar", 90, true, ",0.00;-,0.00")});
    l->addWidget(grdMusteriSiparisBakiye, 1);
    // This page has no showEvent, so it loads only when Yenile is pressed.
    connect(btnSiparisBakiye, &QPushButton::clicked, this, &TMusteriSiparisBakiyeSayfasi::yenile);
}

void TMusteriSiparisBakiyeSayfasi::yenile()
{
    if (!m_ortam.conn || !m_ortam.user)
        return;
    // Branch code 0 is sent when there are no settings.
    grdMusteriSiparisBakiyeModel->setRecordSet(
        openQuery(*m_ortam.conn, QStringLiteral("EXEC ap_PlsSiparisBakiye :PLASIYERKODU,:SUBEKODU"),
                  {{"PLASIYERKODU", metinVeyaNull(m_ortam.user->CariPlasiyerKodu)},
                   {"SUBEKODU", m_ortam.ayarlar ? m_ortam.ayarlar->SubeKodu : 0}}));
    grdMusteriSiparisBakiyeModel->applyWidths(grdMusteriSiparisBakiye);
}

TfrmSiparisBakiyeIslem::TfrmSiparisBakiyeIslem(const TSiparisOrtami &ortam, const TRecordSet &bakiyeler, bool bakiyeGorunur,
                                               QWidget *parent)
    : QDialog(parent), m_ortam(ortam)
{
    setWindowTitle(QStringLiteral("Sipariş Bakiye İşlemleri"));
    resize(1000, 500);
    auto *l = new QVBoxLayout(this);
    // One row per record and eleven columns in the order of enum Kolon; the header labels and
    // alanlar must keep that same order.
    grdIslem = new QTableWidget(bakiyeler.recordCount(), 11, this);
    grdIslem->setObjectName(QStringLiteral("grdIslem"));
    grdIslem->setHorizontalHeaderLabels({QStringLiteral("Tarih"), QStringLiteral("Sipariş No"), QStringLiteral("Stok Kodu"),
                                         QStringLiteral("Stok Adı"), QStringLiteral("Üretici Kodu"), QStringLiteral("Marka"),
                                         QStringLiteral("Durumu"), QStringLiteral("Bakiye"), QStringLiteral("Kalan Miktar"),
                                         QStringLiteral("İşlem"), QStringLiteral("Net Tutar")});
    // Net Tutar is never shown; it only carries the amount that toplam adds up.
    grdIslem->setColumnHidden(Bakiye, !bakiyeGorunur);
    grdIslem->setColumnHidden(NetTutar, true);
    // One field per Kolon index; the nullptr at Islem marks the cell that gets a combo box instead
    // of an item.
    static const char *const alanlar[] = {"sthar_tarih", "fisno",  "stok_kodu", "stok_adi",  "URETICI_KODU", "MARKA",
                                          "stok_durum",  "STOK_BAKIYE", "kalanmik", nullptr, "NETTUTAR"};
    for (int r = 0; r < bakiyeler.recordCount(); ++r) {
        for (int c = 0; c < 11; ++c) {
            if (!alanlar[c])
                continue;
            const QVariant v = bakiyeler.cell(r, bakiyeler.fieldIndex(QString::fromLatin1(alanlar[c])));
            // Only the date is formatted for display; the raw value stored in Qt::UserRole is what
            // toplam and kaydet read, so formatting never changes a saved code or quantity.
            auto *h = new QTableWidgetItem(c == Tarih ? Bicim::formatValue(v, QString()) : v.toString());
            h->setData(Qt::UserRole, v);
            h->setFlags(h->flags() & ~Qt::ItemIsEditable);
            grdIslem->setItem(r, c, h);
        }
        auto *cmb = new QComboBox(grdIslem);
        // The empty first entry means no action, and kaydet skips such rows.
        cmb->addItem(QString(), QString());
        cmb->addItem(QStringLiteral("İptal Et"), QStringLiteral("IPTAL"));
        cmb->addItem(QStringLiteral("Sevk Et"), QStringLiteral("SEVK"));
        // Any change of action recomputes the total label.
        connect(cmb, &QComboBox::currentIndexChanged, this, [this] { toplam(); });
        grdIslem->setCellWidget(r, Islem, cmb);
    }
    l->addWidget(grdIslem, 1);
    auto *alt = new QHBoxLayout;
    lblSonuc = new QLabel(QStringLiteral("Seçilenlerin Tutarı :"), this);
    btnKaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    alt->addWidget(lblSonuc);
    alt->addStretch();
    alt->addWidget(btnKaydet);
    alt->addWidget(btnIptal);
    l->addLayout(alt);
    connect(btnKaydet, &QPushButton::clicked, this, &TfrmSiparisBakiyeIslem::kaydet);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    // Sets the label once at the start, to 0.00, since every combo starts on the empty entry.
    toplam();
}

void TfrmSiparisBakiyeIslem::islemSec(int satir, const QString &islem)
{
    auto *cmb = qobject_cast<QComboBox *>(grdIslem->cellWidget(satir, Islem));
    // findData gives -1 for a value that is not among the three entries, which leaves the combo
    // with no current item, and islem then reads the row as having no action.
    cmb->setCurrentIndex(cmb->findData(islem));
}

QString TfrmSiparisBakiyeIslem::islem(int satir) const
{
    auto *cmb = qobject_cast<QComboBox *>(grdIslem->cellWidget(satir, Islem));
    // A row without a combo reads as having no action.
    return cmb ? cmb->currentData().toString() : QString();
}

void TfrmSiparisBakiyeIslem::toplam()
{
    double t = 0;
    // Only rows set to "SEVK" count. Example: two rows set to Sevk Et with net amounts 100 and
    // 250.5, plus one set to İptal Et, give "Seçilenlerin Tutarı : 350.50".
    for (int r = 0; r < grdIslem->rowCount(); ++r)
        if (islem(r) == QLatin1String("SEVK") && grdIslem->item(r, NetTutar))
            t += grdIslem->item(r, NetTutar)->data(Qt::UserRole).toDouble();
    lblSonuc->setText(QStringLiteral("Seçilenlerin Tutarı : ") + Bicim::formatFloat(QStringLiteral("0.00"), t));
}

void TfrmSiparisBakiyeIslem::kaydet()
{
    TEtkilesim &e = TEtkilesim::aktif();
    QList<int> satirlar;
    for (int r = 0; r < grdIslem->rowCount(); ++r)
        if (!islem(r).isEmpty())
            satirlar << r;
    // With nothing chosen the dialog warns and stays open, and nothing is written.
    if (satirlar.isEmpty()) {
        e.mesaj(QStringLiteral("En az bir sipariş için işlem seçmelisiniz..."), 1);
        return;
    }
    if (!e.sorgu(QStringLiteral("Sipariş Bakiye İşlemleri kaydedilecek eminmisiniz?.")))
        return;
    // A cell without an item yields an empty QVariant, so the code reads as empty and the quantity
    // as 0.
    const auto deger = [this](int r, int c) { return grdIslem->item(r, c) ? grdIslem->item(r, c)->data(Qt::UserRole) : QVariant(); };
    // All chosen rows are inserted inside this one transaction, which is committed only after the
    // last insert; the dialog accepts only after the commit.
    TTransaction tx(*m_ortam.conn);
    for (int r : satirlar) {
        TQuery q(*m_ortam.conn);
        q.setSql(QString::fromLatin1(kIslemSql));
        q.setParam("cari_kod", m_ortam.user ? m_ortam.user->CariKodu : QString());
        // Every row gets today's date and status "A".
        q.setParam("islem_tarih", Saat::bugun());
        q.setParam("stok_kodu", deger(r, StokKodu).toString());
        q.setParam("siparis_no", deger(r, SiparisNo).toString());
        q.setParam("kalan_miktar", deger(r, KalanMiktar).toDouble());
        q.setParam("islem", islem(r));
        q.setParam("durum", QStringLiteral("A"));
        q.execute();
    }
    tx.commit();
    accept();
}

TfrmMusteriSiparis::TfrmMusteriSiparis(const TSiparisOrtami &ortam, const QString &stokKodu, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Müşteri Sipariş Bakiyeleri"));
    resize(800, 400);
    auto *l = new QVBoxLayout(this);
    QTableView *v = saltOkunurListe(this, &model);
    model->setColumns({kolon("STHAR_TARIH", "Tarih"), kolon("FISNO", "Fiş No", 110), kolon("STOK_KODU", "Stok Kodu", 110),
                       kolon("CARI_ISIM", "Cari İsim", 220), kolon("STHAR_GCMIK", "Sipariş Miktarı"),
                       kolon("TESLIMMIK", "Teslim Miktarı"), kolon("KALANMIK", "Kalan Miktar")});
    // Orders of every customer for one stock code, limited to the branch code, or 0 when there are
    // no settings.
    model->setRecordSet(openQuery(*ortam.conn, QStringLiteral("EXEC ap_StokMusteriSiparis :STOKKODU,:SUBEKODU"),
                                  {{"STOKKODU", stokKodu}, {"SUBEKODU", ortam.ayarlar ? ortam.ayarlar->SubeKodu : 0}}));
    model->applyWidths(v);
    l->addWidget(v, 1);
    tamamDugmesi(this, l);
}

TfrmMusteriSiparisCari::TfrmMusteriSiparisCari(const TSiparisOrtami &ortam, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Müşteri bazında sipariş bakiyeleri"));
    resize(800, 400);
    auto *l = new QVBoxLayout(this);
    QTableView *v = saltOkunurListe(this, &model);
    model->setColumns({kolon("sthar_tarih", "Tarihi"), kolon("STOK_KODU", "Stok Kodu", 110), kolon("stok_Adi", "Stok Adı", 200),
                       kolon("STHAR_GCMIK", "Sipariş Miktarı"), kolon("TESLIMMIK", "Gönderilen Miktar"),
                       kolon("KALANMIK", "Kalan Miktar")});
    // The wide fixed range stands for all dates, through the same procedure the balances tab uses.
    model->setRecordSet(musteriBakiyeleri(ortam, QDate(1900, 1, 1), QDate(2050, 12, 31)));
    model->applyWidths(v);
    l->addWidget(v, 1);
    tamamDugmesi(this, l);
}
