/*
 * Implements the generic analysis list: a controls line, a master grid, a footer label and an
 * optional detail grid filtered to the focused master row. The caller configures it through public
 * fields and through detayKur, exportKur and urunListesiYap. getir then runs the statement through
 * ac, which binds the parameters, counts the run and replaces coded values with texts. Double
 * clicks and Enter go through satirIstegi to whichever row action is set.
 */
#include "analyses/TAnalizListesi.h"
#include "catalogue/TCalismaSayfasi.h"
#include "common/ExcelAktarim.h"
#include "server/Query.h"

#include <QComboBox>
#include <QDate>
#include <QSpinBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

std::function<void()> TAnalizListesi::beklemeBasla;
std::function<void()> TAnalizListesi::beklemeBitti;

namespace {

// The detail rows whose link field equals the focused master row's.
class TDetayFiltresi : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Sets the link field and value and runs the filter again; until the first call m_bos is true,
    // so the detail view shows no rows.
    void ayarla(const QString &alan, const QString &deger)
    {
        m_alan = alan;
        m_deger = deger;
        m_bos = false;
        invalidateFilter();
    }
    void bosalt()
    {
        m_bos = true;
        invalidateFilter();
    }

protected:
    // The field is looked up by name for each row, so a detail record set without m_alan shows
    // nothing; values compare as their toString texts.
    bool filterAcceptsRow(int satir, const QModelIndex &) const override
    {
        if (m_bos)
            return false;
        const TRecordSet &rs = static_cast<const TGridModel *>(sourceModel())->recordSet();
        const int f = rs.fieldIndex(m_alan);
        return f >= 0 && rs.cell(satir, f).toString() == m_deger;
    }

private:
    QString m_alan, m_deger;
    bool m_bos = true;
};

// The wait window for as long as the object lives.
struct TBekleme
{
    // m_goster is false when no start hook is set, so the end hook never runs without a matching
    // start.
    explicit TBekleme(bool goster) : m_goster(goster && TAnalizListesi::beklemeBasla)
    {
        if (m_goster)
            TAnalizListesi::beklemeBasla();
    }
    // Runs both when getir returns and when a statement throws, so the wait window closes in
    // either case.
    ~TBekleme()
    {
        if (m_goster && TAnalizListesi::beklemeBitti)
            TAnalizListesi::beklemeBitti();
    }
    bool m_goster;
};

} // namespace

TAnalizListesi::TAnalizListesi(const char *ad, QWidget *parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(ad));
    auto *govde = new QVBoxLayout(this);
    govde->setContentsMargins(6, 6, 6, 6);
    kontroller = new QHBoxLayout;
    kontroller->addStretch();
    govde->addLayout(kontroller);

    grd = TCalismaSayfasi::liste(this, "grd", &model);
    grd->setObjectName(QString::fromLatin1(ad) + QStringLiteral("Grid"));
    grd->installEventFilter(this);
    // The view's row goes to satirIstegi, which reads it as a record set row; column 0 is the
    // picture column of product lists.
    connect(grd, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { satirIstegi(i.row(), i.column()); });
    govde->addWidget(grd, 1);

    lblAltBilgi = new QLabel(this);
    lblAltBilgi->setObjectName(QStringLiteral("lblAltBilgi"));
    lblAltBilgi->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblAltBilgi->setVisible(false);
    govde->addWidget(lblAltBilgi);
}

QDateEdit *TAnalizListesi::tarihKutusu(const char *ad, const QString &etiket, const QDate &deger)
{
    auto *e = new QDateEdit(deger, this);
    e->setObjectName(QString::fromLatin1(ad));
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    kontrolEkle(etiket, e);
    return e;
}

void TAnalizListesi::kontrolEkle(const QString &etiket, QWidget *w)
{
    // The stretch is always the last item, so controls go before it and the line stays
    // left-aligned. Example: with only the stretch, count is 1 and the label goes to 0; count is
    // then 2, and the widget goes to 1, just after its label.
    const int yer = kontroller->count() - 1; // before the stretch
    if (!etiket.isEmpty())
        kontroller->insertWidget(yer, new QLabel(etiket, this));
    kontroller->insertWidget(kontroller->count() - 1, w);
}

