/*
 * Lists the complementary product groups of one stock. On a double-click it turns the chosen
 * group's stock codes into a parenthesized list for the caller's search callback and then closes.
 * tamamlayiciListesi builds that list, and the dialog itself only reads from the database.
 */
#include "catalogue/TfrmTamamlayici.h"
#include "common/HataYonetimi.h"
#include "common/Yardimci.h"
#include "server/GridModel.h"
#include "server/Query.h"
#include "server/SqlText.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

QString tamamlayiciListesi(const QStringList &stokKodlari)
{
    QStringList s;
    s.reserve(stokKodlari.size());
    // Each code passes through TurkceHarfCevir and then SqlText::quote; e.g. codes A and B give "
    // (" + quoted A + "," + quoted B + ")".
    for (const QString &k : stokKodlari)
        s << SqlText::quote(TurkceHarfCevir(k));
    return QStringLiteral(" (") + s.join(QLatin1Char(',')) + QLatin1Char(')');
}

TfrmTamamlayici::TfrmTamamlayici(TConnection &conn, const QString &stokKodu, std::function<void(const QString &)> ara,
                                 QWidget *parent)
    : QDialog(parent), m_conn(conn), m_ara(std::move(ara))
{
    setObjectName(QStringLiteral("frmTamamlayici"));
    setWindowTitle(QStringLiteral("Tamamlayıcı Ürünler"));
    resize(420, 320);
    auto *l = new QVBoxLayout(this);
    grdTamamlayici = new QTableView(this);
    grdTamamlayici->setObjectName(QStringLiteral("grdTamamlayici"));
    grdTamamlayiciModel = new TGridModel(grdTamamlayici);
    grdTamamlayiciModel->setColumns({{QStringLiteral("aciklama"), QStringLiteral("Tamamlayıcı Ürün"), 360}});
    grdTamamlayici->setModel(grdTamamlayiciModel);
    grdTamamlayici->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTamamlayici->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTamamlayici->verticalHeader()->hide();
    grdTamamlayici->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(grdTamamlayici);
    connect(grdTamamlayici, &QTableView::doubleClicked, this, &TfrmTamamlayici::grdTamamlayiciDblClick);
    // There is no try here, so a failed query throws out of the constructor.
    grdTamamlayiciModel->setRecordSet(openQuery(conn, QStringLiteral("select * from vw_tamamlayici_grupstok where stok_kodu=:stok_kodu"),
                                                {{QStringLiteral("stok_kodu"), stokKodu}}));
    if (grdTamamlayiciModel->rowCount() > 0)
        grdTamamlayici->setCurrentIndex(grdTamamlayiciModel->index(0, 0));
}

void TfrmTamamlayici::grdTamamlayiciDblClick()
{
    const TRecordSet &g = grdTamamlayiciModel->recordSet();
    const int r = grdTamamlayici->currentIndex().row();
    if (g.isEmpty() || r < 0)
        return;
    QStringList kodlar;
    try {
        const TRecordSet u = openQuery(m_conn, QStringLiteral("select stok_kodu from tb_tamamlayici_urundetay where tamamlayici_id=:id"),
                                       {{QStringLiteral("id"), g.cell(r, g.fieldIndex(QStringLiteral("tamamlayici_id"))).toLongLong()}});
        for (int i = 0; i < u.recordCount(); ++i)
            kodlar << u.cell(i, 0).toString();
    } catch (const std::exception &e) {
        HataYonetimi::bildir(e);
        return;
    }
    // A group without codes keeps the dialog open and calls nothing.
    if (kodlar.isEmpty())
        return;
    // Without a callback the dialog still closes.
    if (m_ara)
        m_ara(tamamlayiciListesi(kodlar));
    accept();
}
