/*
 * Builds the basket tab: a head with the basket choice and the tick-all box, the grid with its
 * footer, the total boxes, the note, the send and delete buttons, and an account strip.
 * actSepetOpen is the single reload. It runs ap_Sepet, puts the rows into the model, widens the
 * footer columns, sets the totals from the procedure's output parameters and redraws the strip.
 * Ticking, deleting, changing a quantity and sending all write to the server first and then call
 * actSepetOpen; the model is never edited in place. kur must run before anything loads, because
 * actSepetOpen returns at once while the connection or the user is missing.
 */
#include "basket/TSepetSayfasi.h"
#include "session/TBildirim.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"
#include "basket/SiparisGonder.h"
#include "basket/TfrmSiparisBilgi.h"
#include "catalogue/TAramaGrid.h"
#include "catalogue/TKolonAyar.h"
#include "common/ExcelAktarim.h"
#include "common/Yardimci.h"
#include "server/Bicim.h"
#include "server/Connection.h"
#include "server/KolonGenislikleri.h"
#include "server/Query.h"
#include "server/Tutar.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QFormLayout>
#include <QGroupBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Format strings for Bicim::formatFloat, with a positive and a negative section: money with two
// decimals, rates with up to two, and the totals' grouped two-decimal form.
const QString Para = QStringLiteral(",0.00;-,0.00");
const QString Oran = QStringLiteral(",0.##;-,0.##");
const QString AltToplamBicimi = QStringLiteral("#,##0.00");

// Field names are compared without regard to case.
bool ayniAlan(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// One footer entry: the row count, or the sum of the column it stands under. Sums cover the
// ticked rows only, as the total boxes do: the net column adds up to "Ara Toplam", the
// VAT-included column to "Genel Toplam". The gross amount has no column of its own; it is
// shown in "Brüt Tutar" only.
struct TAltBilgiKalemi
{
    QString sutun; // grid column it stands under (and sums)
    bool toplam;   // false: row count
};

// Built once. The order of the entries is the order in which they are painted and widened.
const QVector<TAltBilgiKalemi> &altBilgiKalemleri()
{
    static const QVector<TAltBilgiKalemi> k{
        {QStringLiteral("stok_kodu"), false},
        {QStringLiteral("NETTOPLAM"), true},
        {QStringLiteral("KDVLINETTOPLAM"), true},
    };
    return k;
}

} // namespace

