/*
 * Three modal dialogs over stock movements. TfrmCariStokHareket lists one stock's movements with
 * one customer for the chosen year and reads them again on a list choice. A double-click there
 * opens TfrmStokHareketDetay with the same record set and row index. TfrmStokHareket lists every
 * movement of the stock in one branch and adds up the entry, exit and balance columns into its
 * footer labels. The helpers in the anonymous namespace give both lists the same year combo, grid
 * settings and read-only boxes.
 */
#include "catalogue/TfrmStokHareket.h"
#include "catalogue/StokHareket.h"
#include "common/HataYonetimi.h"
#include "server/Bicim.h"
#include "server/GridModel.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The main window's background colour.
void anaPencereRengi(QWidget *w)
{
    // Uses the first visible main window found among the top-level widgets; with none, the
    // widget's palette is left unchanged.
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<QMainWindow *>(t); m && m->isVisible()) {
            QPalette p = w->palette();
            p.setColor(QPalette::Window, m->palette().color(QPalette::Window));
            w->setPalette(p);
            w->setAutoFillBackground(true);
            return;
        }
}

QLineEdit *saltOkunur(const QString &metin, QWidget *p, const char *ad)
{
    auto *e = new QLineEdit(metin, p);
    // The object name set here can be replaced by the caller, as the detail dialog does for each
    // field.
    e->setObjectName(QString::fromLatin1(ad));
    e->setReadOnly(true);
    return e;
}

// A year list filled newest first; the newest is chosen. Value: the year's movement source.
void yillariDoldur(TConnection &conn, QComboBox *cmb)
{
    const TRecordSet y = StokHareket::yillar(conn);
    for (int i = 0; i < y.recordCount(); ++i)
        cmb->addItem(y.cell(i, 1).toString(), y.cell(i, 0));
    if (cmb->count() > 0)
        cmb->setCurrentIndex(0);
}

QTableView *hareketGridi(QWidget *p, TGridModel *&model, const QVector<TGridColumn> &kolonlar)
{
    auto *v = new QTableView(p);
    v->setObjectName(QStringLiteral("grdHareket"));
    // The model is handed back through the pointer reference and parented to the view, so it is
    // destroyed with the grid.
    model = new TGridModel(v);
    model->setColumns(kolonlar);
    v->setModel(model);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sorting and column moving stay off so a view row is the model row; detayGoster passes that
    // row number straight to the detail dialog.
    v->setSortingEnabled(false);
    v->horizontalHeader()->setSectionsMovable(false);
    v->verticalHeader()->hide();
    model->applyWidths(v);
    return v;
}

} // namespace

TfrmCariStokHareket::TfrmCariStokHareket(TConnection &conn, const QString &fStokKodu, const QString &fStokAdi,
                                         const QString &cariKodu, const QString &cariAdi, bool dovizGizli, QWidget *parent)
    : QDialog(parent), m_conn(conn)
{
    setObjectName(QStringLiteral("frmCariStokHareket"));
    setWindowTitle(QStringLiteral("Stok Hareket"));
    resize(900, 520);
    anaPencereRengi(this);
    auto *l = new QVBoxLayout(this);
    auto *ust = new QGridLayout;
    cmbCariKodu = new QComboBox(this);
    cmbCariKodu->setObjectName(QStringLiteral("cmbCariKodu"));
    // The customer combo holds just the one code passed in.
    cmbCariKodu->addItem(cariKodu);
    cmbCariKodu->setCurrentIndex(0);
    edtCariAdi = saltOkunur(cariAdi, this, "edtCariAdi");
    edtStokKodu = saltOkunur(fStokKodu, this, "edtStokKodu");
    edtStokAdi = saltOkunur(fStokAdi, this, "edtStokAdi");
    cmbYil = new QComboBox(this);
    cmbYil->setObjectName(QStringLiteral("cmbYil"));
    ust->addWidget(new QLabel(QStringLiteral("Cari Kodu"), this), 0, 0);
    ust->addWidget(cmbCariKodu, 0, 1);
    ust->addWidget(new QLabel(QStringLiteral("Cari Adı"), this), 0, 2);
    ust->addWidget(edtCariAdi, 0, 3);
    ust->addWidget(new QLabel(QStringLiteral("Stok Kodu"), this), 1, 0);
    ust->addWidget(edtStokKodu, 1, 1);
    ust->addWidget(new QLabel(QStringLiteral("Stok Adı"), this), 1, 2);
    ust->addWidget(edtStokAdi, 1, 3);
    ust->addWidget(new QLabel(QStringLiteral("Yıl"), this), 0, 4);
    ust->addWidget(cmbYil, 0, 5);
    // Row 0 carries customer and year, row 1 the stock; only the name column stretches.
    ust->setColumnStretch(3, 1);
    l->addLayout(ust);
    grdHareket = hareketGridi(this, grdHareketModel, StokHareket::cariKolonlari(dovizGizli));
    l->addWidget(grdHareket, 1);
    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    l->addWidget(btnTamam, 0, Qt::AlignRight);

    // Filled before the connections and before the first read, so that read uses the newest year;
    // activated fires only on a user choice, so filling triggers no read.
    yillariDoldur(conn, cmbYil);
    // A choice in either list reads the movements again.
    connect(cmbYil, &QComboBox::activated, this, &TfrmCariStokHareket::hareketleriGetir);
    connect(cmbCariKodu, &QComboBox::activated, this, &TfrmCariStokHareket::hareketleriGetir);
    connect(grdHareket, &QTableView::doubleClicked, this, &TfrmCariStokHareket::detayGoster);
    hareketleriGetir();
}


