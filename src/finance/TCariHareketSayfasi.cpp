/*
 * Builds the customer account tab, which shows the logged-in customer's account movements and the
 * debit, credit and balance totals. btnCariHesapClick loads the movements; m_yuklendi records that
 * a load has been done. Printing and aging run that load first when it has not happened. The
 * totals are written to read-only boxes as formatted text and read back from that text.
 * Double-clicking a row whose HAREKET_TURU is "B" or "C" opens the invoice detail window for it.
 * Nothing runs against the database until kur supplies the connection.
 */
#include "finance/TCariHareketSayfasi.h"
#include "catalogue/TCalismaSayfasi.h"
#include "common/Rapor.h"
#include "common/Yardimci.h"
#include "finance/Yaslandirma.h"
#include "orders/TFrmFaturaDetay.h"
#include "server/Bicim.h"
#include "server/GridModel.h"
#include "server/Query.h"
#include "server/Tutar.h"
#include "session/TProgramUser.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString Para = QStringLiteral(",0.00;-,0.00");
const QString Tarih = QStringLiteral("dd.mm.yyyy");

// Returns at most one row; with no movements the sums are NULL, NULL>0 is not true, and both
// totals come out as 0.
const QString ToplamSorgusu = QStringLiteral("SELECT case when sum(borc)>0 then sum(borc) else 0 end TBORC "
                                             ",case when sum(alacak)>0 then sum(alacak) else 0 end TALACAK "
                                             " from tblcahar where cari_kod=:cari_kod");

// The wait window is hidden on every way out.
class TBekleme
{
public:
    // Shows the wait indicator on creation and hides it in the destructor, so it is also hidden
    // when a query throws. The reference means the object must not outlive the page.
    TBekleme(const TCariHareketSayfasi &s) : m_s(s)
    {
        if (m_s.beklemeGoster)
            m_s.beklemeGoster();
    }
    ~TBekleme()
    {
        if (m_s.beklemeGizle)
            m_s.beklemeGizle();
    }

private:
    const TCariHareketSayfasi &m_s;
};

// Creates a read-only, right-aligned total box, capped at 160 pixels and starting at "0,00".
QLineEdit *tutarKutusu(QWidget *ebeveyn, const char *ad)
{
    auto *e = new QLineEdit(QStringLiteral("0,00"), ebeveyn);
    e->setObjectName(QString::fromLatin1(ad));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(160);
    return e;
}

// The number a total box shows.
double kutuDegeri(const QLineEdit *e)
{
    QString t = e->text().trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    // Parses with the default locale, so the text must match the format Bicim produced; text that
    // does not parse counts as 0.
    const double v = QLocale().toDouble(t, &ok);
    return ok ? v : 0;
}

} // namespace