// The footer row under the basket grid, kept in line with the grid's columns.
class TSepetAltBilgi : public QWidget
{
public:
    // Repaints on every header resize, move or geometry change, on horizontal scrolling and on a
    // model reset, so the texts stay under their columns.
    TSepetAltBilgi(QTableView *grid, TSepetGridModel *model, QWidget *parent) : QWidget(parent), m_grid(grid), m_model(model)
    {
        setObjectName(QStringLiteral("grdSepetFooter"));
        setFixedHeight(24);
        QHeaderView *h = grid->horizontalHeader();
        connect(h, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
        connect(h, &QHeaderView::sectionMoved, this, qOverload<>(&QWidget::update));
        connect(h, &QHeaderView::geometriesChanged, this, qOverload<>(&QWidget::update));
        connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
        connect(model, &QAbstractItemModel::modelReset, this, qOverload<>(&QWidget::update));
    }

    // Text under the column of `alan`; empty when it has no footer, is hidden or the list is empty.
    QString metin(const QString &alan) const
    {
        const TRecordSet &r = m_model->recordSet();
        if (r.isEmpty())
            return {};
        // The first entry for `alan` decides. An entry whose column is hidden is skipped, so a
        // hidden column gets an empty text.
        for (const TAltBilgiKalemi &k : altBilgiKalemleri()) {
            if (!ayniAlan(k.sutun, alan) || m_model->visibleColumnOf(k.sutun) < 0)
                continue;
            // The count covers every row, ticked or not.
            if (!k.toplam)
                return QString::number(r.recordCount());
            const int f = r.fieldIndex(k.sutun);
            // Without an sp_onay field every row is summed.
            const int onay = r.fieldIndex(QStringLiteral("sp_onay"));
            if (f < 0)
                return {};
            // Summed in whole cents so that many doubles do not drift: rows of 0.10 and 0.20 give
            // 30 cents, shown as 0.30.
            qint64 kurus = 0;
            for (int i = 0; i < r.recordCount(); ++i)
                if (onay < 0 || Deger::toFloat(r.cell(i, onay)) != 0)
                    kurus += Tutar::kurusSayisi(Deger::toFloat(r.cell(i, f)));
            return Bicim::formatFloat(AltToplamBicimi, double(kurus) / 100.0);
        }
        return {};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(0, 0, width(), 0);
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(palette().color(QPalette::ButtonText));
        const QHeaderView *h = m_grid->horizontalHeader();
        // Columns start where the grid's viewport starts.
        const int sol = m_grid->viewport()->mapTo(parentWidget(), QPoint(0, 0)).x() - x();
        for (const TAltBilgiKalemi &k : altBilgiKalemleri()) {
            const int v = m_model->visibleColumnOf(k.sutun);
            const QString s = metin(k.sutun);
            if (v < 0 || s.isEmpty())
                continue;
            const QRect hucre(sol + h->sectionViewportPosition(v), 0, h->sectionSize(v), height());
            // The cell is inset 4 pixels on each side. Sums are right-aligned like money, and the
            // count is left-aligned.
            p.drawText(hucre.adjusted(4, 0, -4, 0), Qt::AlignVCenter | (k.toplam ? Qt::AlignRight : Qt::AlignLeft), s);
        }
    }

public:
    // Widens a column whose footer text does not fit, so a large sum is never cut.
    void sigdir()
    {
        QFont f = font();
        f.setBold(true);
        const QFontMetrics fm(f);
        QHeaderView *h = m_grid->horizontalHeader();
        for (const TAltBilgiKalemi &k : altBilgiKalemleri()) {
            const int v = m_model->visibleColumnOf(k.sutun);
            const QString s = metin(k.sutun);
            if (v < 0 || s.isEmpty())
                continue;
            // The 12 extra pixels cover the 4-pixel inset on both sides, with a little to spare.
            const int gerekli = fm.horizontalAdvance(s) + 12;
            // Widening only: a column that is already wide enough is never narrowed.
            if (h->sectionSize(v) < gerekli)
                h->resizeSection(v, gerekli);
        }
    }

    // The width the footer text of `alan` needs.
    int gerekliGenislik(const QString &alan) const
    {
        QFont f = font();
        f.setBold(true);
        // Measured the same way as in sigdir, so a width reported here is the width sigdir would
        // require.
        return QFontMetrics(f).horizontalAdvance(metin(alan)) + 12;
    }

private:
    QTableView *m_grid;
    TSepetGridModel *m_model;
};

// ---------------------------------------------------------------------------------------------

TTutarKutusu::TTutarKutusu(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A box that cannot take focus and shows a value only.
    setFocusPolicy(Qt::NoFocus);
    setMinimumWidth(120);
    setDeger(0);
}

void TTutarKutusu::setDeger(double deger)
{
    // Held as shown: to the cent, so comparing with a limit compares what the user sees.
    m_deger = Tutar::kurus(deger);
    // The text is formatted from the value as passed, while deger() returns the cent-rounded
    // value.
    setText(Bicim::formatFloat(AltToplamBicimi, deger));
}

// ---------------------------------------------------------------------------------------------

TSepetGridModel::TSepetGridModel(QObject *parent) : TGridModel(parent) { setColumns(sutunlar()); }

// The order of this list is the order of the grid's columns.
QVector<TGridColumn> TSepetGridModel::sutunlar()
{
    auto kolon = [](const char *alan, const QString &baslik, int genislik, const QString &bicim = QString(),
                    bool gorunur = true) {
        TGridColumn k{QString::fromLatin1(alan), baslik, genislik, bicim};
        k.visible = gorunur;
        return k;
    };
    // Shows the icon for the cell's value, centred and with no text.
    auto simgeli = [](const char *alan, const QString &baslik, int genislik, QHash<QString, QIcon> simgeler,
                      bool gorunur = true) {
        TGridColumn k{QString::fromLatin1(alan), baslik, genislik};
        k.icons = std::move(simgeler);
        k.iconOnly = true;
        k.alignment = Qt::AlignCenter;
        k.visible = gorunur;
        return k;
    };
    // Balances: the search grid's colours.
    auto bakiye = [](const char *alan, const QString &baslik) {
        TGridColumn k{QString::fromLatin1(alan), baslik, 70, QStringLiteral(",0.;-,0.")};
        k.visible = false;
        const QString f = k.field;
        // `okundu` tells whether the record set has the field at all, and the result is whether
        // the balance is above zero.
        auto var = [f](const TRecordSet &r, int row, bool *okundu) {
            const int c = r.fieldIndex(f);
            *okundu = c >= 0;
            return c >= 0 && Deger::toFloat(r.cell(row, c)) > 0;
        };
        k.background = [var](const TRecordSet &r, int row) {
            bool okundu = false;
            const bool v = var(r, row, &okundu);
            // A missing field leaves the default colour. A positive balance gets the search grid's
            // "BakiyeVar" colour, and zero or a negative balance gets "BakiyeYok".
            return okundu ? (v ? TAramaGridModel::BakiyeVar : TAramaGridModel::BakiyeYok) : QColor();
        };
        k.foreground = [var](const TRecordSet &r, int row) {
            bool okundu = false;
            const bool v = var(r, row, &okundu);
            return okundu ? QColor(v ? Qt::black : Qt::white) : QColor();
        };
        return k;
    };
    // The equivalents column takes its icons from the search grid's column, so both grids show the
    // same pictures. If that column is not found the hash stays empty.
    QHash<QString, QIcon> muadil;
    for (const TGridColumn &c : TAramaGridModel::sutunlar(true))
        if (c.field == QLatin1String("muadil"))
            muadil = c.icons;

    // The tick column has no format; flags() and data() make it a check box.
    TGridColumn onay{QStringLiteral("sp_onay"), QStringLiteral("Onay"), 44};
    onay.alignment = Qt::AlignCenter;
    TGridColumn tarih = kolon("kayit_zamani", QStringLiteral("Tarih Saat"), 80, QStringLiteral("dd.mm.yyyy"));
    TGridColumn birim = kolon("olcu_br1", QStringLiteral("Birim"), 50);
    birim.alignment = Qt::AlignCenter;
    return {
        onay,
        kolon("stok_kodu", QStringLiteral("Stok Kodu"), 120),
        kolon("STOK_ADI", QStringLiteral("Ürün Adı"), 220),
        kolon("sp_not", QStringLiteral("Not"), 100),
        kolon("sepet_kayit", QStringLiteral("Sepete atan"), 90),
        kolon("uretici_kodu", QStringLiteral("ORJİNAL KODU"), 110),
        tarih,
        kolon("marka", QStringLiteral("Tedarikçi"), 90),
        simgeli("muadil", QStringLiteral("M"), 30, muadil),
        kolon("miktar", QStringLiteral("Miktar"), 60, Oran),
        simgeli("stok_durum", QStringLiteral("Stok Durumu"), 95, AramaSimge::stokDurumlari()),
        simgeli("stok_durum1", QString(), 60, AramaSimge::stokDurumlari(), false),
        simgeli("stok_durum2", QString(), 60, AramaSimge::stokDurumlari(), false),
        bakiye("STOK_BAKIYE", QStringLiteral("Bakiye")),
        bakiye("STOK_BAKIYE1", QString()),
        bakiye("STOK_BAKIYE2", QString()),
        birim,
        kolon("Liste_fiat", QStringLiteral("Liste Fiyatı"), 90, Para),
        kolon("ORAN1", QStringLiteral("İsk1 %"), 50, Oran),
        kolon("ORAN2", QStringLiteral("İsk2 %"), 50, Oran),
        kolon("ORAN3", QStringLiteral("İsk3 %"), 50, Oran, false),
        kolon("ORAN4", QStringLiteral("İsk1 %"), 50, Oran),
        kolon("ORAN5", QStringLiteral("Kmp %"), 50, Oran),
        kolon("ORAN6", QStringLiteral("KMP %"), 50, Oran, false),
        kolon("ORAN7", QString(), 50, Oran),
        kolon("cep_isk", QStringLiteral("CEP %"), 50, Oran),
        kolon("NETMALIYET", QStringLiteral("Net Fiyat"), 90, Para),
        kolon("KDVNETMALIYET", QStringLiteral("KDV'li Net Fiyat"), 100, Para),
        kolon("NETTOPLAM", QStringLiteral("Net Toplam"), 100, Para),
        kolon("KDVLINETTOPLAM", QStringLiteral("KDV'li Net Toplam"), 110, Para),
        kolon("KAMPANYA", QString(), 40, QString(), false),
    };
}

// Returns an invalid QVariant for an unknown field or a row out of range, so callers get 0 or an
// empty string after toInt() or toString().
QVariant TSepetGridModel::alan(int row, const QString &field) const
{
    const TRecordSet &r = recordSet();
    const int c = r.fieldIndex(field);
    if (c < 0 || row < 0 || row >= r.recordCount())
        return {};
    return r.cell(row, c);
}

Qt::ItemFlags TSepetGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = TGridModel::flags(index);
    // No other column is editable: the view has no edit triggers, and only the tick column is
    // user-checkable.
    if (index.isValid() && columnAt(index.column()).field == QLatin1String("sp_onay"))
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TSepetGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const QString f = columnAt(index.column()).field;
    if (f == QLatin1String("sp_onay")) {
        if (role == Qt::CheckStateRole)
            return alan(index.row(), f).toInt() == 1 ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole)
            return {};
    }
    // A row whose stock card is gone: marked, so the user sees why it has no price.
    const bool stokYok = alan(index.row(), QStringLiteral("STOK_YOK")).toInt() != 0;
    if (stokYok && role == Qt::BackgroundRole)
        return stokYokRengi;
    if (stokYok && role == Qt::ForegroundRole)
        return QColor(Qt::white);
    if (role == Qt::ToolTipRole) {
        if (stokYok)
            return SepetMetin::StokKartiYok;
        if (f != QLatin1String("muadil"))
            return {};
        // Only the values 1 and 2 have a tooltip.
        const int m = alan(index.row(), f).toInt();
        if (m == 1)
            return QStringLiteral("Muadili var, stokta mevcut");
        if (m == 2)
            return QStringLiteral("Muadili var, stokta mevcut değil");
        return {};
    }
    if (role == Qt::BackgroundRole) {
        // A column's own background, such as the balance colours, wins over the campaign colour.
        const QVariant v = TGridModel::data(index, role);
        if (v.isValid())
            return v;
        if (alan(index.row(), QStringLiteral("KAMPANYA")).toInt() > 0)
            return kampanyaRengi;
        return {};
    }
    return TGridModel::data(index, role);
}

