/*
 * Builds the regional aging tab: a refresh button above a grid whose columns are set once in the
 * constructor. The connection and user arrive later through kur. Each click of the button then
 * runs the ap_BolgeYaslandirmaListesi procedure with the user's CariPlasiyerKodu and replaces the
 * grid's rows with the result.
 */
#include "finance/TBolgeYaslandirmaSayfasi.h"
#include "catalogue/TCalismaSayfasi.h"
#include "server/GridModel.h"
#include "server/Query.h"
#include "session/TProgramUser.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

const QString TBolgeYaslandirmaSayfasi::Baslik = QStringLiteral("Bölge Yaşlandırma Listesi");

TBolgeYaslandirmaSayfasi::TBolgeYaslandirmaSayfasi(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabBolgeYaslandirma"));
    auto *yer = new QVBoxLayout(this);
    auto *ust = new QHBoxLayout;
    btnYenile = new QPushButton(QStringLiteral("Yenile"), this);
    btnYenile->setObjectName(QStringLiteral("btnYenile"));
    ust->addWidget(btnYenile);
    ust->addStretch(1);
    yer->addLayout(ust);
    // liste creates the view and returns the model through the out-parameter, so the model exists
    // before its columns are set below.
    grdPlasiyerYaslandirma = TCalismaSayfasi::liste(this, "grdPlasiyerYaslandirma", &qryPlasiyerYaslandirma);
    // Money format: thousands grouping and two decimals, with a leading minus for negatives.
    const QString para = QStringLiteral(",0.00;-,0.00");
    const auto kolon = [](const char *alan, const char *baslik, int en, const QString &bicim = QString()) {
        return gridKolonu(alan, baslik, en, bicim);
    };
    // S1 to S6 hold the balance split into day ranges, and the captions give each range, from
    // [-60..0] up to [91..360]; VADE is shown as a whole number.
    qryPlasiyerYaslandirma->setColumns(
        {kolon("KOD_ACIKLAMA", "Bölge", 110), kolon("PLASIYER_KODU", "Plasiyer Kodu", 80), kolon("IL", "İl", 90),
         kolon("ILCE", "İlçe", 90), kolon("CARI_KOD", "Cari Kod", 90), kolon("CARI_ISIM", "Cari İsim", 220),
         kolon("KOSUL_KODU", "Koşul Kodu", 70), kolon("VADE", "Vade", 50, QStringLiteral(",0.;-,0.")),
         kolon("BAKIYE", "Bakiye", 100, para), kolon("S1", "[-60..0]", 90, para), kolon("S2", "[1..15]", 90, para),
         kolon("S3", "[16..30]", 90, para), kolon("S4", "[31..45]", 90, para), kolon("S5", "[46..90]", 90, para),
         kolon("S6", "[91..360]", 90, para)});
    // Widths are applied only after the columns exist, because they are taken from the column
    // definitions.
    qryPlasiyerYaslandirma->applyWidths(grdPlasiyerYaslandirma);
    yer->addWidget(grdPlasiyerYaslandirma, 1);
    connect(btnYenile, &QPushButton::clicked, this, &TBolgeYaslandirmaSayfasi::btnYenileClick);
}

void TBolgeYaslandirmaSayfasi::kur(TConnection &conn, const TProgramUser &user)
{
    // Only pointers are kept, so the connection and user must outlive the page.
    m_conn = &conn;
    m_user = &user;
}

void TBolgeYaslandirmaSayfasi::btnYenileClick()
{
    // Before kur there is no connection, and the click does nothing.
    if (!m_conn)
        return;
    // Each refresh replaces the whole record set; nothing from the previous result is kept.
    qryPlasiyerYaslandirma->setRecordSet(openQuery(*m_conn, QStringLiteral("EXEC ap_BolgeYaslandirmaListesi :PLASIYERKODU"),
                                                   {{QStringLiteral("PLASIYERKODU"), metinVeyaNull(m_user->CariPlasiyerKodu)}}));
}
