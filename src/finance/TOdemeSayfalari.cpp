/*
 * Implements the finance list tabs. Each one gets its grid from TCalismaSayfasi::liste, its
 * columns from FinansKolonlari and its connection through kur after login; until kur has run,
 * every load method returns without a query. Rows come from stored procedures: the pending
 * documents and the card-payment report on a button, the receipts, the bank accounts and the
 * own-customer BA/BS each time their tab is shown. BA/BS results pass through the single
 * TBabsSorgusu, whose degisti signal refills every BA/BS grid, so the Finance and sales-support
 * grids both show the last run.
 */
#include "finance/TOdemeSayfalari.h"
#include "common/Pencere.h"
#include "catalogue/TCalismaSayfasi.h"
#include "common/ExcelAktarim.h"
#include "common/Rapor.h"
#include "finance/FinansKolonlari.h"
#include "finance/TGridAltligi.h"
#include "server/GridModel.h"
#include "server/Query.h"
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

namespace {

// Adds an "Excel'e Aktar" entry to the list's right-click menu that exports the whole model; the
// list is switched to an action-based context menu for it.
QAction *excelEylemi(QTableView *liste, TGridModel *model, QWidget *sahip)
{
    auto *a = new QAction(QStringLiteral("Excel'e Aktar"), liste);
    a->setObjectName(QStringLiteral("actExcel"));
    liste->addAction(a);
    liste->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The connection is tied to sahip, so the export stops working once the owning page is gone.
    QObject::connect(a, &QAction::triggered, sahip, [model, sahip] { TExcelAktarim::aktar(*model, sahip); });
    return a;
}

// Runs one statement with at most one named parameter; a null ad runs it with no parameter, as the
// bank-account list does.
TRecordSet calistir(TConnection &conn, const QString &sql, const char *ad, const QVariant &deger)
{
    TQuery q(conn);
    q.setSql(sql);
    if (ad)
        q.setParam(QString::fromLatin1(ad), deger);
    return q.open();
}

} // namespace

// --- Pending documents ----------------------------------------------------------------------

TBekleyenEvrakSayfasi::TBekleyenEvrakSayfasi(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabBekleyenEvrak"));
    auto *l = new QVBoxLayout(this);
    btnGetir = new QPushButton(QStringLiteral("Getir"), this);
    btnGetir->setObjectName(QStringLiteral("btnEvrakGetir"));
    l->addWidget(btnGetir, 0, Qt::AlignLeft);
    grdEvrak = TCalismaSayfasi::liste(this, "grdEvrak", &grdEvrakModel);
    grdEvrakModel->setColumns(FinansKolonlari::bekleyenEvrak());
    excelEylemi(grdEvrak, grdEvrakModel, this);
    l->addWidget(altlikliListe(this, grdEvrak, grdEvrakModel, &altlik), 1);
    connect(btnGetir, &QPushButton::clicked, this, &TBekleyenEvrakSayfasi::btnGetirClick);
    // Until a session says otherwise, nobody sees the endorsement columns.
    grdEvrakModel->setColumnVisible(QStringLiteral("CIRO_TARIH"), false);
    grdEvrakModel->setColumnVisible(QStringLiteral("CIRO_ISIM"), false);
    // Must follow any visibility change: visibleColumnOf depends on which columns are visible.
    sigdir();
}

void TBekleyenEvrakSayfasi::kur(TConnection &conn, const TProgramUser &kullanici)
{
    m_conn = &conn;
    m_kullanici = &kullanici;
    // The date column follows temsilciMi; the name column is shown only for user type 2.
    grdEvrakModel->setColumnVisible(QStringLiteral("CIRO_TARIH"), kullanici.temsilciMi());
    grdEvrakModel->setColumnVisible(QStringLiteral("CIRO_ISIM"), kullanici.KullaniciTipi == 2);
    sigdir();
}

// Columns share the width; the bank's column keeps room for its long caption.
void TBekleyenEvrakSayfasi::sigdir()
{
    QHeaderView *h = grdEvrak->horizontalHeader();
    // All columns stretch first; if EVRAK_BILGI is not visible (index -1) they all stay stretched.
    h->setSectionResizeMode(QHeaderView::Stretch);
    const int banka = grdEvrakModel->visibleColumnOf(QStringLiteral("EVRAK_BILGI"));
    if (banka >= 0)
        h->setSectionResizeMode(banka, QHeaderView::ResizeToContents);
}

void TBekleyenEvrakSayfasi::btnGetirClick()
{
    if (!m_conn)
        return;
    // The grid is emptied, then refilled from ap_CekSenet for the session's customer code.
    grdEvrakModel->setRecordSet(TRecordSet());
    grdEvrakModel->setRecordSet(calistir(*m_conn, QStringLiteral("EXEC ap_CekSenet :CARIKOD"), "CARIKOD",
                                         m_kullanici->CariKodu));
}

// --- Receipts -------------------------------------------------------------------------------