bool TSepetGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The model does not store the tick. It hands the new value to onayDegisti, which writes it
    // and reloads the list, and it returns true even when no handler is set.
    if (!index.isValid() || role != Qt::CheckStateRole || columnAt(index.column()).field != QLatin1String("sp_onay"))
        return false;
    const int onay = value.toInt() == Qt::Checked ? 1 : 0;
    if (onayDegisti)
        onayDegisti(index.row(), onay);
    return true;
}

QVariant TSepetGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // The row indicator: an arrow on the focused row, nothing else.
        if (role == Qt::DisplayRole)
            return section == gostergeSatiri ? QStringLiteral("▸") : QString();
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }
    if (role == Qt::FontRole) {
        QFont k;
        k.setBold(true);
        return k;
    }
    // Guards the section before columnAt is called.
    if (role == Qt::ToolTipRole && section >= 0 && section < columnCount() && columnAt(section).field == QLatin1String("muadil"))
        return QStringLiteral("Muadillerin gelmesi için çif tıklayınız..");
    return TGridModel::headerData(section, orientation, role);
}

// ---------------------------------------------------------------------------------------------

TSepetSayfasi::TSepetSayfasi(QWidget *parent) : TCalismaSayfasi("tabSepet", QStringLiteral("Sepet"), parent)
{
    // Page head: whose rows and the tick-all box.
    auto *bas = new QHBoxLayout;
    rdoSepet = new QGroupBox(this);
    rdoSepet->setObjectName(QStringLiteral("rdoSepet"));
    auto *rl = new QHBoxLayout(rdoSepet);
    rl->setContentsMargins(8, 2, 8, 2);
    m_rdo = new QButtonGroup(rdoSepet);
    const QStringList secenekler{QStringLiteral("Kullanıcı Sepeti"), QStringLiteral("Tüm Sepet")};
    for (int i = 0; i < secenekler.size(); ++i) {
        auto *r = new QRadioButton(secenekler[i], rdoSepet);
        m_rdo->addButton(r, i);
        rl->addWidget(r);
    }
    // "Tüm Sepet" (id 1) is chosen at start, so the first load asks for the whole basket.
    m_rdo->button(1)->setChecked(true);
    bas->addWidget(rdoSepet);
    chkSepetOnay = new QCheckBox(SepetMetin::TumunuSec, this);
    chkSepetOnay->setObjectName(QStringLiteral("chkSepetOnay"));
    // The tick-all box starts checked, with the "Tümünü Seç" text.
    chkSepetOnay->setChecked(true);
    bas->addSpacing(12);
    bas->addWidget(chkSepetOnay);
    bas->addStretch(1);
    yerlesim->addLayout(bas);

    // The list with its footer.
    auto *gridKutusu = new QWidget(this);
    auto *gl = new QVBoxLayout(gridKutusu);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->setSpacing(0);
    grdSepetView = new QTableView(gridKutusu);
    grdSepetView->setObjectName(QStringLiteral("grdSepetView"));
    grdSepetModel = new TSepetGridModel(grdSepetView);
    grdSepetView->setModel(grdSepetModel);
    grdSepetView->setAlternatingRowColors(true);
    grdSepetView->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSepetView->setSelectionMode(QAbstractItemView::SingleSelection);
    grdSepetView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSepetView->setSortingEnabled(false);
    grdSepetView->horizontalHeader()->setSectionsMovable(false);
    grdSepetView->horizontalHeader()->setFixedHeight(35);
    grdSepetView->horizontalHeader()->setHighlightSections(false);
    grdSepetView->verticalHeader()->setDefaultSectionSize(22);
    grdSepetView->verticalHeader()->setFixedWidth(20);
    grdSepetView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdSepetModel->applyWidths(grdSepetView);
    gl->addWidget(grdSepetView, 1);
    // The footer sits directly under the grid in the same box, so its column positions match the
    // grid's.
    m_altBilgi = new TSepetAltBilgi(grdSepetView, grdSepetModel, gridKutusu);
    gl->addWidget(m_altBilgi);
    yerlesim->addWidget(gridKutusu, 1);

    // Pop-up menu of the list.
    grdSepetView->setContextMenuPolicy(Qt::CustomContextMenu);
    mnuSepet = new QMenu(grdSepetView);
    mnuSepet->setObjectName(QStringLiteral("mnuSepet"));
    SattrSil1 = mnuSepet->addAction(QStringLiteral("Satır Sil"), this, &TSepetSayfasi::satirSil);
    SattrSil1->setObjectName(QStringLiteral("SattrSil1"));
    MiktarDeitir1 = mnuSepet->addAction(QStringLiteral("Miktar Değiştir"), this, &TSepetSayfasi::miktarDegistir);
    MiktarDeitir1->setObjectName(QStringLiteral("MiktarDeitir1"));
    mmStokKoduKopyalaSpt = mnuSepet->addAction(QStringLiteral("Stok Kodu Kopyala"), this, &TSepetSayfasi::stokKoduKopyala);
    mmStokKoduKopyalaSpt->setObjectName(QStringLiteral("mmStokKoduKopyalaSpt"));
    // Added to the grid as well as the menu, with WidgetWithChildrenShortcut, so Ctrl+C works
    // while the grid has focus and the menu is closed.
    mmStokKoduKopyalaSpt->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    mmStokKoduKopyalaSpt->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    grdSepetView->addAction(mmStokKoduKopyalaSpt);
    mnItemSepet_Excel = mnuSepet->addAction(QStringLiteral("Excel'e Aktar"), this, &TSepetSayfasi::excelAktar);
    mnItemSepet_Excel->setObjectName(QStringLiteral("mnItemSepet_Excel"));
    // Stays hidden until kur decides it for the user.
    mnItemSepet_Excel->setVisible(false);
    connect(grdSepetView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { mnuSepet->popup(grdSepetView->viewport()->mapToGlobal(p)); });

    // Totals, note and the two commands.
    auto *alt = new QHBoxLayout;
    auto *toplamlar = new QGroupBox(QStringLiteral("Alt Toplamlar"), this);
    toplamlar->setObjectName(QStringLiteral("grbAltToplamlar"));
    auto *tl = new QGridLayout(toplamlar);
    tl->setHorizontalSpacing(8);
    tl->setVerticalSpacing(4);
    // Each box gets an object name and is moved into the group by the layout.
    auto kutu = [this](const char *ad) {
        auto *k = new TTutarKutusu(this);
        k->setObjectName(QString::fromLatin1(ad));
        return k;
    };
    numBrutTutar = kutu("numBrutTutar");
    numIskonto = kutu("numIskonto");
    numAraToplam = kutu("numAraToplam");
    numKDV = kutu("numKDV");
    numGenelToplam = kutu("numGenelToplam");
    numSatirIskTutar = kutu("numSatirIskTutar");
    // Filled on every reload but never placed in the layout.
    numSatirIskTutar->setVisible(false);
    QFont kalin = numGenelToplam->font();
    kalin.setBold(true);
    numGenelToplam->setFont(kalin);
    const QList<QPair<QString, TTutarKutusu *>> satirlar{{QStringLiteral("Brüt Tutar"), numBrutTutar},
                                                         {QStringLiteral("İskonto"), numIskonto},
                                                         {QStringLiteral("Ara Toplam"), numAraToplam},
                                                         {QStringLiteral("KDV"), numKDV},
                                                         {QStringLiteral("Genel Toplam"), numGenelToplam}};
    // Two columns of boxes keep the group low; "Genel Toplam" closes the second one.
    for (int i = 0; i < satirlar.size(); ++i) {
        // The first three boxes take grid columns 0 and 1, the rest take columns 2 and 3. For
        // example, i = 3 (KDV) goes to row 0, column 2, and i = 4 (Genel Toplam) goes to row 1,
        // column 2.
        const int sutun = i < 3 ? 0 : 2;
        const int satir = i < 3 ? i : i - 3;
        auto *l = new QLabel(satirlar[i].first, toplamlar);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (satirlar[i].second == numGenelToplam)
            l->setFont(kalin);
        tl->addWidget(l, satir, sutun);
        tl->addWidget(satirlar[i].second, satir, sutun + 1);
    }
    alt->addWidget(toplamlar);

    auto *notlar = new QGroupBox(QStringLiteral("Notlar"), this);
    notlar->setObjectName(QStringLiteral("grbNotlar"));
    auto *nl = new QVBoxLayout(notlar);
    edtNot = new QTextEdit(notlar);
    edtNot->setObjectName(QStringLiteral("edtNot"));
    edtNot->setAcceptRichText(false);
    edtNot->setTabChangesFocus(true);
    edtNot->setFixedHeight(80);
    // Limits what can be typed into the note box.
    girisSiniri(edtNot, NotUzunlugu);
    nl->addWidget(edtNot);
    alt->addWidget(notlar, 1);

    auto *islem = new QGroupBox(QStringLiteral("İşlem"), this);
    islem->setObjectName(QStringLiteral("grbIslem"));
    auto *il = new QVBoxLayout(islem);
    btnHemenGonder = new QPushButton(QStringLiteral("Sipariş Gönder"), islem);
    btnHemenGonder->setObjectName(QStringLiteral("btnHemenGonder"));
    btnHemenGonder->setMinimumSize(150, 36);
    QFont dk = btnHemenGonder->font();
    dk.setBold(true);
    btnHemenGonder->setFont(dk);
    btnSepetSil = new QPushButton(QStringLiteral("Tüm Sepeti Sil"), islem);
    btnSepetSil->setObjectName(QStringLiteral("btnSepetSil"));
    btnSepetSil->setMinimumSize(150, 28);
    il->addWidget(btnHemenGonder);
    il->addWidget(btnSepetSil);
    il->addStretch(1);
    alt->addWidget(islem);
    yerlesim->addLayout(alt);

    // The account strip: what the send will meet, seen before sending.
    pnlHesap = new QFrame(this);
    pnlHesap->setObjectName(QStringLiteral("pnlHesap"));
    pnlHesap->setFrameShape(QFrame::StyledPanel);
    auto *hl = new QHBoxLayout(pnlHesap);
    hl->setContentsMargins(8, 3, 8, 3);
    lblHesap = new QLabel(pnlHesap);
    lblHesap->setObjectName(QStringLiteral("lblHesap"));
    lblHesap->setTextFormat(Qt::RichText);
    lblHesap->setWordWrap(true);
    btnHesapGoster = new QPushButton(QStringLiteral("Hesap Bilgilerini Göster"), pnlHesap);
    btnHesapGoster->setObjectName(QStringLiteral("btnHesapGoster"));
    // Shown by hesapGoster only while the account is password-protected and not yet opened.
    btnHesapGoster->setVisible(false);
    hl->addWidget(lblHesap, 1);
    hl->addWidget(btnHesapGoster);
    yerlesim->addWidget(pnlHesap);
    // A correct password opens the account for the current customer until the customer changes,
    // when hesapYenile clears the permission.
    connect(btnHesapGoster, &QPushButton::clicked, this, [this] {
        if (!TBildirim::ornek().finansSifresiSor())
            return;
        m_hesapIzin = true;
        hesapYenile();
    });

    // Switching between the user's basket and the whole basket reloads the list.
    connect(m_rdo, &QButtonGroup::idClicked, this, [this](int) { actSepetOpen(); });
    connect(chkSepetOnay, &QCheckBox::clicked, this, &TSepetSayfasi::chkSepetOnayClick);
    connect(btnSepetSil, &QPushButton::clicked, this, &TSepetSayfasi::actSepetSil);
    connect(btnHemenGonder, &QPushButton::clicked, this, &TSepetSayfasi::actHemenSiparis);
    connect(grdSepetView, &QAbstractItemView::doubleClicked, this, &TSepetSayfasi::grdSepetDblClick);
    // Moves the arrow of the row header to the focused row. The header viewport is redrawn by hand
    // because the model signals no header change.
    connect(grdSepetView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &yeni) {
                grdSepetModel->gostergeSatiri = yeni.isValid() ? yeni.row() : -1;
                grdSepetView->verticalHeader()->viewport()->update();
            });
    // Ticks clicked in the grid go to onayDegistir, which writes them and reloads.
    grdSepetModel->onayDegisti = [this](int row, int onay) { onayDegistir(row, onay); };

    // The page loads nothing on show until a login has been accepted.
    connect(&TBildirim::ornek(), &TBildirim::girisKabulEdildi, this, [this] { m_girisVar = true; });
}

