/*
 * Shows returned watch-list items from a record set, one tick per row, and passes the ticked ones
 * on to the basket. TTakipOnayModel extends TGridModel with m_onay, a vector of 0/1 kept parallel
 * to the records, so tick index i belongs to record i. yukle fills m_onay from the "onay" field.
 * The check box changes it through setData and setOnay. The dialog builds the grid, loads it and
 * sizes itself to the columns. Its event filter shrinks the name column so the tick column stays
 * visible. "Sepete Ekle" hands the record set and the tick vector to TakipListesi::sepeteAktar and
 * then accepts.
 */
#include "basket/TfrmTakipListesi.h"

#include "basket/TakipListesi.h"
#include "catalogue/TAramaGrid.h"
#include "catalogue/TCalismaSayfasi.h"
#include "common/Pencere.h"
#include "common/Yardimci.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Used both as the record-set field that yukle reads and as the column field that onayKolonu
// matches, so the two must keep the same name.
const QString OnayAlani = QStringLiteral("onay");
// Lower bound in pixels for the name column when eventFilter takes width from it.
constexpr int MinAdGenisligi = 120;
}

TTakipOnayModel::TTakipOnayModel(QObject *parent) : TGridModel(parent)
{
    TGridColumn durum{QStringLiteral("stok_durum"), QStringLiteral("Stok Durumu"), 90};
    durum.icons = AramaSimge::stokDurumlari();
    // The state as in the result grid: its icon, no code.
    durum.iconOnly = true;
    durum.alignment = Qt::AlignCenter;
    // The tick column's cells come from m_onay, not from the record set: data blanks its text and
    // answers only the check state.
    TGridColumn onay{OnayAlani, QStringLiteral("Onay"), 50};
    onay.alignment = Qt::AlignCenter;
    // Column order here is the order on screen; the tick column is last, which is why eventFilter
    // protects the right edge.
    setColumns({
        {QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), 130},
        {QStringLiteral("stok_adi"), QStringLiteral("Stok Adı"), 260},
        {QStringLiteral("MARKA"), QStringLiteral("Marka"), 100},
        {QStringLiteral("URETICI_KODU"), QStringLiteral("Üretici Kodu"), 120},
        {QStringLiteral("miktar"), QStringLiteral("Miktar"), 80, QStringLiteral(",0.00;-,0.00")},
        durum,
        onay,
    });
}

void TTakipOnayModel::yukle(const TRecordSet &kayitlar)
{
    // Ticks are built before the reset so that m_onay already has one entry per record when views
    // re-read the model.
    QVector<int> onay;
    const int kolon = kayitlar.fieldIndex(OnayAlani);
    for (int i = 0; i < kayitlar.recordCount(); ++i)
        onay << (kolon >= 0 && Deger::toInteger(kayitlar.cell(i, kolon)) == 1 ? 1 : 0);
    beginResetModel();
    m_onay = onay;
    endResetModel();
    setRecordSet(kayitlar);
}

// Rows outside m_onay are ignored; the tick is stored even when the column is not visible, only
// the signal is skipped.
void TTakipOnayModel::setOnay(int row, bool onay)
{
    if (row < 0 || row >= m_onay.size())
        return;
    m_onay[row] = onay ? 1 : 0;
    // visibleColumnOf maps the field to its view column and gives a negative value when the column
    // is not shown.
    const int v = visibleColumnOf(OnayAlani);
    if (v >= 0)
        Q_EMIT dataChanged(index(row, v), index(row, v), {Qt::CheckStateRole});
}

bool TTakipOnayModel::onayKolonu(const QModelIndex &index) const
{
    // Matching by field name, not by position, keeps this right if the column list is reordered.
    return index.isValid() && columnAt(index.column()).field == OnayAlani;
}

QVariant TTakipOnayModel::data(const QModelIndex &index, int role) const
{
    // Rows beyond m_onay fall through to the base model instead of indexing past the vector.
    if (onayKolonu(index) && index.row() < m_onay.size()) {
        if (role == Qt::CheckStateRole)
            return m_onay[index.row()] == 1 ? Qt::Checked : Qt::Unchecked;
        // Empty display and edit values keep the raw "onay" cell text from showing next to the
        // check box.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return {};
    }
    return TGridModel::data(index, role);
}

bool TTakipOnayModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Every other cell and role is read-only here; returning false tells the view nothing was
    // written.
    if (!onayKolonu(index) || role != Qt::CheckStateRole)
        return false;
    // Only Qt::Checked counts as ticked; a partially checked value is stored as 0.
    setOnay(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags TTakipOnayModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = TGridModel::flags(index);
    if (onayKolonu(index))
        f |= Qt::ItemIsUserCheckable;
    return f;
}