TPosMakbuzSayfasi::TPosMakbuzSayfasi(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabPosMakbuz"));
    auto *l = new QVBoxLayout(this);
    grdMakbuz = TCalismaSayfasi::liste(this, "grdMakbuz", &grdMakbuzModel);
    grdMakbuzModel->setColumns(FinansKolonlari::posMakbuz());
    // Column widths come from the column definitions, not from stretching.
    grdMakbuzModel->applyWidths(grdMakbuz);
    actMakbuz = new QAction(QStringLiteral("Sanal Pos Makbuz"), grdMakbuz);
    actMakbuz->setObjectName(QStringLiteral("actMakbuz"));
    actMuafakatname = new QAction(QStringLiteral("Muafakatname"), grdMakbuz);
    actMuafakatname->setObjectName(QStringLiteral("actMuafakatname"));
    // Hidden until kur checks the company profile.
    actMuafakatname->setVisible(false);
    grdMakbuz->addAction(actMakbuz);
    grdMakbuz->addAction(actMuafakatname);
    grdMakbuz->setContextMenuPolicy(Qt::ActionsContextMenu);
    l->addWidget(grdMakbuz, 1);
    connect(actMakbuz, &QAction::triggered, this, &TPosMakbuzSayfasi::makbuzYazdir);
    connect(actMuafakatname, &QAction::triggered, this, &TPosMakbuzSayfasi::muafakatnameYazdir);
    // A double click previews the same receipt as the menu entry.
    connect(grdMakbuz, &QTableView::doubleClicked, this, &TPosMakbuzSayfasi::makbuzYazdir);
}

void TPosMakbuzSayfasi::kur(TConnection &conn, const TProgramUser &kullanici, const QString &sirketProfili)
{
    m_conn = &conn;
    m_kullanici = &kullanici;
    // Only the one named profile sees the consent-form entry.
    actMuafakatname->setVisible(sirketProfili == QLatin1String("Dalvena"));
}

void TPosMakbuzSayfasi::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Reloads whenever SekmeGosterildi accepts the show event, so the list is fresh each time the
    // tab comes into view.
    if (SekmeGosterildi(e))
        listele();
}

void TPosMakbuzSayfasi::listele()
{
    if (!m_conn)
        return;
    grdMakbuzModel->setRecordSet(
        calistir(*m_conn, QStringLiteral("EXEC ap_BankaMakbuz :KOD"), "KOD", m_kullanici->CariKodu));
    // An empty list gives -1 and no row is selected.
    const int son = grdMakbuzModel->rowCount() - 1;
    if (son >= 0)
        grdMakbuz->setCurrentIndex(grdMakbuzModel->index(son, 0));
}

TRecordSet TPosMakbuzSayfasi::gecerliSatir() const
{
    TRecordSet rs = grdMakbuzModel->recordSet();
    if (rs.isEmpty())
        return rs;
    const QModelIndex i = grdMakbuz->currentIndex();
    // Without a valid current index it stands on the last record, matching the row listele
    // selects.
    rs.setRecNo(i.isValid() ? i.row() : rs.recordCount() - 1);
    return rs;
}

void TPosMakbuzSayfasi::yazdir(const QString &rapor)
{
    const TRecordSet rs = gecerliSatir();
    if (rs.isEmpty())
        return;
    TRapor r(rapor);
    // Both reports get the current record under the name frxMakbuz; only the report name differs
    // between receipt and consent form.
    r.veriBagla(QStringLiteral("frxMakbuz"), rs);
    r.onizle();
}

void TPosMakbuzSayfasi::makbuzYazdir() { yazdir(QStringLiteral("Makbuz")); }

void TPosMakbuzSayfasi::muafakatnameYazdir()
{
    // The slot is public, so it checks visibility again; for other profiles it prints nothing.
    if (actMuafakatname->isVisible())
        yazdir(QStringLiteral("PosBelge"));
}

// --- BA/BS ----------------------------------------------------------------------------------

TBabsSorgusu &TBabsSorgusu::ortak()
{
    // A function-local static: one instance, created on first use and shared by every BA/BS page.
    static TBabsSorgusu s;
    return s;
}

void TBabsSorgusu::calistir(TConnection &conn, const QString &cariKod)
{
    TQuery q(conn);
    q.setSql(QStringLiteral("EXEC ap_BABS :CARIKOD"));
    // metinVeyaNull turns an empty code into NULL, which runs the procedure for every customer.
    q.setParam(QStringLiteral("CARIKOD"), metinVeyaNull(cariKod));
    m_kayitlar = q.open();
    // The result is stored before the signal, so listeners read the new rows from kayitlar.
    Q_EMIT degisti();
}