TSepetSayfasi::~TSepetSayfasi() = default;

void TSepetSayfasi::kur(TConnection &conn, TProgramUser &user, const TProperties &ayarlar)
{
    // The old query is released before the members are replaced, and a new one is built on the
    // given connection.
    m_qrySepet.reset();
    m_conn = &conn;
    m_user = &user;
    m_ayarlar = &ayarlar;
    m_qrySepet = std::make_unique<TQuery>(conn);
    grdSepetModel->kampanyaRengi = ayarlar.P_GridKmpColor;
    // Office users may export the basket; nobody else sees the item.
    mnItemSepet_Excel->setVisible(user.KullaniciTipi == 2);
}

// False until a load has succeeded; actSepetOpen clears it while it runs and sets it again only
// when ap_Sepet returns.
bool TSepetSayfasi::listeDolu() const { return m_acik && grdSepetModel->rowCount() > 0; }

int TSepetSayfasi::sepetSecimi() const { return m_rdo->checkedId(); }

void TSepetSayfasi::setSepetSecimi(int index)
{
    if (QAbstractButton *b = m_rdo->button(index))
        b->setChecked(true);
}

double TSepetSayfasi::brutTutar() const { return numBrutTutar->deger(); }
double TSepetSayfasi::iskonto() const { return numIskonto->deger(); }
double TSepetSayfasi::araToplam() const { return numAraToplam->deger(); }
double TSepetSayfasi::kdv() const { return numKDV->deger(); }
double TSepetSayfasi::genelToplam() const { return numGenelToplam->deger(); }
double TSepetSayfasi::satirIskTutar() const { return numSatirIskTutar->deger(); }

