/*
 * Previews a TRapor: hazirla asks the report for its prepared pages (hazir_), refills the outline
 * list and the page box, and sayfaGoster shows one page on TRaporSayfaGorunumu, which paints it at
 * pikselPerMm. olcekGuncelle derives that scale from the zoom mode and the viewport, and runs
 * after a page change, a zoom, a resize or a viewport resize. The toolbar is built from the
 * report's dugmeler list, with page navigation always present. Find walks the text items of every
 * page and marks the box it hits; page setup re-prepares the report, and print and PDF export use
 * the prepared pages.
 */
#include "common/TfrmRaporOnizleme.h"

#include "common/Etkilesim.h"
#include "common/RaporMetinleri.h"
#include "common/metinler.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

// One page on a grey desk, with the last found text marked.
class TRaporSayfaGorunumu : public QWidget
{
public:
    // Pixels of desk left around the page on each side.
    static constexpr int kKenar = 16;

    explicit TRaporSayfaGorunumu(QWidget *parent) : QWidget(parent) {}

    // Points at the dialog's hazir_, whose address stays the same when hazirla reassigns it.
    const THazirRapor *hazir = nullptr;
    int sayfa = 0;
    // 96 / 25.4 ≈ 3.78 pixels per millimetre, the 100 % scale at 96 dpi.
    qreal pikselPerMm = 96 / 25.4;
    // In millimetres on the page; an invalid rect means no mark.
    QRectF vurgu; // mm

    QSizeF kagit() const
    {
        // With nothing prepared or an index past the end, an A4 sheet (210 × 297 mm) is used.
        if (!hazir || sayfa >= hazir->sayfaSayisi())
            return QSizeF(210, 297);
        return hazir->sayfalar[sayfa].kagit;
    }
    QRect sayfaAlani() const
    {
        // Example: A4 at 3.78 px/mm gives 794 × 1123 px; the page is centred but kept at least
        // kKenar from the left edge.
        const QSize boy(qCeil(kagit().width() * pikselPerMm), qCeil(kagit().height() * pikselPerMm));
        return QRect(QPoint(qMax(kKenar, (width() - boy.width()) / 2), kKenar), boy);
    }
    void boyutla(int enAz)
    {
        const QSize boy(qCeil(kagit().width() * pikselPerMm), qCeil(kagit().height() * pikselPerMm));
        // At least enAz wide, the viewport width, so a narrow page sits centred in the scroll
        // area.
        setFixedSize(qMax(enAz, boy.width() + 2 * kKenar), boy.height() + 2 * kKenar);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x8a, 0x8d, 0x91));
        if (!hazir || hazir->sayfaSayisi() == 0)
            return;
        const QRect alan = sayfaAlani();
        // Dark shadow offset by 3 px behind the white sheet.
        p.fillRect(alan.translated(3, 3), QColor(0x50, 0x50, 0x50));
        p.fillRect(alan, Qt::white);
        // Moves the origin so sayfaCiz draws in page-local pixels.
        p.translate(alan.topLeft());
        p.setRenderHint(QPainter::Antialiasing);
        hazir->sayfaCiz(p, sayfa, pikselPerMm);
        if (vurgu.isValid())
            p.fillRect(QRectF(vurgu.topLeft() * pikselPerMm, vurgu.size() * pikselPerMm), QColor(255, 214, 0, 110));
    }
};

namespace {

// Zoom steps in percent, shared by the combo box and the zoom buttons.
const int kOranlar[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};

// Paper, orientation and margins of a report.
class TfrmSayfaAyari : public QDialog
{
public:
    TfrmSayfaAyari(const QPageLayout &duzen, QWidget *parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("frmSayfaAyari"));
        setWindowTitle(metin::RaporSayfaAyari);
        cmbKagit = new QComboBox(this);
        cmbKagit->setObjectName(QStringLiteral("cmbKagit"));
        cmbKagit->addItem(QStringLiteral("A4 (210 × 297 mm)"), int(QPageSize::A4));
        cmbKagit->addItem(QStringLiteral("A5 (148 × 210 mm)"), int(QPageSize::A5));
        // Only A4 and A5 are offered; a layout of any other size opens with A4 selected.
        cmbKagit->setCurrentIndex(duzen.pageSize().id() == QPageSize::A5 ? 1 : 0);
        cmbYon = new QComboBox(this);
        cmbYon->setObjectName(QStringLiteral("cmbYon"));
        cmbYon->addItems({metin::RaporDikey, metin::RaporYatay});
        cmbYon->setCurrentIndex(duzen.orientation() == QPageLayout::Landscape ? 1 : 0);