TfrmTakipListesi::TfrmTakipListesi(TConnection &conn, const TProgramUser &user, const TRecordSet &gelenler,
                                   QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_conn(conn), m_user(user)
{
    setObjectName(QStringLiteral("frmTakipListesi"));
    setWindowTitle(takipMetin::Gelenler);

    grdTakip = new QTableView(this);
    grdTakip->setObjectName(QStringLiteral("grdTakip"));
    // Parented to the grid, so the model is destroyed with it.
    grdTakipModel = new TTakipOnayModel(grdTakip);
    grdTakip->setModel(grdTakipModel);
    grdTakip->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTakip->setSelectionMode(QAbstractItemView::SingleSelection);
    grdTakip->setEditTriggers(QAbstractItemView::NoEditTriggers); // the tick is a check box, no editor
    grdTakip->setSortingEnabled(false);
    grdTakip->setAlternatingRowColors(true);
    grdTakip->verticalHeader()->setVisible(false);
    grdTakip->verticalHeader()->setDefaultSectionSize(22);
    grdTakip->horizontalHeader()->setSectionsMovable(false);
    grdTakip->horizontalHeader()->setHighlightSections(false);
    grdTakipModel->yukle(gelenler);
    // Widths must be applied before the dialog width is derived from the header length below.
    grdTakipModel->applyWidths(grdTakip);

    btnSepeteEkle = PencereDugmesi(this, "btnSepeteEkle", takipMetin::SepeteEkle, true);
    btnVazgec = PencereDugmesi(this, "btnVazgec", takipMetin::Vazgec, false);
    // Without this, Vazgec would become the default button whenever it has focus, and Enter would
    // cancel.
    btnVazgec->setAutoDefault(false);
    connect(btnSepeteEkle, &QPushButton::clicked, this, &TfrmTakipListesi::btnSepeteEkleClick);
    connect(btnVazgec, &QPushButton::clicked, this, &TfrmTakipListesi::btnVazgecClick);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(btnSepeteEkle);
    dugmeler->addWidget(btnVazgec);

    auto *kok = new QVBoxLayout(this);
    kok->addWidget(grdTakip, 1);
    kok->addLayout(dugmeler);
    // As wide as the columns need, where the screen allows.
    const int en = grdTakip->horizontalHeader()->length() + 2 * grdTakip->frameWidth() +
                   style()->pixelMetric(QStyle::PM_ScrollBarExtent) + kok->contentsMargins().left() +
                   kok->contentsMargins().right() + 4;
    // Example: header length 780, frame 1, scroll bar 16, margins 9 and 9, plus 4 gives 820;
    // qMax(860, 820) = 860, so the dialog asks for 860×380 before EkranaSigan fits it.
    resize(EkranaSigan(parent, QSize(qMax(860, en), 380)));
    // The filter watches the viewport because the viewport's size, not the dialog's, is the width
    // the columns must fit in.
    grdTakip->viewport()->installEventFilter(this);
}

bool TfrmTakipListesi::eventFilter(QObject *o, QEvent *e)
{
    if (o == grdTakip->viewport() && e->type() == QEvent::Resize) {
        const int ad = grdTakipModel->visibleColumnOf(QStringLiteral("stok_adi"));
        // Example: header 900 wide, viewport 860, so fazla = 40 and a 260 px name column becomes
        // 220; it never goes below MinAdGenisligi, so with very narrow windows the excess can
        // remain.
        const int fazla = grdTakip->horizontalHeader()->length() - grdTakip->viewport()->width();
        if (ad >= 0 && fazla > 0)
            grdTakip->setColumnWidth(ad, qMax(MinAdGenisligi, grdTakip->columnWidth(ad) - fazla));
    }
    // The event is only observed, never consumed, so the viewport still handles its own resize.
    return QDialog::eventFilter(o, e);
}

void TfrmTakipListesi::btnSepeteEkleClick()
{
    if (!grdTakipModel->onaylar().contains(1)) {
        MesajGoster(takipMetin::OnayYok, 1);
        return;
    }
    // The whole record set and the tick vector go together; sepeteAktar matches them by row index.
    TakipListesi::sepeteAktar(m_conn, m_user, grdTakipModel->recordSet(), grdTakipModel->onaylar());
    MesajGoster(takipMetin::Eklendi, 0);
    // Accepted only after the transfer and its message, so the caller sees Accepted only when rows
    // were sent.
    accept();
}

void TfrmTakipListesi::btnVazgecClick()
{
    reject();
}

void TfrmTakipListesi::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Centred after the base show on each showing, once the final size is known.
    EkranOrtala(this);
}