QString TSepetSayfasi::altBilgi(const QString &alan) const { return m_altBilgi->metin(alan); }

int TSepetSayfasi::altBilgiGenisligi(const QString &alan) const { return m_altBilgi->gerekliGenislik(alan); }

int TSepetSayfasi::odakSatiri() const
{
    if (!listeDolu())
        return -1;
    const QModelIndex i = grdSepetView->currentIndex();
    // With no current index the first row counts as focused.
    return i.isValid() ? i.row() : 0;
}

void TSepetSayfasi::sepetYenile() { actSepetOpen(); }

void TSepetSayfasi::actSepetOpen()
{
    if (!m_conn || !m_user)
        return;
    // Another customer: the strip must not show the previous one's account.
    if (m_hesapCari != m_user->CariKodu)
        hesapYenile();
    // Where the focus was, as a row position of the list.
    const QModelIndex once = grdSepetView->currentIndex();
    // Row and column are remembered before the model is reset, which clears the current index.
    const int satir = once.isValid() ? once.row() : 0;
    const int sutun = once.isValid() ? once.column() : 0;

    // A failed open leaves the list closed, so the commands guarded by listeDolu() do nothing.
    m_acik = false;
    TQuery &q = *m_qrySepet;
    q.clear();
    q.setProcedure(QStringLiteral("ap_Sepet"));
    q.setCommandTimeout(90);
    q.addParam(QStringLiteral("@CARIKOD"), m_user->CariKodu);
    q.addParam(QStringLiteral("@PLASIYERMI"), m_user->Plasiyermi);
    q.addParam(QStringLiteral("@PLASIYERKODU"), m_user->PlasiyerKodu);
    q.addParam(QStringLiteral("@TERMINALNO"), m_user->TerninalNo);
    q.addParam(QStringLiteral("@TUMU"), tumSepet());
    // The four totals come back as output parameters, which are read after the open.
    for (const char *cikti : {"@BRUTTUTAR", "@SATIRISK", "@TOPLAMISK", "@KDV"})
        q.addParam(QString::fromLatin1(cikti), 0.0, TParamDir::Out);
    TRecordSet rs;
    try {
        // On failure the grid is emptied and the totals are zeroed before the error is passed on
        // to the caller.
        rs = q.open();
    } catch (...) {
        grdSepetModel->setRecordSet(TRecordSet());
        actSepetAltBosalt();
        throw;
    }
    m_acik = true;
    grdSepetModel->setRecordSet(rs);
    // Run after the new rows are in, so the widths fit the new sums.
    m_altBilgi->sigdir();
    if (rs.isEmpty()) {
        actSepetAltBosalt();
        return;
    }
    try {
        // Back to the remembered row; a row that went away leaves the focus on the last one.
        const int r = qBound(0, satir, rs.recordCount() - 1);
        const int c = qBound(0, sutun, qMax(0, grdSepetModel->columnCount() - 1));
        grdSepetView->setCurrentIndex(grdSepetModel->index(r, c));
        // Output parameters are read by their names without the "@".
        const double brut = Deger::toFloat(q.param(QStringLiteral("BRUTTUTAR")));
        const double satirIsk = Deger::toFloat(q.param(QStringLiteral("SATIRISK")));
        const double toplamIsk = Deger::toFloat(q.param(QStringLiteral("TOPLAMISK")));
        const double kdvTutari = Deger::toFloat(q.param(QStringLiteral("KDV")));
        // Whole cents, so Ara Toplam and Genel Toplam are exact sums of what the boxes show.
        const qint64 b = Tutar::kurusSayisi(brut), i = Tutar::kurusSayisi(toplamIsk), k = Tutar::kurusSayisi(kdvTutari);
        numBrutTutar->setDeger(double(b) / 100);
        numIskonto->setDeger(double(i) / 100);
        // Taken as returned, not converted to whole cents like the others.
        numSatirIskTutar->setDeger(satirIsk);
        numAraToplam->setDeger(double(b - i) / 100);
        numKDV->setDeger(double(k) / 100);
        numGenelToplam->setDeger(double(b - i + k) / 100);
    } catch (...) {
        // The totals keep what they showed.
    }
    // Redrawn after the totals, so the over-limit check compares the account with the new Genel
    // Toplam.
    hesapGoster();
}

