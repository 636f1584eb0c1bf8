/*
 * Implements a modal lookup dialog. The caller sets Connection, TableName, ReturnField and the
 * other public fields, then calls TextEditCreate once per search field. Each call appends, at the
 * same index, an entry to m_alanlar, m_kutular and m_kolonlar, and re-lays the buttons below the
 * new box. "Bul" passes the field texts and fKisit to rehberSorgusu, runs the resulting statement,
 * and fills the grid model. Enter in the grid, a double click, or "Tamam" then stores the current
 * row's ReturnField value in ReturnValue and accepts. Focus changes decide which button Enter
 * presses.
 */
#include "catalogue/TBaseRehberForm.h"
#include "common/ExcelAktarim.h"
#include "catalogue/metinler.h"
#include "common/HataYonetimi.h"
#include "server/Connection.h"
#include "server/DbError.h"
#include "server/Query.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {
// Geometry of the search fields.
constexpr int PanelGenislik = 185;
// Labels are 22 high and boxes 25, placed on a 44-pixel pitch by the two helpers below.
constexpr int EtiketSol = 5, EtiketGenislik = 175, EtiketYukseklik = 22;
constexpr int KutuSol = 6, KutuGenislik = 173, KutuYukseklik = 25;
constexpr int DugmeYukseklik = 28;
constexpr int VarsayilanYukseklik = 520;

// Field position p puts its label at 40+44p and its box 18 lower; for p=2, the label is at 128 and
// the box at 146.
int etiketUst(int pos) { return 40 + 44 * pos; }
int kutuUst(int pos) { return 58 + 44 * pos; }
} // namespace

TBaseRehberForm::TBaseRehberForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BaseRehberForm"));
    setModal(true);
    // Without a parent, the dialog keeps its own palette.
    if (parent) {
        // The main window's colour.
        QPalette p = palette();
        p.setColor(QPalette::Window, parent->window()->palette().color(QPalette::Window));
        setPalette(p);
        setAutoFillBackground(true);
    }

    auto *yerlesim = new QHBoxLayout(this);
    yerlesim->setContentsMargins(0, 0, 8, 8);
    yerlesim->setSpacing(4);

    m_pnlSol = new QWidget(this);
    m_pnlSol->setObjectName(QStringLiteral("pnlSol"));
    m_pnlSol->setFixedWidth(PanelGenislik);
    yerlesim->addWidget(m_pnlSol);

    m_lblBaslik = new QLabel(m_pnlSol);
    m_lblBaslik->setObjectName(QStringLiteral("lblBaslik"));
    m_lblBaslik->setGeometry(KutuSol, 8, KutuGenislik, 24);
    QFont kalin = m_lblBaslik->font();
    kalin.setBold(true);
    m_lblBaslik->setFont(kalin);
    // The bold heading always repeats the window title.
    connect(this, &QWidget::windowTitleChanged, m_lblBaslik, &QLabel::setText);

    m_btnBul = new QPushButton(katalogMetin::Bul, m_pnlSol);
    m_btnBul->setObjectName(QStringLiteral("btnBul"));
    m_btnTamam = new QPushButton(katalogMetin::Tamam, m_pnlSol);
    m_btnTamam->setObjectName(QStringLiteral("btnTamam"));
    m_btnIptal = new QPushButton(katalogMetin::Iptal, m_pnlSol);
    m_btnIptal->setObjectName(QStringLiteral("btnIptal"));
    // The default button follows the focus (varsayilanDugme), not Qt's own auto-default rules.
    for (QPushButton *b : {m_btnBul, m_btnTamam, m_btnIptal})
        b->setAutoDefault(false);
    // Before any focus change, Enter runs a search.
    m_btnBul->setDefault(true);
    connect(m_btnBul, &QPushButton::clicked, this, &TBaseRehberForm::btnBulClick);
    connect(m_btnTamam, &QPushButton::clicked, this, &TBaseRehberForm::btnTamamClick);
    connect(m_btnIptal, &QPushButton::clicked, this, &TBaseRehberForm::btnIptalClick);

    m_model = new TGridModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdRehber"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSortingEnabled(false);
    m_grid->setAlternatingRowColors(true);
    m_grid->horizontalHeader()->setSectionsMovable(false);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    // The grid's own Enter is intercepted in eventFilter to make a choice.
    m_grid->installEventFilter(this);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &TBaseRehberForm::grdRehberDblClick);
    yerlesim->addWidget(m_grid, 1);

    // The grid's rows as they stand to a spreadsheet file.
    m_actExcel = new QAction(katalogMetin::ExceleAktar, m_grid);
    m_actExcel->setObjectName(QStringLiteral("actExcel"));
    connect(m_actExcel, &QAction::triggered, this, [this] { TExcelAktarim::aktar(*m_model, this); });
    m_grid->addAction(m_actExcel);
    // Right-click on the grid shows the actions added to it, here only the export.
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);

    // focusChanged is application-wide, so only focus moves inside this window retarget the
    // default button.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *yeni) {
        if (yeni && yeni->window() == this)
            varsayilanDugme(yeni);
    });

    // With no fields yet, the buttons start at etiketUst(0), 40 pixels down.
    dugmeleriYerlestir();
    resize(800, VarsayilanYukseklik);
}

