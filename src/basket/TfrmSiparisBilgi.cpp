/*
 * Shows a modal dialog that asks for an order's shipping method and, when the company offers it,
 * whether the order's balance is tracked. The constructor builds a combo whose popup is a
 * two-column table over a QStandardItemModel, plus a tracking combo that is visible only when the
 * company offers it. sevkTipleriniYukle fills the model from the server once, on first show or on
 * an earlier explicit call. It also decides whether the combo is a pick list or free text.
 * btnTamamClick checks the choice against that mode before accepting, and the caller then reads
 * sevkSekli and bakiyeTakibi.
 */
#include "basket/TfrmSiparisBilgi.h"
#include "session/TProgramUser.h"
#include "basket/SiparisGonder.h"
#include "catalogue/TAramaGrid.h"
#include "common/Yardimci.h"
#include "server/Query.h"

#include <QComboBox>
#include <QLabel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

TfrmSiparisBilgi::TfrmSiparisBilgi(TConnection &conn, const TProgramUser &user, bool bakiyeTakibi, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_conn(conn), m_user(user),
      m_bakiyeTakibi(bakiyeTakibi)
{
    setObjectName(QStringLiteral("frmSiparisBilgi"));
    setWindowTitle(QStringLiteral("Sipariş Bilgi"));
    setModal(true);

    auto *yer = new QVBoxLayout(this);
    yer->setContentsMargins(12, 12, 12, 12);
    yer->setSpacing(10);

    grbSevkiyat = new QGroupBox(QStringLiteral("Sevkiyat Şekli"), this);
    grbSevkiyat->setObjectName(QStringLiteral("grbSevkiyat"));
    auto *sl = new QVBoxLayout(grbSevkiyat);
    cmbSevkSekli = new QComboBox(grbSevkiyat);
    cmbSevkSekli->setObjectName(QStringLiteral("cmbSevkSekli"));
    cmbSevkSekli->setMinimumWidth(300);
    auto *model = new QStandardItemModel(0, 2, cmbSevkSekli);
    model->setHorizontalHeaderLabels({QStringLiteral("Sevk Tipi"), QStringLiteral("Açıklama")});
    auto *liste = new QTableView(cmbSevkSekli);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->verticalHeader()->setVisible(false);
    liste->horizontalHeader()->setStretchLastSection(true);
    liste->setShowGrid(false);
    liste->setMinimumWidth(360);
    cmbSevkSekli->setModel(model);
    cmbSevkSekli->setView(liste);
    cmbSevkSekli->setModelColumn(0);
    sl->addWidget(cmbSevkSekli);
    // The chosen row's description under the list: the first row (no choice yet) reads as such.
    auto *aciklama = new QLabel(grbSevkiyat);
    aciklama->setObjectName(QStringLiteral("lblSevkAciklama"));
    aciklama->setEnabled(false);
    sl->addWidget(aciklama);
    // The lambda reads the combo's editability each time the signal fires. sevkTipleriniYukle
    // therefore calls setEditable before setCurrentIndex, so the description matches the final
    // mode. When the method is typed, or the index is -1, the label is cleared.
    connect(cmbSevkSekli, &QComboBox::currentIndexChanged, aciklama, [this, aciklama, model](int i) {
        aciklama->setText(i >= 0 && i < model->rowCount() && !cmbSevkSekli->isEditable() ? model->item(i, 1)->text()
                                                                                          : QString());
    });
    yer->addWidget(grbSevkiyat);

    grbBakiyeTakibi = new QGroupBox(QStringLiteral("Bakiye Takibi"), this);
    grbBakiyeTakibi->setObjectName(QStringLiteral("grbBakiyeTakibi"));
    auto *bl = new QVBoxLayout(grbBakiyeTakibi);
    cmbBakiyeTakibi = new QComboBox(grbBakiyeTakibi);
    cmbBakiyeTakibi->setObjectName(QStringLiteral("cmbBakiyeTakibi"));
    cmbBakiyeTakibi->addItem(AramaSimge::nokta(QColor(0x2e, 0x9e, 0x4f)), QStringLiteral("BAKİYE TAKİBİ VAR"),
                             QStringLiteral("BVAR"));
    cmbBakiyeTakibi->addItem(AramaSimge::nokta(QColor(0xd2, 0x3a, 0x2e)), QStringLiteral("BAKİYE TAKİBİ YAPILMASIN"),
                             QStringLiteral("BYOK"));
    // Index 0 (tracking on) is what bakiyeTakibi() reports unless the user changes it.
    cmbBakiyeTakibi->setCurrentIndex(0);
    bl->addWidget(cmbBakiyeTakibi);
    yer->addWidget(grbBakiyeTakibi);
    // The hidden group is still built; bakiyeTakibi() returns empty text when m_bakiyeTakibi is
    // false, so its default is never reported.
    grbBakiyeTakibi->setVisible(m_bakiyeTakibi);

    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setDefault(true);
    btnTamam->setMinimumWidth(90);
    dugmeler->addWidget(btnTamam);
    yer->addLayout(dugmeler);
    connect(btnTamam, &QPushButton::clicked, this, &TfrmSiparisBilgi::btnTamamClick);
}

// A non-representative gets "M". A representative with KullaniciTipi 1 gets "P", and one with any
// other type gets "S". The result is the :TIP parameter of ap_SevkTipleriNew.
QString TfrmSiparisBilgi::sevkListesiTuru(const TProgramUser &user)
{
    if (!user.temsilciMi())
        return QStringLiteral("M");
    return user.KullaniciTipi == 1 ? QStringLiteral("P") : QStringLiteral("S");
}

void TfrmSiparisBilgi::sevkTipleriniYukle()
{
    if (m_yuklendi)
        return;
    // The flag is set before querying, so an explicit call followed by showEvent reads the list
    // only once.
    m_yuklendi = true;
    const TRecordSet rs = openQuery(m_conn, QStringLiteral("EXEC ap_SevkTipleriNew :TIP"),
                                    {{QStringLiteral("TIP"), sevkListesiTuru(m_user)}});
    auto *model = static_cast<QStandardItemModel *>(cmbSevkSekli->model());
    // Any earlier rows are cleared so a reload cannot append duplicates.
    model->removeRows(0, model->rowCount());
    // A column missing from the result gives index -1, and its cells become empty text instead of
    // being read out of range.
    const int tip = rs.fieldIndex(QStringLiteral("SEVKTIPI"));
    const int acik = rs.fieldIndex(QStringLiteral("ACIK"));
    for (int r = 0; r < rs.recordCount(); ++r) {
        model->appendRow({new QStandardItem(tip >= 0 ? rs.cell(r, tip).toString() : QString()),
                          new QStandardItem(acik >= 0 ? rs.cell(r, acik).toString() : QString())});
    }
    // The row count chooses which rule btnTamamClick applies: the list index when there are rows,
    // the typed text when there are none.
    m_satirSayisi = rs.recordCount();
    if (m_satirSayisi > 0) {
        cmbSevkSekli->setEditable(false);
        cmbSevkSekli->setCurrentIndex(0);
    } else {
        // Nothing to pick from: the user types the method.
        cmbSevkSekli->setEditable(true);
        // Index -1 with empty edit text makes the typed method start empty, so OK is refused until
        // something is typed.
        cmbSevkSekli->setCurrentIndex(-1);
        cmbSevkSekli->setEditText(QString());
    }
    // The view is the QTableView set in the constructor. Only the code column is fitted, because
    // the description column stretches.
    if (auto *v = qobject_cast<QTableView *>(cmbSevkSekli->view()))
        v->resizeColumnToContents(0);
}

// In list mode this is the chosen row's "Sevk Tipi" text; in editable mode it is the typed text,
// untrimmed.
QString TfrmSiparisBilgi::sevkSekli() const { return cmbSevkSekli->currentText(); }

QString TfrmSiparisBilgi::bakiyeTakibi() const
{
    return m_bakiyeTakibi ? cmbBakiyeTakibi->currentData().toString() : QString();
}

void TfrmSiparisBilgi::btnTamamClick()
{
    // The first row stands for "no choice"; a typed method must not be empty either.
    const bool secilmedi = m_satirSayisi > 0 ? cmbSevkSekli->currentIndex() <= 0 : sevkSekli().trimmed().isEmpty();
    if (secilmedi) {
        MesajGoster(SepetMetin::SevkSeciniz, 1);
        cmbSevkSekli->setFocus();
        return;
    }
    accept();
}

void TfrmSiparisBilgi::showEvent(QShowEvent *e)
{
    // The list is loaded before adjustSize, so the dialog is sized with the filled combo.
    sevkTipleriniYukle();
    QDialog::showEvent(e);
    adjustSize();
    if (QScreen *s = screen()) {
        // frameGeometry includes the window frame, so the whole window is centred on the screen's
        // available area.
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
    cmbSevkSekli->setFocus();
}
