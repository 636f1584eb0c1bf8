/*
 * Lets the user review a reorder plan before it goes into the basket. TTekrarSiparisModel holds
 * its own copy of the TPlanSatiri rows and shows one column per Kolon value. It changes only two
 * things: the Ekle tick, through isaretle, and the choice for a row already in the basket, through
 * TSecimDelegate's combo box. Rows that are not eklenebilir are shown red, have their price and
 * quantity cells blanked, and cannot be ticked or edited. The dialog's buttons only accept or
 * reject; the caller reads plan() afterwards to see the ticks and choices.
 */
#include "basket/TfrmTekrarSiparis.h"

#include "catalogue/TAramaGrid.h"
#include "catalogue/TAramaKurallari.h"
#include "common/Pencere.h"
#include "server/Bicim.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

using TekrarSiparis::TPlanSatiri;

namespace {

const QString TutarBicimi = QStringLiteral(",0.00;-,0.00");
// Background for rows that cannot be added; it takes precedence over Dikkat.
const QColor Eklenemez(255, 222, 222);
const QColor Dikkat(255, 244, 200);
// Text colour for the "Eklenecek" quantity when miktarArtti() is true.
const QColor Degisen(176, 0, 0);

// Every quantity column goes through this one helper so they are formatted alike.
QString miktarMetni(double v) { return Bicim::formatFloat(QString(), v); }

// The choice for a row already in the basket, picked from a list.
class TSecimDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *c = new QComboBox(parent);
        // Items come in secimler() order, so a combo index is the same number as the TMevcutSatir
        // value.
        c->addItems(TTekrarSiparisModel::secimler());
        return c;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // The model's EditRole for Secim is int(secim), which selects the matching combo entry.
        static_cast<QComboBox *>(editor)->setCurrentIndex(index.data(Qt::EditRole).toInt());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // Writes the index back; setData rejects indexes outside the TMevcutSatir range.
        model->setData(index, static_cast<QComboBox *>(editor)->currentIndex(), Qt::EditRole);
    }
};

} // namespace

TTekrarSiparisModel::TTekrarSiparisModel(QVector<TPlanSatiri> plan, QObject *parent)
    : QAbstractTableModel(parent), m_plan(std::move(plan))
{
}

QStringList TTekrarSiparisModel::secimler()
{
    // The order must follow TMevcutSatir, since both the combo index and data() use these
    // positions as enum values.
    return {TekrarSiparis::metin::Topla, TekrarSiparis::metin::Koru, TekrarSiparis::metin::Degistir};
}

int TTekrarSiparisModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_plan.size()); }

int TTekrarSiparisModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : KolonSayisi; }

QVariant TTekrarSiparisModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Titles are indexed by Kolon, so a column added to the enum needs its title at the same
    // position here and a width in the constructor.
    static const char *const basliklar[KolonSayisi] = {
        "Ekle",      "Stok Kodu", "Ürün Adı",        "Açıklama",  "Stok Durumu",   "Sipariş Miktarı",
        "Eklenecek", "Sepette",   "Sepetteki Satır", "Net Fiyat", "Eski Net Fiyat"};
    return section >= 0 && section < KolonSayisi ? QString::fromUtf8(basliklar[section]) : QVariant();
}