TCariHareketSayfasi::TCariHareketSayfasi(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabCariHareket"));
    auto *yer = new QVBoxLayout(this);
    auto *dugmeler = new QHBoxLayout;
    auto dugme = [this, dugmeler](const QString &metin, const char *ad) {
        auto *b = new QPushButton(metin, this);
        b->setObjectName(QString::fromLatin1(ad));
        dugmeler->addWidget(b);
        return b;
    };
    btnCariHesap = dugme(QStringLiteral("Cari Hesap Getir"), "btnCariHesap");
    btnCariPrint = dugme(QStringLiteral("Cari Hesap Yazdır"), "btnCariPrint");
    btnYaslandirma = dugme(QStringLiteral("Yaşlandırma Hesapla"), "btnYaslandirma");
    btnOncekiSene = dugme(QStringLiteral("Önceki Sene "), "btnOncekiSene");
    dugmeler->addStretch(1);
    yer->addLayout(dugmeler);

    grdCariHareket = TCalismaSayfasi::liste(this, "grdCariHareket", &grdCariHareketModel);
    // Sorting and column moves are off so rows stay in the order the procedure returns;
    // btnCariHesapClick selects the last row as the latest.
    grdCariHareket->setSortingEnabled(false);
    grdCariHareket->horizontalHeader()->setSectionsMovable(false);
    auto kolon = [](const char *alan, const char *baslik, int en, const QString &bicim = QString(),
                    Qt::Alignment hiza = {}) {
        TGridColumn k = gridKolonu(alan, baslik, en, bicim);
        k.alignment = hiza;
        return k;
    };
    const Qt::Alignment sag = Qt::AlignRight | Qt::AlignVCenter;
    // The hidden type column keeps HAREKET_TURU in the model for satirAc without showing it.
    TGridColumn tur = kolon("HAREKET_TURU", "", 20);
    tur.visible = false;
    grdCariHareketModel->setColumns({kolon("TARIH", "Tarih", 100, Tarih), kolon("BELGE_NO", "Belge No", 150),
                                     kolon("ACIKLAMA", "Açıklama", 300), kolon("PLASIYER_KODU", "Plasiyer Kodu", 90),
                                     kolon("VADE_TARIHI", "Vade Tarihi", 100, Tarih), kolon("BORC", "Borç", 120, Para, sag),
                                     kolon("ALACAK", "Alacak", 120, Para, sag), kolon("BAKIYE", "Bakiye", 120, Para, sag),
                                     tur});
    // Widths are applied after setColumns, because they come from the column definitions.
    grdCariHareketModel->applyWidths(grdCariHareket);
    yer->addWidget(grdCariHareket, 1);

    auto *alt = new QHBoxLayout;
    alt->addStretch(1);
    numBorcToplami = tutarKutusu(this, "numBorcToplami");
    numAlacakToplami = tutarKutusu(this, "numAlacakToplami");
    alt->addWidget(new QLabel(QStringLiteral("Borç Toplamı"), this));
    alt->addWidget(numBorcToplami);
    alt->addWidget(new QLabel(QStringLiteral("Alacak Toplamı"), this));
    alt->addWidget(numAlacakToplami);
    grpBakiye = new QGroupBox(QString(), this);
    grpBakiye->setObjectName(QStringLiteral("grpBakiye"));
    auto *g = new QHBoxLayout(grpBakiye);
    g->setContentsMargins(6, 2, 6, 4);
    numBakiye = tutarKutusu(grpBakiye, "numBakiye");
    numBakiye->setMinimumWidth(140);
    g->addWidget(numBakiye);
    alt->addWidget(grpBakiye);
    yer->addLayout(alt);

    connect(btnCariHesap, &QPushButton::clicked, this, &TCariHareketSayfasi::btnCariHesapClick);
    connect(btnCariPrint, &QPushButton::clicked, this, &TCariHareketSayfasi::btnCariPrintClick);
    connect(btnOncekiSene, &QPushButton::clicked, this, &TCariHareketSayfasi::btnOncekiSeneClick);
    connect(btnYaslandirma, &QPushButton::clicked, this, &TCariHareketSayfasi::btnYaslandirmaClick);
    // A double-click passes only the row, and satirAc decides whether that row opens anything.
    connect(grdCariHareket, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { satirAc(i.row()); });
}

void TCariHareketSayfasi::kur(TConnection &conn, TProgramUser &user)
{
    // Until kur is called m_conn is null, and the handlers that query the database return early.
    m_conn = &conn;
    m_user = &user;
}

// Both totals are read back from the box text, so any later arithmetic uses the rounded values
// shown to the user.
double TCariHareketSayfasi::borcToplami() const { return kutuDegeri(numBorcToplami); }
double TCariHareketSayfasi::alacakToplami() const { return kutuDegeri(numAlacakToplami); }

void TCariHareketSayfasi::btnCariHesapClick()
{
    if (!m_conn)
        return;
    TBekleme bekle(*this);
    const TRecordSet rs =
        openQuery(*m_conn, QStringLiteral("EXEC ap_CariHareket :CARIKOD"), {{QStringLiteral("CARIKOD"), m_user->CariKodu}});
    // An empty result clears the grid and totals, but still marks the account as loaded so
    // printing and aging do not query again.
    if (rs.isEmpty()) {
        temizle();
        m_yuklendi = true;
        return;
    }
    grdCariHareketModel->setRecordSet(rs);
    m_yuklendi = true;
    toplamlariHesapla();
    // For example, 25 rows give index 24, so the last movement is selected and scrolled into view.
    const int son = grdCariHareketModel->rowCount() - 1;
    grdCariHareket->selectRow(son);
    grdCariHareket->scrollToBottom();
}