QPushButton *TAnalizListesi::calistirmaDugmesi(const QString &metin)
{
    btnGetir = new QPushButton(metin, this);
    btnGetir->setObjectName(metin == QLatin1String("Yenile") ? QStringLiteral("btnYenile") : QStringLiteral("btnGetir"));
    connect(btnGetir, &QPushButton::clicked, this, [this] { getir(); });
    kontrolEkle(QString(), btnGetir);
    return btnGetir;
}

QComboBox *TAnalizListesi::aySecimi(const char *ad, const QString &etiket, int ilk)
{
    static const char *const aylar[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                        "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
    auto *cmb = new QComboBox(this);
    cmb->setObjectName(QString::fromLatin1(ad));
    // Item data is the month number, so "Mart" sits at index 2 with data 3; ilk becomes an index
    // by subtracting 1.
    for (int i = 0; i < 12; ++i)
        cmb->addItem(QString::fromUtf8(aylar[i]), i + 1);
    cmb->setCurrentIndex(ilk - 1);
    kontrolEkle(etiket, cmb);
    return cmb;
}

QSpinBox *TAnalizListesi::gunKutusu(const char *ad, const QString &etiket, int deger)
{
    auto *s = new QSpinBox(this);
    s->setObjectName(QString::fromLatin1(ad));
    s->setRange(0, 3650);
    s->setValue(deger);
    kontrolEkle(etiket, s);
    return s;
}

QVariant TAnalizListesi::secilenDeger(const QComboBox *cmb)
{
    return cmb->currentIndex() < 0 ? QVariant() : cmb->currentData();
}

void TAnalizListesi::detayKur(const QString &baslik, const QVector<TGridColumn> &kolonlar, const QString &anaAlan,
                              const QString &detayAlan, const QString &detaySql)
{
    m_anaAlan = anaAlan;
    m_detayAlan = detayAlan;
    m_detaySql = detaySql;
    m_detayKolonlari = kolonlar;
    auto *govde = static_cast<QVBoxLayout *>(layout());
    lblDetay = new QLabel(baslik, this);
    lblDetay->setObjectName(QStringLiteral("lblDetay"));
    QFont f = lblDetay->font();
    f.setBold(true);
    lblDetay->setFont(f);
    grdDetay = TCalismaSayfasi::liste(this, "grdDetay");
    detayModel = new TGridModel(grdDetay);
    detayModel->setColumns(kolonlar);
    auto *filtre = new TDetayFiltresi(grdDetay);
    filtre->setSourceModel(detayModel);
    m_detayFiltre = filtre;
    // The view is switched to the proxy before its old model is deleted, so it never points at a
    // freed model.
    QAbstractItemModel *eski = grdDetay->model();
    grdDetay->setModel(filtre);
    delete eski;
    detayModel->applyWidths(grdDetay);
    grdDetay->installEventFilter(this);
    govde->insertWidget(govde->indexOf(lblAltBilgi) + 1, lblDetay);
    govde->insertWidget(govde->indexOf(lblDetay) + 1, grdDetay, 1);
    connect(grd->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { detayFiltrele(); });
}

void TAnalizListesi::exportKur(bool seviye)
{
    m_seviyeExport = seviye;
    mnu = new QMenu(this);
    actExcel = mnu->addAction(QStringLiteral("Excel'e Aktar"), this, &TAnalizListesi::exceleAktar);
    actExcel->setObjectName(QStringLiteral("actExcel"));
    // grdDetay is null unless detayKur ran first, so only a list whose detail level is set up
    // before exportKur gets the menu on both grids.
    for (QTableView *v : {grd, grdDetay}) {
        if (!v)
            continue;
        v->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(v, &QWidget::customContextMenuRequested, this, [this, v](const QPoint &p) {
            if (actExcel->isVisible())
                mnu->popup(v->viewport()->mapToGlobal(p));
        });
    }
}

void TAnalizListesi::setExportGorunur(bool gorunur)
{
    if (actExcel)
        actExcel->setVisible(gorunur);
}

void TAnalizListesi::urunListesiYap()
{
    // Clears satirAc so that double clicks reach the product actions; satirGoster, which is
    // checked before them, is left as it is.
    satirAc = nullptr;
    m_urunListesi = true;
}

int TAnalizListesi::odakSatiri() const
{
    const QModelIndex i = grd->currentIndex();
    return i.isValid() ? i.row() : -1;
}

TRecordSet TAnalizListesi::ac(const QString &komut, const TParametreler &p)
{
    TQuery q(*m_conn);
    q.setSql(komut);
    for (const auto &[ad, deger] : p)
        q.setParam(ad, deger);
    ++calistirilanKomut;
    return metinleriUygula(q.open());
}

TRecordSet TAnalizListesi::metinleriUygula(const TRecordSet &rs) const
{
    if (degerMetinleri.isEmpty())
        return rs;
    QVector<int> alanlar(rs.fieldCount(), -1);
    QVector<const QHash<QString, QString> *> tablolar(rs.fieldCount(), nullptr);
    bool var = false;
    // Each field is matched against the keys of degerMetinleri, ignoring case; if no field
    // matches, the rows are returned untouched and no copy is built.
    for (int c = 0; c < rs.fieldCount(); ++c)
        for (auto it = degerMetinleri.constBegin(); it != degerMetinleri.constEnd(); ++it)
            if (rs.fieldName(c).compare(it.key(), Qt::CaseInsensitive) == 0)
                tablolar[c] = &it.value(), var = true;
    if (!var)
        return rs;
    TRecordSet::Builder b(rs.fieldNames());
    b.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r) {
        QVector<QVariant> satir;
        satir.reserve(rs.fieldCount());
        for (int c = 0; c < rs.fieldCount(); ++c) {
            const QVariant v = rs.cell(r, c);
            // The lookup uses the trimmed text and falls back to the untrimmed original. With
            // SEVKTIPI "N " the cell becomes "NORMAL SEVK", and an unknown "X" stays "X". Every
            // cell of a mapped field becomes a string.
            satir.append(tablolar[c] ? QVariant(tablolar[c]->value(v.toString().trimmed(), v.toString())) : v);
        }
        b.addRow(std::move(satir));
    }
    return b.finish();
}