        const QMarginsF m = duzen.margins(QPageLayout::Millimeter);
        auto kutu = [this](const char *ad, qreal deger) {
            auto *k = new QDoubleSpinBox(this);
            k->setObjectName(QString::fromLatin1(ad));
            // Margins from 0 to 50 mm with one decimal; setValue clamps larger values to 50.
            k->setRange(0, 50);
            k->setDecimals(1);
            k->setSuffix(QStringLiteral(" mm"));
            k->setValue(deger);
            return k;
        };
        numSol = kutu("numSol", m.left());
        numUst = kutu("numUst", m.top());
        numSag = kutu("numSag", m.right());
        numAlt = kutu("numAlt", m.bottom());

        auto *ust = new QFormLayout;
        ust->addRow(metin::RaporKagit, cmbKagit);
        ust->addRow(metin::RaporYon, cmbYon);
        auto *grp = new QGroupBox(metin::RaporKenarBosluklari, this);
        auto *kenar = new QFormLayout(grp);
        kenar->addRow(metin::RaporSol, numSol);
        kenar->addRow(metin::RaporSag, numSag);
        kenar->addRow(metin::RaporUst, numUst);
        kenar->addRow(metin::RaporAlt, numAlt);
        auto *dugmeler = new QDialogButtonBox(this);
        dugmeler->addButton(metin::Tamam, QDialogButtonBox::AcceptRole)->setDefault(true);
        dugmeler->addButton(metin::Iptal, QDialogButtonBox::RejectRole);
        connect(dugmeler, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(dugmeler, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto *l = new QVBoxLayout(this);
        l->addLayout(ust);
        l->addWidget(grp);
        l->addWidget(dugmeler);
    }

    QPageLayout duzen() const
    {
        // Rebuilt from the controls in millimetres; QMarginsF takes left, top, right, bottom.
        return QPageLayout(QPageSize(QPageSize::PageSizeId(cmbKagit->currentData().toInt())),
                           cmbYon->currentIndex() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(numSol->value(), numUst->value(), numSag->value(), numAlt->value()),
                           QPageLayout::Millimeter);
    }

private:
    QComboBox *cmbKagit;
    QComboBox *cmbYon;
    QDoubleSpinBox *numSol, *numUst, *numSag, *numAlt;
};

} // namespace

// ----------------------------------------------------------------------------------------------

TfrmRaporOnizleme::TfrmRaporOnizleme(const TRapor &rapor, QWidget *parent)
    : QDialog(parent), rapor_(rapor)
{
    setObjectName(QStringLiteral("frmRaporOnizleme"));
    setWindowTitle(metin::RaporOnizleme + QStringLiteral(" - ") + rapor.baslik());
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    tlbRapor = new QToolBar(this);
    tlbRapor->setObjectName(QStringLiteral("tlbRapor"));
    tlbRapor->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    lstAnahat = new QListWidget(this);
    lstAnahat->setObjectName(QStringLiteral("lstAnahat"));
    lstAnahat->setVisible(false);
    // Ignores -1 from a cleared list and the page already shown, so the synced row does not loop
    // back.
    connect(lstAnahat, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r >= 0 && r != sayfa_)
            sayfaGoster(r);
    });

    pnlSayfa = new QScrollArea(this);
    pnlSayfa->setObjectName(QStringLiteral("pnlSayfa"));
    pnlSayfa->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    pnlSayfa->setBackgroundRole(QPalette::Dark);
    pnlSayfa->setFocusPolicy(Qt::StrongFocus);
    imgSayfa = new TRaporSayfaGorunumu(pnlSayfa);
    imgSayfa->setObjectName(QStringLiteral("imgSayfa"));
    imgSayfa->hazir = &hazir_;
    pnlSayfa->setWidget(imgSayfa);
    // The viewport's events go through eventFilter for Ctrl+wheel zoom and refitting on resize.
    pnlSayfa->viewport()->installEventFilter(this);

    auto *ayrac = new QSplitter(this);
    ayrac->addWidget(lstAnahat);
    ayrac->addWidget(pnlSayfa);
    ayrac->setStretchFactor(1, 1);
    ayrac->setSizes({140, 800});

    pnlBul = new QWidget(this);
    pnlBul->setObjectName(QStringLiteral("pnlBul"));
    edtBul = new QLineEdit(pnlBul);
    edtBul->setObjectName(QStringLiteral("edtBul"));
    edtBul->setPlaceholderText(metin::RaporBul);
    auto *btnBulSonraki = new QToolButton(pnlBul);
    btnBulSonraki->setObjectName(QStringLiteral("btnBulSonraki"));
    btnBulSonraki->setText(metin::RaporSonrakiniBul);
    auto *bl = new QHBoxLayout(pnlBul);
    bl->setContentsMargins(4, 2, 4, 2);
    bl->addWidget(new QLabel(metin::RaporBul + QLatin1Char(':'), pnlBul));
    bl->addWidget(edtBul, 1);
    bl->addWidget(btnBulSonraki);
    pnlBul->setVisible(false);
    auto bulSonraki = [this] {
        // Empty text does nothing; a miss is reported in the status line.
        if (edtBul->text().isEmpty())
            return;
        if (!bul(edtBul->text()))
            lblDurum->setText(metin::RaporBulunamadi.arg(edtBul->text()));
    };
    connect(edtBul, &QLineEdit::returnPressed, this, bulSonraki);
    connect(btnBulSonraki, &QToolButton::clicked, this, bulSonraki);

    lblDurum = new QLabel(this);
    lblDurum->setObjectName(QStringLiteral("lblDurum"));
    lblDurum->setContentsMargins(6, 2, 6, 2);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(tlbRapor);
    l->addWidget(pnlBul);
    l->addWidget(ayrac, 1);
    l->addWidget(lblDurum);

    // araclariKur must run first: hazirla and sayfaGoster use the spin box, page label and
    // navigation actions it creates.
    araclariKur();
    hazirla();

    // A sensible size: most of the screen the user works on, never more than it.
    const QScreen *ekran = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect alan = ekran ? ekran->availableGeometry() : QRect(0, 0, 1280, 900);
    // Example: a 1920 × 1040 work area gives 1440 × 910; a 1024 × 700 one gives 900 × 700, never
    // more than the area.
    resize(qMin(alan.width(), qMax(900, alan.width() * 3 / 4)), qMin(alan.height(), qMax(700, alan.height() * 7 / 8)));
    pnlSayfa->setFocus();
}

