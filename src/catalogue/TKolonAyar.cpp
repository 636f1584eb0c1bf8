/*
 * Keeps each user's result-grid column switches. A fixed table of 29 entries ties each kl_ column
 * to a dialog caption and a grid field. Representatives store their row in tb_plasiyer under the
 * login code, everyone else in tb_carisabit under the account code. Reading turns that row into
 * TKolonAyarlari, applying maps the values onto grid column visibility and the your-price caption,
 * and writing updates the same row. TfrmKolonAyar shows the switches as tri-state check boxes,
 * loads the row in its constructor, and kaydet writes them back before closing.
 */
#include "catalogue/TKolonAyar.h"
#include "session/TProgramUser.h"
#include "server/GridModel.h"
#include "server/Query.h"
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Entries 18 to 24 are kl_isk1 to kl_isk7; this must move if the table is reordered. The dialog
// uses it to swap in the company's discount names.
constexpr int IskIlk = 18; // index of kl_isk1 in the list

QString kolonAdi(const TKolonAnahtari &a) { return QString::fromLatin1(a.kolon); }

// Rows are looked up by the session kind: the key column and its value.
struct TSatirAnahtari
{
    QString tablo;
    QString anahtar;
    QString kod;
};

// Chooses the table, the key column and the code from the user kind; only the code is ever bound
// as a parameter.
TSatirAnahtari satirAnahtari(const TProgramUser &user)
{
    if (user.temsilciMi())
        return {QStringLiteral("tb_plasiyer"), QStringLiteral("plasiyer_giris_kodu"), user.KullaniciKodu};
    return {QStringLiteral("tb_carisabit"), QStringLiteral("cari_kod"), user.CariKodu};
}

// An empty result leaves bulundu false and deger empty, so every degeri reads 0 and every switch
// counts as hidden. Keys are the lower-case kl_ names, matching degeri's lower-casing.
TKolonAyarlari satirdan(const TRecordSet &r)
{
    TKolonAyarlari a;
    if (r.isEmpty())
        return a;
    a.bulundu = true;
    a.baslik = r.asString(QStringLiteral("kl_baslik"));
    a.carpan = r.asFloat(QStringLiteral("kl_carpan"));
    for (const TKolonAnahtari &k : kolonAnahtarlari())
        a.deger.insert(kolonAdi(k), int(r.asInteger(kolonAdi(k))));
    return a;
}

} // namespace

const std::array<TKolonAnahtari, 29> &kolonAnahtarlari()
{
    // Built once on first call; this order is also the dialog's check-box order and the index
    // space of m_satir.
    static const std::array<TKolonAnahtari, 29> liste{{
        {"kl_resim", "Resim", "IMG"},
        {"kl_stok_kodu", "Stok Kodu", "stok_kodu"},
        {"kl_stok_adi", "Ürün Adı", "stok_adi"},
        {"kl_marka", "Marka", "Marka"},
        {"kl_arac", "Araç", "arac_marka"},
        {"kl_ureticikodu", "Üretici Kodu", "uretici_kodu"},
        {"kl_muadil", "Muadil", "muadil"},
        {"kl_stoknot", "Stok Not", "STOKNOT"},
        {"kl_tamamlayici", "Tamamlayıcı", "tamamlayici"},
        {"kl_birim", "Birim", "olcu_br1"},
        {"kl_min_siparisadet", "Min Sip. Adet", "br1_payda"},
        {"kl_stok_durumu", "Stok Durumu", ""},
        {"kl_bakiye", "Bakiye", "stok_bakiye"},
        {"kl_kampanya", "Kampanya", "KAMPANYA"},
        {"kl_liste_fiyati", "Liste Fiyatı", "LISTE_FIAT"},
        {"kl_kampanya_fiyati", "Kampanya Fiyatı", "KAMPANYA_FIYATI"},
        {"kl_dovizfiat", "Döviz Fiyatı", "DOV_FIAT"},
        {"kl_doviztipi", "Döviz Tipi", "DOVIZ_ACIKLAMA"},
        {"kl_isk1", "İsk 1", "oran1"},
        {"kl_isk2", "İsk 2", "oran2"},
        {"kl_isk3", "İsk 3", "oran3"},
        {"kl_isk4", "İsk 4", "oran4"},
        {"kl_isk5", "İsk 5", "ORAN5"},
        {"kl_isk6", "İsk 6", "ORAN6"},
        {"kl_isk7", "İsk 7", "ORAN7"},
        {"kl_net_maliyet", "Net Maliyet", "netmaliyet"},
        {"kl_kdv_dahil_net_maliyet", "KDV Dahil Net Maliyet", "KDVNETMALIYET"},
        {"kl_sizin_fiyatiniz", "Sizin Fiyatınız", "sizin_fiat"},
        {"kl_rafkodu", "Raf Kodu", "raf_kodu"},
    }};
    return liste;
}