QString TSepetSayfasi::hesapMetni() const { return lblHesap->text(); }

// On a change of customer the password permission and the previous account figures are dropped
// first. The account is read only when it is not protected or has been opened; otherwise m_hesap
// stays empty.
void TSepetSayfasi::hesapYenile()
{
    if (!m_conn || !m_user || !m_ayarlar)
        return;
    if (m_hesapCari != m_user->CariKodu) {
        m_hesapCari = m_user->CariKodu;
        m_hesapIzin = false;
        m_hesap = THesapDurumu();
    }
    m_hesapHata = false;
    if (!hesapSifreli(*m_user, *m_ayarlar) || m_hesapIzin) {
        try {
            m_hesap = hesapDurumuOku(*m_conn, m_user->CariKodu, m_ayarlar->Vade_GecmisGun);
        } catch (...) {
            // The strip informs; the send reads what it needs itself.
            m_hesap = THesapDurumu();
            m_hesapHata = true;
        }
    }
    hesapGoster();
}

namespace {

// The money format with a " TL" suffix, used by the strip.
QString para(double v) { return Bicim::formatFloat(QStringLiteral(",0.00;-,0.00"), v) + QStringLiteral(" TL"); }
QString renkli(const QString &metin, const char *renk)
{
    // The text is HTML-escaped, while the colour is inserted as it is given.
    return QStringLiteral("<span style=\"color:%1; font-weight:bold\">%2</span>").arg(QLatin1String(renk), metin.toHtmlEscaped());
}

} // namespace

// The first part is chosen in this order: the password notice, then the read failure or unread
// account, then the figures. The lock text is added in every case. Each later rule replaces the
// background: overdue debt sets it yellow, and exceeding the limit or a lock sets it red.
void TSepetSayfasi::hesapGoster()
{
    if (!m_user || !m_ayarlar)
        return;
    const bool gizli = hesapSifreli(*m_user, *m_ayarlar) && !m_hesapIzin;
    btnHesapGoster->setVisible(gizli);
    QStringList parcalar;
    const char *zemin = "#eef6ee";
    const QString kilit = kilitMetni(m_hesap, *m_user, *m_ayarlar);
    if (gizli) {
        parcalar << QStringLiteral("Hesap bilgileri hesap şifresi ile görüntülenir.");
        zemin = "#f2f2f2";
    } else if (m_hesapHata || !m_hesap.okundu) {
        parcalar << QStringLiteral("Hesap bilgisi okunamadı.");
        zemin = "#f2f2f2";
    } else {
        const THesapDurumu &h = m_hesap;
        parcalar << QStringLiteral("Bakiye: <b>%1</b>").arg(para(h.bakiye).toHtmlEscaped());
        if (h.limitVar()) {
            parcalar << QStringLiteral("Limit: <b>%1</b>").arg(para(h.limit).toHtmlEscaped());
            const QString kalan = QStringLiteral("Kalan: ") + para(h.kalan());
            parcalar << (h.kalan() < 0 ? renkli(kalan, "#b00000") : QStringLiteral("<b>%1</b>").arg(kalan.toHtmlEscaped()));
        } else {
            parcalar << QStringLiteral("Limit tanımlı değil");
        }
        if (h.vadesiGecmis > 0) {
            QString v = QStringLiteral("Vadesi geçmiş: ") + para(h.vadesiGecmis);
            if (h.gecikmeGunu > 0)
                v += QStringLiteral(" (%1 gün)").arg(h.gecikmeGunu);
            parcalar << renkli(v, "#a05a00");
            zemin = "#fff4d6";
        }
        // Compared with the current Genel Toplam box, so every reload refreshes this warning.
        if (h.limitiAsar(genelToplam())) {
            parcalar << renkli(QStringLiteral("Sepet toplamı (%1) kalan limiti aşıyor").arg(para(genelToplam())), "#b00000");
            zemin = "#ffe0e0";
        }
    }
    if (!kilit.isEmpty()) {
        parcalar << renkli(kilit, "#b00000");
        zemin = "#ffe0e0";
    }
    lblHesap->setText(parcalar.join(QStringLiteral("&nbsp;&nbsp;&nbsp;|&nbsp;&nbsp;&nbsp;")));
    pnlHesap->setStyleSheet(QStringLiteral("QFrame#pnlHesap { background: %1; }").arg(QLatin1String(zemin)));
}

// Only the five visible boxes are zeroed; the hidden line-discount box keeps its last value.
void TSepetSayfasi::actSepetAltBosalt()
{
    for (TTutarKutusu *k : {numBrutTutar, numIskonto, numAraToplam, numKDV, numGenelToplam})
        k->setDeger(0);
    hesapGoster();
}

// Switches the page to "Tüm Sepet" as a side effect. Any error during the load counts as no rows.
bool TSepetSayfasi::sepetteSatirVar()
{
    setSepetSecimi(1);
    try {
        actSepetOpen();
        return listeDolu();
    } catch (...) {
        return false;
    }
}