QVariant TTekrarSiparisModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_plan.size())
        return {};
    const TPlanSatiri &p = m_plan[index.row()];
    const int k = index.column();
    switch (role) {
    case Qt::CheckStateRole:
        // A non-addable row shows unchecked whatever its ekle field holds.
        return k == Ekle ? QVariant(p.ekle && p.eklenebilir() ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::DisplayRole:
        switch (k) {
        case StokKodu:
            return p.stokKodu;
        case StokAdi:
            return p.stokAdi;
        case Durum:
            // Stock state, quantity and net price are left blank on rows that cannot be added; the
            // reason column explains why.
            return p.eklenebilir() ? AramaKurallari::stokDurumIpucu(p.stokDurum) : QString();
        case EskiMiktar:
            return miktarMetni(p.eskiMiktar);
        case Miktar:
            return p.eklenebilir() ? miktarMetni(p.miktar) : QString();
        case NetFiyat:
            return p.eklenebilir() ? Bicim::formatFloat(TutarBicimi, p.netFiyat) : QString();
        case EskiNetFiyat:
            return Bicim::formatFloat(TutarBicimi, p.eskiNetFiyat);
        case Sepette:
            return p.sepetteVar ? miktarMetni(p.sepette) : QString();
        case Secim:
            // value() gives an empty string for an index outside the list instead of failing.
            return p.sepetteVar && p.eklenebilir() ? secimler().value(int(p.secim)) : QString();
        case Neden:
            // All reasons in one cell, separated by "; "; the tooltip shows the same reasons one
            // per line.
            return p.nedenler().join(QStringLiteral("; "));
        }
        return {};
    case Qt::EditRole:
        // The enum value is returned for the delegate; other columns fall back to their display
        // text.
        return k == Secim ? QVariant(int(p.secim)) : data(index, Qt::DisplayRole);
    case Qt::DecorationRole:
        return k == Durum && p.eklenebilir() ? QVariant(AramaSimge::stokDurumu(p.stokDurum)) : QVariant();
    case Qt::ToolTipRole:
        return k == Neden || k == Durum ? QVariant(p.nedenler().join(QLatin1Char('\n'))) : QVariant();
    case Qt::TextAlignmentRole:
        if (k == EskiMiktar || k == Miktar || k == NetFiyat || k == EskiNetFiyat || k == Sepette)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // Red is checked first, so a row that cannot be added is never shown yellow.
        if (!p.eklenebilir())
            return Eklenemez;
        return p.dikkat() ? QVariant(Dikkat) : QVariant();
    case Qt::ForegroundRole:
        if (!p.eklenebilir())
            return QColor(Qt::darkGray);
        // An increased quantity is marked both by this colour and by the bold font below.
        if (k == Miktar && p.miktarArtti())
            return Degisen;
        return {};
    case Qt::FontRole:
        if (k == Miktar && p.miktarArtti()) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    }
    return {};
}

bool TTekrarSiparisModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= m_plan.size())
        return false;
    TPlanSatiri &p = m_plan[index.row()];
    // The tick goes through isaretle so the rule about non-addable rows lives in one place.
    if (index.column() == Ekle && role == Qt::CheckStateRole) {
        isaretle(index.row(), value.toInt() == Qt::Checked);
        return true;
    }
    if (index.column() == Secim && role == Qt::EditRole && p.sepetteVar) {
        const int s = value.toInt();
        // Values outside 0 to Degistir are refused, so only the three listed choices can be
        // stored.
        if (s < 0 || s > int(TMevcutSatir::Degistir))
            return false;
        p.secim = TMevcutSatir(s);
        // No role list is given, so views refresh every role of the cell.
        Q_EMIT dataChanged(index, index);
        return true;
    }
    return false;
}

void TTekrarSiparisModel::isaretle(int row, bool ekle)
{
    // Out-of-range rows and rows that cannot be added keep their state.
    if (row < 0 || row >= m_plan.size() || !m_plan[row].eklenebilir())
        return;
    m_plan[row].ekle = ekle;
    // Only the check state of the Ekle cell changes; colours depend on eklenebilir and dikkat, not
    // on the tick.
    Q_EMIT dataChanged(index(row, Ekle), index(row, Ekle), {Qt::CheckStateRole});
}

Qt::ItemFlags TTekrarSiparisModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_plan.size())
        return Qt::NoItemFlags;
    const TPlanSatiri &p = m_plan[index.row()];
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only Ekle on addable rows is checkable and only Secim on addable rows already in the basket
    // is editable; all other cells are just selectable.
    if (index.column() == Ekle && p.eklenebilir())
        f |= Qt::ItemIsUserCheckable;
    if (index.column() == Secim && p.sepetteVar && p.eklenebilir())
        f |= Qt::ItemIsEditable;
    return f;
}