bool TKolonAyarlari::iskGrubu1Gorunur() const
{
    // The group shows as soon as any one of its three rates is shown.
    return gorunur(QStringLiteral("kl_isk1")) || gorunur(QStringLiteral("kl_isk2")) || gorunur(QStringLiteral("kl_isk3"));
}

bool TKolonAyarlari::iskGrubu2Gorunur() const
{
    return gorunur(QStringLiteral("kl_isk4")) || gorunur(QStringLiteral("kl_isk5")) || gorunur(QStringLiteral("kl_isk6"));
}

TKolonAyarlari kolonAyarlariniOku(TConnection &conn, const TProgramUser &user)
{
    const TSatirAnahtari s = satirAnahtari(user);
    // Columns are listed by name, and the table and key come from satirAnahtari; a missing row
    // gives bulundu false.
    const QString sql =
        QStringLiteral("SELECT kl_baslik,kl_carpan,kl_resim,kl_stok_kodu,kl_stok_adi,kl_marka,kl_arac,kl_birim,"
                       "kl_min_siparisadet,kl_stok_durumu,kl_bakiye,kl_liste_fiyati,kl_ureticikodu,kl_stoknot,kl_isk1,"
                       "kl_isk2,kl_isk3,kl_isk4,kl_isk5,kl_isk6,kl_isk7,kl_net_maliyet,kl_kdv_dahil_net_maliyet,"
                       "kl_sizin_fiyatiniz,kl_muadil,kl_tamamlayici,kl_kampanya_fiyati,kl_rafkodu,kl_kampanya,"
                       "kl_dovizfiat,kl_doviztipi ")
        + QStringLiteral("FROM %1 WHERE %2=:kodu").arg(s.tablo, s.anahtar);
    return satirdan(openQuery(conn, sql, {{QStringLiteral("kodu"), s.kod}}));
}

void kolonAyarlariniUygula(TGridModel &grid, const TKolonAyarlari &ayar, int stokDurumSayisi)
{
    // One reset for the whole change instead of one per column.
    QVector<TGridColumn> sutunlar = grid.columns();
    // A company profile may bind a column to another result field; its switch stays the same.
    static const QHash<QString, QString> baglar = {{QStringLiteral("kmp_fiat"), QStringLiteral("kampanya_fiyati")},
                                                   {QStringLiteral("kdvlilistefiat"), QStringLiteral("liste_fiat")}};
    // Matching ignores case and also accepts an alias from baglar. For example, a grid column
    // kmp_fiat is switched by kl_kampanya_fiyati because kmp_fiat maps to kampanya_fiyati. Every
    // matching column changes, not only the first.
    auto ayarla = [&sutunlar](const QString &alan, bool gorunur) {
        for (TGridColumn &c : sutunlar) {
            const QString f = c.field.toLower();
            if (f == alan.toLower() || baglar.value(f) == alan.toLower())
                c.visible = gorunur;
        }
    };
    for (const TKolonAnahtari &k : kolonAnahtarlari()) {
        const bool g = ayar.gorunur(kolonAdi(k));
        // Every entry except the stock-state switch names a single field.
        if (*k.alan) {
            ayarla(QString::fromLatin1(k.alan), g);
            continue;
        }
        // Stock state: the further state columns follow only as far as the company has them;
        // below that they keep what the profile gave them.
        ayarla(QStringLiteral("stok_durum"), g);
        // Trace: with stokDurumSayisi 1 and the switch on, only stok_durum is shown and
        // stok_durum1/2 stay as they were; with 3, all three are shown. Switching off always hides
        // all three.
        if (!g || stokDurumSayisi > 1)
            ayarla(QStringLiteral("stok_durum1"), g);
        if (!g || stokDurumSayisi == 3)
            ayarla(QStringLiteral("stok_durum2"), g);
    }
    // The caption is set even while the column is hidden.
    for (TGridColumn &c : sutunlar)
        if (c.field.compare(QLatin1String("sizin_fiat"), Qt::CaseInsensitive) == 0)
            c.caption = ayar.baslik;
    grid.setColumns(std::move(sutunlar));
}

