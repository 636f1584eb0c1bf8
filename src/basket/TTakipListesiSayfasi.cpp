/*
 * Runs the watch-list page for the logged-in customer. The grid shows stock code, name, quantity
 * and a state column drawn as an icon. A context action deletes the focused row by its INCKEYNO
 * after confirmation. Like the control page, it reads nothing until kur supplies the connection
 * and user. After that it relists on each show.
 */
#include "basket/TTakipListesiSayfasi.h"

#include "session/TProgramUser.h"
#include "basket/TakipListesi.h"
#include "catalogue/TAramaGrid.h"
#include "catalogue/TCalismaSayfasi.h"
#include "common/Yardimci.h"

#include <QAction>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString MiktarBicimi = QStringLiteral(",0.00;-,0.00");
}

TTakipListesiSayfasi::TTakipListesiSayfasi(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tab_stoktakibi"));
    grdTakipListesi = TCalismaSayfasi::liste(this, "grdTakipListesi", &grdTakipListesiModel);
    // The state column reuses the result grid's stock-state icon set and is centred.
    TGridColumn durum{QStringLiteral("stok_durum"), QStringLiteral("Stok Durumu"), 90};
    durum.icons = AramaSimge::stokDurumlari();
    // The state as in the result grid: its icon, no code.
    durum.iconOnly = true;
    durum.alignment = Qt::AlignCenter;
    grdTakipListesiModel->setColumns({
        {QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), 140},
        {QStringLiteral("stok_Adi"), QStringLiteral("Stok Adı"), 320},
        {QStringLiteral("miktar"), QStringLiteral("Miktar"), 90, MiktarBicimi},
        durum,
    });
    grdTakipListesiModel->applyWidths(grdTakipListesi);

    mnSatirSil = new QAction(takipMetin::SatirSil, this);
    mnSatirSil->setObjectName(QStringLiteral("mnTakipSatirSil"));
    connect(mnSatirSil, &QAction::triggered, this, &TTakipListesiSayfasi::mnSatirSilClick);
    grdTakipListesi->addAction(mnSatirSil);
    grdTakipListesi->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(grdTakipListesi);
}

void TTakipListesiSayfasi::kur(TConnection &conn, const TProgramUser &user)
{
    m_conn = &conn;
    m_user = &user;
    // Covers the case where the page was shown before login, when showEvent found no connection.
    if (isVisible())
        yenile();
}

void TTakipListesiSayfasi::yenile()
{
    if (!m_conn)
        return;
    // m_user is set together with m_conn in kur, so the connection check also guarantees a user
    // here.
    grdTakipListesiModel->setRecordSet(TakipListesi::liste(*m_conn, m_user->CariKodu));
}

void TTakipListesiSayfasi::mnSatirSilClick()
{
    const TRecordSet &r = grdTakipListesiModel->recordSet();
    // With nothing listed there is no key to delete, so no question is asked.
    if (!m_conn || r.isEmpty())
        return;
    // With no focused cell, the first row is the one deleted.
    const int satir = grdTakipListesi->currentIndex().isValid() ? grdTakipListesi->currentIndex().row() : 0;
    if (!Onayla(takipMetin::SatirSilSorusu))
        return;
    // r refers to the model's current record set, so the key is read before yenile replaces it.
    TakipListesi::sil(*m_conn, Deger::toInteger(r.cell(satir, r.fieldIndex(QStringLiteral("INCKEYNO")))));
    // Relists from the server so the deleted row disappears and the keys stay current.
    yenile();
}

void TTakipListesiSayfasi::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    yenile();
}