TfrmTekrarSiparis::TfrmTekrarSiparis(const QVector<TPlanSatiri> &plan, const QString &baslik, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmTekrarSiparis"));
    setWindowTitle(TekrarSiparis::metin::Baslik + QStringLiteral(" - ") + baslik);

    lblBilgi = new QLabel(this);
    lblBilgi->setObjectName(QStringLiteral("lblBilgi"));
    lblBilgi->setWordWrap(true);
    lblBilgi->setText(QStringLiteral(
        "Satırlar bugünkü fiyat ve koşullarla sepete eklenecek. Sarı satırlarda miktar, stok ya da sepetteki satır "
        "için dikkat edilecek bir durum var; kırmızı satırlar eklenemez. Yalnız işaretli satırlar eklenir "
        "(Boşluk tuşu işareti değiştirir, F2 sepetteki satır için seçimi açar)."));

    grdSatirlar = new QTableView(this);
    grdSatirlar->setObjectName(QStringLiteral("grdSatirlar"));
    // The model's constructor takes the plan by value, so edits show in grdSatirlarModel->plan()
    // and not in the caller's vector.
    grdSatirlarModel = new TTekrarSiparisModel(plan, grdSatirlar);
    grdSatirlar->setModel(grdSatirlarModel);
    grdSatirlar->setItemDelegateForColumn(TTekrarSiparisModel::Secim, new TSecimDelegate(grdSatirlar));
    grdSatirlar->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSatirlar->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing can only start on Secim, because flags marks no other column editable;
    // EditKeyPressed is what lets F2 open the combo box.
    grdSatirlar->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                 QAbstractItemView::EditKeyPressed);
    grdSatirlar->verticalHeader()->setVisible(false);
    grdSatirlar->verticalHeader()->setDefaultSectionSize(22);
    grdSatirlar->horizontalHeader()->setHighlightSections(false);
    // One width per Kolon value, in enum order; the array size is tied to KolonSayisi.
    const int genislikler[TTekrarSiparisModel::KolonSayisi] = {45, 120, 190, 320, 120, 100, 75, 65, 200, 85, 100};
    for (int i = 0; i < TTekrarSiparisModel::KolonSayisi; ++i)
        grdSatirlar->setColumnWidth(i, genislikler[i]);
    // The filter is on the view itself, not its viewport, because key presses go to the view.
    grdSatirlar->installEventFilter(this);
    // A current index on the first row lets Space tick it straight away.
    if (grdSatirlarModel->rowCount() > 0)
        grdSatirlar->setCurrentIndex(grdSatirlarModel->index(0, TTekrarSiparisModel::StokKodu));

    btnSepeteEkle = PencereDugmesi(this, "btnSepeteEkle", TekrarSiparis::metin::SepeteEkle, true);
    btnVazgec = PencereDugmesi(this, "btnVazgec", TekrarSiparis::metin::Vazgec, false);
    btnVazgec->setAutoDefault(false);
    // The buttons do no checks; which rows go in is read from plan() by the caller.
    connect(btnSepeteEkle, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnVazgec, &QPushButton::clicked, this, &QDialog::reject);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(btnSepeteEkle);
    dugmeler->addWidget(btnVazgec);

    auto *kok = new QVBoxLayout(this);
    kok->addWidget(lblBilgi);
    kok->addWidget(grdSatirlar, 1);
    kok->addLayout(dugmeler);
    resize(EkranaSigan(parent, QSize(1400, 480)));
}

bool TfrmTekrarSiparis::eventFilter(QObject *o, QEvent *e)
{
    // Space ticks or unticks the focused row from any column.
    // (An open editor has the focus and gets its own keys.)
    if (o == grdSatirlar && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space) {
        // The new state is taken from the row's ekle field; isaretle then ignores rows that cannot
        // be added. Space is consumed even without a current index, so the view never handles it
        // itself.
        const QModelIndex i = grdSatirlar->currentIndex();
        if (i.isValid()) {
            const TPlanSatiri &p = grdSatirlarModel->plan().at(i.row());
            grdSatirlarModel->isaretle(i.row(), !p.ekle);
        }
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TfrmTekrarSiparis::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    EkranOrtala(this);
    // Focus on the grid so Space and F2 reach it as soon as the dialog opens.
    grdSatirlar->setFocus();
}
