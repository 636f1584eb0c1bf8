/*
 * Turns a company key into a profile of flags and field names, then applies the part that concerns
 * the search page: action visibility, icon size, column captions, visibility, order and bindings,
 * and the search criteria shown. sec must run first; uygula reads only the profile's own members
 * and the user. Column edits go through TSutunDuzeni, which works on a copy and writes it back to
 * the model when it leaves scope, so that happens before the widths are applied.
 */
#include "catalogue/TSirketProfili.h"
#include <QPushButton>
#include "session/TProgramUser.h"
#include "catalogue/TAramaGrid.h"
#include "catalogue/TAramaSayfasi.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

// Column edits on a copy of the definitions, written back in one reset.
class TSutunDuzeni
{
public:
    explicit TSutunDuzeni(TGridModel &m) : m_model(m), m_sutunlar(m.columns()) {}
    ~TSutunDuzeni() { m_model.setColumns(std::move(m_sutunlar)); }

    // Fields are matched without regard to case; a missing field gives nullptr, so the helpers
    // below skip columns the model lacks. A returned pointer is valid only until the next sonaTasi
    // or siraya.
    TGridColumn *operator[](const QString &alan)
    {
        const int i = indeks(alan);
        return i < 0 ? nullptr : &m_sutunlar[i];
    }
    void baslik(const QString &alan, const QString &b)
    {
        if (TGridColumn *c = (*this)[alan])
            c->caption = b;
    }
    void gorunur(const QString &alan, bool g)
    {
        if (TGridColumn *c = (*this)[alan])
            c->visible = g;
    }
    void sonaTasi(const QString &alan)
    {
        const int i = indeks(alan);
        if (i >= 0)
            m_sutunlar.append(m_sutunlar.takeAt(i));
    }
    // Moves the column so that it stands at `sira` among the shown columns (counted from 0).
    void siraya(const QString &alan, int sira)
    {
        // Example: columns A, B (hidden), C, D, IMG and siraya(IMG, 1): after IMG is taken out, A
        // counts as shown 0 and C as 1, so IMG is inserted at index 2, giving A, B, IMG, C, D. A
        // position past the shown columns leaves hedef at the end.
        const int i = indeks(alan);
        if (i < 0)
            return;
        TGridColumn c = m_sutunlar.takeAt(i);
        int hedef = m_sutunlar.size();
        for (int k = 0, gorunen = 0; k < m_sutunlar.size(); ++k) {
            if (!m_sutunlar[k].visible)
                continue;
            if (gorunen++ == sira) {
                hedef = k;
                break;
            }
        }
        m_sutunlar.insert(hedef, c);
    }

private:
    int indeks(const QString &alan) const
    {
        for (int i = 0; i < m_sutunlar.size(); ++i)
            if (m_sutunlar[i].field.compare(alan, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    TGridModel &m_model;
    QVector<TGridColumn> m_sutunlar;
};

} // namespace

// Keys are compared exactly, case included; an unmatched key returns the empty profile at once,
// with every flag at its default.
TSirketProfili TSirketProfili::sec(const QString &sirketKodu)
{
    static const struct
    {
        const char *ad;
        Tur tur;
    } profiller[] = {{"Pirendo", Tur::Pirendo}, {"Ostrem", Tur::Ostrem}, {"Torvak", Tur::Torvak},
                     {"Selvik", Tur::Selvik},   {"Dorvin", Tur::Dorvin}, {"velkaro", Tur::Velkaro},
                     {"Nexlo", Tur::Nexlo}};
    TSirketProfili p;
    for (const auto &k : profiller) {
        if (sirketKodu == QLatin1String(k.ad)) {
            p.tur = k.tur;
            p.ad = QString::fromLatin1(k.ad);
        }
    }
    if (p.tur == Tur::Yok)
        return p;
    // Every company's profile offers the stock movements to the office users.
    p.stokHareketTip2 = true;
    // Kinds without a case here keep only the stock-movement flag besides their defaults.
    switch (p.tur) {
    case Tur::Torvak:
        p.gorunumDegistirGorunur = true;
        break;
    case Tur::Selvik:
        p.buyukSimgeler = true;
        // These two names are read back by uygula to re-bind the price columns.
        p.kampanyaFiyatiAlani = QStringLiteral("KMP_FIAT");
        p.listeFiyatiAlani = QStringLiteral("KDVLILISTEFIAT");
        p.bugunGirenGizli = true;
        break;
    case Tur::Nexlo:
        p.gorunumDegistirGorunur = true;
        p.siparisIslemleriGorunur = true;
        p.sepetSilGizli = true;
        break;
    default:
        break;
    }
    return p;
}

void TSirketProfili::uygula(TAramaSayfasi &s, const TProgramUser &user) const
{
    // The empty profile leaves the page and its columns exactly as the column settings made them.
    if (tur == Tur::Yok)
        return;
    const bool temsilci = user.temsilciMi();
    // Needs both the profile flag and an office user.
    s.actStokHareket->setVisible(stokHareketTip2 && user.KullaniciTipi == 2);
    // Office users (type 2) always have the export.
    s.actExcel->setVisible(excelGorunur || user.KullaniciTipi == 2);
    s.btnGorunum->setVisible(gorunumDegistirGorunur);
    s.menuGuncelle();

    TAramaGridModel &m = *s.grdAramaModel;
    if (buyukSimgeler) {
        m.setBuyukSimgeler(true);
        s.grdArama->setIconSize(QSize(22, 22));
    }
    auto listeleriGizle = [&s](std::initializer_list<QWidget *> w) {
        for (QWidget *k : w)
            s.setKriterGorunur(k, false);
    };
    {
        TSutunDuzeni d(m);
        switch (tur) {
        case Tur::Pirendo:
            d.baslik(QStringLiteral("stok_durum"), QStringLiteral("MERKEZ"));
            d.baslik(QStringLiteral("stok_bakiye"), QStringLiteral("MERKEZ"));
            d.baslik(QStringLiteral("stok_durum1"), QStringLiteral("ŞUBE"));
            d.gorunur(QStringLiteral("stok_durum1"), true);
            d.baslik(QStringLiteral("stok_bakiye1"), QStringLiteral("ŞUBE"));
            // The branch balance is shown to representatives only, while the branch state column
            // is shown to everyone.
            if (temsilci)
                d.gorunur(QStringLiteral("stok_bakiye1"), true);
            d.baslik(QStringLiteral("raf_kodu"), QStringLiteral("M.Raf Kodu"));
            if (TGridColumn *c = d[QStringLiteral("ACIKLAMA")]) {
                c->caption = QStringLiteral("Ş.Raf Kodu");
                c->visible = true;
                c->alignment = Qt::AlignRight | Qt::AlignVCenter;
            }
            // ACIKLAMA becomes the last column of the whole list, hidden ones included.
            d.sonaTasi(QStringLiteral("ACIKLAMA"));
            break;
        case Tur::Ostrem:
            d.gorunur(QStringLiteral("br2_payda"), true);
            if (TGridColumn *c = d[QStringLiteral("ACIKLAMA")]) {
                c->caption = QString();
                c->visible = true;
                c->width = 30;
                c->alignment = Qt::AlignCenter;
                // A fixed dark colour for every row, whatever the record holds.
                c->foreground = [](const TRecordSet &, int) { return QColor(0x20, 0x20, 0x20); };
            }
            m.kalinAlanlar.insert(QStringLiteral("ACIKLAMA"));
            break;
        case Tur::Torvak:
            // Index 11 counted from 0: the picture column becomes the twelfth shown column.
            d.siraya(QStringLiteral("IMG"), 11);
            break;
        case Tur::Selvik: {
            const char *durumlar[] = {"İZMİR", "GÜMRÜK", "DANİMARKA"};
            const QString ek[] = {QString(), QStringLiteral("1"), QStringLiteral("2")};
            // Captions and shows stok_durum, stok_durum1 and stok_durum2 in turn; fromUtf8 is used
            // because the captions hold letters outside Latin-1.
            for (int i = 0; i < 3; ++i) {
                d.baslik(QStringLiteral("stok_durum") + ek[i], QString::fromUtf8(durumlar[i]));
                d.gorunur(QStringLiteral("stok_durum") + ek[i], true);
            }
            // The columns are found by their current field names and then bound to the profile's
            // fields; after this they can no longer be found by the old names.
            if (TGridColumn *c = d[QStringLiteral("KAMPANYA_FIYATI")])
                c->field = kampanyaFiyatiAlani;
            if (TGridColumn *c = d[QStringLiteral("LISTE_FIAT")])
                c->field = listeFiyatiAlani;
            m.selvikFiyatIpucu = true;
            d.baslik(QStringLiteral("stok_kodu"), QStringLiteral("ÜRETİCİ NO"));
            d.baslik(QStringLiteral("stok_adi"), QStringLiteral("ÜRÜN ADI"));
            d.baslik(QStringLiteral("uretici_kodu"), QStringLiteral("OEM NO"));
            d.baslik(QStringLiteral("Marka"), QStringLiteral("MARKA"));
            break;
        }
        case Tur::Velkaro:
            if (temsilci) {
                d.gorunur(QStringLiteral("GIRISMIK"), true);
                d.gorunur(QStringLiteral("CIKISMIK"), true);
            }
            break;
        default:
            break;
        }
    }
    s.grdAramaModel->applyWidths(s.grdArama);

    switch (tur) {
    case Tur::Ostrem:
        // The second subgroup gives its place to the engine switch.
        s.setKriterGorunur(s.cmbAlt2, false);
        s.setKriterEtiketi(s.cmbAlt2, QStringLiteral("Motor"));
        // The checkbox takes over the engine caption that the hidden subgroup list received.
        s.chkLDYedek->setText(QStringLiteral("Motor"));
        s.chkLDYedek->setVisible(true);
        break;
    case Tur::Selvik:
        s.setKriterGorunur(s.cmbDurum, false);
        s.chkYeni->setText(QStringLiteral("Gümrükteki Ürünler"));
        // Legend items that the page does not have are skipped.
        for (const char *l : {"Kritik Miktar", "Tedarik Sürecinde", "Sipariş İle", "Arayınız..", "Muadili var",
                              "Tamamlayıcısı var"})
            if (QWidget *w = s.lejantOgesi(QString::fromUtf8(l)))
                w->setVisible(false);
        break;
    case Tur::Dorvin:
        // These three classification lists give way to the original-code and group-code fields,
        // which are re-captioned and shown.
        listeleriGizle({s.cmbAna, s.cmbAlt1, s.cmbAlt2});
        s.setKriterEtiketi(s.edtOrjinalKodu, QStringLiteral("Orjinal Kodu"));
        s.setKriterEtiketi(s.edtGrupKodu, QStringLiteral("Grup Kodu"));
        s.setKriterGorunur(s.edtOrjinalKodu, true);
        s.setKriterGorunur(s.edtGrupKodu, true);
        break;
    case Tur::Velkaro:
        listeleriGizle({s.cmbAracMarka, s.cmbModel, s.cmbAna, s.cmbAlt1, s.cmbAlt2, s.cmbDurum});
        s.setKriterEtiketi(s.edtOrjinalKodu, QStringLiteral("Orjinal Kodu"));
        // The group-code field is re-captioned as product name for this profile.
        s.setKriterEtiketi(s.edtGrupKodu, QStringLiteral("Ürün Adı"));
        s.setKriterGorunur(s.edtOrjinalKodu, true);
        s.setKriterGorunur(s.edtGrupKodu, true);
        s.grdArama->setStyleSheet(QStringLiteral("QTableView { gridline-color: #505050; }"));
        break;
    case Tur::Nexlo:
        listeleriGizle({s.cmbAracMarka, s.cmbModel, s.cmbAna, s.cmbAlt1, s.cmbAlt2, s.cmbDurum});
        break;
    default:
        break;
    }
}