bool TAnalizListesi::getir()
{
    if (!m_conn || (kontrol && !kontrol()))
        return false;
    // Parameters are read once, so the master and detail statements run with the same values.
    const TParametreler p = parametreler ? parametreler() : TParametreler{};
    TBekleme bekleme(beklemePenceresi);
    // The detail level closes with its master.
    if (detayModel) {
        detayModel->setRecordSet({});
        static_cast<TDetayFiltresi *>(m_detayFiltre)->bosalt();
    }
    // Emptying the grid before the run means a statement that throws leaves an empty list, not the
    // previous rows.
    model->setRecordSet({});
    // donustur sees the rows after the value texts are applied.
    model->setRecordSet(donustur ? donustur(ac(sql, p)) : ac(sql, p));
    // The detail statement runs only when the master has rows; calistirilanKomut lets tests see
    // the difference.
    if (detayModel && model->rowCount() > 0)
        detayModel->setRecordSet(ac(m_detaySql, p));
    altBilgiYaz();
    if (model->rowCount() > 0)
        grd->setCurrentIndex(model->index(0, 0));
    // Called directly as well, so the detail filter follows the new rows even when no row change
    // is signalled, as with an empty master.
    detayFiltrele();
    return true;
}

void TAnalizListesi::altBilgiYaz()
{
    QStringList parcalar;
    for (int c = 0; c < model->columnCount(); ++c) {
        const TGridColumn &k = model->columnAt(c);
        if (k.footer == TFooterKind::None)
            continue;
        // Example: a count footer on siparis_no and a sum on genel_toplam give "Sipariş Sayısı:
        // <count>    Toplam: <sum>".
        parcalar << QStringLiteral("%1: %2").arg(k.footerCaption.isEmpty() ? k.caption : k.footerCaption,
                                                  model->footerText(c));
    }
    m_altBilgi = parcalar.join(QStringLiteral("    "));
    lblAltBilgi->setText(m_altBilgi);
    lblAltBilgi->setVisible(!parcalar.isEmpty());
}