TfrmRaporOnizleme::~TfrmRaporOnizleme() = default;

void TfrmRaporOnizleme::araclariKur()
{
    const QStringList istenen = rapor_.dugmeler();
    // An empty list means every optional button; otherwise only those named.
    const auto var = [&](const char *ad) { return istenen.isEmpty() || istenen.contains(QLatin1String(ad)); };
    QStyle *st = style();

    auto eylem = [this](const char *ad, const QString &metin, QKeySequence tus = {}) {
        auto *a = tlbRapor->addAction(metin);
        a->setObjectName(QString::fromLatin1(ad));
        if (!tus.isEmpty()) {
            a->setShortcut(tus);
            // The tooltip shows the shortcut in the platform's own notation.
            a->setToolTip(metin + QStringLiteral(" (") + tus.toString(QKeySequence::NativeText) + QLatin1Char(')'));
        }
        return a;
    };

    if (var("yazdir"))
        connect(eylem("btnYazdir", metin::RaporYazdir, QKeySequence::Print), &QAction::triggered, this,
                &TfrmRaporOnizleme::btnYazdirClick);
    // Either name brings the PDF button.
    if (var("disaAktar") || var("hizliDisaAktar"))
        connect(eylem("btnPdf", metin::RaporPdf, QKeySequence(Qt::CTRL | Qt::Key_S)), &QAction::triggered, this,
                &TfrmRaporOnizleme::btnPdfClick);
    tlbRapor->addSeparator();

    if (var("yakinlastir")) {
        auto *yak = eylem("btnYakinlastir", metin::RaporYakinlastir, QKeySequence::ZoomIn);
        // Ctrl+= works beside the platform's zoom-in keys.
        yak->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
        connect(yak, &QAction::triggered, this, &TfrmRaporOnizleme::btnYakinlastirClick);
        connect(eylem("btnUzaklastir", metin::RaporUzaklastir, QKeySequence::ZoomOut), &QAction::triggered, this,
                &TfrmRaporOnizleme::btnUzaklastirClick);
        // Made only when zoom is offered; yakinlikAyarla checks it for null.
        cmbYakinlik = new QComboBox(tlbRapor);
        cmbYakinlik->setObjectName(QStringLiteral("cmbYakinlik"));
        cmbYakinlik->addItem(metin::RaporSayfaGenisligi);
        cmbYakinlik->addItem(metin::RaporTumSayfa);
        for (int o : kOranlar)
            cmbYakinlik->addItem(QLatin1Char('%') + QString::number(o), o);
        tlbRapor->addWidget(cmbYakinlik);
        // activated fires only on the user's choice, so yakinlikAyarla setting the index does not
        // call back here.
        connect(cmbYakinlik, &QComboBox::activated, this, [this](int i) {
            if (i == 0)
                yakinlikAyarla(Yakinlik::SayfaGenisligi);
            else if (i == 1)
                yakinlikAyarla(Yakinlik::TumSayfa);
            else
                yakinlikAyarla(Yakinlik::Oran, cmbYakinlik->itemData(i).toInt());
            // Focus goes back to the page so Page Up and Page Down work at once.
            pnlSayfa->setFocus();
        });
    }
    if (var("anahat")) {
        auto *a = eylem("btnAnahat", metin::RaporAnahat);
        a->setCheckable(true);
        connect(a, &QAction::toggled, lstAnahat, &QWidget::setVisible);
    }
    if (var("sayfaAyari"))
        connect(eylem("btnSayfaAyari", metin::RaporSayfaAyari), &QAction::triggered, this,
                &TfrmRaporOnizleme::btnSayfaAyariClick);
    if (var("bul")) {
        connect(eylem("btnBul", metin::RaporBul, QKeySequence::Find), &QAction::triggered, this, [this] {
            pnlBul->setVisible(true);
            edtBul->setFocus();
            edtBul->selectAll();
        });
        // Find next works from the keyboard even while the find bar is hidden, once there is text
        // to find.
        auto *sonraki = new QAction(this);
        sonraki->setShortcut(QKeySequence::FindNext);
        connect(sonraki, &QAction::triggered, this, [this] {
            if (!edtBul->text().isEmpty() && !bul(edtBul->text()))
                lblDurum->setText(metin::RaporBulunamadi.arg(edtBul->text()));
        });
        addAction(sonraki);
    }
    if (var("araclar")) {
        auto *menu = new QMenu(this);
        auto *tam = menu->addAction(metin::RaporTamEkran);
        tam->setObjectName(QStringLiteral("btnTamEkran"));
        tam->setShortcut(QKeySequence(Qt::Key_F11));
        tam->setCheckable(true);
        // Added to the dialog so F11 works while the menu is closed.
        addAction(tam);
        connect(tam, &QAction::toggled, this, [this](bool acik) { acik ? showFullScreen() : showNormal(); });
        auto *btn = new QToolButton(tlbRapor);
        btn->setObjectName(QStringLiteral("btnAraclar"));
        btn->setText(metin::RaporAraclar);
        btn->setMenu(menu);
        btn->setPopupMode(QToolButton::InstantPopup);
        tlbRapor->addWidget(btn);
    }
    tlbRapor->addSeparator();

    // Page navigation is always there: a report of several pages is unusable without it.
    btnIlk = eylem("btnIlk", metin::RaporIlkSayfa, QKeySequence(Qt::CTRL | Qt::Key_Home));
    btnIlk->setIcon(st->standardIcon(QStyle::SP_MediaSkipBackward));
    btnOnceki = eylem("btnOnceki", metin::RaporOncekiSayfa, QKeySequence(Qt::Key_PageUp));
    btnOnceki->setIcon(st->standardIcon(QStyle::SP_MediaSeekBackward));
    edtSayfa = new QSpinBox(tlbRapor);
    edtSayfa->setObjectName(QStringLiteral("edtSayfa"));
    edtSayfa->setMinimum(1);
    // The page changes when typing ends, not on each digit: typing "12" does not show page 1
    // first.
    edtSayfa->setKeyboardTracking(false);
    tlbRapor->addWidget(edtSayfa);
    lblSayfaSayisi = new QLabel(tlbRapor);
    lblSayfaSayisi->setContentsMargins(4, 0, 4, 0);
    tlbRapor->addWidget(lblSayfaSayisi);
    btnSonraki = eylem("btnSonraki", metin::RaporSonrakiSayfa, QKeySequence(Qt::Key_PageDown));
    btnSonraki->setIcon(st->standardIcon(QStyle::SP_MediaSeekForward));
    btnSon = eylem("btnSon", metin::RaporSonSayfa, QKeySequence(Qt::CTRL | Qt::Key_End));
    btnSon->setIcon(st->standardIcon(QStyle::SP_MediaSkipForward));
    for (QAction *a : {btnIlk, btnOnceki, btnSonraki, btnSon})
        if (auto *b = qobject_cast<QToolButton *>(tlbRapor->widgetForAction(a)))
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(btnIlk, &QAction::triggered, this, &TfrmRaporOnizleme::btnIlkClick);
    connect(btnOnceki, &QAction::triggered, this, &TfrmRaporOnizleme::btnOncekiClick);
    connect(btnSonraki, &QAction::triggered, this, &TfrmRaporOnizleme::btnSonrakiClick);
    connect(btnSon, &QAction::triggered, this, &TfrmRaporOnizleme::btnSonClick);
    // The box counts from 1, pages from 0.
    connect(edtSayfa, &QSpinBox::valueChanged, this, [this](int v) { sayfaGoster(v - 1); });

    // The expanding spacer pushes Kapat to the right end.
    auto *bosluk = new QWidget(tlbRapor);
    bosluk->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tlbRapor->addWidget(bosluk);
    connect(eylem("btnKapat", metin::RaporKapat), &QAction::triggered, this, &QDialog::reject);
}

