/*
 * Read-only invoice detail dialog. The constructor builds two tabs of read-only boxes and
 * registers each under the column name it shows. exec runs FormShow once, which loads the header
 * by number, customer code and date, then the lines, and then the extra descriptions. The line
 * query's direction and kind come from the header's FTIRSIP. Printing builds a report from the
 * loaded record sets. The cargo button builds a tracking address from the settings file.
 */
#include "orders/TFrmFaturaDetay.h"
#include "catalogue/TCalismaSayfasi.h"
#include "common/Etkilesim.h"
#include "common/Rapor.h"
#include "common/Yardimci.h"
#include "server/Bicim.h"
#include "server/GridModel.h"
#include "server/Query.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <cmath>

// When this hook is set, the cargo button hands it the address instead of opening the address
// itself.
std::function<void(QWidget *, const QString &)> TFrmFaturaDetay::kargoSayfasiAc;

namespace {

// Money format: thousands separators and two decimals, with a leading minus for negatives.
const QString Para = QStringLiteral(",0.00;-,0.00");

// Joins the customer card for the name and address, and computes ARATOPLAM as GENELTOPLAM less
// KDV. The match is on number, customer code and date.
const QString BaslikSorgusu = QStringLiteral(
    "SELECT TB_CARISABIT.CARI_KOD,TB_CARISABIT.CARI_ISIM,TB_CARISABIT.ADRES1,TB_CARISABIT.IL,"
    "TB_CARISABIT.ILCE,dbo.TBLFATUIRS.GENELTOPLAM - dbo.TBLFATUIRS.KDV AS ARATOPLAM,TBLFATUIRS.* FROM TBLFATUIRS,TB_CARISABIT "
    "WHERE TB_CARISABIT.CARI_KOD =  TBLFATUIRS.CARI_KODU"
    " AND FATIRS_NO=:NO AND CARI_KODU=:KOD"
    " AND TARIH =:TARIH");

// Returns the invoice's lines in SIRA order, joined with VW_LISTE for name, maker code and brand.
// BRUT_TUTAR is quantity times gross price.
const QString SatirSorgusu = QStringLiteral(
    "SELECT  TBLSTHAR.STOK_KODU,STOK_ADI,URETICI_KODU,MARKA,STHAR_GCMIK,STHAR_BF,STHAR_NF,STHAR_SATISK,STHAR_SATISK2,"
    "    STRA_SATISK3,STRA_SATISK4,STRA_SATISK5,STRA_SATISK6,"
    "STHAR_GCMIK*STHAR_BF AS BRUT_TUTAR,TBLSTHAR.STHAR_KDV"
    "        FROM VW_LISTE,TBLSTHAR WITH (NOLOCK) "
    "WHERE TBLSTHAR.STHAR_FTIRSIP =:FTIRSIP"
    " AND TBLSTHAR.STHAR_GCKOD = :GCKOD"
    " AND TBLSTHAR.STHAR_BGTIP = :BGTIP"
    " AND TBLSTHAR.FISNO = :FATIRS_NO"
    " AND TBLSTHAR.SUBE_KODU = :SUBEKODU"
    " AND TBLSTHAR.STHAR_CARIKOD=:CARIKOD"
    " AND VW_LISTE.STOK_KODU = TBLSTHAR.STOK_KODU"
    " ORDER BY TBLSTHAR.SIRA ");

// ACIK1 and ACIK2 feed the parcel count and cargo boxes.
const QString EkSorgusu = QStringLiteral("SELECT  ACIK1,ACIK2  FROM TBLFATUEK"
                                         " WHERE"
                                         "   SUBE_KODU=:SUBE_KODU AND"
                                         "   FKOD=:FKOD AND"
                                         "   FATIRSNO=:FATIRSNO AND"
                                         "   CKOD=:CKOD");

// Replaces the path of whatever host the settings give.
const QString TrackingPath = QStringLiteral("/iactive/mngkargo_gonderitakip.asp");

// The lines with the calculated first discount rate ISK1 = STHAR_SATISK x 100000.
TRecordSet iskontoEkle(const TRecordSet &rs)
{
    // Each row is copied cell by cell with one extra cell appended, so the flat vector keeps
    // fieldCount+1 cells per row to match alanlar. For example, STHAR_SATISK 0.0001 gives ISK1 10.
    // Without that column, every ISK1 is 0.
    QStringList alanlar = rs.fieldNames();
    const int satisk = rs.fieldIndex(QStringLiteral("STHAR_SATISK"));
    alanlar << QStringLiteral("ISK1");
    QVector<QVariant> h;
    h.reserve(rs.recordCount() * alanlar.size());
    for (int r = 0; r < rs.recordCount(); ++r) {
        for (int c = 0; c < rs.fieldCount(); ++c)
            h << rs.cell(r, c);
        h << (satisk >= 0 ? rs.cell(r, satisk).toDouble() * 100000.0 : 0.0);
    }
    return TRecordSet(alanlar, h);
}

} // namespace

