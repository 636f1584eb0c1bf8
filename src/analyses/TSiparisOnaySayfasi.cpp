/*
 * Shows the orders waiting for approval in a table and reads them again from
 * SiparisTakip::bekleyenler on each poll, page show, refresh, and after a dialog that changes an
 * order. The grid model holds the record set, and TOnayFiltresi sits between that model and the
 * view. Every view index is therefore mapped to a source row before the record set is read, and
 * the footer counts only the rows the proxy keeps. kur must run first: until a connection is
 * stored, listeyiOku returns false and the list stays empty. Alerts, the order window and the
 * active-application test are hooks that the owner fills in.
 */
#include "analyses/TSiparisOnaySayfasi.h"

#include "catalogue/TCalismaSayfasi.h"
#include "common/TfrmHataAciklama.h"
#include "common/Yardimci.h"
#include "orders/SiparisTakip.h"
#include "orders/TfrmSiparisKilit.h"
#include "server/Bicim.h"
#include "server/DbError.h"
#include "server/GridModel.h"
#include "session/TProgramUser.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Shared by the "Tutar" column and the footer total, so both show amounts the same way.
const QString TutarBicimi = QStringLiteral("###,##0.00");

// Filter over the approval list, and the hint of the lock column: the reason of a locked row.
class TOnayFiltresi : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // Only the tooltip of the lock column is replaced. The view index is mapped to its source row
    // and the record set is read directly. A row whose kilitli is "H" after trimming gets no
    // tooltip. Any other value shows KILIT_SEBEP, which is otherwise hidden.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::ToolTipRole) {
            // The static_cast relies on the constructor having set a TGridModel as the source
            // model.
            const auto *m = static_cast<const TGridModel *>(sourceModel());
            const QModelIndex k = mapToSource(index);
            if (k.isValid() && m->columnAt(k.column()).field == QLatin1String("kilitli")) {
                const TRecordSet &rs = m->recordSet();
                if (rs.cell(k.row(), rs.fieldIndex(QStringLiteral("kilitli"))).toString().trimmed() == QLatin1String("H"))
                    return {};
                return rs.cell(k.row(), rs.fieldIndex(QStringLiteral("KILIT_SEBEP")));
            }
        }
        return QSortFilterProxyModel::data(index, role);
    }
};

} // namespace