void TfrmRaporOnizleme::hazirla()
{
    hazir_ = rapor_.hazirla();
    const int n = hazir_.sayfaSayisi();
    // Keeps the current page where possible: index 6 with 5 pages now becomes 4.
    sayfa_ = qBound(0, sayfa_, qMax(0, n - 1));
    // The old find position and mark refer to items that were just replaced.
    bulunanOge_ = -1;
    imgSayfa->vurgu = QRectF();

    // Blocked so clearing the list and changing the maximum do not call sayfaGoster through their
    // signals.
    const QSignalBlocker b1(lstAnahat), b2(edtSayfa);
    lstAnahat->clear();
    for (int i = 0; i < n; ++i)
        lstAnahat->addItem(metin::RaporSayfaNo.arg(i + 1));
    // At least 1, since the box's minimum is 1 even for a report with no pages.
    edtSayfa->setMaximum(qMax(1, n));
    lblSayfaSayisi->setText(QStringLiteral("/ ") + QString::number(n));
    sayfaGoster(sayfa_);
}

void TfrmRaporOnizleme::sayfaGoster(int sayfa)
{
    const int n = hazir_.sayfaSayisi();
    sayfa = qBound(0, sayfa, qMax(0, n - 1));
    // The mark is cleared only on a real page change; bul sets it again after calling this.
    if (sayfa != sayfa_)
        imgSayfa->vurgu = QRectF();
    sayfa_ = sayfa;
    imgSayfa->sayfa = sayfa;
    {
        // Blocked so syncing the list and the box does not call back into this method.
        const QSignalBlocker b1(lstAnahat), b2(edtSayfa);
        lstAnahat->setCurrentRow(sayfa);
        edtSayfa->setValue(sayfa + 1);
    }
    btnIlk->setEnabled(sayfa > 0);
    btnOnceki->setEnabled(sayfa > 0);
    btnSonraki->setEnabled(sayfa + 1 < n);
    btnSon->setEnabled(sayfa + 1 < n);
    olcekGuncelle();
    // Each page shown starts at its top.
    pnlSayfa->verticalScrollBar()->setValue(0);
    durumGuncelle();
}