void TAnalizListesi::detayFiltrele()
{
    if (!m_detayFiltre)
        return;
    auto *f = static_cast<TDetayFiltresi *>(m_detayFiltre);
    const int satir = odakSatiri();
    const TRecordSet &rs = model->recordSet();
    const int alan = rs.fieldIndex(m_anaAlan);
    // With no focused row, or a master without m_anaAlan, the detail view is emptied instead of
    // showing every detail row.
    if (satir < 0 || alan < 0)
        f->bosalt();
    else
        f->ayarla(m_detayAlan, rs.cell(satir, alan).toString());
}

void TAnalizListesi::exceleAktar()
{
    if (m_seviyeExport) {
        // Besides the current focus, the level the user entered last counts, so the choice holds
        // when neither grid has the focus.
        const bool detayda = grdDetay && (grdDetay->hasFocus() || m_sonOdakDetay);
        // Exports the whole record set of that level; for the detail level that is every detail
        // row, not only the filtered ones.
        TExcelAktarim::seviyeAktar(detayda ? detayModel->recordSet() : model->recordSet(), this);
        return;
    }
    if (detayModel) {
        // Two-level lists export the master rows with their detail rows linked through m_anaAlan
        // and m_detayAlan.
        const TExcelDetay d = TExcelAktarim::detayBagla(m_detayKolonlari, model->recordSet(), m_anaAlan,
                                                        detayModel->recordSet(), m_detayAlan);
        TExcelAktarim::aktar(*model, this, &d);
        return;
    }
    TExcelAktarim::aktar(*model, this, nullptr, exportAdi);
}

void TAnalizListesi::satirIstegi(int satir, int kolon)
{
    const TRecordSet &rs = model->recordSet();
    if (satir < 0 || satir >= rs.recordCount())
        return;
    if (satirAc) {
        // The list is read again however the row's window ends, a failure included.
        try {
            satirAc(satir);
        } catch (...) {
            getir();
            throw;
        }
        getir();
        return;
    }
    if (satirGoster) {
        satirGoster(satir);
        return;
    }
    if (!m_urunListesi)
        return;
    auto hucre = [&](const char *alan) {
        const int f = rs.fieldIndex(QString::fromLatin1(alan));
        return f < 0 ? QString() : rs.cell(satir, f).toString();
    };
    // Column 0 opens the picture only when IMG is "1" and resimAc is set; otherwise the click does
    // nothing and does not add to the basket.
    if (kolon == 0) {
        if (hucre("IMG") == QLatin1String("1") && resimAc)
            resimAc(hucre("stok_kodu"), hucre("stok_adi"));
        return;
    }
    if (sepeteEkle)
        sepeteEkle(hucre("stok_kodu"));
}

bool TAnalizListesi::eventFilter(QObject *o, QEvent *e)
{
    // Enter is taken only in product lists and satirGoster lists; a list that has only satirAc
    // passes it on to the view.
    if (o == grd && e->type() == QEvent::KeyPress && (m_urunListesi || satirGoster)) {
        const int tus = static_cast<QKeyEvent *>(e)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            // Column 1 is passed so that Enter always means the basket, never the picture.
            satirIstegi(odakSatiri(), 1);
            return true;
        }
    }
    if (o == grdDetay && e->type() == QEvent::FocusIn)
        m_sonOdakDetay = true;
    else if (o == grd && e->type() == QEvent::FocusIn)
        m_sonOdakDetay = false;
    return QWidget::eventFilter(o, e);
}