TSiparisOnaySayfasi::TSiparisOnaySayfasi(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabSiparisOnay"));

    // liste builds the view and fills grdSiparisKontrolModel through the out pointer.
    grdSiparisKontrol = TCalismaSayfasi::liste(this, "grdSiparisKontrol", &grdSiparisKontrolModel);
    // The reason column stays in the column set so it can be read, but it is not shown; the lock
    // column's tooltip brings it up.
    TGridColumn sebep{QStringLiteral("KILIT_SEBEP"), QStringLiteral("Sebep"), 150};
    sebep.visible = false;
    TGridColumn kilit{QStringLiteral("kilitli"), QStringLiteral("Kilit"), 45};
    kilit.alignment = Qt::AlignCenter;
    // Red marks any kilitli value other than "H". An invalid QColor leaves the default colour for
    // unlocked rows.
    kilit.foreground = [](const TRecordSet &rs, int satir) {
        return rs.cell(satir, rs.fieldIndex(QStringLiteral("kilitli"))).toString().trimmed() == QLatin1String("H")
                   ? QColor()
                   : QColor(Qt::red);
    };
    TGridColumn durum{QStringLiteral("ONAYLANMIS"), QStringLiteral("İşlem Durumu"), 90};
    durum.alignment = Qt::AlignCenter;
    // "X" marks an order with an error; these are the only rows the "Hata Göster" menu acts on.
    durum.foreground = [](const TRecordSet &rs, int satir) {
        return rs.cell(satir, rs.fieldIndex(QStringLiteral("ONAYLANMIS"))).toString() == QLatin1String("X")
                   ? QColor(Qt::red)
                   : QColor();
    };
    // Columns appear in this order, with the hidden reason column at index 0.
    grdSiparisKontrolModel->setColumns({
        sebep,
        {QStringLiteral("siparis_no"), QStringLiteral("Sipariş No"), 80},
        {QStringLiteral("tarih"), QStringLiteral("Sipariş Tarihi"), 120, QStringLiteral("dd.mm.yyyy hh:nn")},
        {QStringLiteral("SEVKTIPI"), QStringLiteral("Sevk Tipi"), 70},
        {QStringLiteral("SEVKFIRMA"), QStringLiteral("Sevk Firma"), 100},
        kilit,
        {QStringLiteral("cari_kodu"), QStringLiteral("Cari Kodu"), 100},
        {QStringLiteral("muhasebe_onay"), QStringLiteral("Muhasebe Onay"), 60, QString(), Qt::AlignCenter},
        {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 200},
        {QStringLiteral("genel_toplam"), QStringLiteral("Tutar"), 110, TutarBicimi},
        {QStringLiteral("siparis_not"), QStringLiteral("Siparis Not"), 160},
        durum,
    });
    m_filtre = new TOnayFiltresi(this);
    m_filtre->setSourceModel(grdSiparisKontrolModel);
    // -1 makes the "Süz" text match in any column, and the next line makes the match ignore case.
    m_filtre->setFilterKeyColumn(-1);
    m_filtre->setFilterCaseSensitivity(Qt::CaseInsensitive);
    grdSiparisKontrol->setModel(m_filtre);
    // Widths are applied after setModel, because the view now shows the proxy rather than the grid
    // model.
    grdSiparisKontrolModel->applyWidths(grdSiparisKontrol);
    // A double click does the same as the "Sipariş Aç" button, including the lock check.
    connect(grdSiparisKontrol, &QTableView::doubleClicked, this, [this] { btnSiparisAcClick(); });

    mnHataGoster = new QAction(QStringLiteral("Hata  Göster"), this);
    mnHataGoster->setObjectName(QStringLiteral("mnHataGoster"));
    connect(mnHataGoster, &QAction::triggered, this, &TSiparisOnaySayfasi::mnHataGosterClick);
    grdSiparisKontrol->addAction(mnHataGoster);
    // A right click shows the view's own actions; here that is only mnHataGoster.
    grdSiparisKontrol->setContextMenuPolicy(Qt::ActionsContextMenu);

    edtAra = new QLineEdit(this);
    edtAra->setObjectName(QStringLiteral("edtAra"));
    edtAra->setPlaceholderText(QStringLiteral("Ara"));
    edtAra->setClearButtonEnabled(true);
    // "Ara" only moves the focus to a match, while "Süz" below hides the rows that do not match.
    connect(edtAra, &QLineEdit::textChanged, this, &TSiparisOnaySayfasi::araDegisti);
    edtFiltre = new QLineEdit(this);
    edtFiltre->setObjectName(QStringLiteral("edtFiltre"));
    edtFiltre->setPlaceholderText(QStringLiteral("Süz"));
    edtFiltre->setClearButtonEnabled(true);
    // The footer is rewritten so the count and total follow what the filter keeps.
    connect(edtFiltre, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_filtre->setFilterFixedString(t.trimmed());
        altBilgiYaz();
    });

    lblKayitSayisi = new QLabel(this);
    lblKayitSayisi->setObjectName(QStringLiteral("lblKayitSayisi"));
    lblToplam = new QLabel(this);
    lblToplam->setObjectName(QStringLiteral("lblToplam"));
    QFont kalin = lblToplam->font();
    kalin.setBold(true);
    lblKayitSayisi->setFont(kalin);
    lblToplam->setFont(kalin);

    auto dugme = [this](const char *ad, const QString &metin) {
        auto *b = new QPushButton(metin, this);
        b->setObjectName(QString::fromLatin1(ad));
        b->setMinimumWidth(110);
        return b;
    };
    btnSiparisAc = dugme("btnSiparisAc", QStringLiteral("Sipariş Aç"));
    btnYenile = dugme("btnYenile", QStringLiteral("Yenile"));
    btnKilitle = dugme("btnKilitle", QStringLiteral("Kilitle / Aç"));
    connect(btnSiparisAc, &QPushButton::clicked, this, &TSiparisOnaySayfasi::btnSiparisAcClick);
    connect(btnYenile, &QPushButton::clicked, this, &TSiparisOnaySayfasi::btnYenileClick);
    connect(btnKilitle, &QPushButton::clicked, this, &TSiparisOnaySayfasi::btnKilitleClick);
    // All three boxes start checked, so sound, notice and the lock option are on until the user
    // clears them.
    auto kutu = [this](const char *ad, const QString &metin) {
        auto *c = new QCheckBox(metin, this);
        c->setObjectName(QString::fromLatin1(ad));
        c->setChecked(true);
        return c;
    };
    chkSes = kutu("chkSes", QStringLiteral("Ses"));
    chkMesaj = kutu("chkMesaj", QStringLiteral("Mesaj"));
    chkKilit = kutu("chkKilit", QStringLiteral("Kilitliler Gelmesin"));
    // The list follows the box at once, not at the next poll.
    connect(chkKilit, &QCheckBox::toggled, this, [this] { listeyiOku(); });

    auto *ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("Ara"), this));
    ust->addWidget(edtAra, 1);
    ust->addSpacing(12);
    ust->addWidget(new QLabel(QStringLiteral("Süz"), this));
    ust->addWidget(edtFiltre, 1);
    ust->addStretch(1);

    auto *alt = new QHBoxLayout;
    alt->addWidget(lblKayitSayisi);
    alt->addStretch();
    alt->addWidget(lblToplam);

    auto *sol = new QVBoxLayout;
    sol->addLayout(ust);
    sol->addWidget(grdSiparisKontrol, 1);
    sol->addLayout(alt);

    auto *yan = new QVBoxLayout;
    yan->addWidget(btnSiparisAc);
    yan->addWidget(btnYenile);
    yan->addWidget(btnKilitle);
    yan->addSpacing(12);
    yan->addWidget(chkSes);
    yan->addWidget(chkMesaj);
    yan->addWidget(chkKilit);
    yan->addStretch();

    auto *l = new QHBoxLayout(this);
    l->addLayout(sol, 1);
    l->addLayout(yan);

    // A plain system beep is the default; the owner may replace it.
    bildirimSesi = [] { QApplication::beep(); };
    // Before any read the record set is empty, so the footer shows a count of 0 and a zero total.
    altBilgiYaz();
}