TKolonAyarlari GetGridValues(TConnection &conn, const TProgramUser &user, TGridModel &grid, int stokDurumSayisi)
{
    // The settings are returned as well, so the caller can use the caption, the multiplier and the
    // discount groups.
    const TKolonAyarlari a = kolonAyarlariniOku(conn, user);
    kolonAyarlariniUygula(grid, a, stokDurumSayisi);
    return a;
}

void kolonAyarlariniYaz(TConnection &conn, const TProgramUser &user, const TKolonAyarlari &ayar)
{
    const TSatirAnahtari s = satirAnahtari(user);
    // The SET list uses only the fixed names, with each parameter named like its column, for
    // example "kl_resim=:kl_resim".
    QStringList atamalar{QStringLiteral("kl_baslik=:kl_baslik"), QStringLiteral("kl_carpan=:kl_carpan")};
    for (const TKolonAnahtari &k : kolonAnahtarlari())
        atamalar << QStringLiteral("%1=:%1").arg(kolonAdi(k));
    TQuery q(conn);
    q.setSql(QStringLiteral("UPDATE %1 SET %2 WHERE %3=:kod").arg(s.tablo, atamalar.join(QLatin1Char(',')), s.anahtar));
    q.setParam(QStringLiteral("kl_baslik"), ayar.baslik);
    q.setParam(QStringLiteral("kl_carpan"), ayar.carpan);
    for (const TKolonAnahtari &k : kolonAnahtarlari())
        q.setParam(kolonAdi(k), ayar.deger.value(kolonAdi(k), 2));
    q.setParam(QStringLiteral("kod"), s.kod);
    q.execute();
}