void TfrmRaporOnizleme::olcekGuncelle()
{
    // Pixels per millimetre at 100 % from the screen's logical dpi: 96 dpi gives 3.78.
    const qreal gercek = logicalDpiX() / 25.4;
    const QSizeF kagit = imgSayfa->kagit();
    // The room left for the page once the desk margins are taken off.
    const QSize alan = pnlSayfa->viewport()->size() - QSize(2 * TRaporSayfaGorunumu::kKenar, 2 * TRaporSayfaGorunumu::kKenar);
    qreal ppm = gercek * yuzde_ / 100.0;
    // Example: an 900 px wide viewport fits A4 at (900 − 32) / 210 ≈ 4.13 px/mm.
    if (yakinlik_ == Yakinlik::SayfaGenisligi)
        ppm = alan.width() / kagit.width();
    else if (yakinlik_ == Yakinlik::TumSayfa)
        ppm = qMin(alan.width() / kagit.width(), alan.height() / kagit.height());
    // Never below 0.5, so a tiny or collapsed viewport still gives a positive size.
    imgSayfa->pikselPerMm = qMax(0.5, ppm);
    imgSayfa->boyutla(pnlSayfa->viewport()->width());
    durumGuncelle();
}

void TfrmRaporOnizleme::yakinlikAyarla(Yakinlik tur, int yuzde)
{
    yakinlik_ = tur;
    // Percent kept within 10–800; a value not in the list leaves the combo box blank (index -1).
    yuzde_ = qBound(10, yuzde, 800);
    if (cmbYakinlik) {
        const QSignalBlocker b(cmbYakinlik);
        cmbYakinlik->setCurrentIndex(tur == Yakinlik::SayfaGenisligi ? 0
                                     : tur == Yakinlik::TumSayfa     ? 1
                                                                     : qMax(-1, cmbYakinlik->findData(yuzde_)));
    }
    olcekGuncelle();
}