void TfrmCariStokHareket::hareketleriGetir()
{
    try {
        grdHareketModel->setRecordSet(StokHareket::cariHareketleri(m_conn, cmbYil->currentData().toString(),
                                                                   edtStokKodu->text(), cmbCariKodu->currentText()));
    } catch (const std::exception &e) {
        // The grid is emptied before reporting so rows of the previous year or customer do not
        // stay on screen.
        grdHareketModel->setRecordSet(TRecordSet());
        HataYonetimi::bildir(e);
    }
}

void TfrmCariStokHareket::detayGoster()
{
    const int r = grdHareket->currentIndex().row();
    // Nothing opens without a current row or with an empty grid.
    if (r < 0 || grdHareketModel->rowCount() == 0)
        return;
    TfrmStokHareketDetay d(grdHareketModel->recordSet(), r, this);
    d.exec();
}

TfrmStokHareketDetay::TfrmStokHareketDetay(const TRecordSet &h, int satir, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStokHareketDetay"));
    setWindowTitle(QStringLiteral("Stok Hareket Detay"));
    anaPencereRengi(this);
    auto *l = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    static const QList<std::tuple<QString, QString, QString>> alanlar = {
        {QStringLiteral("Net Fiyat"), QStringLiteral("STHAR_NF"), QStringLiteral(",0.00;-,0.00")},
        {QStringLiteral("Brüt Fiyat"), QStringLiteral("STHAR_BF"), QStringLiteral(",0.00;-,0.00")},
        {QStringLiteral("KDV Oranı"), QStringLiteral("STHAR_KDV"), QString()},
        {QStringLiteral("Plasiyer Kodu"), QStringLiteral("PLASIYER_KODU"), QString()},
        {QStringLiteral("Har.Açıklama"), QStringLiteral("STHAR_ACIKLAMA"), QString()},
        {QStringLiteral("Har.Tipi"), QStringLiteral("STHAR_HTUR"), QString()},
        {QStringLiteral("Fiş No"), QStringLiteral("FISNO"), QString()},
        {QStringLiteral("İrsaliye No"), QStringLiteral("IRSALIYE_NO"), QString()},
        {QStringLiteral("İrsaliye Tarihi"), QStringLiteral("IRSALIYE_TARIH"), QStringLiteral("dd.mm.yyyy")},
        {QStringLiteral("Sat. İsk.1 "), QStringLiteral("STHAR_SATISK1"), QString()},
        {QStringLiteral("Sat. İsk.2"), QStringLiteral("STHAR_SATISK2"), QString()},
        {QStringLiteral("Sat. İsk.3"), QStringLiteral("STRA_SATISK3"), QString()},
        {QStringLiteral("Sat. İsk.4"), QStringLiteral("STRA_SATISK4"), QString()},
        {QStringLiteral("Sat. İsk.5"), QStringLiteral("STRA_SATISK5"), QString()},
        {QStringLiteral("Sat. İsk.6"), QStringLiteral("STRA_SATISK6"), QString()},
        {QStringLiteral("Mal Fazlası İsk."), QStringLiteral("STHAR_MALFISK"), QString()},
        {QStringLiteral("Ödeme Günü"), QStringLiteral("STHAR_ODEGUN"), QString()},
    };
    int i = 0;
    // Two field pairs per grid row: i/2 is the row and (i%2)*2 the label column, so i = 3 lands in
    // row 1 with the label in column 2 and the box in column 3; the 17 fields fill 9 rows, the
    // last holding one pair.
    for (const auto &[baslik, alan, bicim] : alanlar) {
        const QVariant v = h.cell(satir, h.fieldIndex(alan));
        auto *e = saltOkunur(Bicim::formatValue(v, bicim), this, "edt");
        e->setObjectName(QStringLiteral("edt") + alan);
        g->addWidget(new QLabel(baslik, this), i / 2, (i % 2) * 2);
        g->addWidget(e, i / 2, (i % 2) * 2 + 1);
        // Kept for kutu, which compares captions exactly, trailing spaces included.
        m_kutular.append({baslik, e});
        ++i;
    }
    l->addLayout(g);
    auto *tamam = new QPushButton(QStringLiteral("Tamam"), this);
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    l->addWidget(tamam, 0, Qt::AlignRight);
}