// Only pointers are kept, so the connection and the user must outlive the page.
void TSiparisOnaySayfasi::kur(TConnection &conn, const TProgramUser &user)
{
    m_conn = &conn;
    m_user = &user;
}

// Returns false with no connection or on a TDbError. In both cases the old list and the footer are
// left untouched. On success the focused order is kept by its number. For example, if order 1042
// was focused at row 3 and the new set has it at row 1, row 1 is focused. If the order is gone,
// the focus is not set.
bool TSiparisOnaySayfasi::listeyiOku()
{
    if (!m_conn)
        return false;
    try {
        // The box's state goes straight to the query, so toggling it changes which orders come
        // back.
        const TRecordSet rs = SiparisTakip::bekleyenler(*m_conn, chkKilit->isChecked());
        // Keep the focused order when it is still listed.
        const int eski = odakSatiri();
        QVariant no;
        if (eski >= 0) {
            const TRecordSet &o = grdSiparisKontrolModel->recordSet();
            no = o.cell(eski, o.fieldIndex(QStringLiteral("siparis_no")));
        }
        grdSiparisKontrolModel->setRecordSet(rs);
        const int yeni = no.isValid() ? rs.findFirst(QStringLiteral("siparis_no"), no) : -1;
        if (yeni >= 0)
            grdSiparisKontrol->setCurrentIndex(m_filtre->mapFromSource(grdSiparisKontrolModel->index(yeni, 0)));
    } catch (const TDbError &) {
        return false;
    }
    altBilgiYaz();
    return true;
}

// The alert depends only on a successful read, a non-empty list and the page not being watched.
// With 5 rows, r is 4: that row is focused and named in the notice, and the count 5 is passed with
// it.
void TSiparisOnaySayfasi::yoklama(bool programAktifMi)
{
    if (!listeyiOku())
        return;
    // No alert while the user is looking at the list.
    if (isVisible() && programAktifMi)
        return;
    // Every waiting order counts, whatever the "Süz" box shows.
    const TRecordSet &rs = grdSiparisKontrolModel->recordSet();
    const int adet = rs.recordCount();
    if (adet == 0)
        return;
    const int r = adet - 1;
    const QModelIndex son = m_filtre->mapFromSource(grdSiparisKontrolModel->index(r, 0));
    // The index is invalid when "Süz" hides the last row, and then the focus stays where it was.
    if (son.isValid())
        grdSiparisKontrol->setCurrentIndex(son);
    // Each hook may be empty, so it is called only when set and when its box is checked.
    if (chkSes->isChecked() && bildirimSesi)
        bildirimSesi();
    if (chkMesaj->isChecked() && masaustuBildirimi) {
        masaustuBildirimi(rs.cell(r, rs.fieldIndex(QStringLiteral("cari_kodu"))).toString() + QLatin1Char(' ') +
                              rs.cell(r, rs.fieldIndex(QStringLiteral("cari_isim"))).toString(),
                          adet);
    }
}

void TSiparisOnaySayfasi::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // No alert is raised here: only the list is read and the footer rewritten.
    listeyiOku();
}

void TSiparisOnaySayfasi::btnYenileClick()
{
    // The programAktif hook decides when it is set; otherwise Qt's application state does.
    // Pressing the button on the visible page of the active program therefore only reads the list.
    yoklama(programAktif ? programAktif() : QApplication::applicationState() == Qt::ApplicationActive);
}

// Returns a source row so callers can index the record set directly. With no current index, it
// falls back to the first row the proxy shows, or -1 when the proxy is empty.
int TSiparisOnaySayfasi::odakSatiri() const
{
    const QModelIndex i = grdSiparisKontrol->currentIndex();
    if (!i.isValid())
        return m_filtre->rowCount() > 0 ? m_filtre->mapToSource(m_filtre->index(0, 0)).row() : -1;
    return m_filtre->mapToSource(i).row();
}