TFrmFaturaDetay::TFrmFaturaDetay(TConnection &conn, QWidget *parent) : QDialog(parent), m_conn(conn)
{
    setObjectName(QStringLiteral("FrmFaturaDetay"));
    setWindowTitle(QStringLiteral("Fatura Detay"));
    resize(1000, 640);
    // Uses the palette of the parent's top-level window.
    if (parent)
        setPalette(parent->window()->palette());
    auto *ana = new QVBoxLayout(this);
    pgcFatura = new QTabWidget(this);
    pgcFatura->setObjectName(QStringLiteral("pgcFatura"));
    ana->addWidget(pgcFatura, 1);

    // The box is registered under the column name. FormShow finds boxes by that name, so a key
    // that differs from the column is never filled.
    auto yeniKutu = [this](const QString &alan, QWidget *ebeveyn) {
        auto *e = new QLineEdit(ebeveyn);
        e->setObjectName(QStringLiteral("edt") + alan);
        e->setReadOnly(true);
        m_kutular.insert(alan, e);
        return e;
    };

    // Tab 1: header and lines.
    auto *ust = new QWidget(pgcFatura);
    auto *ustYer = new QVBoxLayout(ust);
    auto *grpSabit = new QGroupBox(QStringLiteral("Sabit Bilgiler"), ust);
    auto *g = new QGridLayout(grpSabit);
    edtCariIsim = new QLineEdit(grpSabit);
    edtCariIsim->setObjectName(QStringLiteral("edtCariIsim"));
    edtCariIsim->setReadOnly(true);
    cmbTipi = new QComboBox(grpSabit);
    cmbTipi->setObjectName(QStringLiteral("cmbTipi"));
    cmbTipi->addItems({QStringLiteral("Kapalı"), QStringLiteral("Açık"), QStringLiteral("Muhtelif"), QStringLiteral("İade"),
                       QStringLiteral("Zayi İade")});
    // No selection until FormShow sets it from TIPI; the box stays disabled, since the dialog only
    // shows data.
    cmbTipi->setCurrentIndex(-1);
    cmbTipi->setEnabled(false);
    // Twelve labelled fields. The two without a column use the widgets made above, chosen by their
    // label.
    const struct
    {
        const char *baslik, *alan;
    } sabit[] = {{"Numara", "FATIRS_NO"},    {"Tarih", "TARIH"},          {"Cari Kod", "CARI_KODU"},
                 {"Cari İsim", nullptr},     {"KDV Dahil", "KDV_DAHILMI"}, {"Özel Kod1", "KOD1"},
                 {"Özel Kod2", "KOD2"},      {"Açıklama", "ACIKLAMA"},     {"Exp.Ref.No", "EXPORTREFNO"},
                 {"K Tarihi", "KAYITTARIHI"}, {"Koşul Kodu", "KOSULKODU"}, {"Tipi", nullptr}};
    int i = 0;
    for (const auto &s : sabit) {
        QWidget *w = s.alan ? yeniKutu(QString::fromLatin1(s.alan), grpSabit)
                            : (QString::fromUtf8(s.baslik) == QLatin1String("Tipi") ? static_cast<QWidget *>(cmbTipi)
                                                                                     : edtCariIsim);
        // Three fields per row, with the label in column 2k and the box in 2k+1: i=7 ("Açıklama")
        // goes to row 2, columns 2 and 3.
        g->addWidget(new QLabel(QString::fromUtf8(s.baslik), grpSabit), i / 3, (i % 3) * 2);
        g->addWidget(w, i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    auto *ek = new QHBoxLayout;
    for (const auto &[baslik, alan] : {std::pair{"Koli Adedi", "ACIK1"}, std::pair{"Kargo", "ACIK2"}}) {
        ek->addWidget(new QLabel(QString::fromUtf8(baslik), grpSabit));
        ek->addWidget(yeniKutu(QString::fromLatin1(alan), grpSabit));
    }
    // Rows 0..3 hold the twelve fields, so the parcel and cargo boxes take row 4 across all six
    // columns.
    g->addLayout(ek, 4, 0, 1, 6);
    ustYer->addWidget(grpSabit);

    grdFaturaSatir = TCalismaSayfasi::liste(ust, "grdFaturaSatir", &grdFaturaSatirModel);
    const auto kolon = [](const char *alan, const char *baslik, int en, const QString &bicim = QString()) {
        return gridKolonu(alan, baslik, en, bicim);
    };
    // The 1.İsk. column shows the ISK1 computed by iskontoEkle, not the raw STHAR_SATISK.
    grdFaturaSatirModel->setColumns({kolon("STOK_KODU", "Stok Kodu", 130), kolon("STOK_ADI", "Stok Adı", 240),
                                     kolon("MARKA", "Marka", 90), kolon("URETICI_KODU", "Üretici Kodu", 110),
                                     kolon("STHAR_GCMIK", "Miktar", 60), kolon("STHAR_BF", "Brüt Fiyat", 90, Para),
                                     kolon("STHAR_NF", "Net Fiyat", 90, Para), kolon("ISK1", "1.İsk.", 50),
                                     kolon("STHAR_SATISK2", "2.İsk.", 50), kolon("STRA_SATISK3", "3.İsk.", 50),
                                     kolon("STRA_SATISK4", "İsk 4", 50), kolon("STRA_SATISK5", "İsk 5", 50),
                                     kolon("STRA_SATISK6", "İsk 6", 50)});
    grdFaturaSatirModel->applyWidths(grdFaturaSatir);
    ustYer->addWidget(grdFaturaSatir, 1);
    auto *toplamlar = new QHBoxLayout;
    toplamlar->addStretch(1);
    for (const auto &[baslik, alan] : {std::pair{"Top.Mik.", "FATKALEM_ADEDI"}, std::pair{"Toplam Tutar", "BRUTTUTAR"},
                                       std::pair{"Genel Toplam", "GENELTOPLAM"}}) {
        toplamlar->addWidget(new QLabel(QString::fromUtf8(baslik), ust));
        QLineEdit *e = yeniKutu(QString::fromLatin1(alan), ust);
        e->setAlignment(Qt::AlignRight);
        toplamlar->addWidget(e);
    }
    ustYer->addLayout(toplamlar);
    pgcFatura->addTab(ust, QStringLiteral("Üst Bilgiler / Kalem Bilgileri"));

    // Tab 2: totals.
    auto *top = new QWidget(pgcFatura);
    auto *topYer = new QVBoxLayout(top);
    auto *grpIsk = new QGroupBox(QStringLiteral("İskonto ve Maliyet Toplamları"), top);
    auto *f = new QFormLayout(grpIsk);
    auto tutarKutusu = [&](const char *alan) {
        QLineEdit *e = yeniKutu(QString::fromLatin1(alan), grpIsk);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    // BRUTTUTAR already has a box on the first tab, and m_kutular keys must differ, so this second
    // box uses BRUTTUTAR_2. FormShow fills it from BRUTTUTAR.
    f->addRow(QStringLiteral("Brüt Toplam"), tutarKutusu("BRUTTUTAR_2"));
    f->addRow(QStringLiteral("Satır İskonto"), tutarKutusu("SAT_ISKT"));
    for (int n = 1; n <= 3; ++n) {
        auto *satir = new QHBoxLayout;
        // The O and T boxes of each general discount sit side by side, with keys built at run time
        // (GEN_ISK1O, GEN_ISK1T, ...).
        satir->addWidget(tutarKutusu(QStringLiteral("GEN_ISK%1O").arg(n).toLatin1().constData()));
        satir->addWidget(tutarKutusu(QStringLiteral("GEN_ISK%1T").arg(n).toLatin1().constData()));
        f->addRow(QStringLiteral("Genel İsk %1").arg(n), satir);
    }
    f->addRow(QStringLiteral("Alt Maliyet 1"), tutarKutusu("FAT_ALTM1"));
    f->addRow(QStringLiteral("Alt Maliyet 2"), tutarKutusu("FAT_ALTM2"));
    f->addRow(QStringLiteral("Ara Toplam"), tutarKutusu("ARATOPLAM"));
    // Only the widget's object name changes; the lookup key stays ARATOPLAM.
    m_kutular.value(QStringLiteral("ARATOPLAM"))->setObjectName(QStringLiteral("numAraToplam"));
    f->addRow(QStringLiteral("Vade Gün"), tutarKutusu("ODEMEGUNU"));
    f->addRow(QStringLiteral("Vade Tarih"), tutarKutusu("ODEMETARIHI"));
    topYer->addWidget(grpIsk);
    topYer->addStretch(1);
    pgcFatura->addTab(top, QStringLiteral("Toplam Bilgileri"));

    auto *dugmeler = new QHBoxLayout;
    btnKargomNerede = new QPushButton(QStringLiteral("Kargom Nerede"), this);
    btnKargomNerede->setObjectName(QStringLiteral("btnKargomNerede"));
    btnBasimYap = new QPushButton(QStringLiteral("Basım Yap"), this);
    btnBasimYap->setObjectName(QStringLiteral("btnBasimYap"));
    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    dugmeler->addWidget(btnKargomNerede);
    dugmeler->addStretch(1);
    dugmeler->addWidget(btnBasimYap);
    dugmeler->addWidget(btnTamam);
    ana->addLayout(dugmeler);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnBasimYap, &QPushButton::clicked, this, &TFrmFaturaDetay::btnBasimYapClick);
    connect(btnKargomNerede, &QPushButton::clicked, this, &TFrmFaturaDetay::btnKargomNeredeClick);
}

// Returns null for a column without a box.
QLineEdit *TFrmFaturaDetay::kutu(const QString &alan) const { return m_kutular.value(alan); }

// FTIRSIP "1".."4" (trimmed) select the direction and kind: "3" gives C and I. Any other value
// returns false and leaves gckod and bgtip untouched.
bool TFrmFaturaDetay::satirParametreleri(const QString &ftirsip, QString &gckod, QString &bgtip)
{
    static const QHash<QString, std::pair<QString, QString>> tablo = {
        {QStringLiteral("1"), {QStringLiteral("C"), QStringLiteral("F")}},
        {QStringLiteral("2"), {QStringLiteral("G"), QStringLiteral("F")}},
        {QStringLiteral("3"), {QStringLiteral("C"), QStringLiteral("I")}},
        {QStringLiteral("4"), {QStringLiteral("G"), QStringLiteral("I")}}};
    const auto it = tablo.constFind(ftirsip.trimmed());
    if (it == tablo.constEnd())
        return false;
    gckod = it->first;
    bgtip = it->second;
    return true;
}

QString TFrmFaturaDetay::kargoAdresi(const QString &host, const QString &belgeNo, const QString &musteriNo)
{
    QUrl u(host.contains(QLatin1String("://")) ? host : QStringLiteral("http://") + host);
    u.setPath(TrackingPath);
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("txtSiparisNo"), belgeNo.right(6));
    q.addQueryItem(QStringLiteral("musterino"), musteriNo);
    u.setQuery(q);
    return u.toString();
}

// Loads the data before the modal loop starts.
int TFrmFaturaDetay::exec()
{
    FormShow();
    return QDialog::exec();
}

void TFrmFaturaDetay::FormShow()
{
    // A second exec shows what was loaded the first time, without querying again.
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    // The cargo button is shown only for the one FCompanyBr value compared here.
    btnKargomNerede->setVisible(FCompanyBr == QLatin1String("Kalvo"));
    qryFatura = openQuery(m_conn, BaslikSorgusu,
                          {{QStringLiteral("NO"), FaturaNo}, {QStringLiteral("KOD"), CariKodu}, {QStringLiteral("TARIH"), fTarih}});
    // With no header row, every box stays empty and no lines are loaded, so the report then gets
    // empty sets.
    if (!qryFatura.isEmpty()) {
        // Names without a registered box are skipped.
        auto yaz = [this](const QString &kutuAdi, const QString &alan, const QString &bicim) {
            if (QLineEdit *e = m_kutular.value(kutuAdi))
                e->setText(Bicim::formatValue(qryFatura.value(alan), bicim));
        };
        for (const char *a : {"FATIRS_NO", "CARI_KODU", "KDV_DAHILMI", "KOD1", "KOD2", "ACIKLAMA", "EXPORTREFNO",
                              "KOSULKODU", "ODEMEGUNU"})
            yaz(QString::fromLatin1(a), QString::fromLatin1(a), QString());
        for (const char *a : {"TARIH", "KAYITTARIHI", "ODEMETARIHI"})
            yaz(QString::fromLatin1(a), QString::fromLatin1(a), QStringLiteral("dd.mm.yyyy"));
        for (const char *a : {"BRUTTUTAR", "GENELTOPLAM", "SAT_ISKT", "GEN_ISK1T", "GEN_ISK2T", "GEN_ISK3T",
                              "GEN_ISK1O", "GEN_ISK2O", "GEN_ISK3O", "FAT_ALTM1", "FAT_ALTM2"})
            yaz(QString::fromLatin1(a), QString::fromLatin1(a), Para);
        yaz(QStringLiteral("BRUTTUTAR_2"), QStringLiteral("BRUTTUTAR"), Para);
        // The line count shows up to two decimals.
        yaz(QStringLiteral("FATKALEM_ADEDI"), QStringLiteral("FATKALEM_ADEDI"), QStringLiteral(",0.##"));
        // The subtotal: total less VAT.
        m_kutular.value(QStringLiteral("ARATOPLAM"))
            ->setText(Bicim::formatFloat(Para, qryFatura.asFloat(QStringLiteral("GENELTOPLAM")) - qryFatura.asFloat(QStringLiteral("KDV"))));
        // TIPI 1..5 selects items 0..4; a 0 or missing TIPI gives -1, meaning no selection.
        cmbTipi->setCurrentIndex(int(qryFatura.asInteger(QStringLiteral("TIPI"))) - 1);

        // FTIRSIP drives both the line query's kind and the FKOD of the extra descriptions.
        const QString ftirsip = qryFatura.asString(QStringLiteral("FTIRSIP"));
        QString gckod, bgtip;
        TQuery q(m_conn);
        q.setSql(SatirSorgusu);
        q.setParam(QStringLiteral("FTIRSIP"), ftirsip);
        if (satirParametreleri(ftirsip, gckod, bgtip)) {
            q.setParam(QStringLiteral("GCKOD"), gckod);
            q.setParam(QStringLiteral("BGTIP"), bgtip);
        } else {
            // No kind for other document types: an empty direction and no kind at all.
            q.setParam(QStringLiteral("GCKOD"), QString());
            q.setNull(QStringLiteral("BGTIP"));
        }
        q.setParam(QStringLiteral("FATIRS_NO"), FaturaNo);
        // The branch comes from the header row, not from the dialog's inputs.
        q.setParam(QStringLiteral("SUBEKODU"), qryFatura.value(QStringLiteral("SUBE_KODU")));
        q.setParam(QStringLiteral("CARIKOD"), CariKodu);
        // ISK1 is added before the grid and the report receive the lines.
        qryFaturaSatir = iskontoEkle(q.open());
        grdFaturaSatirModel->setRecordSet(qryFaturaSatir);

        qryFaturaEk = openQuery(m_conn, EkSorgusu,
                                {{QStringLiteral("SUBE_KODU"), qryFatura.value(QStringLiteral("SUBE_KODU"))},
                                 {QStringLiteral("FKOD"), ftirsip},
                                 {QStringLiteral("FATIRSNO"), FaturaNo},
                                 {QStringLiteral("CKOD"), CariKodu}});
        // Without an extra row, the parcel and cargo boxes stay empty.
        if (!qryFaturaEk.isEmpty()) {
            m_kutular.value(QStringLiteral("ACIK1"))->setText(qryFaturaEk.asString(QStringLiteral("ACIK1")));
            m_kutular.value(QStringLiteral("ACIK2"))->setText(qryFaturaEk.asString(QStringLiteral("ACIK2")));
        }
    }
    grdFaturaSatir->setFocus();
}

// Each line's rate is rounded to two decimals, and zeros and duplicates are dropped. Lines at 18,
// 8 and 18 give "%8 / %18".
QString TFrmFaturaDetay::kdvOranlari(const TRecordSet &satirlar, const TRecordSet &baslik)
{
    QList<double> oranlar;
    const int f = satirlar.fieldIndex(QStringLiteral("STHAR_KDV"));
    for (int r = 0; f >= 0 && r < satirlar.recordCount(); ++r) {
        const double o = std::round(satirlar.cell(r, f).toDouble() * 100.0) / 100.0;
        if (o != 0 && !oranlar.contains(o))
            oranlar << o;
    }
    // Lines without their rate: the rate the totals carry.
    if (oranlar.isEmpty() && !baslik.isEmpty()) {
        const double ara = baslik.asFloat(QStringLiteral("ARATOPLAM")), kdv = baslik.asFloat(QStringLiteral("KDV"));
        if (ara != 0 && kdv != 0)
            oranlar << std::round(kdv / ara * 100.0);
    }
    std::sort(oranlar.begin(), oranlar.end());
    QStringList metin;
    for (double o : std::as_const(oranlar))
        metin << QLatin1Char('%') + Bicim::formatFloat(QStringLiteral("0.##"), o);
    return metin.join(QStringLiteral(" / "));
}

// Binds the loaded header and lines under the report's data set names, then sets the VAT rates
// text and the grand total in words after "YALNIZ : ".
TRapor TFrmFaturaDetay::faturaRaporu() const
{
    TRapor r(QStringLiteral("FaturaReport"));
    r.veriBagla(QStringLiteral("frxSiparis"), qryFatura);
    r.veriBagla(QStringLiteral("frxSiparisDetay"), qryFaturaSatir);
    r.degiskenAyarla(QStringLiteral("KdvOrani"), TRapor::tirnakla(kdvOranlari(qryFaturaSatir, qryFatura)));
    r.degiskenAyarla(QStringLiteral("YaziIle"),
                     TRapor::tirnakla(QStringLiteral("YALNIZ : ")
                                      + AmountInWords(0, qryFatura.asFloat(QStringLiteral("GENELTOPLAM")))));
    return r;
}

// Opens a preview; nothing is printed directly.
void TFrmFaturaDetay::btnBasimYapClick() { faturaRaporu().onizle(); }

// The host and customer number come from the Kurulum section of Ayarlar.ini, and the invoice
// number is the document number.
void TFrmFaturaDetay::btnKargomNeredeClick()
{
    const QString ini = AyarDosyasiYolu(QStringLiteral("Ayarlar.ini"));
    const QString adres = kargoAdresi(IniOku(ini, QStringLiteral("Kurulum"), QStringLiteral("KargoTakipAdresi")),
                                      FaturaNo, IniOku(ini, QStringLiteral("Kurulum"), QStringLiteral("KargoMusteriNo")));
    if (kargoSayfasiAc)
        kargoSayfasiAc(this, adres);
    else
        TEtkilesim::aktif().adresAc(adres);
}