QLineEdit *TfrmStokHareketDetay::kutu(const QString &baslik) const
{
    // The first exact caption match wins; an unknown caption gives nullptr.
    for (const auto &[b, e] : m_kutular)
        if (b == baslik)
            return e;
    return nullptr;
}

TfrmStokHareket::TfrmStokHareket(TConnection &conn, const QString &fStokKodu, const QString &fStokAdi, int subeKodu,
                                 QWidget *parent)
    : QDialog(parent), m_conn(conn), m_sube(subeKodu)
{
    setObjectName(QStringLiteral("frmStokHareket"));
    setWindowTitle(QStringLiteral("Stok Hareket"));
    resize(1000, 560);
    auto *l = new QVBoxLayout(this);
    auto *ust = new QHBoxLayout;
    edtStokKodu = saltOkunur(fStokKodu, this, "edtStokKodu");
    edtStokAdi = saltOkunur(fStokAdi, this, "edtStokAdi");
    cmbYil = new QComboBox(this);
    cmbYil->setObjectName(QStringLiteral("cmbYil"));
    ust->addWidget(new QLabel(QStringLiteral("Stok Kodu"), this));
    ust->addWidget(edtStokKodu);
    ust->addWidget(new QLabel(QStringLiteral("Stok Adı"), this));
    ust->addWidget(edtStokAdi, 1);
    ust->addWidget(new QLabel(QStringLiteral("Yıl"), this));
    ust->addWidget(cmbYil);
    l->addLayout(ust);
    grdHareket = hareketGridi(this, grdHareketModel, StokHareket::tumKolonlar());
    l->addWidget(grdHareket, 1);
    auto *alt = new QHBoxLayout;
    lblCikis = new QLabel(this);
    lblCikis->setObjectName(QStringLiteral("lblCikis"));
    lblGiris = new QLabel(this);
    lblGiris->setObjectName(QStringLiteral("lblGiris"));
    lblBakiye = new QLabel(this);
    lblBakiye->setObjectName(QStringLiteral("lblBakiye"));
    alt->addStretch(1);
    // Giriş, Çıkış and Bakiye sit right of the stretch, next to the OK button.
    for (QLabel *e : {lblGiris, lblCikis, lblBakiye})
        alt->addWidget(e);
    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    alt->addWidget(btnTamam);
    l->addLayout(alt);

    // As in the customer dialog, filling first makes the initial read use the newest year without
    // any signal.
    yillariDoldur(conn, cmbYil);
    connect(cmbYil, &QComboBox::activated, this, &TfrmStokHareket::hareketleriGetir);
    hareketleriGetir();
}


void TfrmStokHareket::hareketleriGetir()
{
    // Starts empty, so after a reported failure the grid is cleared and all three totals are 0.
    TRecordSet r;
    try {
        if (cmbYil->currentIndex() < 0)
            StokHareket::kaynakAdi(QString()); // no year: reported like any failed read
        r = StokHareket::tumHareketler(m_conn, edtStokKodu->text(), m_sube, cmbYil->currentData().toString());
    } catch (const std::exception &e) {
        HataYonetimi::bildir(e);
    }
    grdHareketModel->setRecordSet(r);
    double giris = 0, cikis = 0, bakiye = 0;
    const int g = r.fieldIndex(QStringLiteral("CLC_GIRIS_MIK")), c = r.fieldIndex(QStringLiteral("CLC_CIKIS_MIK")),
              b = r.fieldIndex(QStringLiteral("BAKIYE"));
    for (int i = 0; i < r.recordCount(); ++i)
        giris += r.cell(i, g).toDouble(), cikis += r.cell(i, c).toDouble(), bakiye += r.cell(i, b).toDouble();
    lblGiris->setText(QStringLiteral("Giriş: ") + Bicim::formatFloat(QStringLiteral(",0;-,0"), giris));
    lblCikis->setText(QStringLiteral("Çıkış: ") + Bicim::formatFloat(QStringLiteral(",0;-,0"), cikis));
    lblBakiye->setText(QStringLiteral("Bakiye: ") + Bicim::formatFloat(QStringLiteral(",0;-,0"), bakiye));
}
