/*
 * Lists a customer's orders for one onay value above the lines of the current order, and sends
 * whole orders or picked lines to the basket again. yenile reads every header and every line of
 * those orders at once. A filter proxy between the lines model and its view then shows only lines
 * whose siparis_no equals the current header row, and it is re-pointed on each current-row change.
 * The reorder reads lines from the full model, mapping view rows back through the proxy, and emits
 * sepetDegisti only when the basket call succeeds. Nothing loads until kur supplies the connection
 * and the user.
 */
#include "orders/TSiparisTakipListesi.h"
#include "orders/SiparisTakip.h"

#include "basket/TekrarSiparis.h"
#include "catalogue/TCalismaSayfasi.h"
#include "server/GridModel.h"
#include "session/TProgramUser.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Display formats handed to the amount and date columns.
const QString TutarBicimi = QStringLiteral(",0.00;-,0.00");
const QString TarihBicimi = QStringLiteral("dd.mm.yyyy hh:nn");

// The lines of one order out of all lines of the list.
class TSiparisSatirFiltresi : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void siparisSec(const QVariant &no)
    {
        // A new order number re-runs the filter over all lines; an invalid value hides every line.
        m_no = no;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &) const override
    {
        // The lines' TGridModel is the only source model ever set, so the cast holds, and row is a
        // record-set row.
        const auto *m = static_cast<const TGridModel *>(sourceModel());
        const TRecordSet &rs = m->recordSet();
        const int alan = rs.fieldIndex(QStringLiteral("siparis_no"));
        // A line passes only when an order is chosen, siparis_no exists and the numbers are equal
        // as 64-bit integers, so 1001 and "1001" match.
        return m_no.isValid() && alan >= 0 && rs.cell(row, alan).toLongLong() == m_no.toLongLong();
    }

private:
    QVariant m_no;
};

} // namespace