TBaseRehberForm::~TBaseRehberForm() = default;

void TBaseRehberForm::TextEditCreate(const QString &AFieldName, const QString &AFieldCaption, int AFieldWidth)
{
    // Two leading spaces indent the caption inside its grey label.
    auto *lbl = new QLabel(QStringLiteral("  ") + AFieldCaption, m_pnlSol);
    lbl->setObjectName(QStringLiteral("Label") + AFieldName);
    lbl->setGeometry(EtiketSol, etiketUst(fPos), EtiketGenislik, EtiketYukseklik);
    lbl->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette lp = lbl->palette();
    lp.setColor(QPalette::Window, QColor(128, 128, 128));
    lp.setColor(QPalette::WindowText, Qt::white);
    lbl->setPalette(lp);
    lbl->setAutoFillBackground(true);

    auto *edt = new QLineEdit(m_pnlSol);
    edt->setObjectName(AFieldName);
    edt->setGeometry(KutuSol, kutuUst(fPos), KutuGenislik, KutuYukseklik);
    lbl->setBuddy(edt);
    // Children added to a panel that is already visible stay hidden unless shown.
    if (m_pnlSol->isVisible()) {
        lbl->show();
        edt->show();
    }

    // The three lists must stay index-aligned: btnBulClick pairs m_alanlar[i] with m_kutular[i],
    // and alanBicimi updates m_kolonlar[i].
    m_alanlar.append({AFieldName, AFieldCaption, AFieldWidth});
    m_kutular.append(edt);
    TGridColumn kolon;
    kolon.field = AFieldName;
    kolon.caption = AFieldCaption;
    kolon.width = AFieldWidth;
    m_kolonlar.append(kolon);
    // The whole column list is reset each time, so the grid gains the new column.
    m_model->setColumns(m_kolonlar);
    m_model->applyWidths(m_grid);
    ++fPos;
    dugmeleriYerlestir();
}

void TBaseRehberForm::alanBicimi(const QString &alan, const QString &bicim)
{
    // Every field with that name is updated; an unknown name changes nothing, but the columns are
    // still reapplied.
    for (int i = 0; i < m_alanlar.size(); ++i)
        if (m_alanlar[i].ad == alan) {
            m_alanlar[i].bicim = bicim;
            m_kolonlar[i].format = bicim;
        }
    m_model->setColumns(m_kolonlar);
    m_model->applyWidths(m_grid);
}

// Returns the first box whose object name equals alan exactly, or nullptr.
QLineEdit *TBaseRehberForm::alanKutusu(const QString &alan) const
{
    for (QLineEdit *e : m_kutular)
        if (e->objectName() == alan)
            return e;
    return nullptr;
}

void TBaseRehberForm::dugmeleriYerlestir()
{
    // "Bul" under the last field, "Tamam" and "İptal" side by side under it.
    const int ust = fPos > 0 ? kutuUst(fPos - 1) + KutuYukseklik + 14 : etiketUst(0);
    m_btnBul->setGeometry(KutuSol, ust, KutuGenislik, DugmeYukseklik);
    // Each half is (173-5)/2=84 wide: Tamam spans 6–90 and İptal 95–179, leaving a 5-pixel gap.
    const int yarim = (KutuGenislik - 5) / 2;
    m_btnTamam->setGeometry(KutuSol, ust + DugmeYukseklik + 6, yarim, DugmeYukseklik);
    m_btnIptal->setGeometry(KutuSol + KutuGenislik - yarim, ust + DugmeYukseklik + 6, yarim, DugmeYukseklik);
    const int gereken = ust + 2 * DugmeYukseklik + 6 + 12;
    m_pnlSol->setMinimumHeight(gereken);
    // The dialog is only ever grown here, never shrunk.
    if (height() < gereken)
        resize(width(), gereken);

    // Tab order: the fields as created, then the buttons, then the grid.
    QWidget *onceki = nullptr;
    QList<QWidget *> sira;
    for (QLineEdit *e : m_kutular)
        sira.append(e);
    sira << m_btnBul << m_btnTamam << m_btnIptal << m_grid;
    for (QWidget *w : sira) {
        if (onceki)
            QWidget::setTabOrder(onceki, w);
        onceki = w;
    }
}