TfrmKolonAyar::TfrmKolonAyar(TConnection &conn, const TProgramUser &user, const QStringList &iskAdlari, QWidget *parent)
    : QDialog(parent), m_conn(conn), m_user(user)
{
    setObjectName(QStringLiteral("frmKolonAyar"));
    setWindowTitle(QStringLiteral("Ayarlar"));
    auto *govde = new QVBoxLayout(this);

    auto *ust = new QFormLayout;
    edtBaslik = new QLineEdit(this);
    edtBaslik->setObjectName(QStringLiteral("edtBaslik"));
    // Caption limited to 30 characters in the edit box.
    edtBaslik->setMaxLength(30);
    ust->addRow(QStringLiteral("Başlık Adı"), edtBaslik);
    edtCarpan = new QDoubleSpinBox(this);
    edtCarpan->setObjectName(QStringLiteral("edtCarpan"));
    edtCarpan->setRange(-1e9, 1e9);
    edtCarpan->setDecimals(2);
    edtCarpan->setGroupSeparatorShown(true);
    ust->addRow(QStringLiteral("Çarpan"), edtCarpan);
    govde->addLayout(ust);

    auto *kutu = new QGroupBox(QStringLiteral("Alanlar"), this);
    auto *izgara = new QGridLayout(kutu);
    const auto &liste = kolonAnahtarlari();
    for (std::size_t i = 0; i < liste.size(); ++i) {
        QString baslik = QString::fromUtf8(liste[i].baslik);
        // For example, i = 20 (kl_isk3) gives isk = 2, so a non-blank iskAdlari[2] replaces "İsk
        // 3".
        const int isk = int(i) - IskIlk;
        if (isk >= 0 && isk < 7 && isk < iskAdlari.size() && !iskAdlari.at(isk).trimmed().isEmpty())
            baslik = iskAdlari.at(isk);
        auto *c = new QCheckBox(baslik, kutu);
        c->setObjectName(kolonAdi(liste[i]));
        // Neither checked nor unchecked stands for 2 until the row is read.
        c->setTristate(true);
        c->setCheckState(Qt::PartiallyChecked);
        // Fifteen rows per column: entries 0-14 fill the first column and 15-28 the second.
        izgara->addWidget(c, int(i) % 15, int(i) / 15);
        // m_satir keeps the table's order, so index i always belongs to kolonAnahtarlari()[i].
        m_satir[i] = c;
    }
    govde->addWidget(kutu);

    auto *dugmeler = new QDialogButtonBox(this);
    auto *kaydetDugme = dugmeler->addButton(QStringLiteral("Kaydet"), QDialogButtonBox::AcceptRole);
    kaydetDugme->setObjectName(QStringLiteral("btnKaydet"));
    auto *iptal = dugmeler->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    connect(kaydetDugme, &QPushButton::clicked, this, &TfrmKolonAyar::kaydet);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    govde->addWidget(dugmeler);

    // The row is loaded before valueChanged is connected, so setValue in yukle does not mark the
    // multiplier as edited.
    yukle();
    // Any later change, including one that returns to the same value, sends the value from the
    // box.
    connect(edtCarpan, &QDoubleSpinBox::valueChanged, this, [this] { m_carpanDegisti = true; });
}

QCheckBox *TfrmKolonAyar::satir(const QString &kolon) const
{
    // Linear, case-insensitive search by object name; an unknown name gives null.
    for (QCheckBox *c : m_satir)
        if (c->objectName().compare(kolon, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

void TfrmKolonAyar::yukle()
{
    const bool temsilci = m_user.temsilciMi();
    const TRecordSet r = openQuery(m_conn,
                                   temsilci ? QStringLiteral("select * from tb_plasiyer where plasiyer_giris_kodu=:kodu")
                                            : QStringLiteral("select * from tb_carisabit where cari_kod=:kodu"),
                                   {{QStringLiteral("kodu"), temsilci ? m_user.KullaniciKodu : m_user.CariKodu}});
    const TKolonAyarlari a = satirdan(r);
    // Without a row the boxes stay partially checked and the fields stay empty; saving then runs
    // an UPDATE that matches no row.
    if (!a.bulundu)
        return;
    edtBaslik->setText(a.baslik);
    m_carpan = a.carpan;
    edtCarpan->setValue(a.carpan);
    for (QCheckBox *c : m_satir) {
        const int d = a.degeri(c->objectName());
        // 0 and 1 become plain two-state boxes. A 2 box is hidden but stays partially checked, so
        // ayarlar() writes 2 back.
        if (d == 0 || d == 1) {
            c->setTristate(false);
            c->setChecked(d == 1);
        } else if (d == 2) {
            c->setVisible(false);
        }
    }
}

TKolonAyarlari TfrmKolonAyar::ayarlar() const
{
    TKolonAyarlari a;
    a.baslik = edtBaslik->text();
    // The box shows two decimals; an untouched multiplier goes back as it was read.
    a.carpan = m_carpanDegisti ? edtCarpan->value() : m_carpan;
    for (QCheckBox *c : m_satir) {
        const Qt::CheckState s = c->checkState();
        // Partially checked maps to 2, which keeps administrator-fixed switches fixed.
        a.deger.insert(c->objectName(), s == Qt::Checked ? 1 : s == Qt::Unchecked ? 0 : 2);
    }
    return a;
}

void TfrmKolonAyar::kaydet()
{
    // accept runs only after the write returns, so a failing write leaves the dialog open.
    kolonAyarlariniYaz(m_conn, m_user, ayarlar());
    accept();
}