TSiparisTakipListesi::TSiparisTakipListesi(const QString &onay, const char *ad, QWidget *parent)
    : QWidget(parent), m_onay(onay)
{
    setObjectName(QString::fromLatin1(ad));
    // Only "E" adds the approval columns; any other value, such as "H", gives the shorter layout.
    const bool onayli = onay == QLatin1String("E");

    grdSiparis = TCalismaSayfasi::liste(this, "grdSiparis", &grdSiparisModel);
    QVector<TGridColumn> baslik = {{QStringLiteral("siparis_no"), QStringLiteral("Siparis No"), 80},
                                   {QStringLiteral("tarih"), QStringLiteral("Tarih"), 120, TarihBicimi}};
    if (onayli)
        baslik += {{QStringLiteral("entegre_no"), QStringLiteral("Entegre No"), 130},
                   {QStringLiteral("onaylayan"), QStringLiteral("Onaylayan"), 90},
                   {QStringLiteral("AKTARAN"), QStringLiteral("Aktaran"), 90},
                   {QStringLiteral("onay_tarih"), QStringLiteral("Aktarım Tarihi"), 120, TarihBicimi}};
    baslik += {{QStringLiteral("genel_toplam"), QStringLiteral("Genel Toplam"), 110, TutarBicimi},
               {QStringLiteral("siparis_not"), QStringLiteral("Mesaj"), 260}};
    if (onayli)
        baslik += TGridColumn{QStringLiteral("siparis_yanit"), QStringLiteral("Yanıt"), 260};
    grdSiparisModel->setColumns(baslik);
    grdSiparisModel->applyWidths(grdSiparis);

    grdSiparisDetay = TCalismaSayfasi::liste(this, "grdSiparisDetay", &grdSiparisDetayModel);
    QVector<TGridColumn> satir = {{QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), 130},
                                  {QStringLiteral("stok_adi"), QStringLiteral("Stok Adı"), 260},
                                  {QStringLiteral("URETICI_KODU"), QStringLiteral("Üretici Kodu"), 120}};
    if (onayli)
        satir += {{QStringLiteral("KAYIT_ID"), QStringLiteral("Kaydeden"), 90},
                  {QStringLiteral("GONDEREN_ID"), QStringLiteral("Gönderen"), 90}};
    satir += {{QStringLiteral("miktar"), QStringLiteral("Miktar"), 70, TutarBicimi},
              {QStringLiteral("net_fiat"), QStringLiteral("Net Fiyat"), 100, TutarBicimi},
              {QStringLiteral("nettutar"), QStringLiteral("Net Tutar"), 100, TutarBicimi},
              {QStringLiteral("kdvnettutar"), QStringLiteral("Kdv Dahil Net Tutar "), 130, TutarBicimi}};
    grdSiparisDetayModel->setColumns(satir);
    // The view shows the proxy, so its row numbers differ from the record set's and must be mapped
    // with mapToSource.
    auto *filtre = new TSiparisSatirFiltresi(this);
    filtre->setSourceModel(grdSiparisDetayModel);
    m_detayFiltre = filtre;
    grdSiparisDetay->setModel(filtre);
    grdSiparisDetayModel->applyWidths(grdSiparisDetay);
    // Lines are picked for a reorder with Ctrl/Shift like in any list.
    grdSiparisDetay->setSelectionMode(QAbstractItemView::ExtendedSelection);

    btnTekrarSiparis = new QPushButton(QStringLiteral("&Tekrar Sipariş"), this);
    btnTekrarSiparis->setObjectName(QStringLiteral("btnTekrarSiparis"));
    btnTekrarSiparis->setToolTip(QStringLiteral("Seçili siparişin bütün satırlarını bugünkü fiyatlarla sepete ekler"));
    btnSeciliTekrarSiparis = new QPushButton(QStringLiteral("Seçili &Satırları Tekrar Sipariş"), this);
    btnSeciliTekrarSiparis->setObjectName(QStringLiteral("btnSeciliTekrarSiparis"));
    btnSeciliTekrarSiparis->setToolTip(
        QStringLiteral("Aşağıda seçtiğiniz satırları bugünkü fiyatlarla sepete ekler (Ctrl ya da Shift ile çoklu seçim)"));
    connect(btnTekrarSiparis, &QPushButton::clicked, this, [this] { tekrarSiparis(false); });
    connect(btnSeciliTekrarSiparis, &QPushButton::clicked, this, [this] { tekrarSiparis(true); });
    // The same two from the lists' context menus.
    auto *tumu = new QAction(QStringLiteral("Tekrar Sipariş"), grdSiparis);
    connect(tumu, &QAction::triggered, this, [this] { tekrarSiparis(false); });
    grdSiparis->addAction(tumu);
    grdSiparis->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *secili = new QAction(QStringLiteral("Seçili Satırları Tekrar Sipariş"), grdSiparisDetay);
    connect(secili, &QAction::triggered, this, [this] { tekrarSiparis(true); });
    auto *detayTumu = new QAction(QStringLiteral("Siparişin Tümünü Tekrar Sipariş"), grdSiparisDetay);
    connect(detayTumu, &QAction::triggered, this, [this] { tekrarSiparis(false); });
    grdSiparisDetay->addActions({secili, detayTumu});
    grdSiparisDetay->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto *ust = new QWidget(this);
    auto *ul = new QVBoxLayout(ust);
    ul->setContentsMargins(0, 0, 0, 0);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->setContentsMargins(0, 2, 0, 2);
    dugmeler->addWidget(btnTekrarSiparis);
    dugmeler->addStretch();
    ul->addLayout(dugmeler);
    ul->addWidget(grdSiparis, 1);

    auto *alt = new QWidget(this);
    auto *al = new QVBoxLayout(alt);
    al->setContentsMargins(0, 4, 0, 0);
    lblStokBilgileri = new QLabel(QStringLiteral("Stok Bilgileri"), alt);
    lblStokBilgileri->setObjectName(QStringLiteral("lblStokBilgileri"));
    QFont f = lblStokBilgileri->font();
    f.setBold(true);
    lblStokBilgileri->setFont(f);
    auto *baslikSatiri = new QHBoxLayout;
    baslikSatiri->addWidget(lblStokBilgileri);
    baslikSatiri->addStretch();
    baslikSatiri->addWidget(btnSeciliTekrarSiparis);
    al->addLayout(baslikSatiri);
    al->addWidget(grdSiparisDetay, 1);

    auto *bolen = new QSplitter(Qt::Vertical, this);
    bolen->addWidget(ust);
    bolen->addWidget(alt);
    // The header list gets three parts of the height and the lines two.
    bolen->setStretchFactor(0, 3);
    bolen->setStretchFactor(1, 2);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(bolen);

    // Each change of the current header row re-filters the lines.
    connect(grdSiparis->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { detayGoster(); });
}