void TBaseRehberForm::varsayilanDugme(QWidget *odak)
{
    // Enter searches from a field, chooses in the grid (handled there), presses a focused button.
    if (odak == m_grid) {
        // With the grid focused, no button is default, so Enter is left to the grid's own
        // handling.
        for (QPushButton *b : {m_btnBul, m_btnTamam, m_btnIptal})
            b->setDefault(false);
    } else if (auto *b = qobject_cast<QPushButton *>(odak); b && (b == m_btnTamam || b == m_btnIptal)) {
        b->setDefault(true);
    } else {
        // Any other widget, such as a search box, makes "Bul" the default, so Enter searches.
        m_btnBul->setDefault(true);
    }
}

void TBaseRehberForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example on restore, and must not move the
    // focus again.
    if (!event->spontaneous())
        FormShow();
}

void TBaseRehberForm::FormShow()
{
    if (QLineEdit *e = alanKutusu(FocusControlName)) {
        e->setFocus(Qt::OtherFocusReason);
    } else {
        // No field named so: no field gets the focus (Enter still searches through "Bul").
        setFocus(Qt::OtherFocusReason);
    }
}

void TBaseRehberForm::btnBulClick()
{
    // Without a connection, the click does nothing.
    if (!Connection)
        return;
    TRehberTanim tanim;
    tanim.tableName = TableName;
    tanim.alanlar = m_alanlar;
    tanim.sortField = SortField;
    QList<QPair<QString, QString>> dolu;
    // Every field is passed with its box text, empty ones included; rehberSorgusu decides which
    // ones become conditions.
    for (int i = 0; i < m_alanlar.size(); ++i)
        dolu.append({m_alanlar[i].ad, m_kutular[i]->text()});
    const TRehberSorgu s = rehberSorgusu(tanim, dolu, fKisit);

    try {
        TQuery q(*Connection);
        q.setSql(s.sql);
        for (const auto &[ad, deger] : s.parametreler)
            q.setParam(ad, deger);
        const TRecordSet kayitlar = q.open();
        m_model->setRecordSet(kayitlar);
        // The result counts as open even with zero rows; secimYap still needs at least one.
        m_acik = true;
    } catch (const TDbError &e) {
        // The failed statement leaves the list closed; the dialog stays for another try.
        m_model->setRecordSet(TRecordSet());
        m_model->applyWidths(m_grid);
        m_acik = false;
        HataYonetimi::bildir(e);
        return;
    }
    m_model->applyWidths(m_grid);
    // The first row becomes current, so an immediate Enter picks it.
    m_grid->setFocus(Qt::OtherFocusReason);
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
}

void TBaseRehberForm::secimYap()
{
    // Before a successful search, or on an empty result, nothing is chosen and the dialog stays
    // open.
    if (!m_acik || m_model->rowCount() == 0)
        return;
    const QModelIndex cari = m_grid->currentIndex();
    TRecordSet kayitlar = m_model->recordSet();
    // Without a current index, the first row is taken.
    kayitlar.setRecNo(cari.isValid() ? cari.row() : 0);
    ReturnValue = kayitlar.asString(ReturnField);
    accept();
}

void TBaseRehberForm::btnTamamClick() { secimYap(); }

void TBaseRehberForm::btnIptalClick()
{
    // On cancel, the caller sees an empty ReturnValue.
    ReturnValue.clear();
    reject();
}

void TBaseRehberForm::grdRehberDblClick() { secimYap(); }

bool TBaseRehberForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent *>(event)->key();
        // Enter in the grid chooses whatever the modifiers, and is consumed so no button is
        // pressed as well.
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            secimYap();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