void TCariHareketSayfasi::temizle()
{
    // The loaded rows go too, so a print after a customer change never shows the previous
    // customer's movements: it loads the new customer's statement first.
    grdCariHareketModel->setRecordSet(TRecordSet());
    // Clearing resets the loaded flag so the next print or aging request reloads first.
    m_yuklendi = false;
    for (QLineEdit *e : {numBorcToplami, numAlacakToplami, numBakiye})
        e->setText(Bicim::formatFloat(Para, 0));
}

void TCariHareketSayfasi::toplamlariHesapla()
{
    // Totals come from a separate query on tblcahar and not from summing the grid rows.
    const TRecordSet t = openQuery(*m_conn, ToplamSorgusu, {{QStringLiteral("cari_kod"), m_user->CariKodu}});
    numBorcToplami->setText(Bicim::formatFloat(Para, t.isEmpty() ? 0 : t.asFloat(QStringLiteral("TBORC"))));
    numAlacakToplami->setText(Bicim::formatFloat(Para, t.isEmpty() ? 0 : t.asFloat(QStringLiteral("TALACAK"))));
    const double fark = borcToplami() - alacakToplami();
    // For example, a debit of 1.500,00 and a credit of 2.000,00 give fark -500, which fails this
    // test; the box then shows 500,00 under "Alacak Bakiye".
    if (Tutar::karsilastir(fark, 0) > 0) {
        numBakiye->setText(Bicim::formatFloat(Para, fark));
        grpBakiye->setTitle(QStringLiteral("Borç Bakiye"));
    } else {
        // A difference that Tutar::sifir treats as zero is shown as 0 instead of its negation, so
        // no negative zero appears.
        numBakiye->setText(Bicim::formatFloat(Para, Tutar::sifir(fark) ? 0.0 : -fark));
        grpBakiye->setTitle(QStringLiteral("Alacak Bakiye"));
    }
}

void TCariHareketSayfasi::musteriDegiskenleri(TRapor &r) const
{
    // Every value is passed through tirnakla before it is handed to the report.
    r.degiskenAyarla(QStringLiteral("FirmaUnvan"), TRapor::tirnakla(firmaUnvan()));
    r.degiskenAyarla(QStringLiteral("CariKod"), TRapor::tirnakla(m_user->CariKodu));
    r.degiskenAyarla(QStringLiteral("CariIsim"), TRapor::tirnakla(m_user->Cariisim));
    r.degiskenAyarla(QStringLiteral("CariAdres"), TRapor::tirnakla(m_user->CariAdres));
    r.degiskenAyarla(QStringLiteral("CariIL"), TRapor::tirnakla(m_user->CariIl));
    r.degiskenAyarla(QStringLiteral("CariILCE"), TRapor::tirnakla(m_user->CariIlce));
    r.degiskenAyarla(QStringLiteral("CariTEL"), TRapor::tirnakla(m_user->CariTel));
}

TRapor TCariHareketSayfasi::cariHesapRaporu() const
{
    TRapor r(QStringLiteral("OncekiSeneHareket"));
    r.veriBagla(QStringLiteral("frxGecenSene"), grdCariHareketModel->recordSet());
    musteriDegiskenleri(r);
    // The debit and credit totals go to the report as the box text, while Bakiye goes as the
    // signed difference. For example, a debit of 1.000 and a credit of 1.500 give -500, although
    // the box shows 500,00.
    r.degiskenAyarla(QStringLiteral("ToplamBorc"), TRapor::tirnakla(numBorcToplami->text()));
    r.degiskenAyarla(QStringLiteral("ToplamAlacak"), TRapor::tirnakla(numAlacakToplami->text()));
    r.degiskenAyarla(QStringLiteral("Bakiye"), TRapor::tirnakla(duzSayi(borcToplami() - alacakToplami())));
    return r;
}

