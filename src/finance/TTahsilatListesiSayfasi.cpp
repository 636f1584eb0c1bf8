/*
 * Lists a representative's visits and their collections over a chosen date range, and opens
 * TfrmTahsilat either for a new collection or for a listed visit. kur must run first: every
 * handler that reaches the server checks m_conn, and m_kullanici is read behind that same check,
 * so kur sets both together. The grid is a TGridModel over the record set from
 * Tahsilat::ziyaretListesi, with a row-count footer and a sum footer, and an Excel export in its
 * context menu. pencereAc builds each window on the stack and hands it the aging-report callback
 * before running it.
 */
#include "finance/TTahsilatListesiSayfasi.h"
#include "finance/FinansKolonlari.h"
#include "common/ExcelAktarim.h"
#include "finance/TGridAltligi.h"
#include "finance/TfrmTahsilat.h"
#include "finance/Tahsilat.h"
#include "server/GridModel.h"
#include "server/Saat.h"
#include "session/TProgramUser.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

const QString TTahsilatListesiSayfasi::Baslik = QStringLiteral("Tahsilat Listesi");

namespace {

using FinansKolonlari::kolon;

} // namespace

TTahsilatListesiSayfasi::TTahsilatListesiSayfasi(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabTahsil"));
    auto *l = new QVBoxLayout(this);
    auto *ust = new QHBoxLayout;
    // Both ends start at today, so the first fetch covers a single day.
    dtTahsilatBas = new QDateEdit(Saat::bugun(), this);
    dtTahsilatBas->setObjectName(QStringLiteral("dtTahsilatBas"));
    dtTahsilatBas->setCalendarPopup(true);
    dtTahsilatBit = new QDateEdit(Saat::bugun(), this);
    dtTahsilatBit->setObjectName(QStringLiteral("dtTahsilatBit"));
    dtTahsilatBit->setCalendarPopup(true);
    btnTahsilatGetir = new QPushButton(QStringLiteral("Getir"), this);
    btnTahsilatGetir->setObjectName(QStringLiteral("btnTahsilatGetir"));
    btnTahsilatKayit = new QPushButton(QStringLiteral("Tahsilat Kaydet"), this);
    btnTahsilatKayit->setObjectName(QStringLiteral("btnTahsilatKayit"));
    ust->addWidget(new QLabel(QStringLiteral("Başlangıç"), this));
    ust->addWidget(dtTahsilatBas);
    ust->addWidget(new QLabel(QStringLiteral("Bitiş"), this));
    ust->addWidget(dtTahsilatBit);
    ust->addWidget(btnTahsilatGetir);
    ust->addWidget(btnTahsilatKayit);
    ust->addStretch();
    l->addLayout(ust);

    grdTahsilatListesi = new QTableView(this);
    grdTahsilatListesi->setObjectName(QStringLiteral("grdTahsilatListesi"));
    grdTahsilatListesiModel = new TGridModel(grdTahsilatListesi);
    QVector<TGridColumn> k{kolon("Plasiyer Kodu", "PLASIYER_KODU", 100), kolon("Tarih", "TARIH", 90),
                           kolon("Cari Kod", "CARI_KOD", 110),          kolon("Cari İsim", "CARI_ISIM", 280),
                           kolon("İl", "IL", 100),                      kolon("İlçe", "ILCE", 100),
                           kolon("Tahsilat Miktarı", "TAHSILAT", 130, QStringLiteral(",0.00;-,0.00"))};
    // The footers sit on the first column (Plasiyer Kodu, counted) and on the seventh (Tahsilat
    // Miktarı, summed), so these indexes must follow the order of k above.
    k[0].footer = TFooterKind::Count;
    k[0].footerFormat = QStringLiteral("0");
    k[6].footer = TFooterKind::Sum;
    k[6].footerFormat = QStringLiteral("#,###.##");
    grdTahsilatListesiModel->setColumns(k);
    grdTahsilatListesi->setModel(grdTahsilatListesiModel);
    grdTahsilatListesi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTahsilatListesi->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTahsilatListesi->setSelectionMode(QAbstractItemView::SingleSelection);
    grdTahsilatListesi->setAlternatingRowColors(true);
    grdTahsilatListesi->verticalHeader()->setVisible(false);
    grdTahsilatListesi->verticalHeader()->setDefaultSectionSize(22);
    grdTahsilatListesi->horizontalHeader()->setFixedHeight(30);
    grdTahsilatListesiModel->applyWidths(grdTahsilatListesi);
    actExcel = new QAction(QStringLiteral("Excel'e Aktar"), grdTahsilatListesi);
    grdTahsilatListesi->addAction(actExcel);
    grdTahsilatListesi->setContextMenuPolicy(Qt::ActionsContextMenu);
    // altlikliListe is given the grid, its model and the address of altlik, and the widget it
    // returns takes the page's spare height.
    l->addWidget(altlikliListe(this, grdTahsilatListesi, grdTahsilatListesiModel, &altlik), 1);

    connect(btnTahsilatGetir, &QPushButton::clicked, this, &TTahsilatListesiSayfasi::btnTahsilatGetirClick);
    connect(btnTahsilatKayit, &QPushButton::clicked, this, &TTahsilatListesiSayfasi::btnTahsilatKayitClick);
    connect(grdTahsilatListesi, &QTableView::doubleClicked, this, &TTahsilatListesiSayfasi::grdTahsilatListesiDblClick);
    connect(actExcel, &QAction::triggered, this,
            [this] { TExcelAktarim::aktar(*grdTahsilatListesiModel, this); });
}