void TSiparisOnaySayfasi::btnSiparisAcClick()
{
    const TRecordSet &rs = grdSiparisKontrolModel->recordSet();
    const int r = odakSatiri();
    // This guards against an empty list or a missing connection before any cell is read.
    if (!m_conn || rs.isEmpty() || r < 0)
        return;
    // Any kilitli other than "H" stops here with message type 1, so locked orders cannot be
    // opened.
    if (rs.cell(r, rs.fieldIndex(QStringLiteral("kilitli"))).toString().trimmed() != QLatin1String("H")) {
        MesajGoster(QStringLiteral("Sipariş Kilitlenmiş işlem yapamazsınız..."), 1);
        return;
    }
    const qint64 no = rs.cell(r, rs.fieldIndex(QStringLiteral("siparis_no"))).toLongLong();
    // Without the hook the click does nothing.
    if (!siparisPenceresi)
        return;
    siparisPenceresi(no);
    // The hook is modal, so the list is read only after the order window closes.
    listeyiOku();
}

void TSiparisOnaySayfasi::btnKilitleClick()
{
    const TRecordSet &rs = grdSiparisKontrolModel->recordSet();
    const int r = odakSatiri();
    if (!m_conn || rs.isEmpty() || r < 0)
        return;
    // Reads one field of row r as text, so the dialog gets the lock state, password and
    // description as they stand.
    auto alan = [&](const char *ad) { return rs.cell(r, rs.fieldIndex(QString::fromLatin1(ad))).toString(); };
    TfrmSiparisKilit d(*m_conn, alan("siparis_no").toLongLong(), alan("kilitli"), alan("kilit_sifre"),
                       alan("KILIT_ACIKLAMA"), m_user ? m_user->KullaniciKodu : QString(), this);
    // The list is read again only when the dialog is accepted; a cancel leaves it as is.
    if (d.exec() == QDialog::Accepted)
        listeyiOku();
}

void TSiparisOnaySayfasi::mnHataGosterClick()
{
    const TRecordSet &rs = grdSiparisKontrolModel->recordSet();
    const int r = odakSatiri();
    if (!m_conn || rs.isEmpty() || r < 0)
        return;
    // Only error rows marked "X" open the dialog; for other rows the menu does nothing.
    if (rs.cell(r, rs.fieldIndex(QStringLiteral("ONAYLANMIS"))).toString() != QLatin1String("X"))
        return;
    // The number is taken before the modal dialog runs, while r still refers to the same row.
    const qint64 no = rs.cell(r, rs.fieldIndex(QStringLiteral("siparis_no"))).toLongLong();
    TfrmHataAciklama d(this);
    d.hataAyarla(rs.cell(r, rs.fieldIndex(QStringLiteral("HATAACK"))).toString());
    d.exec();
    // A retry asks SiparisTakip to process the order again, then reads the list so the row's state
    // shows.
    if (d.tekrarDenenecek()) {
        SiparisTakip::tekrarDene(*m_conn, no);
        listeyiOku();
    }
}

// Sums genel_toplam over the rows the proxy keeps, each mapped to its source row. For example,
// visible amounts of 100, 250.5 and 49.5 give 400 in TutarBicimi. If the field is missing, the
// total stays 0 while the count still shows.
void TSiparisOnaySayfasi::altBilgiYaz()
{
    const TRecordSet &rs = grdSiparisKontrolModel->recordSet();
    const int alan = rs.fieldIndex(QStringLiteral("genel_toplam"));
    double toplam = 0;
    for (int i = 0; i < m_filtre->rowCount(); ++i)
        if (alan >= 0)
            toplam += Deger::toFloat(rs.cell(m_filtre->mapToSource(m_filtre->index(i, 0)).row(), alan));
    lblKayitSayisi->setText(QStringLiteral("Sipariş Sayısı: %1").arg(m_filtre->rowCount()));
    lblToplam->setText(QStringLiteral("Toplam Tutar: %1").arg(Bicim::formatFloat(TutarBicimi, toplam)));
}

// Blank text does not move the focus. Otherwise rows are scanned top to bottom and columns left to
// right, among the rows "Süz" keeps. The first cell whose displayed text starts with the text,
// ignoring case, is focused and scrolled into view.
void TSiparisOnaySayfasi::araDegisti(const QString &metin)
{
    const QString t = metin.trimmed();
    if (t.isEmpty())
        return;
    for (int r = 0; r < m_filtre->rowCount(); ++r)
        for (int c = 0; c < m_filtre->columnCount(); ++c)
            if (m_filtre->index(r, c).data().toString().startsWith(t, Qt::CaseInsensitive)) {
                grdSiparisKontrol->setCurrentIndex(m_filtre->index(r, c));
                grdSiparisKontrol->scrollTo(m_filtre->index(r, c));
                return;
            }
}