// Writes one log row for row `row` of the current model. The user id follows the same rule as the
// order's sender id.
void TSepetSayfasi::satirLoguYaz(int row)
{
    auto deger = [this, row](const char *alan) { return grdSepetModel->alan(row, QString::fromLatin1(alan)); };
    TQuery q(*m_conn);
    q.setSql(QStringLiteral("INSERT INTO TB_SEPETLOG (STOK_KODU,MIKTAR,SEPET_KULLID,NET_FIAT,BAKIYE,CARIKOD,TERMINAL_NO,DURUM) "
                            "VALUES (:STOK_KODU,:MIKTAR,:SEPET_KULLID,:NET_FIAT,:BAKIYE,:CARIKOD,:TERMINAL_NO,:DURUM)"));
    q.setParam(QStringLiteral("STOK_KODU"), deger("STOK_KODU").toString());
    q.setParam(QStringLiteral("MIKTAR"), Deger::toFloat(deger("MIKTAR")));
    q.setParam(QStringLiteral("SEPET_KULLID"), m_user->temsilciMi() ? m_user->PlasiyerKodu : m_user->CariKodu);
    q.setParam(QStringLiteral("NET_FIAT"), Deger::toFloat(deger("NETMALIYET")));
    q.setParam(QStringLiteral("BAKIYE"), Deger::toFloat(deger("STOK_BAKIYE")));
    q.setParam(QStringLiteral("CARIKOD"), m_user->CariKodu);
    q.setParam(QStringLiteral("TERMINAL_NO"), m_user->TerninalNo);
    q.setParam(QStringLiteral("DURUM"), QStringLiteral("S"));
    q.execute();
}

// Returns true only when the DELETE hit a row.
bool TSepetSayfasi::satirSilVeLogla(int row)
{
    // The log row belongs to the delete: written only when the delete hit the row (another
    // terminal may have sent or deleted it meanwhile), and in the same transaction.
    TTransaction t(*m_conn);
    const int silinen = executeSql(*m_conn, QStringLiteral("DELETE FROM tb_sepet where INCKEYNO=:KEY"),
                                   {{QStringLiteral("KEY"), grdSepetModel->alan(row, QStringLiteral("INCKEYNO"))}});
    if (silinen > 0)
        satirLoguYaz(row);
    t.commit();
    return silinen > 0;
}

void TSepetSayfasi::actSepetSil()
{
    if (!listeDolu() || !Onayla(SepetMetin::SepetSilinsinMi))
        return;
    bool eksik = false;
    try {
        // The rows the list shows, each deleted by its key together with its log row, all in
        // one transaction. A row that is gone already (sent at another terminal) gets no log
        // row; a row another terminal added since the list was read is not the user's to delete.
        TTransaction t(*m_conn);
        // The model is not reloaded inside the loop, so the row indexes stay valid while rows are
        // deleted on the server.
        for (int r = 0; r < grdSepetModel->rowCount(); ++r)
            if (!satirSilVeLogla(r))
                eksik = true;
        t.commit();
    } catch (...) {
        // After an error the list is reloaded to show what is left on the server, and the error is
        // passed on.
        actSepetOpen();
        throw;
    }
    // One message for the whole run, however many rows were already gone.
    if (eksik)
        MesajGoster(SepetMetin::SatirYok, 1);
    actSepetOpen();
}

void TSepetSayfasi::satirSil()
{
    if (!listeDolu() || !Onayla(SepetMetin::SatirSilinsinMi))
        return;
    // The focused row, or row 0 when nothing is focused.
    const int r = odakSatiri();
    bool silindi = false;
    try {
        silindi = satirSilVeLogla(r);
    } catch (...) {
        actSepetOpen();
        throw;
    }
    if (!silindi)
        MesajGoster(SepetMetin::SatirYok, 1);
    actSepetOpen();
}

void TSepetSayfasi::miktarDegistir()
{
    if (!listeDolu())
        return;
    // The quantity is edited through the basket entry hook for the row's stock code. The list
    // reloads afterwards, even when no hook is set.
    const QString kod = grdSepetModel->alan(odakSatiri(), QStringLiteral("stok_kodu")).toString();
    if (sepetGirisi)
        sepetGirisi(kod);
    actSepetOpen();
}

void TSepetSayfasi::stokKoduKopyala()
{
    const QModelIndex i = grdSepetView->currentIndex();
    if (!i.isValid())
        return;
    // A picture column shows no text: the row's stock code is what the item is named for.
    const TGridColumn &c = grdSepetModel->columnAt(i.column());
    QString metin = c.iconOnly || c.field == QLatin1String("sp_onay") ? QString()
                                                                       : grdSepetModel->data(i, Qt::DisplayRole).toString();
    if (metin.isEmpty())
        metin = grdSepetModel->alan(i.row(), QStringLiteral("stok_kodu")).toString();
    QApplication::clipboard()->setText(metin);
}

void TSepetSayfasi::excelAktar() { TExcelAktarim::aktar(*grdSepetModel, this, nullptr, QStringLiteral("Sepet")); }

// Writes the box's new state to every row of the customer's basket, or only to this user's rows
// when "Kullanıcı Sepeti" is chosen, then reloads. The box's text follows the state even when the
// list is closed, because the guard returns before the text is set.
void TSepetSayfasi::chkSepetOnayClick()
{
    if (!listeDolu())
        return;
    const bool isaretli = chkSepetOnay->isChecked();
    chkSepetOnay->setText(isaretli ? SepetMetin::TumunuSec : SepetMetin::TumunuBosalt);
    QString sql = QStringLiteral("update tb_sepet set sp_onay=:onay where cari_kodu=:cari_kodu");
    const bool kullanici = !tumSepet();
    if (kullanici)
        sql += QStringLiteral("\nand plasiyermi=:plasiyermi and plasiyer_kodu=:plasiyer_kodu and terminal_no=:terminal_no");
    TQuery q(*m_conn);
    q.setSql(sql);
    q.setParam(QStringLiteral("onay"), isaretli ? 1 : 0);
    q.setParam(QStringLiteral("cari_kodu"), m_user->CariKodu);
    if (kullanici) {
        q.setParam(QStringLiteral("plasiyermi"), m_user->Plasiyermi);
        q.setParam(QStringLiteral("plasiyer_kodu"), m_user->PlasiyerKodu);
        q.setParam(QStringLiteral("terminal_no"), m_user->TerninalNo);
    }
    q.execute();
    actSepetOpen();
}

void TSepetSayfasi::onayDegistir(int row, int onay)
{
    // A row outside the model is ignored.
    if (!listeDolu() || row < 0 || row >= grdSepetModel->rowCount())
        return;
    // Stored at once by the row's key; the reopened list brings the totals along.
    grdSepetView->setCurrentIndex(grdSepetModel->index(row, qMax(0, grdSepetView->currentIndex().column())));
    executeSql(*m_conn, QStringLiteral("update tb_sepet set sp_onay=:onay where inckeyno=:key"),
               {{QStringLiteral("onay"), onay}, {QStringLiteral("key"), grdSepetModel->alan(row, QStringLiteral("INCKEYNO"))}});
    actSepetOpen();
}

