/*
 * Shows the equivalent items (muadil) of a product for the session customer, each row with a
 * quantity, a note and its own "Ekle" button. MuadilKurallari::ekle is the rule that judges a
 * quantity. The constructor runs ap_MuadilStok once into m_satirlar and builds one table row per
 * record. From then on a table row index is also the record index for alan, ekle and the picture
 * click. ekle checks the row against the minimum and the basket, writes one basket row and accepts
 * the dialog, so a dialog adds at most one item. muadilSiparisAc builds the dialog, sets the
 * picture and stock-movement callbacks, and reports whether an item went in.
 */
#include "basket/TfrmMuadilSiparis.h"
#include "basket/SepeteEkle.h"
#include "catalogue/TAramaGrid.h"
#include "catalogue/TfrmResim.h"
#include "catalogue/UrunBilgisi.h"
#include "common/ExcelAktarim.h"
#include "common/HataYonetimi.h"
#include "common/Yardimci.h"
#include "server/Bicim.h"
#include "server/GridModel.h"
#include "server/Query.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace MuadilKurallari {

// The checks run in a fixed order: minimum multiple, then the basket, then zero. For example, 7
// with minimum 5 gives 7 mod 5 = 2, so MinimumKat. 10 with minimum 5 and a basket row gives
// Sepette. 0 with minimum 5 passes the multiple test (0 mod 5 = 0) and, with no basket row, gives
// Sifir.
Sonuc ekle(double miktar, double minSiparis, bool sepette)
{
    // A minimum of 0 (or less) sets no multiple rule; the quantity rules below still hold.
    const double m = std::ceil(miktar), k = std::ceil(minSiparis);
    // Both values are rounded up first, so a minimum of 2.5 acts as 3 and a quantity of 4.2 is
    // tested as 5.
    if (k > 0 && std::fmod(m, k) != 0)
        return Sonuc::MinimumKat;
    if (sepette)
        return Sonuc::Sepette;
    if (miktar < 1)
        return Sonuc::Sifir;
    return Sonuc::Tamam;
}

} // namespace MuadilKurallari

namespace {

// These are the record field names for the data columns, in the same order as kolonlar. The
// constructor reads Alanlar[c] for table column c, so the two lists and the column constants must
// stay aligned.
const QStringList Alanlar = {QStringLiteral("IMG"),          QStringLiteral("STOK_KODU"),    QStringLiteral("STOK_ADI"),
                             QStringLiteral("MARKA"),        QStringLiteral("URETICI_KODU"), QStringLiteral("br1_payda"),
                             QStringLiteral("STOK_DURUM"),   QStringLiteral("STOK_DURUM1"),  QStringLiteral("STOK_DURUM2"),
                             QStringLiteral("STOK_BAKIYE"),  QStringLiteral("STOK_BAKIYE1"), QStringLiteral("STOK_BAKIYE2"),
                             QStringLiteral("NETMALIYET"),   QStringLiteral("KDVNETMALIYET")};

// With no settings the balance caption falls back to "Bakiye". Because excelAktar passes nullptr,
// its export always uses that caption. The two extra balance columns have empty captions.
QVector<TGridColumn> kolonlar(const TProperties *ayarlar)
{
    const QString adet = QStringLiteral(",0;-,0"), para = QStringLiteral(",0.00;-,0.00");
    return {{QStringLiteral("IMG"), QStringLiteral(" "), 30},
            {QStringLiteral("STOK_KODU"), QStringLiteral("Stok Kodu"), 120},
            {QStringLiteral("STOK_ADI"), QStringLiteral("Stok Adı"), 240},
            {QStringLiteral("MARKA"), QStringLiteral("Marka"), 90},
            {QStringLiteral("URETICI_KODU"), QStringLiteral("Üretici Kodu"), 100},
            {QStringLiteral("br1_payda"), QStringLiteral("Min Sip"), 55, adet},
            {QStringLiteral("STOK_DURUM"), QStringLiteral("Stok Durum"), 70},
            {QStringLiteral("STOK_DURUM1"), QStringLiteral("Durum 1"), 60},
            {QStringLiteral("STOK_DURUM2"), QStringLiteral("Durum 2"), 60},
            {QStringLiteral("STOK_BAKIYE"), ayarlar ? ayarlar->StokDurumCaption : QStringLiteral("Bakiye"), 80, adet},
            {QStringLiteral("STOK_BAKIYE1"), QString(), 70, adet},
            {QStringLiteral("STOK_BAKIYE2"), QString(), 70, adet},
            {QStringLiteral("NETMALIYET"), QStringLiteral("Net Maliyet"), 90, para},
            {QStringLiteral("KDVNETMALIYET"), QStringLiteral("KDV'li Net Maliyet"), 110, para}};
}

} // namespace