TBabsSayfasi::TBabsSayfasi(bool tumCariler, QWidget *parent) : QWidget(parent), m_tumCariler(tumCariler)
{
    // The two modes get different object names, grid names included.
    setObjectName(tumCariler ? QStringLiteral("tabBABS") : QStringLiteral("tabBaBs"));
    auto *l = new QVBoxLayout(this);
    if (tumCariler) {
        btnYenile = new QPushButton(QStringLiteral("Yenile"), this);
        btnYenile->setObjectName(QStringLiteral("btnBabsYenile"));
        l->addWidget(btnYenile, 0, Qt::AlignLeft);
        connect(btnYenile, &QPushButton::clicked, this, &TBabsSayfasi::listele);
    }
    grdBabs = TCalismaSayfasi::liste(this, tumCariler ? "grdBABS" : "grdBaBs", &grdBabsModel);
    grdBabsModel->setColumns(FinansKolonlari::babs());
    grdBabsModel->applyWidths(grdBabs);
    if (tumCariler)
        excelEylemi(grdBabs, grdBabsModel, this);
    l->addWidget(grdBabs, 1);
    // Every BA/BS page, in either mode, takes the shared result, so a run from one page replaces
    // the rows on both.
    connect(&TBabsSorgusu::ortak(), &TBabsSorgusu::degisti, this,
            [this] { grdBabsModel->setRecordSet(TBabsSorgusu::ortak().kayitlar()); });
}

void TBabsSayfasi::kur(TConnection &conn, const TProgramUser &kullanici)
{
    m_conn = &conn;
    m_kullanici = &kullanici;
}

void TBabsSayfasi::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Only the own-customer mode reloads on show; the all-customers mode waits for "Yenile".
    if (!m_tumCariler && SekmeGosterildi(e))
        listele();
}

void TBabsSayfasi::listele()
{
    // All-customers passes an empty code, which becomes NULL in calistir.
    if (m_conn)
        TBabsSorgusu::ortak().calistir(*m_conn, m_tumCariler ? QString() : m_kullanici->CariKodu);
}

// --- Bank accounts --------------------------------------------------------------------------

TBankaHesaplariSayfasi::TBankaHesaplariSayfasi(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabBankaHesaplari"));
    auto *l = new QVBoxLayout(this);
    grdBanka = TCalismaSayfasi::liste(this, "grdBanka", &grdBankaModel);
    grdBankaModel->setColumns(FinansKolonlari::bankaHesaplari());
    grdBankaModel->applyWidths(grdBanka);
    l->addWidget(grdBanka, 1);
}

void TBankaHesaplariSayfasi::kur(TConnection &conn) { m_conn = &conn; }

void TBankaHesaplariSayfasi::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (SekmeGosterildi(e))
        listele();
}

void TBankaHesaplariSayfasi::listele()
{
    if (m_conn)
        grdBankaModel->setRecordSet(calistir(*m_conn, QStringLiteral("EXEC ap_BankaBilgileri"), nullptr, {}));
}

// --- Card-payment report --------------------------------------------------------------------

TSanalPosRaporuSayfasi::TSanalPosRaporuSayfasi(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabPlsSanalPos"));
    auto *l = new QVBoxLayout(this);
    auto *ust = new QHBoxLayout;
    dtBaslangic = new QDateEdit(Saat::bugun(), this);
    dtBaslangic->setObjectName(QStringLiteral("dtSanalPosBas"));
    dtBaslangic->setCalendarPopup(true);
    dtBitis = new QDateEdit(Saat::bugun(), this);
    dtBitis->setObjectName(QStringLiteral("dtSanalPosBit"));
    dtBitis->setCalendarPopup(true);
    btnGetir = new QPushButton(QStringLiteral("Getir"), this);
    btnGetir->setObjectName(QStringLiteral("btnSanalPosGetir"));
    ust->addWidget(new QLabel(QStringLiteral("Başlangıç"), this));
    ust->addWidget(dtBaslangic);
    ust->addWidget(new QLabel(QStringLiteral("Bitiş"), this));
    ust->addWidget(dtBitis);
    ust->addWidget(btnGetir);
    ust->addStretch();
    l->addLayout(ust);
    grdPlsSanalPOSView = TCalismaSayfasi::liste(this, "grdPlsSanalPOSView", &grdPlsSanalPOSModel);
    excelEylemi(grdPlsSanalPOSView, grdPlsSanalPOSModel, this);
    l->addWidget(altlikliListe(this, grdPlsSanalPOSView, grdPlsSanalPOSModel), 1);
    connect(btnGetir, &QPushButton::clicked, this, &TSanalPosRaporuSayfasi::btnGetirClick);
}

void TSanalPosRaporuSayfasi::kur(TConnection &conn, const TProgramUser &kullanici)
{
    m_conn = &conn;
    m_kullanici = &kullanici;
}

void TSanalPosRaporuSayfasi::btnGetirClick()
{
    if (!m_conn)
        return;
    TQuery q(*m_conn);
    q.setSql(QStringLiteral("EXEC ap_SanalPOSOdeme :PLASIYERKODU,:BASLAMA,:BITIS"));
    // No code from the login: the procedure is asked without one.
    q.setParam(QStringLiteral("PLASIYERKODU"), metinVeyaNull(m_kullanici->CariPlasiyerKodu));
    // The dates go as QDate values; both boxes start on today, giving a one-day report by default.
    q.setParam(QStringLiteral("BASLAMA"), dtBaslangic->date());
    q.setParam(QStringLiteral("BITIS"), dtBitis->date());
    grdPlsSanalPOSModel->setRecordSet(q.open());
}