void TSepetSayfasi::grdSepetDblClick(const QModelIndex &index)
{
    if (!listeDolu() || !index.isValid())
        return;
    const QString alan = grdSepetModel->columnAt(index.column()).field;
    // The tick has its own click.
    if (alan == QLatin1String("sp_onay"))
        return;
    const int r = index.row();
    if (alan == QLatin1String("muadil")) {
        // Only a row that has equivalents (a value above 0) opens them.
        if (grdSepetModel->alan(r, alan).toInt() <= 0)
            return;
        auto gorunur = [this](const char *f) { return grdSepetModel->visibleColumnOf(QString::fromLatin1(f)) >= 0; };
        // Tells the equivalents view which stock-status and balance columns the basket shows, in
        // this order.
        const std::array<bool, 6> bayraklar{gorunur("stok_durum"),  gorunur("stok_durum1"),  gorunur("stok_durum2"),
                                            gorunur("STOK_BAKIYE"), gorunur("STOK_BAKIYE1"), gorunur("STOK_BAKIYE2")};
        if (muadilIstendi)
            muadilIstendi(grdSepetModel->alan(r, QStringLiteral("muadil_kod")).toString(), bayraklar);
        actSepetOpen();
        return;
    }
    if (sepetGirisi)
        sepetGirisi(grdSepetModel->alan(r, QStringLiteral("stok_kodu")).toString());
    actSepetOpen();
}

void TSepetSayfasi::actHemenSiparis()
{
    // Does nothing before kur or while a send is running.
    if (!m_conn || !m_user || !m_ayarlar || m_gonderiliyor)
        return;
    // One send at a time: the button stays off until this one is over.
    m_gonderiliyor = true;
    btnHemenGonder->setEnabled(false);
    // The destructor runs on every way out of this method, including exceptions, and turns the
    // button back on.
    struct Bitir
    {
        TSepetSayfasi *s;
        ~Bitir()
        {
            s->m_gonderiliyor = false;
            s->btnHemenGonder->setEnabled(true);
        }
    } bitir{this};

    TSiparisGonder g(*m_conn, *m_user, *m_ayarlar);
    // When the page has no reload hook either, TSiparisGonder reads the customer itself.
    // duzenlemeyiKaydet is left empty, so that step is skipped.
    g.musteriYenile = musteriYenile;
    g.vadeUyarisi = vadeUyarisi;
    // Reads the Genel Toplam box's cent-rounded value at the moment of the send.
    g.genelToplam = [this] { return genelToplam(); };
    g.sevkSor = [this](TSevkSecimi &secim) {
        TfrmSiparisBilgi dlg(*m_conn, *m_user, m_ayarlar->BakiyeTakibi, this);
        // sevkBilgisiSor, when set, answers the dialog in place of a modal exec().
        const bool tamam = sevkBilgisiSor ? sevkBilgisiSor(dlg) : dlg.exec() == QDialog::Accepted;
        if (!tamam)
            return false;
        secim.sevkFirma = dlg.sevkSekli();
        secim.sevkTipi = dlg.bakiyeTakibi();
        return true;
    };
    // Only a saved order clears the note and reloads. A stopped or failed send keeps both the note
    // and the list.
    if (g.gonder(listeDolu(), tumSepet(), edtNot->toPlainText()) != TSiparisGonder::Sonuc::Kaydedildi)
        return;
    edtNot->clear();
    actSepetOpen();
}

// The first seven names go to ORAN1 to ORAN7 in order, and an empty name keeps the caption. For
// example, adlar[3] = "X" renames only ORAN4.
void TSepetSayfasi::iskontoBasliklari(const QStringList &adlar)
{
    QVector<TGridColumn> s = grdSepetModel->columns();
    for (int i = 0; i < adlar.size() && i < 7; ++i) {
        if (adlar[i].isEmpty())
            continue;
        for (TGridColumn &c : s)
            if (ayniAlan(c.field, QStringLiteral("ORAN%1").arg(i + 1)))
                c.caption = adlar[i];
    }
    grdSepetModel->setColumns(std::move(s));
    // Widths are applied again because setColumns replaces the column set.
    grdSepetModel->applyWidths(grdSepetView);
}

// One switch may govern more than one column. Columns not listed here keep their visibility.
void TSepetSayfasi::kolonAyarlariniUygula(const TKolonAyarlari &ayar)
{
    // Switch -> the basket columns it governs.
    static const QList<QPair<const char *, QStringList>> anahtarlar{
        {"kl_ureticikodu", {QStringLiteral("uretici_kodu")}},
        {"kl_stok_durumu", {QStringLiteral("stok_durum")}},
        {"kl_bakiye", {QStringLiteral("STOK_BAKIYE")}},
        {"kl_liste_fiyati", {QStringLiteral("Liste_fiat")}},
        {"kl_isk1", {QStringLiteral("ORAN1")}},
        {"kl_isk2", {QStringLiteral("ORAN2")}},
        {"kl_isk3", {QStringLiteral("ORAN3")}},
        {"kl_isk4", {QStringLiteral("ORAN4")}},
        {"kl_isk5", {QStringLiteral("ORAN5")}},
        {"kl_isk6", {QStringLiteral("ORAN6")}},
        {"kl_isk7", {QStringLiteral("ORAN7")}},
        {"kl_net_maliyet", {QStringLiteral("NETMALIYET")}},
        {"kl_kdv_dahil_net_maliyet", {QStringLiteral("KDVNETMALIYET"), QStringLiteral("KDVLINETTOPLAM")}},
    };
    QVector<TGridColumn> s = grdSepetModel->columns();
    for (const auto &a : anahtarlar) {
        const bool g = ayar.gorunur(QString::fromLatin1(a.first));
        for (TGridColumn &c : s)
            for (const QString &alan : a.second)
                if (ayniAlan(c.field, alan))
                    c.visible = g;
    }
    grdSepetModel->setColumns(std::move(s));
    grdSepetModel->applyWidths(grdSepetView);
}

void TSepetSayfasi::showEvent(QShowEvent *e)
{
    TCalismaSayfasi::showEvent(e);
    // Loads only after a login and after kur has set the connection.
    if (m_girisVar && m_conn) {
        // The account is read when the page comes up, not on every reopen of the list (a tick
        // changes only the total it is compared with).
        hesapYenile();
        actSepetOpen();
    }
}