void TCariHareketSayfasi::btnCariPrintClick()
{
    // Printing loads the current customer's movements first when nothing is loaded, so a print
    // never shows an empty or stale statement.
    if (!m_yuklendi)
        btnCariHesapClick();
    // Nothing is previewed when the load returned no rows.
    if (grdCariHareketModel->recordSet().recordCount() > 0)
        cariHesapRaporu().onizle();
}

void TCariHareketSayfasi::btnOncekiSeneClick()
{
    if (!m_conn)
        return;
    const TRecordSet rs = openQuery(*m_conn, QStringLiteral("EXEC ap_OncekiSeneCariHareket :CARIKOD"),
                                    {{QStringLiteral("CARIKOD"), m_user->CariKodu}});
    if (rs.isEmpty()) {
        MesajGoster(QStringLiteral("Önceki seneden cari hareketi bulunmamaktadır."), 0);
        return;
    }
    const TRecordSet t = openQuery(*m_conn, QStringLiteral("EXEC ap_OncekiSeneCariToplam :CARIKOD"),
                                   {{QStringLiteral("CARIKOD"), m_user->CariKodu}});
    // The totals procedure is read by position: column 0 is debit and column 1 is credit, and an
    // empty result gives 0 for both.
    const double borc = t.isEmpty() ? 0 : t.cell(0, 0).toDouble();
    const double alacak = t.isEmpty() ? 0 : t.cell(0, 1).toDouble();
    TRapor r(QStringLiteral("OncekiSeneHareket"));
    r.veriBagla(QStringLiteral("frxGecenSene"), rs);
    musteriDegiskenleri(r);
    r.degiskenAyarla(QStringLiteral("ToplamBorc"), TRapor::tirnakla(duzSayi(borc)));
    r.degiskenAyarla(QStringLiteral("ToplamAlacak"), TRapor::tirnakla(duzSayi(alacak)));
    // For example, a debit of 800 and a credit of 300 set Bakiye to 500; a credit above the debit
    // gives a negative value.
    r.degiskenAyarla(QStringLiteral("Bakiye"), TRapor::tirnakla(duzSayi(borc - alacak)));
    r.onizle();
}

void TCariHareketSayfasi::btnYaslandirmaClick()
{
    if (!m_conn)
        return;
    // Aging needs the totals, so the statement is loaded first when needed.
    if (!m_yuklendi)
        btnCariHesapClick();
    const double bakiye = borcToplami() - alacakToplami();
    // Only a positive debit balance opens the aging report; for example 1.200 debit and 200 credit
    // pass 1.000 to it, while zero or a credit balance shows the message.
    if (Tutar::karsilastir(bakiye, 0) > 0)
        yaslandirmaRaporuAc(this, *m_conn, m_user->CariKodu, bakiye);
    else
        MesajGoster(QStringLiteral("Borcunuz bulunmamaktadır.."), 0);
}

void TCariHareketSayfasi::satirAc(int satir)
{
    const TRecordSet &rs = grdCariHareketModel->recordSet();
    // Rejects out-of-range rows and a missing connection, so a double-click on an empty grid does
    // nothing.
    if (!m_conn || satir < 0 || satir >= rs.recordCount())
        return;
    // The type is trimmed, so a padded value such as "B " still matches.
    const QString tur = rs.cell(satir, rs.fieldIndex(QStringLiteral("HAREKET_TURU"))).toString().trimmed();
    if (tur != QLatin1String("B") && tur != QLatin1String("C"))
        return;
    TFrmFaturaDetay frm(*m_conn, this);
    frm.FaturaNo = rs.cell(satir, rs.fieldIndex(QStringLiteral("BELGE_NO"))).toString();
    frm.CariKodu = m_user->CariKodu;
    frm.fTarih = rs.cell(satir, rs.fieldIndex(QStringLiteral("TARIH"))).toDateTime();
    frm.FCompanyBr = companyBr;
    // The musteriAdi callback is used when it is set; otherwise the logged-in user's name is
    // shown.
    frm.edtCariIsim->setText(musteriAdi ? musteriAdi() : m_user->Cariisim);
    // The window is modal, so this handler returns only after it closes.
    frm.exec();
}
