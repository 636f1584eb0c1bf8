/*
 * Builds a page with two date pickers, a "Getir" button, a result grid and a row-count label. kur
 * must hand it a connection first; until then getir does nothing. getir binds the two chosen days
 * to Sql, loads the returned rows into the grid model, and copies the model's count footer of the
 * first column into the label. The grid's context menu exports the rows the model holds at that
 * moment to a spreadsheet.
 */
#include "catalogue/TAramaSorgulamaSayfasi.h"
#include "catalogue/TCalismaSayfasi.h"
#include "catalogue/metinler.h"
#include "common/ExcelAktarim.h"
#include "server/GridModel.h"
#include "server/Query.h"

#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// DATEADD/DATEDIFF cut ZAMANI down to the midnight of its day, so a search at 15:30 on the end day
// still falls inside BETWEEN, whose bounds are also midnights. The join keeps only searches whose
// KULLID matches a CARI_KOD.
const QString TAramaSorgulamaSayfasi::Sql =
    QStringLiteral("SELECT ID,ZAMANI,KULLID,CARI_ISIM,KISIT1,SONUC"
                   "  FROM TB_ARAMA,TB_CARISABIT WHERE TB_CARISABIT.CARI_KOD=TB_ARAMA.KULLID "
                   "AND  DATEADD(DD, 0, DATEDIFF(DD, 0, ZAMANI)) BETWEEN :BASTARIH AND :BITTARIH");

TAramaSorgulamaSayfasi::TAramaSorgulamaSayfasi(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabAramaSorgulama"));
    auto *govde = new QVBoxLayout(this);
    govde->setContentsMargins(6, 6, 6, 6);

    auto *ust = new QHBoxLayout;
    const int yil = QDate::currentDate().year();
    // Puts a caption and a calendar date box on the top row and returns the box so it can be
    // stored in its member.
    auto tarih = [this, ust](const char *ad, const QString &etiket, const QDate &d) {
        ust->addWidget(new QLabel(etiket, this));
        auto *e = new QDateEdit(d, this);
        e->setObjectName(QString::fromLatin1(ad));
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        ust->addWidget(e);
        return e;
    };
    // The page opens on the whole current year.
    dtBaslangic = tarih("dtBaslangic", QStringLiteral("Başlangıç Tarihi"), QDate(yil, 1, 1));
    dtBitis = tarih("dtBitis", QStringLiteral("Bitiş Tarihi"), QDate(yil, 12, 31));
    btnGetir = new QPushButton(QStringLiteral("Getir"), this);
    btnGetir->setObjectName(QStringLiteral("btnGetir"));
    connect(btnGetir, &QPushButton::clicked, this, &TAramaSorgulamaSayfasi::getir);
    ust->addWidget(btnGetir);
    ust->addStretch();
    govde->addLayout(ust);

    grdAramaSorgu = TCalismaSayfasi::liste(this, "grdAramaSorgu", &grdAramaSorguModel);
    // The count footer on this column is what getir reads with footerText(0), so the column must
    // stay first in setColumns.
    TGridColumn kod{QStringLiteral("KULLID"), QStringLiteral("Cari Kodu"), 110};
    kod.footer = TFooterKind::Count;
    kod.footerFormat = QStringLiteral("0");
    TGridColumn sonuc{QStringLiteral("SONUC"), QStringLiteral("Sonuç"), 70, QStringLiteral(",0.;-,0.")};
    grdAramaSorguModel->setColumns({
        kod,
        {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 220},
        {QStringLiteral("ZAMANI"), QStringLiteral("Arama Zamanı"), 130, QStringLiteral("dd.mm.yyyy hh:nn")},
        {QStringLiteral("KISIT1"), QStringLiteral("Arama Kısıtı"), 420},
        sonuc,
    });
    // Widths are applied only after the columns are set, because they come from the column list.
    grdAramaSorguModel->applyWidths(grdAramaSorgu);
    grdAramaSorgu->setContextMenuPolicy(Qt::CustomContextMenu);
    mnuAramaSorgu = new QMenu(grdAramaSorgu);
    mnuAramaSorgu->addAction(katalogMetin::ExceleAktar, this, [this] { TExcelAktarim::aktar(*grdAramaSorguModel, this); })
        ->setObjectName(QStringLiteral("actExcel"));
    connect(grdAramaSorgu, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { mnuAramaSorgu->popup(grdAramaSorgu->viewport()->mapToGlobal(p)); });
    govde->addWidget(grdAramaSorgu, 1);

    lblKayitSayisi = new QLabel(this);
    lblKayitSayisi->setObjectName(QStringLiteral("lblKayitSayisi"));
    lblKayitSayisi->setText(QStringLiteral("Kayıt Sayısı: 0"));
    govde->addWidget(lblKayitSayisi);
}

void TAramaSorgulamaSayfasi::kur(TConnection &conn) { m_conn = &conn; }

void TAramaSorgulamaSayfasi::getir()
{
    if (!m_conn)
        return;
    // The previous result is dropped before the new statement is opened.
    grdAramaSorguModel->setRecordSet({});
    // Both days are bound at 00:00 to match the truncated ZAMANI, so the end day is included in
    // full.
    grdAramaSorguModel->setRecordSet(
        openQuery(*m_conn, Sql,
                  {{QStringLiteral("BASTARIH"), QDateTime(dtBaslangic->date(), QTime(0, 0))},
                   {QStringLiteral("BITTARIH"), QDateTime(dtBitis->date(), QTime(0, 0))}}));
    // Column 0's footer counts the rows, so a result of 37 rows shows "Kayıt Sayısı: 37".
    lblKayitSayisi->setText(QStringLiteral("Kayıt Sayısı: %1").arg(grdAramaSorguModel->footerText(0)));
}