void TSiparisTakipListesi::kur(TConnection &conn, const TProgramUser &user)
{
    // The connection and the user are kept by pointer and not owned, so they must outlive this
    // list. A list already on screen loads at once; a hidden one waits for showEvent.
    m_conn = &conn;
    m_user = &user;
    if (isVisible())
        yenile();
}

void TSiparisTakipListesi::yenile()
{
    // Before kur this does nothing.
    if (!m_conn || !m_user)
        return;
    const TRecordSet basliklar = SiparisTakip::siparisler(*m_conn, m_user->CariKodu, m_onay);
    grdSiparisModel->setRecordSet(basliklar);
    // The lines only when there is an order to show them under.
    grdSiparisDetayModel->setRecordSet(basliklar.isEmpty()
                                           ? TRecordSet()
                                           : SiparisTakip::siparisDetaylari(*m_conn, m_user->CariKodu, m_onay));
    // Making the first order current fires currentRowChanged and so filters its lines.
    if (!basliklar.isEmpty())
        grdSiparis->setCurrentIndex(grdSiparisModel->index(0, 0));
    // Also called directly for an empty list, where there is no current row and the filter must
    // still be cleared.
    detayGoster();
}

void TSiparisTakipListesi::detayGoster()
{
    const TRecordSet &rs = grdSiparisModel->recordSet();
    const QModelIndex i = grdSiparis->currentIndex();
    const int alan = rs.fieldIndex(QStringLiteral("siparis_no"));
    static_cast<TSiparisSatirFiltresi *>(m_detayFiltre)
        ->siparisSec(i.isValid() && alan >= 0 && i.row() < rs.recordCount() ? rs.cell(i.row(), alan) : QVariant());
}

qint64 TSiparisTakipListesi::seciliSiparisNo() const
{
    const TRecordSet &rs = grdSiparisModel->recordSet();
    const QModelIndex i = grdSiparis->currentIndex();
    const int alan = rs.fieldIndex(QStringLiteral("siparis_no"));
    // 0 stands for no order.
    if (!i.isValid() || alan < 0 || i.row() >= rs.recordCount())
        return 0;
    return rs.cell(i.row(), alan).toLongLong();
}

void TSiparisTakipListesi::tekrarSiparis(bool yalnizSecili)
{
    if (!m_conn || !m_user)
        return;
    const qint64 no = seciliSiparisNo();
    const TRecordSet &rs = grdSiparisDetayModel->recordSet();
    const int noAlani = rs.fieldIndex(QStringLiteral("siparis_no"));
    const int stokAlani = rs.fieldIndex(QStringLiteral("stok_kodu"));
    const int miktarAlani = rs.fieldIndex(QStringLiteral("miktar"));
    const int fiyatAlani = rs.fieldIndex(QStringLiteral("net_fiat"));
    QVector<int> satirlar;
    // Selected view rows are mapped to the record set and sorted, so lines reach the basket in
    // list order whatever order they were clicked in.
    if (yalnizSecili) {
        for (const QModelIndex &i : grdSiparisDetay->selectionModel()->selectedRows())
            satirlar << m_detayFiltre->mapToSource(i).row();
        std::sort(satirlar.begin(), satirlar.end());
    } else if (no != 0 && noAlani >= 0) {
        for (int r = 0; r < rs.recordCount(); ++r)
            if (rs.cell(r, noAlani).toLongLong() == no)
                satirlar << r;
    }
    QVector<TekrarSiparis::TKaynakSatir> kaynak;
    // Missing stock or quantity columns leave the source empty; a missing price column gives 0.0
    // for each line.
    if (stokAlani >= 0 && miktarAlani >= 0)
        for (int r : satirlar)
            kaynak.append({rs.cell(r, stokAlani).toString(), rs.cell(r, miktarAlani).toDouble(),
                           fiyatAlani >= 0 ? rs.cell(r, fiyatAlani).toDouble() : 0.0});
    // The description carries the current order number, as in "Sipariş 1001". The basket signal
    // follows only a true answer.
    if (TekrarSiparis::tekrarSiparis(*m_conn, *m_user, kaynak, QStringLiteral("Sipariş %1").arg(no), window()))
        Q_EMIT sepetDegisti();
}

void TSiparisTakipListesi::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Every show event reloads, spontaneous or not; before kur yenile returns at once.
    yenile();
}
