/*
 * Backs the read-only page that lists every customer's watch-list rows. The constructor builds the
 * refresh button, the grid with fixed columns and an Excel context action. Nothing is read until
 * kur hands over the connection. After that, btnYenileClick fills the grid from TakipListesi::tumu
 * on each show, on each button press, and once at kur time if the page is already visible.
 */
#include "basket/TTakipKontrolSayfasi.h"

#include "basket/TakipListesi.h"
#include "catalogue/TCalismaSayfasi.h"
#include "common/ExcelAktarim.h"
#include "server/GridModel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Shared by the three numeric columns (bakiye, list price, quantity) so they all format alike.
const QString MiktarBicimi = QStringLiteral(",0.00;-,0.00");
}

TTakipKontrolSayfasi::TTakipKontrolSayfasi(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabTakipKontrol"));
    btnYenile = new QPushButton(takipMetin::Yenile, this);
    btnYenile->setObjectName(QStringLiteral("btnYenile"));
    connect(btnYenile, &QPushButton::clicked, this, &TTakipKontrolSayfasi::btnYenileClick);

    // Builds the table view and writes the model it uses into grdTakipKontrolModel, which the next
    // lines depend on.
    grdTakipKontrol = TCalismaSayfasi::liste(this, "grdTakipKontrol", &grdTakipKontrolModel);
    grdTakipKontrolModel->setColumns({
        {QStringLiteral("cari_kod"), QStringLiteral("Cari Kod"), 100},
        {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 220},
        {QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), 130},
        {QStringLiteral("stok_adi"), QStringLiteral("Stok Adı"), 240},
        {QStringLiteral("KAYIT_ZAMANI"), QStringLiteral("Kayıt Zamanı"), 120, QStringLiteral("dd.mm.yyyy hh:nn")},
        {QStringLiteral("marka"), QStringLiteral("Marka"), 100},
        {QStringLiteral("STOK_BAKIYE"), QStringLiteral("Stok Bakiye"), 90, MiktarBicimi},
        {QStringLiteral("LISTE_FIAT"), QStringLiteral("Liste Fiyatı"), 100, MiktarBicimi},
        {QStringLiteral("miktar"), QStringLiteral("Miktar"), 80, MiktarBicimi},
    });
    // Widths are applied after setColumns, because the per-column widths only exist once the
    // columns are set.
    grdTakipKontrolModel->applyWidths(grdTakipKontrol);

    mnExcel = new QAction(takipMetin::ExceleAktar, this);
    mnExcel->setObjectName(QStringLiteral("mnTakipKontrolExcel"));
    connect(mnExcel, &QAction::triggered, this, &TTakipKontrolSayfasi::mnExcelClick);
    grdTakipKontrol->addAction(mnExcel);
    // The actions added to the view become its right-click menu.
    grdTakipKontrol->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto *ust = new QHBoxLayout;
    ust->addWidget(btnYenile);
    ust->addStretch();
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(ust);
    l->addWidget(grdTakipKontrol, 1);
}

void TTakipKontrolSayfasi::kur(TConnection &conn, const TProgramUser &user)
{
    m_conn = &conn;
    m_user = &user;
    // showEvent may already have fired before the connection existed, so a visible page is filled
    // here instead of waiting for the next show.
    if (isVisible())
        btnYenileClick();
}

void TTakipKontrolSayfasi::btnYenileClick()
{
    // Before kur there is no connection; a press or a show does nothing.
    if (!m_conn)
        return;
    // Replaces the whole record set, so the grid always reflects the server at the moment of the
    // call.
    grdTakipKontrolModel->setRecordSet(TakipListesi::tumu(*m_conn));
}

void TTakipKontrolSayfasi::mnExcelClick()
{
    TExcelAktarim::aktar(*grdTakipKontrolModel, this, nullptr, takipMetin::KontrolSayfasi);
}

void TTakipKontrolSayfasi::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Reloads every time the page comes up, so the list is never older than the last show.
    btnYenileClick();
}