int TfrmRaporOnizleme::yakinlikYuzdesi() const
{
    // Read from the real scale, so the fit modes also report a percent: 4.13 / 3.78 gives 109.
    return qRound(imgSayfa->pikselPerMm / (logicalDpiX() / 25.4) * 100);
}

void TfrmRaporOnizleme::durumGuncelle()
{
    lblDurum->setText(metin::RaporSayfaDurumu.arg(sayfa_ + 1).arg(hazir_.sayfaSayisi()) + QStringLiteral("    ")
                      + QLatin1Char('%') + QString::number(yakinlikYuzdesi()));
}

void TfrmRaporOnizleme::sayfaDuzeniUygula(const QPageLayout &duzen)
{
    rapor_.setSayfaDuzeni(duzen);
    hazirla();
}

bool TfrmRaporOnizleme::bul(const QString &aranan)
{
    const int n = hazir_.sayfaSayisi();
    // From just after the last find to the end, then from the start round to it.
    for (int adim = 0; adim <= n; ++adim) {
        // Example: 3 pages, page 1 shown, last hit item 4: page 1 from item 5, then page 2, page
        // 0, and page 1 again up to item 4.
        const int s = (sayfa_ + adim) % qMax(1, n);
        const auto &ogeler = hazir_.sayfalar[s].ogeler;
        // bulunanOge_ of -1 starts the first page at item 0.
        const int bas = adim == 0 ? bulunanOge_ + 1 : 0;
        for (int i = bas; i < ogeler.size(); ++i) {
            // The last round stops after the last hit's index, so that item itself is checked
            // again and a single match is found on every search.
            if (adim == n && i > bulunanOge_)
                break;
            if (ogeler[i].metin.contains(aranan, Qt::CaseInsensitive)) {
                sayfaGoster(s);
                bulunanOge_ = i;
                imgSayfa->vurgu = ogeler[i].kutu;
                imgSayfa->update();
                const QRect alan = imgSayfa->sayfaAlani();
                // The box centre converted to pixels within the scrolled widget, then scrolled
                // into view with margins.
                const QPointF merkez = ogeler[i].kutu.center() * imgSayfa->pikselPerMm + alan.topLeft();
                pnlSayfa->ensureVisible(int(merkez.x()), int(merkez.y()), 50, 80);
                return true;
            }
        }
        if (n == 0)
            break;
    }
    return false;
}