void TTahsilatListesiSayfasi::kur(TConnection &conn, const TProgramUser &kullanici)
{
    m_conn = &conn;
    m_kullanici = &kullanici;
}

void TTahsilatListesiSayfasi::btnTahsilatGetirClick()
{
    if (!m_conn)
        return;
    // The grid is emptied before the query runs, so a failing query leaves no rows of the previous
    // range on screen.
    grdTahsilatListesiModel->setRecordSet(TRecordSet());
    grdTahsilatListesiModel->setRecordSet(Tahsilat::ziyaretListesi(*m_conn, m_kullanici->CariPlasiyerKodu,
                                                                   dtTahsilatBas->date(), dtTahsilatBit->date()));
}

void TTahsilatListesiSayfasi::btnTahsilatKayitClick()
{
    // A new collection is for the logged-in user's own account (CariKodu, Cariisim) and for today.
    if (m_conn)
        pencereAc(m_kullanici->CariKodu, m_kullanici->Cariisim, Saat::bugun());
}

void TTahsilatListesiSayfasi::grdTahsilatListesiDblClick(const QModelIndex &i)
{
    const TRecordSet &rs = grdTahsilatListesiModel->recordSet();
    // The row check stops an index that no longer matches the record set from reading past its
    // end.
    if (!m_conn || !i.isValid() || i.row() >= rs.recordCount())
        return;
    pencereAc(rs.cell(i.row(), rs.fieldIndex(QStringLiteral("CARI_KOD"))).toString(),
              rs.cell(i.row(), rs.fieldIndex(QStringLiteral("CARI_ISIM"))).toString(),
              Deger::toDateTime(rs.cell(i.row(), rs.fieldIndex(QStringLiteral("TARIH")))).date());
}

void TTahsilatListesiSayfasi::pencereAc(const QString &cariKod, const QString &cariAdi, const QDate &gun)
{
    // The window lives only for this call; yaslandirmaRaporu is copied into it so that its own
    // button can run the report.
    TfrmTahsilat frm(*m_conn, *m_kullanici, cariKod, cariAdi, gun, this);
    frm.yaslandirmaRaporu = yaslandirmaRaporu;
    // When pencereCalistir is set, it replaces exec() entirely, so it must run and close the
    // window itself.
    if (pencereCalistir)
        pencereCalistir(frm);
    else
        frm.exec();
}