TfrmMuadilSiparis::TfrmMuadilSiparis(TConnection &conn, const TProgramUser &user, const TProperties *ayarlar,
                                     const QString &fMuadilID, const TDurumSutunlari &sutunlar, bool excel,
                                     bool stokHareketGorunur, QWidget *parent)
    : QDialog(parent), m_conn(conn), m_user(user)
{
    setObjectName(QStringLiteral("frmMuadilSiparis"));
    setWindowTitle(QStringLiteral("Muadil"));
    resize(1260, 420);
    auto *l = new QVBoxLayout(this);
    grdMuadil = new QTableWidget(this);
    grdMuadil->setObjectName(QStringLiteral("grdMuadil"));
    // KolonSayisi covers the data columns plus the three added headers: quantity, note and button.
    grdMuadil->setColumnCount(KolonSayisi);
    grdMuadil->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMuadil->setSelectionMode(QAbstractItemView::SingleSelection);
    grdMuadil->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMuadil->verticalHeader()->hide();
    const QVector<TGridColumn> k = kolonlar(ayarlar);
    QStringList basliklar;
    for (const TGridColumn &c : k)
        basliklar << c.caption;
    basliklar << QStringLiteral("Miktar") << QStringLiteral("Not") << QString();
    grdMuadil->setHorizontalHeaderLabels(basliklar);
    for (int i = 0; i < k.size(); ++i)
        grdMuadil->setColumnWidth(i, qMax(k[i].width, TGridModel::captionWidth(grdMuadil, k[i].caption)));
    grdMuadil->setColumnWidth(KMiktar, 80);
    grdMuadil->setColumnWidth(KNot, 140);
    grdMuadil->setColumnWidth(KEkle, 60);
    l->addWidget(grdMuadil, 1);
    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    // Without this, Enter typed in a cell editor could press Kapat and reject the dialog.
    btnKapat->setAutoDefault(false);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    l->addWidget(btnKapat, 0, Qt::AlignRight);

    mnuMuadil = new QMenu(this);
    actExcel = mnuMuadil->addAction(QStringLiteral("Excel'e Aktar"), this, &TfrmMuadilSiparis::excelAktar);
    // Uses the current row and does nothing when there is no row or when no stokHareket callback
    // is set. muadilSiparisAc sets that callback only after construction.
    const auto hareket = [this](bool cariBazda) {
        const int r = grdMuadil->currentRow();
        if (r >= 0 && stokHareket)
            stokHareket(alan(r, QStringLiteral("STOK_KODU")), alan(r, QStringLiteral("STOK_ADI")), cariBazda);
    };
    // actCariStokHareket is never hidden here; only the plain stock movement follows
    // stokHareketGorunur.
    actCariStokHareket = mnuMuadil->addAction(QStringLiteral("Cari Bazda Stok Hareket"), this, [hareket] { hareket(true); });
    actCariStokHareket->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    actStokHareket = mnuMuadil->addAction(QStringLiteral("Stok Hareket"), this, [hareket] { hareket(false); });
    actStokHareket->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    actExcel->setVisible(excel);
    actStokHareket->setVisible(stokHareketGorunur);
    // The actions are also added to the grid with this context, so their shortcuts work while
    // focus is in the grid or in one of its cell editors, not only from the menu.
    for (QAction *a : {actCariStokHareket, actStokHareket}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        grdMuadil->addAction(a);
    }
    grdMuadil->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives viewport coordinates, so the point is mapped from the viewport to place the
    // menu.
    connect(grdMuadil, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { mnuMuadil->popup(grdMuadil->viewport()->mapToGlobal(p)); });

    // Note column: representatives always, dealers when the company allows line notes.
    grdMuadil->setColumnHidden(KNot, !(user.temsilciMi() || (ayarlar && ayarlar->KalemNot)));

    // The records are kept after filling, because alan, ekle and the export all read them again.
    m_satirlar = openQuery(conn, QStringLiteral("EXEC ap_MuadilStok :CARIKOD,:MUADILID"),
                           {{QStringLiteral("CARIKOD"), user.CariKodu}, {QStringLiteral("MUADILID"), fMuadilID}});
    // Takes the search grid's picture icon for value "1", so a row with a picture shows the same
    // marker as in the search results.
    const QIcon resim = TAramaGridModel::sutunlar(false).first().icons.value(QStringLiteral("1"));
    grdMuadil->setUpdatesEnabled(false);
    grdMuadil->setRowCount(m_satirlar.recordCount());
    for (int r = 0; r < m_satirlar.recordCount(); ++r) {
        for (int c = 0; c < k.size(); ++c) {
            const QVariant v = m_satirlar.cell(r, m_satirlar.fieldIndex(Alanlar[c]));
            auto *h = new QTableWidgetItem;
            // The picture column carries only an icon, never text.
            if (c == KResim) {
                if (v.toString() == QLatin1String("1"))
                    h->setIcon(resim);
            } else if (c >= KStokDurum && c <= KDurum2) {
                // State columns show an icon, with the raw state code as the tooltip.
                h->setIcon(AramaSimge::stokDurumu(v.toString()));
                h->setToolTip(v.toString());
            } else {
                h->setText(Bicim::formatValue(v, k[c].format));
                if (!k[c].format.isEmpty())
                    h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            // Balance cells are coloured by whether the value is above zero; a value of 0 or less
            // gets the "none" colours.
            if (c >= KBakiye && c <= KBakiye2) {
                const bool var = v.toDouble() > 0;
                h->setBackground(var ? TAramaGridModel::BakiyeVar : TAramaGridModel::BakiyeYok);
                h->setForeground(var ? QColor(Qt::black) : QColor(Qt::white));
            }
            grdMuadil->setItem(r, c, h);
        }
        auto *spn = new QSpinBox(grdMuadil);
        spn->setObjectName(QStringLiteral("spnMiktar"));
        spn->setRange(0, 99999999);
        // Starts at 0, so an untouched row is judged Sifir. The step set below never falls under
        // 1, even when br1_payda is 0 or missing.
        spn->setValue(0);
        // The spin box steps by the row's minimum order quantity.
        spn->setSingleStep(qMax(1, m_satirlar.cell(r, m_satirlar.fieldIndex(QStringLiteral("br1_payda"))).toInt()));
        grdMuadil->setCellWidget(r, KMiktar, spn);
        auto *edt = new QLineEdit(grdMuadil);
        edt->setObjectName(QStringLiteral("edtNot"));
        edt->setMaxLength(SatirNotUzunlugu);
        grdMuadil->setCellWidget(r, KNot, edt);
        auto *btn = new QPushButton(QStringLiteral("Ekle"), grdMuadil);
        btn->setObjectName(QStringLiteral("btnEkle"));
        btn->setAutoDefault(false);
        // The button finds its row at click time by scanning for its own spin box, instead of
        // keeping r.
        connect(btn, &QPushButton::clicked, this, [this, spn] {
            for (int i = 0; i < grdMuadil->rowCount(); ++i)
                if (grdMuadil->cellWidget(i, KMiktar) == spn) {
                    ekle(i);
                    return;
                }
        });
        grdMuadil->setCellWidget(r, KEkle, btn);
    }
    grdMuadil->setUpdatesEnabled(true);
    // The three state columns and the three balance columns are shown or hidden by the caller's
    // flags, index by index.
    for (int i = 0; i < 3; ++i) {
        grdMuadil->setColumnHidden(KStokDurum + i, !sutunlar.durum[std::size_t(i)]);
        grdMuadil->setColumnHidden(KBakiye + i, !sutunlar.bakiye[std::size_t(i)]);
    }
    // Selecting the first row gives the shortcuts and the context menu a current row from the
    // start.
    if (grdMuadil->rowCount() > 0)
        grdMuadil->setCurrentCell(0, KStokKodu);
    // Picture clicks arrive through the viewport, so the filter is installed on it rather than on
    // the table.
    grdMuadil->viewport()->installEventFilter(this);
}

QString TfrmMuadilSiparis::alan(int satir, const QString &ad) const
{
    return m_satirlar.cell(satir, m_satirlar.fieldIndex(ad)).toString();
}

int TfrmMuadilSiparis::satirBul(const QString &stokKodu) const
{
    // Returns the first record whose code matches exactly, case and spaces included, or -1.
    for (int r = 0; r < m_satirlar.recordCount(); ++r)
        if (alan(r, QStringLiteral("STOK_KODU")) == stokKodu)
            return r;
    return -1;
}

QSpinBox *TfrmMuadilSiparis::miktar(int satir) const { return qobject_cast<QSpinBox *>(grdMuadil->cellWidget(satir, KMiktar)); }

void TfrmMuadilSiparis::setNot(int satir, const QString &metin)
{
    if (auto *e = qobject_cast<QLineEdit *>(grdMuadil->cellWidget(satir, KNot)))
        e->setText(metin);
}

bool TfrmMuadilSiparis::eventFilter(QObject *o, QEvent *e)
{
    // A click on the picture cell of a row with a picture opens the picture window.
    if (o == grdMuadil->viewport() && e->type() == QEvent::MouseButtonPress) {
        // The point is in viewport coordinates, which is what indexAt expects.
        const QModelIndex i = grdMuadil->indexAt(static_cast<QMouseEvent *>(e)->position().toPoint());
        if (i.isValid() && i.column() == KResim && alan(i.row(), QStringLiteral("IMG")) == QLatin1String("1") && resimAc)
            resimAc(alan(i.row(), QStringLiteral("STOK_KODU")), alan(i.row(), QStringLiteral("STOK_ADI")));
    }
    // The click is not consumed, so the row still becomes selected.
    return QDialog::eventFilter(o, e);
}

bool TfrmMuadilSiparis::ekle(int satir)
{
    // Guards the record range before miktar(satir) is used without a null check.
    if (satir < 0 || satir >= m_satirlar.recordCount())
        return false;
    QSpinBox *spn = miktar(satir);
    // The spin box holds an int, so the quantity is always whole and at most 99999999.
    const double adet = spn->value();
    const double minSip = m_satirlar.cell(satir, m_satirlar.fieldIndex(QStringLiteral("br1_payda"))).toDouble();
    const QString kod = alan(satir, QStringLiteral("STOK_KODU"));
    QString spNot;
    // An empty note is passed on as a null QString.
    if (auto *e = qobject_cast<QLineEdit *>(grdMuadil->cellWidget(satir, KNot)); e && !e->text().isEmpty())
        spNot = e->text();
    try {
        using MuadilKurallari::Sonuc;
        // The basket is looked up before the rule. A row added after this lookup is still caught
        // by the Korundu check at the insert.
        switch (MuadilKurallari::ekle(adet, minSip, sepetKaydiBul(m_conn, m_user.CariKodu, kod).bulundu)) {
        case Sonuc::MinimumKat:
            grdMuadil->setCurrentCell(satir, KMiktar);
            spn->setFocus();
            MesajGoster(MuadilKurallari::MinimumKatMesaji, 1);
            return false;
        case Sonuc::Sepette:
            MesajGoster(MuadilKurallari::SepetteMesaji, 1);
            return false;
        // A zero quantity gives no message; it only moves focus to the quantity.
        case Sonuc::Sifir:
            grdMuadil->setCurrentCell(satir, KMiktar);
            spn->setFocus();
            return false;
        case Sonuc::Tamam:
            break;
        }
        // The basket's one insert road: one row per item and customer; a row another terminal
        // added meanwhile is left as it is.
        if (sepetSatiriEkle(m_conn, sepetSatiri(m_user, kod, double(qint64(adet)), 0, spNot), TMevcutSatir::Koru) ==
            TSepetSonucu::Korundu) {
            // Korundu here means a basket row appeared between the lookup and the insert.
            MesajGoster(MuadilKurallari::SepetteMesaji, 1);
            return false;
        }
    } catch (const std::exception &e) {
        // The error is reported and the dialog stays open for another try.
        HataYonetimi::bildir(e);
        return false;
    }
    // Closes the dialog after one successful insert; this is what muadilSiparisAc reports as true.
    accept();
    return true;
}

void TfrmMuadilSiparis::excelAktar()
{
    // Built from m_satirlar and kolonlar(nullptr), so the export is independent of the table's
    // hidden columns and of any quantities or notes typed in.
    TGridModel m;
    m.setColumns(kolonlar(nullptr));
    m.setRecordSet(m_satirlar);
    TExcelAktarim::aktar(m, this);
}

bool muadilSiparisAc(TConnection &conn, const TProgramUser &user, const TProperties &ayarlar, const TAramaSayfasi &arama,
                     const QString &muadilKod, const TDurumSutunlari &sutunlar, QWidget *parent)
{
    // An empty code opens nothing and runs no query.
    if (muadilKod.isEmpty())
        return false;
    try {
        // The search page's own action visibility decides whether export and plain stock movement
        // are offered here.
        TfrmMuadilSiparis f(conn, user, &ayarlar, muadilKod, sutunlar, arama.actExcel->isVisible(),
                            arama.actStokHareket->isVisible(), parent);
        // Both callbacks capture the dialog and the arguments by reference, so they are valid only
        // while exec runs in this scope.
        f.resimAc = [&conn, &f](const QString &kod, const QString &ad) { TfrmResim::goster(conn, kod, ad, &f); };
        const QString profil = arama.profil().ad;
        // The profile name is copied, while conn, user, ayarlar and f are captured by reference.
        f.stokHareket = [&, profil](const QString &kod, const QString &ad, bool cariBazda) {
            UrunBilgisi::stokHareketAc(conn, user, ayarlar, profil, kod, ad, cariBazda, &f);
        };
        // True only when ekle accepted the dialog; Kapat, Escape and closing the window answer
        // false.
        return f.exec() == QDialog::Accepted;
    } catch (const std::exception &e) {
        HataYonetimi::bildir(e);
        return false;
    }
}