void TfrmRaporOnizleme::btnYazdirClick()
{
    QPrinter yazici(QPrinter::HighResolution);
    const QPageLayout duzen = rapor_.sayfaDuzeni();
    yazici.setFullPage(true);
    // The report's paper and orientation with zero margins in full-page mode, so drawing starts at
    // the paper edge.
    yazici.setPageLayout(QPageLayout(duzen.pageSize(), duzen.orientation(), QMarginsF(0, 0, 0, 0)));
    yazici.setDocName(hazir_.baslik);
    // False from the printer choice means cancelled; nothing is printed.
    if (!TEtkilesim::aktif().yaziciSec(yazici, hazir_.sayfaSayisi()))
        return;
    if (!hazir_.yazdir(yazici))
        TEtkilesim::aktif().mesaj(metin::RaporYazdirilamadi, 2);
}

void TfrmRaporOnizleme::btnPdfClick()
{
    QString yol = TEtkilesim::aktif().dosyaKaydet(metin::RaporPdfKaydet, hazir_.baslik + QStringLiteral(".pdf"),
                                                  metin::RaporPdfFiltre);
    if (yol.isEmpty())
        return;
    // ".pdf" is added only when the chosen name has no suffix.
    if (QFileInfo(yol).suffix().isEmpty())
        yol += QStringLiteral(".pdf");
    try {
        hazir_.pdfYaz(yol);
    } catch (const std::runtime_error &) {
        TEtkilesim::aktif().mesaj(metin::RaporPdfYazilamadi.arg(yol), 2);
    }
}

void TfrmRaporOnizleme::btnYakinlastirClick()
{
    const int simdi = yakinlikYuzdesi();
    // Next step above the current percent: 109 % goes to 125; at 400 nothing happens.
    for (int o : kOranlar)
        if (o > simdi) {
            yakinlikAyarla(Yakinlik::Oran, o);
            return;
        }
}

void TfrmRaporOnizleme::btnUzaklastirClick()
{
    const int simdi = yakinlikYuzdesi();
    // Next step below: 109 % goes to 100; at 25 nothing happens.
    for (int i = int(std::size(kOranlar)) - 1; i >= 0; --i)
        if (kOranlar[i] < simdi) {
            yakinlikAyarla(Yakinlik::Oran, kOranlar[i]);
            return;
        }
}

void TfrmRaporOnizleme::btnSayfaAyariClick()
{
    TfrmSayfaAyari frm(rapor_.sayfaDuzeni(), this);
    if (frm.exec() == QDialog::Accepted)
        sayfaDuzeniUygula(frm.duzen());
}

void TfrmRaporOnizleme::btnIlkClick() { sayfaGoster(0); }
void TfrmRaporOnizleme::btnOncekiClick() { sayfaGoster(sayfa_ - 1); }
void TfrmRaporOnizleme::btnSonrakiClick() { sayfaGoster(sayfa_ + 1); }
void TfrmRaporOnizleme::btnSonClick() { sayfaGoster(hazir_.sayfaSayisi() - 1); }

void TfrmRaporOnizleme::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // Refits the page when the dialog changes size.
    olcekGuncelle();
}

bool TfrmRaporOnizleme::eventFilter(QObject *o, QEvent *e)
{
    if (o == pnlSayfa->viewport()) {
        // Ctrl+wheel zooms instead of scrolling and the event is consumed; wheel up zooms in.
        if (e->type() == QEvent::Wheel && (static_cast<QWheelEvent *>(e)->modifiers() & Qt::ControlModifier)) {
            static_cast<QWheelEvent *>(e)->angleDelta().y() > 0 ? btnYakinlastirClick() : btnUzaklastirClick();
            return true;
        }
        // In the fit modes the scale is recomputed after the viewport's resize is processed; a
        // fixed percent needs no refit.
        if (e->type() == QEvent::Resize && yakinlik_ != Yakinlik::Oran)
            QMetaObject::invokeMethod(this, [this] { olcekGuncelle(); }, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(o, e);
}
